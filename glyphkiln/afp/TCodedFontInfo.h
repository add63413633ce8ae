#pragma once

#include <vector>

/// One entry of a coded font: the character set and code page that serve a section.
struct TSectionIndex
{
    unsigned int section = 0; ///< The high byte of the section's code points; 0 in a single-byte font.
    char charSetName[10] = {};
    char codePageName[10] = {};
};

static_assert(sizeof(TSectionIndex) == 24, "hosts lay the record out byte for byte");

/// A coded font's name and entries. It deletes the entries that it still holds.
struct TCodedFontInfo
{
    char name[9] = {};
    std::vector<TSectionIndex*> sections;

    TCodedFontInfo() = default;
    TCodedFontInfo(const TCodedFontInfo&) = delete;
    TCodedFontInfo& operator=(const TCodedFontInfo&) = delete;

    ~TCodedFontInfo()
    {
        for (TSectionIndex* entry : sections)
            delete entry;
    }
};
