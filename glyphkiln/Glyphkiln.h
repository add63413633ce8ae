#pragma once

// Everything that Glyphkiln.dll offers a host.

#include "glyphkiln/afp/codepage/TCpgUtilItem.h"
#include "glyphkiln/afp/outline/TOutlineFocaInfo.h"
#include "glyphkiln/afp/raster/TBitmapFocaInfo.h"
#include "glyphkiln/afp/raster/TCharPattern.h"
#include "glyphkiln/Export.h"
#include "glyphkiln/outline/drawings/BCIDDrawing.h"
#include "glyphkiln/outline/drawings/BPFBDrawing.h"
#include "glyphkiln/outline/engine/Engine.h"
#include "glyphkiln/outline/readers/BCMapLoader.h"
#include "glyphkiln/outline/readers/TCIDCMap.h"
#include "glyphkiln/postscript/cid/TSaveCIDParam.h"
#include "glyphkiln/SaveRasterFont.h"
