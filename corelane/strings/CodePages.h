#pragma once

// Internal: conversion between UTF-16 and the code pages of Windows.

#include <string>
#include <string_view>

namespace strings
{
constexpr int kAnsi = -1;
constexpr int kUtf8 = 65001;

/// Widens narrow text and narrows wide text. Any negative code page means ANSI; a rejected text gives an empty one.
std::wstring Convert(std::string_view text, int codePage = kAnsi);
std::string Convert(std::wstring_view text, int codePage = kAnsi);
} // namespace strings
