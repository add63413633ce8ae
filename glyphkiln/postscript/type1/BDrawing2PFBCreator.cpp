/*
 * Writes the font of a Type 1 drawing again, taking edited outlines from the drawing and the
 * remaining glyphs from its face. `ConvertDrawing` does the central work: it checks that the font
 * can be saved, lists the glyphs anew and runs the base conversion, which calls back for values,
 * glyphs and encoding. `ExportGlyphs` only sets another encoding first, and `SaveCharacterSet`
 * wraps the converted font in a character set.
 */
#include "glyphkiln/postscript/type1/BDrawing2PFBCreator.h"

#include "glyphkiln/outline/drawings/BPFBDrawing.h"
#include "glyphkiln/outline/readers/PsText.h"
#include "glyphkiln/outline/readers/Type1Reader.h"
#include "glyphkiln/postscript/core/Decompose.h"
#include "glyphkiln/postscript/core/SourceFace.h"

#include <algorithm>

BDrawing2PFBCreator::BDrawing2PFBCreator(BPFBDrawing* drawing) : m_drawing(drawing)
{
    standardEncoding = false;
}

std::optional<TempFile> BDrawing2PFBCreator::ConvertDrawing(bool pfa)
{
    // This also catches a null drawing, so the lines below may use `m_drawing` freely.
    if (!GetFace())
    {
        error = L"The drawing has no Type 1 font to save.";
        return std::nullopt;
    }
    // The save is refused rather than silently dropping these values. The message names at most
    // the first three of them.
    if (const std::vector<std::string>& unkept = m_drawing->GetHeader().unkept; !unkept.empty())
    {
        constexpr std::size_t kNamedEntries = 3;
        error = BString::FormatS(L"The Type 1 font holds values that a save cannot keep, at %S.",
                                 JoinFirst(unkept, kNamedEntries).c_str());
        return std::nullopt;
    }

    pfaOutput = pfa;
    // An earlier conversion may have left its glyphs here, and `AddGlyph` would add to them.
    FreeGlyphList(core);
    core.glyphList.reserve(m_drawing->GetGlyphNames().size());
    // A name for which the drawing reports a negative index is given glyph 0.
    for (const std::string& name : m_drawing->GetGlyphNames())
        AddGlyph(core, std::max(m_drawing->GetGlyphIndexFromName(name.c_str()), 0), name);

    std::optional<Type1Files> files = Convert(false);
    return files ? std::optional(std::move(files->font)) : std::nullopt;
}

std::optional<TempFile> BDrawing2PFBCreator::ExportGlyphs(const Type1Encoding& encoding, bool pfa)
{
    // The encoding stays set, so later conversions by this creator use it too.
    m_ownEncoding = encoding;
    return ConvertDrawing(pfa);
}

bool BDrawing2PFBCreator::SaveCharacterSet(const TOutlineFocaInfo* loaded, const wchar_t* charSetFile,
                                           const char* objectText, const std::map<std::string, std::string>& names)
{
    if (names.empty() || !m_drawing)
        return true;
    const std::optional<TempFile> font = ConvertDrawing(false);
    if (!font)
        return false;
    // The first glyph stands in for missing names below, so there must be one.
    if (core.glyphList.empty())
    {
        error = L"The drawing has no glyphs.";
        return false;
    }

    CharSetEntries entries;
    for (const auto& [gcgid, name] : names)
    {
        // The entries point into `core.glyphList`, which therefore may be freed only after the
        // character set has been written. A name that the font lacks is mapped to the first glyph.
        const TGlyph* glyph = FindGlyphByName(core, name);
        entries.emplace_back(gcgid, 0, glyph ? glyph : &core.glyphList.front());
    }
    const bool written =
        CreateCharacterSet(font->Path(), charSetFile, nullptr, loaded, BString(objectText).cx_str(), entries);
    FreeGlyphList(core);
    return written;
}

void BDrawing2PFBCreator::GetFontInfo(TPSFontInfo& info)
{
    const TType1Header& header = m_drawing->GetHeader();
    // The face is read first so that the values of the header, assigned afterwards, prevail.
    ReadFaceMetrics(GetFace(), info);
    // A negative ID becomes 0.
    info.uniqueId = std::max(header.uniqueID, 0);
    info.creationDate = header.creationDate.View();
    info.italicAngle = header.italicAngle;
    info.isFixedPitch = header.fixedPitch;
    info.privateHints = m_drawing->m_private->hints;

    info.notice = header.notice.View();
    info.familyName = header.familyName.View();
    info.weight = header.weight.View();
    info.fullName = header.fullName.View();
    info.version = header.version.View();
    info.fontName = header.fontName.View();
    ReadFaceTexts(GetFace(), kDefaultNotice, info);
}

// An edited outline takes precedence over the face. The drawing's free hints are fetched only for
// a glyph that was loaded from the face, since they are set on the glyph after its loading.
void BDrawing2PFBCreator::LoadGlyph(TGlyph& glyph, int)
{
    if (const TOlOutline* edited = m_drawing->FindEditedOutline(glyph.glyphIndex))
    {
        LoadEditedGlyph(core, *edited, glyph);
    }
    else if (LoadFaceGlyph(core, GetFace(), glyph))
    {
        std::vector<TDoubleInt> hHints;
        std::vector<TDoubleInt> vHints;
        m_drawing->_GetFreeHints(glyph.glyphIndex, hHints, vHints);
        SetScaledGlyphStems(core, hHints, vHints, glyph);
    }
}

void BDrawing2PFBCreator::GetEncoding(Type1Encoding& encoding)
{
    // The drawing's own encoding applies unless `ExportGlyphs` has set another.
    encoding = m_ownEncoding.value_or(m_drawing->GetHeader().encoding);
}

FT_Face BDrawing2PFBCreator::GetFace() const
{
    return m_drawing ? m_drawing->GetFace() : nullptr;
}
