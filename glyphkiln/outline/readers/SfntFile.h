#pragma once

#include "corelane/system/Handles.h"
#include "glyphkiln/support/Bytes.h"

#include <optional>
#include <string>

/// The table directory of one face.
struct SfntDirectory
{
    struct Table
    {
        std::string tag;
        std::uint32_t offset; ///< From the start of the file, also in a collection.
        std::uint32_t length;
    };

    bool hasPostScriptOutlines = false;
    std::vector<Table> tables;

    /// Ignores case; null when there is no such table.
    const Table* Find(const char* tag) const;
};

/// A TrueType or OpenType file, or a collection of them. Only what is asked for is read, since a host goes through
/// whole folders of large fonts for their names.
class SfntFile
{
public:
    explicit SfntFile(const wchar_t* path);

    bool IsOpen() const { return m_file != nullptr; }

    /// As many of the bytes as the file has.
    Bytes Read(std::uint64_t offset, std::uint64_t count);

    /// Where each face begins: just 0 unless this is a collection.
    std::vector<std::uint32_t> FaceOffsets();

    /// Nothing when no face begins there.
    std::optional<SfntDirectory> ReadDirectory(std::uint32_t faceOffset);

private:
    UniqueFile m_file;
    std::uint64_t m_size = 0;
};
