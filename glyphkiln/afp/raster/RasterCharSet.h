#pragma once

// A raster character set that was rendered from a font, and its file.

#include "glyphkiln/afp/fields/FieldWriter.h"
#include "glyphkiln/afp/fields/Orientations.h"
#include "glyphkiln/afp/raster/GlyphRasterizer.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

/// The font-wide values, which grow as characters are rendered.
struct RasterFontValues
{
    int boxWidth = 0; ///< In pels, as is the height.
    int boxHeight = 0;
    UprightMetrics metrics = {.maxAscender = SHRT_MIN,
                              .maxDescender = SHRT_MIN,
                              .minASpace = SHRT_MAX,
                              .minCSpace = SHRT_MAX,
                              .maxWidth = {}};

    void Include(const RasterGlyph& glyph);
};

/// How the file of a character set differs between the writers.
struct RasterSetStyle
{
    std::size_t maxPatternData = 0; ///< Of one Font Patterns field.
    bool hasDefaultChar = false;
    bool uniformBox = false; ///< All characters have one box and the same metrics.
};

/// One character set file. It takes its name only when `Finish` has succeeded. Every failure is a `FontError`.
class RasterCharSetFile
{
public:
    /// Creates no file yet: see `Open`.
    RasterCharSetFile(const wchar_t* path, const RasterFontOptions& options, double pointSize, RasterSetStyle style);

    /// Starts the file, so that a folder that takes none fails before the characters are rendered. `Finish` starts it
    /// when this has not.
    void Open();

    /// Characters are written in the order in which they are added.
    void Add(const EbcdicName& gcgid, RasterGlyph glyph);

    void Finish(const RasterFontValues& font);

    /// `Finish` in two steps, for a file that takes its name together with the others of its save: all of it is
    /// written here, and it is then named with `Commit` or by the save that it is added to.
    void Draft(const RasterFontValues& font);
    void Commit();
    void AddTo(SaveCommit& save);

private:
    struct Character
    {
        EbcdicName gcgid;
        RasterGlyph glyph;
    };

    SplitWidth _Split(int pels) const;
    void _WriteDescriptor();
    void _WriteControl(const RasterFontValues& font);
    void _WritePatternMap();
    void _WriteOrientations(const UprightMetrics& font);
    void _WriteIndex(const UprightMetrics& font, int orientation);
    void _WritePatterns();

    std::wstring m_path;
    std::optional<FieldWriter> m_file;
    EbcdicName m_name;
    const RasterFontOptions& m_options;
    int m_decipoints;
    MetricUnits m_units;
    RasterSetStyle m_style;
    std::vector<Character> m_characters;
    std::size_t m_patternBytes = 0;
};

/// Into the order of their GCGIDs, which a character set needs; equal ones stay in theirs.
void SortByGcgid(std::vector<TBitmapFontChar>& characters);

/// Throws a `FontError` when the character's pattern takes 10 MiB or more.
void CheckPatternSize(const TBitmapFontChar& character, int width, int height);

/// The same for a glyph that the engine measured but then refused to render, which would else pass for a blank one.
void CheckRendered(const TBitmapFontChar& character, const EngineGlyph& glyph);
