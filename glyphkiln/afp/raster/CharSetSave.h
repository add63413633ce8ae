#pragma once

#include "glyphkiln/afp/raster/TBitmapFocaInfo.h"
#include "glyphkiln/afp/raster/TCharPattern.h"

#include <vector>

/// Writes patterns and their description as they stand; see `BBitmapChsLoader::SaveCharSet`. Throws `FontError`.
void SaveRasterCharSet(const wchar_t* path, const TBitmapFocaInfo& info, std::vector<TCharPattern*> patterns);
