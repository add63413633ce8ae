#pragma once

// Everything that Viewbrace.dll offers a host.

#include "viewbrace/BClipboard.h"
#include "viewbrace/BMyScrollView.h"
#include "viewbrace/BNumSpinCtrl.h"
#include "viewbrace/BScrollViewExt.h"
#include "viewbrace/BScrollWnd.h"
#include "viewbrace/BSubsetRangeArray.h"
#include "viewbrace/Export.h"
#include "viewbrace/framework/CFileDialog.h"
#include "viewbrace/framework/CFrameWnd.h"
#include "viewbrace/framework/ExtensionModule.h"
#include "viewbrace/GuiHelpers.h"
