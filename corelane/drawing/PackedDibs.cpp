// The packed DIBs and BMP files of BBitmapUtil.

#include "corelane/drawing/BBitmapUtil.h"
#include "corelane/drawing/DibLayout.h"
#include "corelane/files/DraftCommit.h"
#include "corelane/system/Handles.h"
#include "corelane/system/MessageBoxes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace
{

constexpr WORD kBmpSignature = 'B' | 'M' << 8;
constexpr WORD kPaletteVersion = 0x300;
constexpr size_t kColorMaskBytes = 3 * sizeof(DWORD);

/// A caller's block need not be aligned: in a BMP file it starts at byte 14.
BITMAPINFOHEADER HeaderOf(const void* packedDib)
{
    BITMAPINFOHEADER header;
    std::memcpy(&header, packedDib, sizeof header);
    return header;
}

size_t PixelOffset(const BITMAPINFOHEADER& header)
{
    // The longer headers hold the colour masks themselves.
    const bool masksFollow = header.biCompression == BI_BITFIELDS && header.biSize == sizeof header;
    return header.biSize + (masksFollow ? kColorMaskBytes : 0) + DibColorCount(header) * sizeof(RGBQUAD);
}

size_t PackedSize(const BITMAPINFOHEADER& header)
{
    // Without compression biSizeImage may be zero or too large, and GDI does not look at it.
    const bool compressed = header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS;
    return PixelOffset(header) + (compressed ? header.biSizeImage : DibRowBytes(header));
}

/// Keeps a palette selected and realised for a scope.
class ScopedPalette
{
public:
    ScopedPalette(HDC dc, HPALETTE palette) : m_dc(dc), m_previous(SelectPalette(dc, palette, FALSE))
    {
        RealizePalette(dc);
    }
    ScopedPalette(const ScopedPalette&) = delete;
    ScopedPalette& operator=(const ScopedPalette&) = delete;
    ~ScopedPalette() { SelectPalette(m_dc, m_previous, FALSE); }

private:
    HDC m_dc;
    HPALETTE m_previous;
};

/// The bitmap at its own depth, bottom row first, with a full colour table; null when it cannot be read.
UniqueGlobal ReadPackedDib(HDC dc, HBITMAP bitmap)
{
    const int depth = BBitmapUtil::GetBPP(bitmap);
    if (depth == 0)
        return nullptr;

    BITMAPINFOHEADER header = MakeDibHeader(BBitmapUtil::GetBitmapSize(bitmap), depth, false);
    header.biSizeImage = static_cast<DWORD>(DibRowBytes(header));
    UniqueGlobal block(GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, PackedSize(header)));
    if (!block)
        return nullptr;

    auto* info = static_cast<BITMAPINFO*>(block.get());
    info->bmiHeader = header;
    BYTE* rows = static_cast<BYTE*>(block.get()) + PixelOffset(header);
    if (!GetDIBits(dc, bitmap, 0, header.biHeight, rows, info, DIB_RGB_COLORS))
        return nullptr;
    // GetDIBits may have reported fewer colours, which would move the rows for whoever reads the block.
    info->bmiHeader = header;
    return block;
}

HPALETTE CreatePaletteOf(const void* packedDib)
{
    struct
    {
        WORD version = kPaletteVersion;
        WORD count = 0;
        PALETTEENTRY entries[1 << kMaxIndexedDepth] = {};
    } palette;

    const BITMAPINFOHEADER header = HeaderOf(packedDib);
    const auto* colors = reinterpret_cast<const RGBQUAD*>(static_cast<const BYTE*>(packedDib) + header.biSize);
    palette.count = static_cast<WORD>(std::min<size_t>(DibColorCount(header), std::size(palette.entries)));
    for (int i = 0; i < palette.count; ++i)
        palette.entries[i] = {colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue, 0};
    return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette));
}

/// False when the file cannot be opened. A file that cannot be written to its end leaves an earlier one as it was.
bool WriteBmpFile(const void* packedDib, const wchar_t* path)
{
    const BITMAPINFOHEADER header = HeaderOf(packedDib);
    const size_t size = PackedSize(header);
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = kBmpSignature;
    fileHeader.bfSize = static_cast<DWORD>(sizeof fileHeader + size);
    fileHeader.bfOffBits = static_cast<DWORD>(sizeof fileHeader + PixelOffset(header));

    auto file = std::make_unique<DraftFile>(path);
    if (!file->IsOpen())
        return false;
    if (file->Write(&fileHeader, sizeof fileHeader) && file->Write(packedDib, size) && file->Finish())
    {
        DraftCommit commit;
        commit.Add(std::move(file));
        commit.Run();
    }
    return true;
}

} // namespace

HGLOBAL BBitmapUtil::DDBToDIB(HDC dc, HBITMAP bitmap, HPALETTE palette)
{
    std::optional<ScopedPalette> selection;
    if (bitmap && GetBPP(bitmap) <= kMaxIndexedDepth)
        selection.emplace(dc, palette ? palette : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    return ReadPackedDib(dc, bitmap).release();
}

HBITMAP BBitmapUtil::DIBToDDB(HDC dc, const void* packedDib)
{
    if (!packedDib)
        return nullptr;

    const BITMAPINFOHEADER header = HeaderOf(packedDib);
    if (header.biBitCount <= kMaxIndexedDepth && (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE))
    {
        SelectPalette(dc, CreatePaletteOf(packedDib), FALSE);
        RealizePalette(dc);
    }
    return CreateDIBitmap(dc, &header, CBM_INIT, static_cast<const BYTE*>(packedDib) + PixelOffset(header),
                          static_cast<const BITMAPINFO*>(packedDib), DIB_RGB_COLORS);
}

void BBitmapUtil::SaveBitmap(HDC dc, HBITMAP bitmap, const wchar_t* path)
{
    const UniqueGlobal block = ReadPackedDib(dc, bitmap);
    if (!block || !path)
        return;

    auto* header = static_cast<BITMAPINFOHEADER*>(block.get());
    header->biClrUsed = DibColorCount(*header);
    if (header->biBitCount == 1)
        std::memcpy(header + 1, DibInfo{}.colors, header->biClrUsed * sizeof(RGBQUAD));
    WriteBmpFile(block.get(), path);
}

void BBitmapUtil::SaveDIB(const void* packedDib, const wchar_t* path)
{
    if (packedDib && path && *path && !WriteBmpFile(packedDib, path))
        WarningBox(nullptr, L"Open the file '%s' failed.", path);
}
