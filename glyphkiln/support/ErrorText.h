#pragma once

#include <cstddef>

/// What a host's error buffer holds, terminator included.
inline constexpr std::size_t kErrorTextCapacity = 256;

/// Puts a message into a host's error buffer of `capacity` characters, cut to fit and never in the middle of a
/// character. A null buffer is ignored; a null message is the empty text.
void CopyErrorText(wchar_t* buffer, const wchar_t* message, std::size_t capacity = kErrorTextCapacity);

/// The same for a buffer in the ANSI code page, of `capacity` bytes.
void CopyErrorText(char* buffer, const wchar_t* message, std::size_t capacity = kErrorTextCapacity);
