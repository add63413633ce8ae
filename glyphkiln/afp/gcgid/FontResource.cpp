/*
 * Loads one XML document from a container file that holds a table of entries and the ZIP archives
 * they point to. GetFontResInfo reads the whole file into memory, has the archive found by its
 * identifier, its first entry unpacked and the text parsed. The helpers report failure by
 * throwing; GetFontResInfo alone catches and turns it into a message and false.
 */
#include "glyphkiln/afp/gcgid/FontResource.h"

#include "ArchivePassword.h"
#include "corelane/system/Handles.h"
#include "corelane/xml/BXmlDocument.h"
#include "glyphkiln/support/ByteReader.h"
#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FileBytes.h"
#include "glyphkiln/support/FontError.h"

#include <string>
#include <zip.h>

namespace
{

constexpr std::string_view kMagic = "ZOLK";

struct ResourceEntry
{
    int id = 0;
    int offset = 0;
    int length = 0;
};

FontError DamagedResource(const wchar_t* file, const wchar_t* reason)
{
    return FontError::Format(L"Read the resource file '%s' failed: %s", file, reason);
}

FontError ArchiveFailure(const char* description)
{
    // libzip describes its errors in narrow text, hence `%S` in a wide format.
    return FontError::Format(L"Read resource file failed: %S", description);
}

/// The number of entries, which follow.
int ReadHeader(ByteReader& in, const wchar_t* file)
{
    if (AsText(in.Take(kMagic.size())) != kMagic)
        throw FontError::Format(L"Invalid Norvale Font resource file '%s'", file);
    in.Skip(8);
    return in.S32LE();
}

ResourceEntry ReadEntry(ByteReader& in)
{
    ResourceEntry entry;
    in.Skip(4);
    entry.id = in.S32LE();
    entry.offset = in.S32LE();
    entry.length = in.S32LE();
    return entry;
}

ByteSpan FindArchive(ByteSpan contents, int resourceId, const wchar_t* file)
{
    ByteReader in(contents);
    // The count comes from the file, so the end of the data stops the loop too; a negative count
    // reads no entry.
    for (int count = ReadHeader(in, file); count > 0 && !in.AtEnd(); --count)
    {
        const ResourceEntry entry = ReadEntry(in);
        if (entry.id != resourceId)
            continue;
        // An entry without a usable offset counts as not found, and later entries with the same
        // identifier are not tried.
        if (entry.offset <= 0)
            break;

        in.Seek(entry.offset);
        // A negative length turns into a huge one, -1 into 4294967295, and is then reported as
        // lying outside the file.
        const ByteSpan archive = in.Take(static_cast<unsigned>(entry.length));
        if (!in.Ok())
            throw DamagedResource(file, L"the resource lies outside the file");
        return archive;
    }
    throw FontError::Format(L"Could not find the resource(CPGID=%d).", resourceId);
}

// Ties libzip's error to a scope. A copy would release the same message twice, so there is none.
struct ZipError : zip_error_t
{
    ZipError() { zip_error_init(this); }
    ZipError(const ZipError&) = delete;
    ~ZipError() { zip_error_fini(this); }
};

using UniqueArchive = UniqueHandleOf<zip_t*, zip_discard>;
using UniqueArchiveEntry = UniqueHandleOf<zip_file_t*, zip_fclose>;

UniqueArchive OpenArchive(ByteSpan bytes)
{
    ZipError error;
    // The 0 leaves the buffer with the caller: libzip reads from `bytes` directly, and they must
    // outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    UniqueArchive archive(source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr);
    if (!archive)
    {
        // An opened archive owns its source, but after a failed open it still belongs to the
        // caller. Null is allowed here.
        zip_source_free(source);
        throw ArchiveFailure(zip_error_strerror(&error));
    }
    return archive;
}

std::string ExtractFirstEntry(ByteSpan bytes)
{
    const UniqueArchive archive = OpenArchive(bytes);
    // Declared after the archive, so it is closed before the archive is discarded.
    const UniqueArchiveEntry entry(zip_fopen_index_encrypted(archive.get(), 0, 0, kArchivePassword));
    if (!entry)
        throw ArchiveFailure(zip_strerror(archive.get()));

    // Read to the end and not to the stated size: that is where the checksum is tested.
    std::string text;
    char chunk[16384];
    // 0 means the end and stops the loop; a negative count is an error, such as a wrong checksum.
    while (const zip_int64_t count = zip_fread(entry.get(), chunk, sizeof chunk))
    {
        if (count < 0)
            throw ArchiveFailure(zip_file_strerror(entry.get()));
        text.append(chunk, static_cast<std::size_t>(count));
    }
    return text;
}

void LoadResource(ByteSpan contents, const wchar_t* file, int resourceId, BXmlDocument& doc)
{
    const std::string text = ExtractFirstEntry(FindArchive(contents, resourceId, file));
    if (!doc.LoadStream(text.c_str()))
    {
        doc.LoadStream(""); // The parser keeps what it had read up to the error.
        throw DamagedResource(file, L"the resource is not an XML document");
    }
}

} // namespace

bool GetFontResInfo(const wchar_t* file, int resourceId, BXmlDocument& doc, wchar_t* error)
{
    const wchar_t* path = file ? file : L"";
    try
    {
        const std::optional<Bytes> contents = ReadFileBytes(path);
        if (!contents)
        {
            // The one text that stops at the host's usual 256 characters.
            CopyErrorText(error, FontError::Format(L"Open resource file '%s' failed", path).Message());
            return false;
        }
        LoadResource(*contents, path, resourceId, doc);
        return true;
    }
    catch (const FontError& failure)
    {
        CopyErrorText(error, failure.Message(), kFontResErrorCapacity);
    }
    catch (const std::exception&)
    {
        // Standard exceptions, such as a failed allocation, must not leave the function either.
        CopyErrorText(error, L"Read resource file failed", kFontResErrorCapacity);
    }
    return false;
}
