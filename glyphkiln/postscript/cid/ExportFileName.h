#pragma once

#include "corelane/strings/BString.h"
#include "glyphkiln/Export.h"

/// The name, without its folder, of the file under which `SaveCIDFont` exports a resource: the CIDFont under its font
/// name with ".CID", a CMap under its name with ".CMP". The file always lies in the folder and is never a device:
/// leading blanks are dropped, the units that a file name cannot hold become underscores, and a name that Windows
/// takes for a device, such as "CON" or "lpt1.x", gets an underscore before it. Null is the empty text.
GLYPHKILN_API BString GetExportFileName(const wchar_t* name, const wchar_t* extension);
