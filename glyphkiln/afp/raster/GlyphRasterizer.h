#pragma once

#include "glyphkiln/afp/fields/Orientations.h"
#include "glyphkiln/afp/raster/GlyphBitmap.h"
#include "glyphkiln/afp/raster/RasterFontJob.h"
#include "glyphkiln/outline/engine/FontFace.h"

/// Turns pels into the units of a character set's metrics: 1/1000 em when they are relative, else pels.
class MetricUnits
{
public:
    MetricUnits(const RasterFontOptions& options, double pointSize);

    bool AreRelative() const { return m_relative; }
    short Rounded(double pels) const { return static_cast<short>(RoundToInt(pels * m_unitsPerPel)); }
    short Truncated(int pels) const { return Depth(pels, 0); }

    /// What is left below the baseline of a height in pels, given an ascender in units.
    short Depth(int pels, int ascender) const
    {
        return static_cast<short>(TruncateToInt(pels * m_unitsPerPel - ascender));
    }

private:
    bool m_relative;
    double m_unitsPerPel = 1;
};

/// A glyph as the engine rendered it, in pels. The bitmap is good until the next glyph is loaded.
struct EngineGlyph
{
    const FT_Bitmap& bitmap;
    bool loaded; ///< A glyph that failed to load has no ink.
    int width;
    int rows;
    int left; ///< The bearings of the bitmap.
    int top;
    int advance;
};

/// A character ready to be written.
struct RasterGlyph
{
    RasterPattern pattern;
    TCharMetrics metrics;
};

/// The Unicode values of the characters that give a character set its font-wide heights and increments.
struct ReferenceCharacters
{
    unsigned capM;
    unsigned lowercaseX;
    unsigned space;
    unsigned figure;
};

/// The two writers word these differently.
struct FaceFailureTexts
{
    const wchar_t* face;
    const wchar_t* size;
};

/// A face, set up for one point size and resolution.
class GlyphRasterizer
{
public:
    /// Throws `FontError`.
    GlyphRasterizer(const RasterFontOptions& options, double pointSize, const FaceFailureTexts& failures);

    FT_Face Face() const { return m_face.get(); }
    const MetricUnits& Units() const { return m_units; }

    /// By the charmap alone; 0 when the font has no glyph.
    unsigned GlyphOf(unsigned unicode) const;

    /// As `GlyphOf`, and then in the private range of symbol fonts if the options ask for that.
    unsigned FindGlyph(unsigned unicode) const;

    EngineGlyph Load(unsigned glyph);

    /// The glyph that was just loaded, cropped to its ink and measured.
    RasterGlyph Crop(unsigned glyph, const EngineGlyph& loaded);

    /// Sets the heights and increments that the references give, and the underscore.
    void MeasureReferences(const ReferenceCharacters& references, UprightMetrics& font);

private:
    RasterGlyph _Render(unsigned unicode);
    void _MeasureUnderscore(UprightMetrics& font);
    short _RelativeIncrement(unsigned glyph);

    UniqueFace m_face;
    MetricUnits m_units;
    double m_emSize; ///< In the units of the metrics.
    bool m_retryAsSymbol;
};
