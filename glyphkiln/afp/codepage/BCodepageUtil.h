#pragma once

#include "glyphkiln/afp/codepage/TCpgUtilItem.h"
#include "glyphkiln/Export.h"

#include <vector>

/// Reads and writes AFP code pages, which map code points to GCGIDs.
class GLYPHKILN_API BCodepageUtil
{
public:
    /// Fills each output that is not null; texts keep the blanks that pad them in the file. `pairs` come in the order
    /// of their code points. `sections` gets their distinct high bytes, but stays untouched for a single-byte page.
    /// Throws a `BString` with the reason when the file is missing or is no code page.
    static void Load(const wchar_t* file, TCpgUtilItem* item, std::vector<int>* sections, CCodePairArray* pairs);

    /// Writes `name` and `extension` (with its dot, or null) in `directory`, which is created if need be. Once the
    /// file is open `pairs` is used up: its GCGIDs become EBCDIC, and it is sorted as the file lists them.
    /// A failure is shown in a warning box, and leaves an earlier file of that name untouched.
    static bool Save(const wchar_t* directory, const wchar_t* name, const wchar_t* extension, const TCpgUtilItem& item,
                     CCodeAPairArray& pairs);
};
