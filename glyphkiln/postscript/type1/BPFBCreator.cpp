#include "glyphkiln/postscript/type1/BPFBCreator.h"

#include "glyphkiln/postscript/core/AppendText.h"
#include "glyphkiln/postscript/core/CharString.h"
#include "glyphkiln/postscript/core/Kerning.h"
#include "glyphkiln/postscript/core/PathCleanup.h"
#include "glyphkiln/postscript/core/PSNames.h"
#include "glyphkiln/postscript/type1/MetricsFiles.h"
#include "glyphkiln/postscript/type1/Type1Assembler.h"
#include "glyphkiln/support/FontError.h"

#include <utility>

std::optional<Type1Files> BPFBCreator::Convert(bool withMetrics)
{
    try
    {
        GetFontInfo(fontInfo);
        MakePSTexts(fontInfo);
        PrepareCore(core, fontInfo);

        int index = 0;
        for (TGlyph& glyph : core.glyphList)
        {
            LoadGlyph(glyph, index++);
            glyph.scaledWidth = ScaleRounded(core, glyph.width);
            CleanUpPath(glyph);
        }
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
    ExtendGlyphWidths(core);
    AssignPSNames(core);
    const Type1Encoding encoding = _GetWrittenEncoding();

    Type1Files files{TempFile(L"Could not open a temporary file to PFA"), std::nullopt, std::nullopt};
    _WriteProgram(encoding);
    if (withMetrics)
    {
        files.afm = _WriteAfm(encoding);
        files.pfm = _WritePfm();
    }
    if (!files.font.Store(AssembleType1(std::exchange(core.charStringOut, {}), pfaOutput)))
        throw FontError::Format(L"Create PFB file '%s' failed", files.font.Path());
    return files;
}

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

void BPFBCreator::_WriteProgram(const Type1Encoding& encoding)
{
    const int glyphCount = static_cast<int>(core.glyphList.size());

    PrintFontDictionary(core, fontInfo, encoding);
    PrintPrivateDictionary(core, fontInfo);
    for (int glyph = 0, nextSubr = kStandardSubrCount; glyph < glyphCount; ++glyph)
        nextSubr += WriteHintSubrs(glyph, nextSubr);
    PrintCharStringsStart(core);
    for (int glyph = 0; glyph < glyphCount; ++glyph)
        WriteGlyph(glyph);
    PrintProgramEnd(core);
}

TempFile BPFBCreator::_WriteAfm(const Type1Encoding& encoding)
{
    PrintAfmHeader(core, fontInfo, standardEncoding);
    PrintAfmCharMetrics(core, encoding);
    if (LoadKerning())
        PrintKerning(core);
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

void BPFBCreator::WriteGlyph(int glyph)
{
    WriteGlyphCharString(core, glyph);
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
