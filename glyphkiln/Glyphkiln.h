#pragma once

// Everything that Glyphkiln.dll offers a host.

#include "glyphkiln/afp/BTryFontLoader.h"
#include "glyphkiln/afp/codepage/BCodepageUtil.h"
#include "glyphkiln/afp/codepage/TCpgUtilItem.h"
#include "glyphkiln/afp/gcgid/BGCGIDHelper.h"
#include "glyphkiln/afp/gcgid/BZipUtil.h"
#include "glyphkiln/afp/gcgid/FontResource.h"
#include "glyphkiln/afp/outline/TOutlineFocaInfo.h"
#include "glyphkiln/afp/raster/BBitmapChsLoader.h"
#include "glyphkiln/afp/raster/TBitmapFocaInfo.h"
#include "glyphkiln/afp/raster/TCharPattern.h"
#include "glyphkiln/Export.h"
#include "glyphkiln/outline/drawings/BCIDDrawing.h"
#include "glyphkiln/outline/drawings/BPFBDrawing.h"
#include "glyphkiln/outline/engine/Engine.h"
#include "glyphkiln/outline/readers/BCMapLoader.h"
#include "glyphkiln/outline/readers/TCIDCMap.h"
#include "glyphkiln/postscript/cid/TSaveCIDParam.h"
#include "glyphkiln/preview/BRasterDrawing.h"
#include "glyphkiln/SaveRasterFont.h"
