/*
 * Builds a Type 1 font file in one byte buffer, in either of two layouts. Text goes in clear until
 * `BeginEexec` sets the cipher and encrypted until `EndEexec` drops it; a PFA shows the encrypted
 * bytes as hex digits, while a PFB keeps them raw in length-prefixed segments. A segment's length
 * is known only when it closes, so its header is reserved first and filled in later. `Finish`
 * comes last and once, since it moves the buffer out.
 */
#include "glyphkiln/postscript/type1/Type1FontFile.h"

#include "glyphkiln/support/ByteReader.h"

#include <string>
#include <utility>

namespace
{
constexpr std::size_t kEexecPrefixSize = 4;
constexpr std::size_t kHexDigitsPerLine = 64;
constexpr int kTrailerLines = 8;

constexpr std::uint8_t kSegmentMarker = 0x80;
constexpr std::uint8_t kTextSegment = 1;
constexpr std::uint8_t kBinarySegment = 2;
constexpr std::uint8_t kEndSegment = 3;
constexpr std::size_t kSegmentLengthSize = 4;
constexpr std::size_t kMaxSegmentSize = 131066;
} // namespace

Type1FontFile::Type1FontFile(bool pfa, std::size_t expectedSize) : m_pfa(pfa)
{
    m_file.reserve(expectedSize);
}

void Type1FontFile::OutputText(std::string_view text)
{
    if (!m_pfa)
        OutputToSegments(AsBytes(text));
    else if (!m_eexec)
        m_file.insert(m_file.end(), text.begin(), text.end());
    else
        for (const std::uint8_t byte : AsBytes(text))
            OutputHexDigits(m_eexec->Encrypt(byte));
}

void Type1FontFile::BeginEexec()
{
    // The segment type is chosen on opening, so the clear segment must close before the cipher is
    // set.
    FlushPfbSegment();
    m_eexec = Type1Cipher::Eexec();
    // A reader drops the first four decrypted bytes, so these fillers keep it from eating real
    // text.
    OutputText(std::string(kEexecPrefixSize, '\0'));
}

void Type1FontFile::EndEexec()
{
    FlushPfbSegment();
    m_eexec.reset();
    if (m_pfa)
        OutputText("\n");
    for (int line = 0; line < kTrailerLines; ++line)
        OutputText(std::string(kHexDigitsPerLine, '0') + '\n');
}

Bytes Type1FontFile::Finish()
{
    FlushPfbSegment();
    if (!m_pfa)
        m_file.insert(m_file.end(), {kSegmentMarker, kEndSegment});
    return std::move(m_file);
}

void Type1FontFile::OutputToSegments(ByteSpan bytes)
{
    for (ByteReader rest(bytes); !rest.AtEnd();)
    {
        // A full segment is replaced only when more bytes follow, so no empty one trails.
        if (!m_segmentStart || m_file.size() - *m_segmentStart == kMaxSegmentSize)
            OpenPfbSegment();

        const ByteSpan part = rest.Take(*m_segmentStart + kMaxSegmentSize - m_file.size());
        m_file.insert(m_file.end(), part.begin(), part.end());
        if (m_eexec)
            m_eexec->EncryptInPlace(std::span(m_file).last(part.size()));
    }
}

void Type1FontFile::OutputHexDigits(std::uint8_t byte)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    // Breaking before the 65th digit, not after the 64th, avoids an empty last line.
    if (m_hexColumn == kHexDigitsPerLine)
    {
        m_file.push_back('\n');
        m_hexColumn = 0;
    }
    m_file.push_back(kDigits[byte >> 4]);
    m_file.push_back(kDigits[byte & 0x0F]);
    m_hexColumn += 2;
}

void Type1FontFile::OpenPfbSegment()
{
    FlushPfbSegment();
    m_file.push_back(kSegmentMarker);
    m_file.push_back(m_eexec ? kBinarySegment : kTextSegment);
    m_file.resize(m_file.size() + kSegmentLengthSize);
    m_segmentStart = m_file.size();
}

void Type1FontFile::FlushPfbSegment()
{
    if (!m_segmentStart)
        return;

    const std::size_t length = m_file.size() - *m_segmentStart;
    // The length goes in lowest byte first: 131066, or 0x1FFFA, becomes FA FF 01 00.
    for (std::size_t i = 0; i < kSegmentLengthSize; ++i)
        m_file[*m_segmentStart - kSegmentLengthSize + i] = static_cast<std::uint8_t>(length >> 8 * i);
    m_segmentStart.reset();
}
