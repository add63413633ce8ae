#pragma once

#include "corelane/strings/BString.h"
#include "glyphkiln/Export.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class BXmlDocument;

/// A special code page: one whose GCGIDs are a prefix followed by the code point in hexadecimal.
struct GLYPHKILN_API TCpgidAndPrefix
{
    TCpgidAndPrefix(int cpgid, const wchar_t* prefix, const wchar_t* udc);

    /// Reads the code table from the font resource file. A failure shows a warning box and leaves it empty.
    void LoadCodeTable();

    int CPGID;
    BString prefix;
    BString udc;                       ///< the prefix of the user-defined characters
    std::map<int, unsigned> codeTable; ///< code point to Unicode; empty until a lookup needs it
};

/// The process-wide tables between IBM's graphic character identifiers (GCGIDs, such as "LA010000") and Unicode.
/// Lookups answer from the tables as they stand, so the host calls Init before it converts fonts. Nothing is locked.
class GLYPHKILN_API BGCGIDHelper
{
public:
    /// Loads the tables from the font resource file unless they are loaded already. True only when all of them are;
    /// a resource that cannot be read shows a warning box, and the next call tries again.
    static bool Init();

    /// Frees the multi-value lists and the special code pages. The plain GCGID table goes on answering.
    static void Destroy();

    /// Whether the plain GCGID table holds anything.
    static bool IsInited();

    /// "FontRes.bin" beside the host's executable. If it is missing, the first call says so in a message box.
    static BString GetFontResFile();

    /// The Unicode value of a GCGID, or 0. Besides those of the tables, the forms "UNIC0041", "UC000041" and "U0041"
    /// are understood.
    static unsigned GetUnicode(const wchar_t* gcgid);

    /// The GCGID of a Unicode value: from the tables, else from the special code page `cpgid` (0 for none), else of
    /// the form "UC004E00". Empty for the value 0.
    static BString GetGCGID(unsigned unicode, int cpgid);

    /// For a GCGID that stands for several Unicode values: with `all`, `out` becomes the whole list; without, the
    /// values after the first are appended to it. False, and `out` untouched, for any other GCGID.
    static bool GetUnicodes(const wchar_t* gcgid, std::vector<unsigned>& out, bool all);

    /// The first Unicode value of every GCGID.
    static std::map<std::wstring, unsigned, std::less<>> m_mapGid2Uni;
    /// All values, the first included, of the GCGIDs that have a list.
    static std::map<std::wstring, std::vector<unsigned>, std::less<>> m_mapGid2Unicodes;
    static std::vector<TCpgidAndPrefix> m_arGidPrefix;

private:
    static bool _LoadCharMap(BXmlDocument& doc, int which);
};
