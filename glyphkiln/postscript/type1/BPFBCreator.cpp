/*
 * Runs a Type 1 conversion from the font's values to the finished program and its metrics files.
 * `Convert` collects and prepares the values, and `WriteFontFiles` names the glyphs, assembles the
 * program and then derives the AFM and PFM files from the same glyph list. Text is gathered in
 * buffers of `core` and taken out as each part is finished, so the order of the calls decides the
 * layout of the files.
 */
#include "glyphkiln/postscript/type1/BPFBCreator.h"

#include "glyphkiln/postscript/core/AppendText.h"
#include "glyphkiln/postscript/core/CharString.h"
#include "glyphkiln/postscript/core/GlyphPath.h"
#include "glyphkiln/postscript/core/Kerning.h"
#include "glyphkiln/postscript/core/PathCleanup.h"
#include "glyphkiln/postscript/core/PSNames.h"
#include "glyphkiln/postscript/type1/MetricsFiles.h"
#include "glyphkiln/postscript/type1/Type1Assembler.h"
#include "glyphkiln/support/FontError.h"

#include <utility>

namespace
{
constexpr std::size_t kExpectedGlyphSize = 256;
}

std::optional<Type1Files> BPFBCreator::Convert(bool withMetrics)
{
    try
    {
        // The order matters: `MakePSTexts` works on the texts that `GetFontInfo` supplies, and
        // `PrepareCore` must see the final values.
        GetFontInfo(fontInfo);
        MakePSTexts(fontInfo);
        PrepareCore(core, fontInfo);
        return WriteFontFiles(withMetrics);
    }
    catch (const FontError& failure)
    {
        error = failure.Message();
        return std::nullopt;
    }
}

Type1Files BPFBCreator::WriteFontFiles(bool withMetrics)
{
    // The encoding is translated into these names, so they must be assigned before it is fetched.
    AssignPSNames(core);
    const Type1Encoding encoding = _GetWrittenEncoding();

    Type1Files files{TempFile(L"Could not open a temporary file to PFA"), _AssembleProgram(encoding)};
    if (!files.font.Store(files.fontBytes))
        throw FontError::Format(L"Create PFB file '%s' failed", files.font.Path());

    // The program is complete by now, so whatever this changes reaches only the metrics files and
    // the character set.
    ExtendGlyphWidths(core);
    if (withMetrics)
    {
        files.afm = _WriteAfm(encoding);
        files.pfm = _WritePfm();
    }
    return files;
}

// Subclasses encode by the source name, but the files need the name as written. A name without a
// glyph is still turned into a PostScript name, so its code is kept.
Type1Encoding BPFBCreator::_GetWrittenEncoding()
{
    Type1Encoding encoding;
    GetEncoding(encoding);
    for (auto& [code, name] : encoding)
    {
        const TGlyph* glyph = FindGlyphByName(core, name);
        name = glyph ? glyph->psName : MakeGlyphPSName(name);
    }
    return encoding;
}

Bytes BPFBCreator::_AssembleProgram(const Type1Encoding& encoding)
{
    const int glyphCount = static_cast<int>(core.glyphList.size());
    Type1Assembler assembler(pfaOutput, kExpectedGlyphSize * core.glyphList.size());

    PrintFontDictionary(core, fontInfo, encoding);
    PrintPrivateDictionary(core, fontInfo);
    // Each glyph's subroutines are numbered from where the previous glyph's ended: if the first
    // glyph prints 3, the second starts 3 higher.
    for (int glyph = 0, nextSubr = kStandardSubrCount; glyph < glyphCount; ++glyph)
        nextSubr += WriteHintSubrs(glyph, nextSubr);
    PrintCharStringsStart(core);
    // Taking the text out leaves the buffer empty, so the closing part further down does not
    // repeat the dictionaries.
    assembler.AssembleType1(std::exchange(core.charStringOut, {}));

    // Holding the paths of all glyphs at once would take longer than converting them.
    for (int glyph = 0; glyph < glyphCount; ++glyph)
    {
        _PrepareGlyph(glyph);
        WriteGlyph(glyph, assembler);
    }

    PrintProgramEnd(core);
    assembler.AssembleType1(std::exchange(core.charStringOut, {}));
    return assembler.Finish();
}

void BPFBCreator::_PrepareGlyph(int index)
{
    TGlyph& glyph = core.glyphList[index];
    // The previous glyph gives up its path memory here, so it must already be written. Glyphs can
    // therefore only be prepared one by one in list order.
    if (index > 0)
        PassPathMemory(core.glyphList[index - 1], glyph);
    LoadGlyph(glyph, index);
    // The width is known only once `LoadGlyph` has returned.
    glyph.scaledWidth = ScaleRounded(core, glyph.width);
    CleanUpPath(glyph);
}

TempFile BPFBCreator::_WriteAfm(const Type1Encoding& encoding)
{
    PrintAfmHeader(core, fontInfo, standardEncoding);
    PrintAfmCharMetrics(core, encoding);
    if (LoadKerning())
        PrintKerning(core);
    // This line closes the file, so it must follow the kerning.
    core.afmOut += "EndFontMetrics\n";

    return TempFile::Holding(AsBytes(WithCrLf(std::exchange(core.afmOut, {}))),
                             L"Could not open a temporary file for AFM");
}

std::optional<TempFile> BPFBCreator::_WritePfm()
{
    if (core.glyphList.empty())
        return std::nullopt;

    PfmTextMetrics text;
    GetExtTextMetrics(text.capHeight, text.xHeight, text.ascent, text.descent);
    // The failure is caught here and not in `Convert`, so that the font and the AFM file survive
    // it.
    try
    {
        return TempFile::Holding(BuildPfm(core, fontInfo, codeMap, text), L"Could not open a temporary file for PFM");
    }
    catch (const FontError& failure)
    {
        error = failure.Message();
        return std::nullopt;
    }
}

void BPFBCreator::GetEncoding(Type1Encoding&) {}

int BPFBCreator::WriteHintSubrs(int glyph, int firstSubr)
{
    return PrintHintSubrs(core, glyph, firstSubr);
}

void BPFBCreator::WriteGlyph(int glyph, Type1Assembler& assembler)
{
    assembler.AssembleGlyph(core.glyphList[glyph]);
}

bool BPFBCreator::LoadKerning()
{
    return false;
}

void BPFBCreator::GetExtTextMetrics(int& capHeight, int& xHeight, int& ascent, int& descent)
{
    capHeight = 716;
    xHeight = 519;
    ascent = 716;
    descent = 199;
}
