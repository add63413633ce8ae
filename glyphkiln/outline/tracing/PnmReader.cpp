// Portable bitmaps, grey maps and pixel maps, in their text (P1 to P3) and binary (P4 to P6) forms.

#include "glyphkiln/outline/tracing/BitmapFormats.h"

#include <climits>

namespace
{

struct PnmKind
{
    int channels; ///< 0 for plain bits, which have no maximum value.
    std::string_view error;
};

// Indexed by the magic digit less one, modulo 3: P2 and P5 share the grey map entry.
constexpr PnmKind kKinds[] = {{0, "invalid pbm file"}, {1, "invalid pgm file"}, {3, "invalid ppm file"}};

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

/// Stops before the line end.
void SkipComment(ByteReader& in)
{
    if (in.Peek() == '#')
        while (!in.AtEnd() && in.Peek() != '\n' && in.Peek() != '\r')
            in.Skip(1);
}

std::optional<int> ReadNumber(ByteReader& in)
{
    SkipPnmBlanks(in);
    if (!IsDigit(in.Peek()))
        return std::nullopt;
    std::int64_t value = 0;
    // Stops at the first value above `INT_MAX`, long before 64 bits overflow, so a number of any
    // length is just refused.
    while (IsDigit(in.Peek()) && value <= INT_MAX)
        value = value * 10 + (in.U8() - '0');
    return value <= INT_MAX ? std::optional(static_cast<int>(value)) : std::nullopt;
}

/// Hands out the pixels in the file's order.
class PnmPixels
{
public:
    // The threshold is scaled up to a whole pixel's sum once: 0.5 with 3 channels up to 255 gives
    // 382.5. A maximum above 255 means two bytes per binary sample.
    PnmPixels(ByteReader& in, bool binary, int channels, int maximum, double threshold)
        : m_in(in), m_binary(binary), m_channels(channels), m_sampleBytes(maximum > UCHAR_MAX ? 2 : 1),
          m_darkUpTo(threshold * channels * maximum)
    {
    }

    /// Whether the next pixel, which is in column `x`, is black; nothing when there is no pixel.
    std::optional<bool> Next(int x)
    {
        if (m_channels > 0)
            return _Samples();
        return m_binary ? _PackedBit(x) : _TextBit();
    }

private:
    std::optional<bool> _TextBit()
    {
        // Digits need no blanks between them, so `0110` is four pixels; other characters are
        // passed over.
        for (SkipComment(m_in); !m_in.AtEnd(); SkipComment(m_in))
            if (const int c = m_in.U8(); c == '0' || c == '1')
                return c == '1';
        return std::nullopt;
    }

    std::optional<bool> _PackedBit(int x)
    {
        // Column 0 fetches a new byte too, so the padding of the row before is dropped: 10 columns
        // take two bytes and ignore 6 bits. Columns must come in ascending order.
        if (x % 8 == 0)
            m_bits = m_in.U8();
        return m_in.Ok() ? std::optional((m_bits & (0x80 >> x % 8)) != 0) : std::nullopt;
    }

    std::optional<bool> _Samples()
    {
        double sum = 0;
        for (int i = 0; i < m_channels; ++i)
        {
            const std::optional<int> sample =
                m_binary ? static_cast<int>(m_in.Unsigned(m_sampleBytes)) : ReadNumber(m_in);
            if (!sample || !m_in.Ok())
                return std::nullopt;
            sum += *sample;
        }
        return sum <= m_darkUpTo;
    }

    ByteReader& m_in;
    bool m_binary;
    int m_channels;
    int m_sampleBytes;
    double m_darkUpTo;
    std::uint8_t m_bits = 0;
};

bool ReadRows(PnmPixels& pixels, TraceBitmap& bitmap)
{
    // The file starts with the top row, while y counts up from the bottom.
    for (int y = bitmap.Height() - 1; y >= 0; --y)
    {
        for (int x = 0; x < bitmap.Width(); ++x)
        {
            const std::optional<bool> black = pixels.Next(x);
            if (!black)
                return false;
            bitmap.Set(x, y, *black);
        }
    }
    return true;
}

} // namespace

void SkipPnmBlanks(ByteReader& in)
{
    constexpr std::string_view kBlanks = " \t\r\n\f";
    // `SkipComment` leaves the line end, a blank that the next step takes, so comments and blanks
    // may alternate freely.
    for (SkipComment(in); !in.AtEnd() && kBlanks.find(static_cast<char>(in.Peek())) != kBlanks.npos; SkipComment(in))
        in.Skip(1);
}

BitmapRead ReadPnm(ByteSpan file, double threshold)
{
    ByteReader in(file);
    in.Skip(1);
    // `ReadBitmapFile` lets only digits 1 to 6 through, so `form` is 0 to 5; P5 gives 4, which is
    // binary and kind 1.
    const std::size_t form = in.U8() - '1';
    const bool binary = form >= std::size(kKinds);
    const PnmKind& kind = kKinds[form % std::size(kKinds)];

    const int width = ReadNumber(in).value_or(-1);
    const int height = ReadNumber(in).value_or(-1);
    // A missing maximum becomes 0 and is refused below; plain bits have none, and 1 passes the
    // check.
    const int maximum = kind.channels > 0 ? ReadNumber(in).value_or(0) : 1;
    if (maximum < 1 || !CanBack(file, width, height))
        return BitmapRead::Malformed(kind.error);
    if (binary)
    {
        // Exactly one separator, since a pixel may look like white space.
        SkipComment(in);
        in.Skip(1);
    }

    BitmapRead read{.bitmap = TraceBitmap(width, height)};
    PnmPixels pixels(in, binary, kind.channels, maximum, threshold);
    if (read.bitmap.IsEmpty() || ReadRows(pixels, read.bitmap))
        return read;
    // Input is left, so the pixel was unreadable, such as a letter among the numbers, and the
    // partial picture is dropped. At the end of the data it is kept as truncated.
    if (!in.AtEnd())
        return BitmapRead::Malformed(kind.error);
    read.status = BitmapStatus::Truncated;
    return read;
}
