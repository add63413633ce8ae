/*
 * Finds the tables of TrueType and OpenType faces straight from disk, fetching just the headers
 * and records it needs. FaceOffsets gives where the faces begin, ReadDirectory turns one such
 * offset into a list of tables, and Find picks a table from it by tag. Both readers go through
 * Read, which seeks anew for each call, so their order does not matter.
 */
#include "glyphkiln/outline/readers/SfntFile.h"

#include "glyphkiln/support/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr std::uint64_t kHeaderSize = 12;
constexpr std::uint64_t kTableRecordSize = 16;
constexpr std::uint64_t kFaceOffsetSize = 4;
constexpr std::size_t kTagSize = 4;

constexpr std::string_view kCollectionTag = "ttcf";
constexpr std::string_view kPostScriptVersion = "OTTO";
constexpr std::string_view kTrueTypeVersion{"\0\1\0\0", kTagSize};

} // namespace

const SfntDirectory::Table* SfntDirectory::Find(const char* tag) const
{
    const auto found = std::ranges::find_if(tables, [&](const Table& t) { return _stricmp(t.tag.c_str(), tag) == 0; });
    return found == tables.end() ? nullptr : &*found;
}

SfntFile::SfntFile(const wchar_t* path) : m_file(path ? _wfopen(path, L"rb") : nullptr)
{
    // A failed tell gives -1, which as an unsigned size would be huge; it counts as an empty file
    // instead.
    if (m_file && _fseeki64(m_file.get(), 0, SEEK_END) == 0)
        m_size = std::max<std::int64_t>(_ftelli64(m_file.get()), 0);
}

Bytes SfntFile::Read(std::uint64_t offset, std::uint64_t count)
{
    // A file that did not open has size 0 and stops here, before the seek. The check also keeps
    // the subtraction below from wrapping: 20 bytes asked for at 90 of 100 give 10.
    if (offset >= m_size || _fseeki64(m_file.get(), static_cast<std::int64_t>(offset), SEEK_SET) != 0)
        return {};
    Bytes bytes(static_cast<std::size_t>(std::min(count, m_size - offset)));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), m_file.get()));
    return bytes;
}

std::vector<std::uint32_t> SfntFile::FaceOffsets()
{
    const Bytes headerBytes = Read(0, kHeaderSize);
    ByteReader header(headerBytes);
    if (AsText(header.Take(kTagSize)) != kCollectionTag)
        return {0};
    header.Skip(4); // version
    // In a file of 20 bytes a count of 2 just fits (12 + 8); a count of 3 gives no faces, before
    // any list is allocated.
    const std::uint64_t listSize = header.U32() * kFaceOffsetSize;
    if (kHeaderSize + listSize > m_size)
        return {};

    const Bytes list = Read(kHeaderSize, listSize);
    std::vector<std::uint32_t> offsets;
    for (ByteReader in(list); in.Remaining() >= kFaceOffsetSize;)
        offsets.push_back(in.U32());
    return offsets;
}

std::optional<SfntDirectory> SfntFile::ReadDirectory(std::uint32_t faceOffset)
{
    const Bytes headerBytes = Read(faceOffset, kHeaderSize);
    ByteReader header(headerBytes);
    const std::string_view version = AsText(header.Take(kTagSize));
    if (version != kTrueTypeVersion && version != kPostScriptVersion)
        return std::nullopt;

    SfntDirectory directory;
    directory.hasPostScriptOutlines = version == kPostScriptVersion;
    // A directory cut short by the end of the file keeps its whole records: 3 announced with 40
    // bytes left give 2.
    const Bytes records = Read(faceOffset + kHeaderSize, header.U16() * kTableRecordSize);
    for (ByteReader in(records); in.Remaining() >= kTableRecordSize;)
    {
        SfntDirectory::Table& table = directory.tables.emplace_back();
        table.tag = AsText(in.Take(kTagSize));
        in.Skip(4); // checksum
        table.offset = in.U32();
        table.length = in.U32();
    }
    return directory;
}
