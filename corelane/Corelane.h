#pragma once

// Everything that Corelane.dll offers a host.

#include "corelane/Export.h"
#include "corelane/strings/BAnsiStr.h"
#include "corelane/strings/BInt2IntMapExt.h"
#include "corelane/strings/BNumberUtil.h"
#include "corelane/strings/BStr2StrMapExt.h"
#include "corelane/strings/BStrArray.h"
#include "corelane/strings/BString.h"
#include "corelane/strings/BStringBuffer.h"
#include "corelane/strings/CStrings.h"
#include "corelane/strings/Ebcdic.h"
#include "corelane/system/Application.h"
#include "corelane/system/MessageBoxes.h"
#include "corelane/system/SystemError.h"
