/*
 * Builds small font, AFP, picture and XML files in memory and passes each through the caller's
 * `Damage` at several depths. The damage goes from the inside out: charstrings or documents first,
 * then the part that wraps them, then the joined bytes. An inner hit therefore still sits in a
 * wrapper built around it afterwards, so a reader gets past the outer checks and meets it. Samples
 * that the library itself must save are made once through a scratch folder and kept undamaged in
 * function statics, so a call repeats only the damage.
 */
#include "tests/glyphkiln/damaged/Samples.h"

#include "glyphkiln/Glyphkiln.h"
#include "tests/glyphkiln/afp/gcgid/ResourceFiles.h"
#include "tests/support/Files.h"
#include "tests/support/Fonts.h"
#include "tests/support/HandMadeCharSet.h"
#include "tests/support/HandMadeFonts.h"

using namespace afp;

namespace
{

std::string AsString(const Data& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Two layers: first the list of fields is damaged, then the bytes that the fields are joined into,
// where a hit can also fall on the framing between them.
std::string AfpFile(Damage& damage, const Fields& fields)
{
    return damage.Binary(AsString(JoinFields(damage.Fields(fields))));
}

Fields SavedCodePage(bool singleByte)
{
    const ScratchFolder folder;
    // A double-byte page needs a section in the high byte, so the blank is 0x40 in a single-byte
    // page and 0x4240 in the other.
    const unsigned section = singleByte ? 0 : 0x4200;
    CCodeAPairArray pairs{{section | 0x40, "SP010000"}, {section | 0xC1, "LA020000"}, {section | 0xC2, "LB020000"}};
    BCodepageUtil::Save(folder.Path().c_str(), L"T1SAMPLE", nullptr,
                        {.name = "T1SAMPLE", .description = "SAMPLE", .cpgid = 500, .singleByte = singleByte}, pairs);
    // The fields are read into memory here, while the scratch folder is still in scope, so the
    // result does not depend on the file.
    return ReadFields(folder / L"T1SAMPLE");
}

Fields ConvertedRasterSet()
{
    const ScratchFolder folder;
    TGCGIDAPair records[] = {{"SP010000", 0x40, ' '}, {"LA020000", 0xC1, 'A'}, {"LG010000", 0x87, 'g'}};
    // Built from pointers into `records`, which stays in scope until the save has returned.
    CGCGIDAPairArray characters{records, records + 1, records + 2};
    BStrArray codedFonts;
    BStrArray charSets;
    codedFonts.Add((folder / L"X0SAMPLE").c_str());
    charSets.Add((folder / L"C0SAMPLE").c_str());
    char error[256];
    SaveSBBitmapFont(DejaVuSansFile().c_str(), 0, 0, {}, L"Sample", 240, /*relativeMetrics=*/true, false, false, 5, 5,
                     0, {6}, codedFonts, charSets, characters, error);
    return ReadFields(charSets.GetAt(0).cx_str());
}

/// Adds curves, a counter, subroutines, hint replacement, flex, stem triples, a quotient and an accented glyph.
HandMadeType1 RichType1Font(Damage& damage)
{
    // The two hooks set at the end hold `damage` by reference, so the font must be built while
    // that object is alive.
    HandMadeType1 font = SampleType1Font();
    // Subroutines 0 to 3 follow the Type 1 convention: 1 starts a flex, 2 records one of its
    // points, 0 ends it, and 3 does nothing but return. 4 replaces the hints and 5 draws part of a
    // contour.
    font.subroutines = {{0, "3 0 callothersubr pop pop setcurrentpoint return"},
                        {1, "0 1 callothersubr return"},
                        {2, "0 2 callothersubr return"},
                        {3, "return"},
                        {4, "10 80 hstem 0 70 vstem return"},
                        {5, "90 -90 90 -60 hvcurveto return"}};
    // In "4 1 3 callothersubr pop callsubr", the 4 is the subroutine with the new hints. An
    // interpreter that cannot replace hints gives back 3 instead, so the call then does nothing.
    font.glyphs[2].second = "20 700 hsbw 0 20 100 20 200 20 hstem3 0 20 100 20 200 20 vstem3 300 0 rmoveto "
                            "100 100 100 100 hvcurveto 100 -100 100 -100 vhcurveto -100 0 -100 -100 0 -100 rrcurveto "
                            "closepath 4 1 3 callothersubr pop callsubr 200 -90 rmoveto 5 callsubr closepath endchar";
    // A flex takes seven moves, the first of them to a reference point. Together these go 100 to
    // the right and 0 up, which is the end point that the glyph passes to subroutine 0 as "100 0",
    // after the flex height of 50.
    std::string flex = "1 callsubr ";
    for (const char* step : {"50 0", "-40 0", "20 5", "20 0", "20 0", "20 -5", "10 0"})
        flex += std::string(step) + " rmoveto 2 callsubr ";
    font.glyphs.emplace_back("grave", "0 0 1001 2 div 0 sbw 0 0 rmoveto " + flex +
                                          "50 100 0 0 callsubr 90 vlineto -100 -9 rlineto closepath endchar");
    // `seac` names its pieces by their codes in the standard encoding: 65 is "A" and 193 is
    // "grave", set 100 to the right and 200 up. Both glyphs must therefore be in the font.
    font.glyphs.emplace_back("Agrave", "100 600 hsbw 0 100 200 65 193 seac");
    font.tamperWithCharString = [&damage](std::string code) { return damage.Code(std::move(code)); };
    font.tamperWithPrivateText = [&damage](std::string text) { return damage.Text(std::move(text)); };
    return font;
}

/// The lengths, the name and the descriptor of each object lie in its first field.
Fields WithDamagedHeader(Damage& damage, Fields object)
{
    Data& data = object.front().data;
    // An object whose first field is shorter than 32 bytes is damaged over its whole length, and
    // the part behind it is then empty.
    const auto end = data.begin() + std::min<std::size_t>(32, data.size());
    data = Join({Text(damage.Binary({data.begin(), end})), Data(end, data.end())});
    return object;
}

/// Only the fields before the objects are layers, or the many that carry the fonts would take most of the hits.
std::string OutlineSetFile(Damage& damage, std::string_view technology, const Data& nameMap,
                           const std::vector<Fields>& objects)
{
    Fields fields = damage.Fields(OutlineSet(technology, nameMap, {}));
    for (const Fields& sound : objects)
    {
        const Fields object = WithDamagedHeader(damage, sound);
        // Each object goes in before the last field, which keeps the objects in their order and
        // the field that closes the set behind them.
        fields.insert(fields.end() - 1, object.begin(), object.end());
    }
    return damage.Binary(AsString(JoinFields(fields)));
}

constexpr int kPictureWidth = 11;
constexpr int kPictureHeight = 9;

/// A ring.
bool IsInk(int x, int y)
{
    // The centre is column 5, row 4. Row 4 has ink in columns 1 to 3 and 7 to 9, row 0 in columns
    // 4 to 6. The ring is the same upside down, so it does not matter whether a format stores its
    // rows from the top or from the bottom.
    const int squaredRadius = (x - 5) * (x - 5) + (y - 4) * (y - 4);
    return squaredRadius > 3 && squaredRadius < 18;
}

/// Ink is all ones or all zeros, the paper the opposite. The row is padded to a multiple of `alignment` bytes.
std::string PackedRow(int y, int bitsPerPixel, bool inkIsOnes, int alignment)
{
    const int bits = kPictureWidth * bitsPerPixel;
    // Rounds up to whole units: 11 pixels of 24 bits are 264 bits, which makes 33 bytes, or 36
    // with an alignment of 4. The padding stays zero.
    std::string row((bits + 8 * alignment - 1) / (8 * alignment) * alignment, '\0');
    // The bits of one pixel are all alike, so the byte order within a pixel plays no part; only
    // the pixels themselves run from the high bit down.
    for (int bit = 0; bit < bits; ++bit)
        if (IsInk(bit / bitsPerPixel, y) == inkIsOnes)
            row[bit / 8] |= static_cast<char>(0x80 >> bit % 8);
    return row;
}

std::string LittleEndian(std::initializer_list<std::size_t> values, int width)
{
    std::string bytes;
    for (const std::size_t value : values)
    {
        const Data number = Number(value, width);
        // `Number` puts the high byte first, so its bytes are appended in reverse.
        bytes.append(number.rbegin(), number.rend());
    }
    return bytes;
}

/// The palette runs from black to white.
std::string BmpFile(Damage& damage, std::size_t bitsPerPixel, std::size_t headerSize, std::size_t compression,
                    const std::string& pixels)
{
    const bool isCore = headerSize == 12;
    std::string palette;
    // Only pictures of up to 8 bits a pixel have a palette. At 4 bits there are 16 greys in steps
    // of 17, from 0 to 255.
    const int colours = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
    for (int i = 0; i < colours; ++i)
        palette.append(isCore ? 3 : 4, static_cast<char>(255 * i / (colours - 1)));

    std::string info = LittleEndian({headerSize}, 4) + LittleEndian({kPictureWidth, kPictureHeight}, isCore ? 2 : 4) +
                       LittleEndian({1, bitsPerPixel}, 2) + LittleEndian({compression}, 4);
    // A 12-byte header ends before the compression, which is cut off here; a 40-byte header is
    // filled up with zeros after its first 20 bytes.
    info.resize(headerSize);
    // 14 is the size of the file header. With a 40-byte header and 256 colours the pixels start at
    // 14 + 40 + 1024 = 1078. The sizes are those of the sound parts, whatever the damage does to
    // them.
    const std::size_t offset = 14 + info.size() + palette.size();
    std::string file = damage.Binary("BM" + LittleEndian({offset + pixels.size(), 0, offset}, 4) + info);
    file += palette + damage.Binary(pixels);
    return damage.Binary(file);
}

} // namespace

std::string sample::CodedFont(Damage& damage)
{
    // Saved on the first call only; `AfpFile` then works on these fields without the disk.
    static const Fields fields = [] {
        const ScratchFolder folder;
        TSectionIndex entries[] = {{0x41, "C0SAMP41", "T1SAMP41"}, {0x42, "C0SAMP42", "T1SAMP42"}};
        SaveCodedFont((folder / L"X0SAMPLE").c_str(), {entries, entries + 1});
        return ReadFields(folder / L"X0SAMPLE");
    }();
    return AfpFile(damage, fields);
}

std::string sample::SingleByteCodePage(Damage& damage)
{
    static const Fields fields = SavedCodePage(true);
    return AfpFile(damage, fields);
}

std::string sample::DoubleByteCodePage(Damage& damage)
{
    static const Fields fields = SavedCodePage(false);
    return AfpFile(damage, fields);
}

std::string sample::RasterSet(Damage& damage)
{
    return AfpFile(damage, TwoCharacterSet());
}

std::string sample::RelativeRasterSet(Damage& damage)
{
    static const Fields fields = ConvertedRasterSet();
    return AfpFile(damage, fields);
}

std::string sample::OldRasterSet(Damage& damage)
{
    return AfpFile(damage, OldSet());
}

std::string sample::Type1Set(Damage& damage)
{
    return OutlineSetFile(damage, "1F", NameMap("03"), {Object("fonts\\a.pfb", "", Pfb(damage))});
}

std::string sample::CIDKeyedSet(Damage& damage)
{
    const Data nameMap = Join({Hex("02 05"), Ebcdic("LA010000"), Hex("0000001A"), Ebcdic("LB010000"), Hex("0000001D"),
                               Hex("03 0001  03 0002")});
    // The objects are listed in braces, so their damage is applied from first to last, and all of
    // it before `OutlineSetFile` damages the set around them.
    return OutlineSetFile(damage, "1E", nameMap,
                          {Object("Sample-CID", "05 01 0102 0304", CIDFont(damage)),
                           Object("Sample-H", "01 00 02 03 0405 0607", CMap(damage)),
                           Object("Sample-Mixed", "01 01 00 00 0000 0000", RearrangedFont(damage)),
                           Object("Sample-Type1", "06", damage.Text(SampleType1Font().Pfb()))});
}

std::string sample::Pfb(Damage& damage)
{
    return damage.Text(RichType1Font(damage).Pfb(400));
}

std::string sample::Pfa(Damage& damage)
{
    HandMadeType1 font = RichType1Font(damage);
    // The default encoding, a single leading byte in each charstring and the other name of the
    // read command take paths through the parser that `Pfb` does not.
    font.encoding = HandMadeType1().encoding;
    font.lenIV = 1;
    font.readCommand = "-|";
    const std::string text = font.Pfa();
    const std::size_t eexec = text.find("eexec");
    // The layer for the clear text stops before the word "eexec", so only the last layer can hit
    // that word or what follows it.
    const std::string clear = damage.Text(text.substr(0, eexec));
    return damage.Text(clear + text.substr(eexec));
}

std::string sample::CIDFont(Damage& damage)
{
    const std::string font = SampleCIDFont([&](std::string code) { return damage.Code(std::move(code)); });
    // `std::size` counts the terminating zero of the literal, which here stands for the blank
    // after the word: `binary` is the first byte behind "StartData ".
    const std::size_t binary = font.find("StartData ") + std::size("StartData");
    constexpr std::size_t kMapsLength = 30;
    // The text before the data and the 30 bytes of maps have a layer each. The charstrings behind
    // them were damaged while the font was built, so the rest is only hit by the last layer.
    std::string file = damage.Text(font.substr(0, binary));
    file += damage.Binary(font.substr(binary, kMapsLength));
    return damage.Text(file + font.substr(binary + kMapsLength));
}

std::string sample::CMap(Damage& damage)
{
    return damage.Text(SampleCMap());
}

std::string sample::RearrangedFont(Damage& damage)
{
    return damage.Text(SampleRearrangedFont());
}

std::string sample::Pnm(Damage& damage, int form)
{
    const bool binary = form > 3;
    // Forms 3 and 6 have three samples a pixel. Forms 1 and 4 are bitmaps, where ink is 1 and the
    // header has no maximum; in the others ink is 0 and paper is the maximum. Form 5 takes 65535
    // and so two bytes a sample.
    const int samples = form % 3 == 0 ? 3 : 1;
    const bool bits = form % 3 == 1;
    const std::string maximum = form == 5 ? "65535" : "255";

    std::string pixels;
    for (int y = 0; y < kPictureHeight; ++y)
    {
        if (binary)
            pixels += PackedRow(y, bits ? 1 : form == 5 ? 16 : 24, bits, 1);
        else
            for (int i = 0; i < kPictureWidth * samples; ++i)
                pixels += (IsInk(i / samples, y) == bits ? (bits ? "1" : maximum) : "0") + ' ';
    }
    const std::string header = damage.Text('P' + std::to_string(form) + "\n# a ring\n" + std::to_string(kPictureWidth) +
                                           ' ' + std::to_string(kPictureHeight) + '\n' + (bits ? "" : maximum + '\n'));
    return binary ? damage.Binary(header + pixels) : damage.Text(header + pixels);
}

std::string sample::Bmp(Damage& damage, int bitsPerPixel, int headerSize)
{
    std::string pixels;
    for (int y = 0; y < kPictureHeight; ++y)
        pixels += PackedRow(y, bitsPerPixel, false, 4);
    return BmpFile(damage, bitsPerPixel, headerSize, 0, pixels);
}

std::string sample::RunLengthBmp(Damage& damage, int bitsPerPixel)
{
    // A run, a move, literal rows with their line ends, and the end of the picture.
    std::string pixels = AsString(Hex("05 00  00 02 01 01  00 00"));
    // The run fills five pixels of row 0, the move goes one right and one down, and the line end
    // leads to row 2, where the literal rows begin. 0B is the 11 pixels of a row, and a literal is
    // padded to an even length: 12 bytes at 8 bits, 6 at 4.
    for (int y = 2; y < kPictureHeight; ++y)
        pixels += AsString(Hex("00 0B")) + PackedRow(y, bitsPerPixel, false, 2) + AsString(Hex("00 00"));
    return BmpFile(damage, bitsPerPixel, 40, bitsPerPixel == 8 ? 1 : 2, pixels + AsString(Hex("00 01")));
}

std::string sample::FontResources(Damage& damage)
{
    // The document is damaged before it is packed, the archive after it, so a hit can reach the
    // XML parser through an intact archive.
    const auto archive = [&](const char* document, int method) {
        return Text(damage.Binary(AsString(Archive(damage.Text(document), kArchivePassword, method))));
    };
    // The first document mixes both kinds of quotes, a comment, a CDATA section and character
    // references: '&#x4C;&#66;&amp;' reads as "LB&".
    const Resources resources{
        {1, archive("<?xml version='1.0' encoding='UTF-8'?>\n<!DOCTYPE table>\n<table>\n<!-- rows -->\n"
                    "<c GCGID='LA020000' Unicode=\"0041,0061\"/>\n<c GCGID='&#x4C;&#66;&amp;' Unicode='42'/>\n"
                    "<![CDATA[1]]> \xC3\xA4\n</table>\n",
                    ZIP_CM_DEFLATE)},
        {2, archive("<configuration>\n<special-table>\n<page CPGID='300' prefix='IJ00' udc='IJU'/>\n"
                    "</special-table>\n</configuration>\n",
                    ZIP_CM_STORE)}};
    return damage.Binary(AsString(ResourceFile(resources)));
}

std::string sample::ContourXml(Damage& damage)
{
    // The third node of the first contour has no control points, so the curves on either side of
    // it have only one. The second contour crosses itself at 300,350.
    return damage.Text(R"(<?xml version="1.0" encoding="UTF-8"?>
<contours advance-width="600" GCGID="LA010000" CID="7">
<contour>
<node point="300,0" front-point="160,0" back-point="440,0"/>
<node point="550,350" front-point="550,150" back-point="550,700"/>
<node point="300,700"/>
<node point="50,350" front-point="50,700" back-point="50,150"/>
</contour>
<contour>
<node point="200,200"/>
<node point="400,500"/>
<node point="200,500"/>
<node point="400,200"/>
</contour>
</contours>
)");
}
