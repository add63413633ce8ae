#pragma once

#include "glyphkiln/support/Bytes.h"

#include <cstdint>
#include <cstdio>

/// The checksum of a font object in an outline character set: byte i is added, without carry, to lane i mod 4, and
/// lane 0 is the low byte of the result.
std::uint32_t GetCheckSum(ByteSpan bytes);

/// `GetCheckSum` of the whole file, which is left at its start.
std::uint32_t GetFileCheckSum(std::FILE* file);
