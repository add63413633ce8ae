#pragma once

#include "corelane/geometry/GeometryTypes.h"
#include "glyphkiln/outline/engine/EngineTypes.h"

#include <cstdint>
#include <optional>
#include <vector>
#include <windows.h>

/// Paints a one-bit or grey bitmap in `colour` over what `target` shows, its top left corner at (x, y).
/// `memoryDC` is a scratch context compatible with `target`.
void DrawGlyphBitmap(HDC target, const FT_Bitmap* bitmap, HDC memoryDC, COLORREF colour, int x, int y);

/// The same through `AlphaBlend`, for a target whose pixels cannot be read back, such as a printer.
void BlendGlyphBitmap(HDC target, const FT_Bitmap* bitmap, COLORREF colour, int x, int y);

/// The same, with the bitmap stretched over `area`.
void BlendGlyphBitmap(HDC target, const FT_Bitmap* bitmap, COLORREF colour, const BRect& area);

/// Stretches the bitmap over `area` without smoothing: every pixel that has any ink becomes `colour`.
void StretchGlyphBitmap(HDC target, const FT_Bitmap* bitmap, HDC memoryDC, COLORREF colour, const BRect& area);

/// A place in logical units worked out from a caller's values, cut toward zero; nothing where it lies beyond the
/// coordinates that GDI takes, or is not a number. A place is never moved to the end of the coordinates, which a device
/// may show as well as any other.
std::optional<int> CoordinateOf(double place);

/// A point in logical units, in 64 bits: a place worked out from a caller's may lie beyond the coordinates of a device.
using BPoint64 = BBasicPoint<std::int64_t>;

/// The place of one glyph: it is centred between `x` and `x + width`, and stands on `baseline`.
struct GlyphCell
{
    int x;
    int width;
    int baseline;

    /// The cell that is as wide as `box`, with its baseline `ascenderRatio` of the way down. Nothing when its place or
    /// width lies beyond the coordinates that GDI takes.
    static std::optional<GlyphCell> InBox(const BRectD& box, double ascenderRatio);

    /// Where the top left corner of a bitmap goes that is `width` pixels wide and reaches `top` rows above the
    /// baseline.
    BPoint64 Place(int width, int top) const;
};

/// A glyph is rendered and painted in bands of at most this many pixels: 4 MiB as a 32-bit bitmap, and 1 MiB of
/// coverage. Where a logical pixel is a device pixel, as at MM_TEXT where printers draw, and wherever a glyph is
/// sampled into device pixels, only the bands that the device shows are rendered, so a glyph of any size costs what the
/// device shows. Under a mapping that scales, a glyph of up to `kMaxWholeGlyphPixels` is rendered whole for GDI to
/// stretch: five bytes a pixel of the glyph, 160 MiB at the most, whatever the device shows of it.
constexpr int kMaxBandPixels = 1 << 20;

/// The widest band: the engine tells the columns of what it renders in 16 bits.
constexpr int kMaxBandWidth = 32767;

/// The largest side of a glyph that is rendered, in pixels: as large as the engine renders a glyph whole. On a slanted
/// edge that reaches farther, its scan converter runs for many minutes. A glyph of this size stands over 1,900 points
/// high at 1200 dpi, and fills a page at 2400 dpi.
constexpr int kMaxGlyphSide = 32767;

/// How a glyph's pixels meet what the device shows.
enum class GlyphInk
{
    Mixed,   ///< As `DrawGlyphBitmap` mixes them.
    Blended, ///< As `BlendGlyphBitmap` blends them.
};

/// A glyph at a size, before it is turned into pixels: an outline in 26.6 pixels, or a bitmap that the font holds
/// ready. It points at the engine's data, and lasts as long as they do.
struct GlyphPicture
{
    const FT_Outline* outline = nullptr;
    const FT_Bitmap* bitmap = nullptr; ///< Where there is no outline.
    int top = 0;                       ///< The rows of `bitmap` above the baseline.

    /// What a glyph slot holds after a load; neither of the two for a format that cannot be rendered.
    static GlyphPicture OfSlot(FT_GlyphSlot slot);
};

/// Cuts an area into bands of whole rows, top to bottom, of at most `maxPixels` pixels. A row that is longer than that,
/// or than `kMaxBandWidth`, is cut into pieces, left to right.
std::vector<BRect> CutIntoBands(const BRect& area, int maxPixels);

/// A glyph of at most this many pixels is painted in one piece on a device whose logical pixels are not its own, as by
/// a mapping mode that scales: GDI then stretches it as a whole. It is as large as a glyph that fills an 8K screen.
constexpr std::int64_t kMaxWholeGlyphPixels = std::int64_t{1} << 25;

/// Renders the part of a glyph that `dc` shows, band by band, and paints it in a cell. The pixels are those of the
/// engine's own rendering of the whole glyph. An outline whose contours overlap is sampled four times as finely, as the
/// engine samples it, also where it is wider than the 8,191 pixels up to which the engine renders one whole. Nothing
/// for a glyph larger than `kMaxGlyphSide`, and nothing of what lies beyond the coordinates of the device.
///
/// Where a logical pixel is a device pixel, as at MM_TEXT, the bands are painted where they lie. Under any other
/// mapping, a glyph of up to `kMaxWholeGlyphPixels` is painted whole, and GDI maps it; a larger one is sampled at the
/// middle of each device pixel that the device shows, and each band painted onto its own device pixels, so that the
/// bands meet without a seam, turned or sheared as they may be. A device that cannot tell what it shows, as a metafile
/// cannot, gets all of a glyph of up to 2^25 pixels, and nothing of a larger one.
void PaintInCell(HDC dc, const GlyphCell& cell, const GlyphPicture& picture, COLORREF colour, GlyphInk ink,
                 int maxBandPixels = kMaxBandPixels);

/// Whether GDI itself can paint a bitmap of `bitmapSize` pixels over `area`, in logical units: always where a logical
/// pixel is a device pixel, and under other mappings as long as it can stretch the bitmap over the device pixels that
/// the area covers. A mapping that magnifies thousands of times asks more than it can.
bool CanPaintThroughGdi(HDC dc, BSize bitmapSize, const BRect& area);

/// Paints a bitmap stretched over `area`, in logical units, by sampling it at the middle of each device pixel that the
/// device shows, for where GDI cannot paint it. A device that cannot tell what it shows, as a metafile cannot, gets
/// nothing.
void PaintSampled(HDC dc, const FT_Bitmap& bitmap, const BRect& area, COLORREF colour, GlyphInk ink);

/// Loads a glyph at the face's size and rotation and paints it. Nothing when it cannot be loaded.
void PaintInCell(HDC dc, const GlyphCell& cell, FT_Face face, unsigned glyph, COLORREF colour, GlyphInk ink);

/// Fills an outline in black, at `scale` pixels per font unit. Nothing for null.
void PrintInCell(HDC dc, const GlyphCell& cell, const FT_Outline* outline, double scale);
