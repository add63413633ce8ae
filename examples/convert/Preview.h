#pragma once

#include <filesystem>

/// Writes a BMP file with one line of text drawn from the source font, and under it the same line drawn from the raster
/// character set that was made of it. A failure to draw throws a `BString`; one to write leaves no file and says
/// nothing.
void WritePreview(const std::filesystem::path& font, const std::filesystem::path& charSet,
                  const std::filesystem::path& picture);
