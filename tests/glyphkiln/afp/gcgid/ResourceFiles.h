/*
 * Builds resource files in memory for the tests, with each document in an encrypted zip archive of
 * its own behind a directory of 16-byte entries.
 */
#pragma once

// Puts font resource files together.

#include "ArchivePassword.h"
#include "glyphkiln/support/ByteWriter.h"

#include <gtest/gtest.h>
#include <zip.h>

inline Bytes Archive(std::string_view document, const char* password = kArchivePassword, int method = ZIP_CM_STORE)
{
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    // Closing the archive gives up its hold on the source; this extra reference keeps the bytes
    // readable until zip_source_free below.
    zip_source_keep(memory);
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, nullptr);
    zip_file_add(archive, "table.xml", zip_source_buffer(archive, document.data(), document.size(), 0), 0);
    zip_set_file_compression(archive, 0, method, 0);
    zip_file_set_encryption(archive, 0, ZIP_EM_TRAD_PKWARE, password);
    EXPECT_EQ(zip_close(archive), 0);

    Bytes bytes(4096 + document.size());
    zip_source_open(memory);
    bytes.resize(static_cast<std::size_t>(zip_source_read(memory, bytes.data(), bytes.size())));
    zip_source_close(memory);
    zip_source_free(memory);
    return bytes;
}

using Resources = std::vector<std::pair<int, Bytes>>;

inline Bytes ResourceFile(const Resources& resources)
{
    ByteWriter out;
    out.Text("ZOLKignored!");
    out.U32LE(resources.size());
    // Offsets count from the start of the file, behind a 16-byte header and 16 bytes per entry: a
    // single archive starts at 32, the first of two at 48.
    std::size_t offset = 16 + 16 * resources.size();
    for (const auto& [id, archive] : resources)
    {
        out.Text("junk");
        out.U32LE(id);
        out.U32LE(offset);
        out.U32LE(archive.size());
        offset += archive.size();
    }
    for (const auto& [id, archive] : resources)
        out.Append(archive);
    return out.Release();
}
