// Windows and OS/2 bitmap files.

#include "glyphkiln/outline/tracing/BitmapFormats.h"

#include <algorithm>
#include <array>

namespace
{

constexpr std::string_view kInvalidBmp = "invalid bmp file";

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kOs2HeaderSize = 64;

constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kRunLength8 = 1;
constexpr std::uint32_t kRunLength4 = 2;

constexpr int kMaxIndexBits = 8;
constexpr int kWhiteBrightness = 3 * 255;

// The fields of both header forms. A core header has no compression or colour count, so their
// defaults, uncompressed and 0 for a full palette, stand.
struct BmpHeader
{
    std::uint32_t dataOffset = 0;
    std::uint32_t infoSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    int planes = 0;
    int bitsPerPixel = 0;
    std::uint32_t compression = kUncompressed;
    std::uint32_t coloursUsed = 0;

    bool IsIndexed() const { return bitsPerPixel >= 1 && bitsPerPixel <= kMaxIndexBits; }

    bool IsPlain() const
    {
        return compression == kUncompressed && (IsIndexed() || bitsPerPixel == 24 || bitsPerPixel == 32);
    }

    bool IsRunLength() const
    {
        return (compression == kRunLength8 && bitsPerPixel == 8) || (compression == kRunLength4 && bitsPerPixel == 4);
    }
};

/// Which palette indices are black.
using BlackIndices = std::array<bool, 1 << kMaxIndexBits>;

std::optional<BmpHeader> ReadHeader(ByteReader& in)
{
    BmpHeader header;
    in.Skip(2 + 4 + 4); // magic, file size, reserved
    header.dataOffset = in.U32LE();
    header.infoSize = in.U32LE();
    if (header.infoSize == kCoreHeaderSize)
    {
        header.width = in.U16LE();
        header.height = in.U16LE();
        header.planes = in.U16LE();
        header.bitsPerPixel = in.U16LE();
    }
    else if (header.infoSize == kInfoHeaderSize || header.infoSize == kOs2HeaderSize)
    {
        header.width = in.S32LE();
        header.height = in.S32LE();
        header.planes = in.U16LE();
        header.bitsPerPixel = in.U16LE();
        header.compression = in.U32LE();
        in.Skip(4 + 4 + 4); // image size, horizontal and vertical resolution
        header.coloursUsed = in.U32LE();
    }
    else
    {
        return std::nullopt;
    }
    // The palette starts here. For a 40-byte header the fields above end at byte 50 and this moves
    // on to 54; the 64-byte form has more to pass over.
    in.Seek(kFileHeaderSize + header.infoSize);
    return in.Ok() ? std::optional(header) : std::nullopt;
}

/// The sum of blue, green and red in a colour of `size` bytes.
int ReadBrightness(ByteReader& in, int size)
{
    int sum = 0;
    for (int channel = 0; channel < 3; ++channel)
        sum += in.U8();
    in.Skip(size - 3);
    return sum;
}

BlackIndices ReadPalette(ByteReader& in, const BmpHeader& header, double threshold)
{
    // A count of 0 stands for all that the index can reach: 16 at 4 bits. The shift is in range,
    // since `ReadBmp` asks for a palette only at 1 to 8 bits.
    const std::uint32_t count = header.coloursUsed != 0 ? header.coloursUsed : 1u << header.bitsPerPixel;
    const int entrySize = header.infoSize == kCoreHeaderSize ? 3 : 4;
    ByteReader entries(in.Take(std::uint64_t{count} * entrySize));

    BlackIndices black{};
    if (header.bitsPerPixel == 1 && count >= 2)
    {
        // Two colours are ink and paper, however light or dark both are.
        const int first = ReadBrightness(entries, entrySize);
        const int second = ReadBrightness(entries, entrySize);
        // The darker colour is ink whatever the threshold; with two equal ones it is index 1.
        black[first < second ? 0 : 1] = true;
        return black;
    }
    // At threshold 0.5 the limit is 382.5, so grey 127 (sum 381) is black and grey 128 (sum 384)
    // is white. Indices past the palette stay white.
    for (std::size_t i = 0; i < black.size() && !entries.AtEnd(); ++i)
        black[i] = ReadBrightness(entries, entrySize) <= threshold * kWhiteBrightness;
    return black;
}

/// Hands out palette indices that are packed high bit first.
class IndexReader
{
public:
    IndexReader(ByteReader& in, int bits) : m_in(in), m_bits(bits) {}

    unsigned Next()
    {
        // One byte is enough, since no index is wider than 8 bits. With 4-bit indices the byte A7
        // gives A and leaves 4 bits waiting, and the next call gives 7 without reading. Bits
        // already handed out stay in the window until the mask removes them.
        if (m_waiting < m_bits)
        {
            m_window = m_window << 8 | m_in.U8();
            m_waiting += 8;
        }
        m_waiting -= m_bits;
        return m_window >> m_waiting & ((1u << m_bits) - 1);
    }

private:
    ByteReader& m_in;
    int m_bits;
    int m_waiting = 0;
    unsigned m_window = 0;
};

/// The bytes that `count` pixels take when they are padded to a multiple of `alignment` bytes.
std::uint64_t PaddedSize(std::uint64_t count, int bitsPerPixel, int alignment)
{
    const int alignmentBits = 8 * alignment;
    // Ten pixels of 4 bits are 40 bits: aligned to 4 bytes, (40 + 31) / 32 = 2 units, or 8 bytes.
    return (count * bitsPerPixel + alignmentBits - 1) / alignmentBits * alignment;
}

void ReadPlainRows(ByteReader& in, int bitsPerPixel, const BlackIndices& palette, double threshold, TraceBitmap& bitmap)
{
    for (int y = 0; y < bitmap.Height() && in.Ok(); ++y)
    {
        // A reader per row keeps pixel reads inside the row, and its padding is passed over with
        // the `Take`. The new `IndexReader` drops leftover bits, so each row starts on a fresh
        // byte.
        ByteReader row(in.Take(PaddedSize(bitmap.Width(), bitsPerPixel, 4)));
        IndexReader indices(row, bitsPerPixel);
        for (int x = 0; x < bitmap.Width(); ++x)
        {
            const bool black = bitsPerPixel <= kMaxIndexBits
                                   ? palette[indices.Next()]
                                   : ReadBrightness(row, bitsPerPixel / 8) <= threshold * kWhiteBrightness;
            bitmap.Set(x, y, black && row.Ok());
        }
    }
}

void ReadRuns(ByteReader& in, int bitsPerPixel, const BlackIndices& palette, TraceBitmap& bitmap)
{
    constexpr int kEndOfLine = 0;
    constexpr int kEndOfPicture = 1;
    constexpr int kMove = 2;

    // Both can grow past the picture's edges while the runs go on, hence the wide type; they never
    // turn negative, so `put` checks the upper bounds only. Pixels beyond the right edge are
    // dropped, not wrapped to the next row.
    std::int64_t x = 0;
    std::int64_t y = 0;
    const auto put = [&](unsigned index) {
        if (x < bitmap.Width() && y < bitmap.Height())
            bitmap.Set(static_cast<int>(x), static_cast<int>(y), palette[index]);
        ++x;
    };

    for (;;)
    {
        const int count = in.U8();
        const int value = in.U8();
        // Data that stops without an end mark leaves `in` failed, which `ReadBmp` reports as
        // truncated.
        if (!in.Ok() || (count == 0 && value == kEndOfPicture))
            return;

        if (count > 0)
        {
            // At 4 bits the two halves of the value alternate: count 5 and value 3A give 3, A, 3,
            // A, 3.
            for (int i = 0; i < count; ++i)
                put(bitsPerPixel == 8 ? value : i % 2 == 0 ? value >> 4 : value & 0x0F);
        }
        else if (value == kEndOfLine)
        {
            x = 0;
            ++y;
        }
        else if (value == kMove)
        {
            x += in.U8();
            y += in.U8();
        }
        else
        {
            // A value from 3 up counts literal pixels, padded to an even number of bytes: 5 pixels
            // of 4 bits take 4 bytes, not 3.
            ByteReader literal(in.Take(PaddedSize(value, bitsPerPixel, 2)));
            IndexReader indices(literal, bitsPerPixel);
            for (int i = 0; i < value && in.Ok(); ++i)
                put(indices.Next());
        }
    }
}

/// Two bytes make a run of up to 255 pixels. White may also be left out altogether, which is believed for a picture of
/// modest size only.
bool CanBackRuns(ByteSpan file, int width, int height)
{
    // 255 pixels in two bytes is 127.5, rounded up. The modest size is the limit up to a file of
    // 131072 bytes; beyond that, 128 pixels per byte is.
    constexpr std::int64_t kPixelsPerByte = 128;
    constexpr std::int64_t kModestSize = 4096 * 4096;
    return TraceBitmap::CanHold(width, height) &&
           TraceBitmap::PaddedPixels(width, height) <= std::max(kModestSize, kPixelsPerByte * std::ssize(file));
}

} // namespace

BitmapRead ReadBmp(ByteSpan file, double threshold)
{
    ByteReader in(file);
    const std::optional<BmpHeader> header = ReadHeader(in);
    if (!header)
        return BitmapRead::Malformed(kInvalidBmp);
    if (header->planes != 1)
        return BitmapRead::Malformed("cannot handle bmp planes");
    if (header->bitsPerPixel == 16)
        return BitmapRead::Malformed("cannot handle bmp 16-bit coding");

    const bool readable = (header->IsPlain() && CanBack(file, header->width, header->height)) ||
                          (header->IsRunLength() && CanBackRuns(file, header->width, header->height));
    const BlackIndices palette = header->IsIndexed() ? ReadPalette(in, *header, threshold) : BlackIndices{};
    // Never goes back into the headers or palette; with an offset of 0 the pixels are taken to
    // follow at once.
    in.Seek(std::max<std::uint64_t>(header->dataOffset, in.Position()));
    if (!readable || !in.Ok())
        return BitmapRead::Malformed(kInvalidBmp);

    BitmapRead read{.bitmap = TraceBitmap(header->width, header->height)};
    if (read.bitmap.IsEmpty())
        return read;
    if (header->IsPlain())
        ReadPlainRows(in, header->bitsPerPixel, palette, threshold, read.bitmap);
    else
        ReadRuns(in, header->bitsPerPixel, palette, read.bitmap);
    read.status = in.Ok() ? BitmapStatus::Ok : BitmapStatus::Truncated;
    return read;
}
