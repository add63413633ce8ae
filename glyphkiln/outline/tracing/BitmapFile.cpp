/*
 * Turns the bytes of a picture file into a black and white bitmap. The first two characters choose
 * the reader, which gets the data from there on and does the thresholding. The other two functions
 * build on this, one adding file access, the next a plain byte array.
 */
#include "glyphkiln/outline/tracing/BitmapFile.h"

#include "glyphkiln/outline/tracing/BitmapFormats.h"
#include "glyphkiln/outline/tracing/ReadBitmapBytes.h"
#include "glyphkiln/support/FileBytes.h"

#include <new>
#include <utility>

BitmapRead ReadBitmapFile(ByteSpan file, double threshold)
{
    ByteReader in(file);
    SkipPnmBlanks(in);
    const ByteSpan picture = in.Rest();
    if (picture.empty())
        return {BitmapStatus::Empty};

    const std::string_view magic = AsText(picture).substr(0, 2);
    try
    {
        // Compared as text: a lone `P` sorts before `P1`, so a one-byte file is not taken for a
        // PNM.
        if (magic >= "P1" && magic <= "P6")
            return ReadPnm(picture, threshold);
        if (magic == "BM")
            return ReadBmp(picture, threshold);
    }
    catch (const std::bad_alloc&)
    {
        return {BitmapStatus::OutOfMemory};
    }
    return {BitmapStatus::UnknownFormat};
}

std::optional<TraceBitmap> LoadBitmapFile(const wchar_t* path)
{
    constexpr double kHalfBrightness = 0.5;

    const std::optional<Bytes> file = ReadFileBytes(path);
    if (!file)
        return std::nullopt;
    BitmapRead read = ReadBitmapFile(*file, kHalfBrightness);
    if (read.status != BitmapStatus::Ok)
        return std::nullopt;
    return std::move(read.bitmap);
}

unsigned char* ReadBitmapBytes(const wchar_t* path, int& width, int& height)
{
    constexpr unsigned char kBlack = 255;

    width = height = 0;
    const std::optional<TraceBitmap> bitmap = LoadBitmapFile(path);
    if (!bitmap || bitmap->IsEmpty())
        return nullptr;

    // The caller owns the array and frees it with `delete[]`. The cast keeps the product out of
    // `int`.
    auto* const pixels = new unsigned char[static_cast<std::size_t>(bitmap->Width()) * bitmap->Height()];
    width = bitmap->Width();
    height = bitmap->Height();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[y * width + x] = bitmap->IsBlack(x, y) ? kBlack : 0;
    return pixels;
}
