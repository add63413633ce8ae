/*
 * Builds a Type 1 font, a CIDFont, a CMap and a rearranged font as plain strings, and takes PFB
 * fonts apart again. Glyph programs start as words, turn into bytes in `EncodeWord`, and pass
 * through tampering, padding and encryption in `MakeCharString` before the text of a font takes
 * them in. `Pfb`, `Pfa` and `Binary` wrap the same clear text, encrypted part and trailer in three
 * ways. Reading runs the opposite way, from segments through `Decrypt` to `DecodeCharString`, with
 * the command table shared by both directions.
 */
#include "tests/support/HandMadeFonts.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

namespace
{
using std::to_string;

// Gives the low `width` bytes of `value`, highest first: 0x0960 in two bytes is 09 60. Higher
// bytes are dropped without an error, so the caller must know that the value fits.
std::string BigEndian(std::size_t value, int width)
{
    std::string bytes;
    while (width-- > 0)
        bytes += static_cast<char>(value >> 8 * width);
    return bytes;
}

// Both directions search this table, so names and codes must each be unique. Codes that begin with
// 0C are two bytes long, and `DecodeWord` relies on no other first byte having a second.
const std::map<std::string, std::string> kCommands{
    {"hstem", "\x01"},      {"vstem", "\x03"},      {"rlineto", "\x05"},           {"hlineto", "\x06"},
    {"vlineto", "\x07"},    {"closepath", "\x09"},  {"callsubr", "\x0A"},          {"return", "\x0B"},
    {"hsbw", "\x0D"},       {"endchar", "\x0E"},    {"rmoveto", "\x15"},           {"sbw", "\x0C\x07"},
    {"div", "\x0C\x0C"},    {"pop", "\x0C\x11"},    {"callothersubr", "\x0C\x10"}, {"setcurrentpoint", "\x0C\x21"},
    {"vstem3", "\x0C\x01"}, {"hstem3", "\x0C\x02"}, {"rrcurveto", "\x08"},         {"vhcurveto", "\x1E"},
    {"hvcurveto", "\x1F"},  {"seac", "\x0C\x06"},   {"hmoveto", "\x16"},           {"vmoveto", "\x04"}};

// Turns one word into its charstring bytes, in the shortest form that holds the number. A word
// that is neither a command nor begins with a number makes `std::stoi` throw, so a misspelt
// command does not pass silently.
std::string EncodeWord(const std::string& word)
{
    if (const auto command = kCommands.find(word); command != kCommands.end())
        return command->second;

    const int value = std::stoi(word);
    if (value >= -107 && value <= 107)
        return BigEndian(value + 139, 1);
    // The first byte carries the sign and the upper part of the magnitude less 108. 500 gives F700
    // + 392 = F888, and -600 gives FB00 + 492 = FCEC.
    if (value >= -1131 && value <= 1131)
        return BigEndian((value > 0 ? 0xF700 : 0xFB00) + std::abs(value) - 108, 2);
    // The cast keeps the two's complement bits of a negative number, which `DecodeWord` turns back
    // with a signed cast.
    return "\xFF" + BigEndian(static_cast<std::uint32_t>(value), 4);
}

/// Takes one number or command off the front of `code`.
std::string DecodeWord(std::string_view& code)
{
    // Past the end this gives 0 instead of failing, so a number cut short decodes as if zero bytes
    // followed, and damaged charstrings can still be printed.
    const auto next = [&code]() -> int {
        if (code.empty())
            return 0;
        const auto byte = static_cast<unsigned char>(code.front());
        code.remove_prefix(1);
        return byte;
    };

    const int first = next();
    if (first >= 32 && first <= 246)
        return to_string(first - 139);
    // Undoes the two-byte form: F8 88 is (248 - 247) * 256 + 136 + 108 = 500.
    if (first >= 247 && first <= 250)
        return to_string((first - 247) * 256 + next() + 108);
    if (first >= 251 && first <= 254)
        return to_string(-(first - 251) * 256 - next() - 108);
    if (first == 255)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | next();
        return to_string(static_cast<std::int32_t>(value));
    }

    std::string command(1, static_cast<char>(first));
    // 12 is the escape byte, so the command is only complete with the byte after it.
    if (first == 12)
        command += static_cast<char>(next());
    for (const auto& [name, bytes] : kCommands)
    {
        if (bytes == command)
            return name;
    }
    // An unknown command is named by its first byte alone, also after an escape. `EncodeWord` does
    // not take such a name back.
    return "command" + to_string(first);
}

// Gives the program as words with single spaces between them. A negative `lenIV` means that the
// bytes are not encrypted and have no padding in front.
std::string DecodeCharString(const std::string& bytes, int lenIV)
{
    const std::string plain = lenIV < 0 ? bytes : Decrypt(bytes, 4330);
    std::string_view code(plain);
    // The padding is dropped after decryption, since the cipher runs through it too. The cap keeps
    // a charstring shorter than its padding from throwing, and its program is then empty.
    code.remove_prefix(std::min<std::size_t>(std::max(lenIV, 0), code.size()));
    std::string program;
    while (!code.empty())
        program += (program.empty() ? "" : " ") + DecodeWord(code);
    return program;
}

// Draws right, up and left from the current point, which becomes the lower left corner for
// positive sizes, and leaves the fourth side to closepath. The space at the end lets a caller
// append the next word directly.
std::string Box(int width, int height)
{
    return to_string(width) + " hlineto " + to_string(height) + " vlineto " + to_string(-width) + " hlineto closepath ";
}

// `subrMapOffset` counts from the start of the binary part. SDBytes is fixed at 2, so the
// subroutine map must have offsets of two bytes, as `SampleCIDFont` writes them.
std::string FontDict(int index, const std::string& name, const std::string& entries, std::size_t subrMapOffset,
                     std::size_t subrCount)
{
    return "dup " + to_string(index) + "\n%ADOBeginFontDict\n14 dict begin\n/FontName /" + name +
           " def\n/FontType 1 def\n/FontMatrix [0.001 0 0 0.001 0 0] def\n/PaintType 0 def\n"
           "%ADOBeginPrivateDict\n/Private 25 dict dup begin\n/MinFeature {16 16} def\n/password 5839 def\n" +
           entries + "/SubrMapOffset " + to_string(subrMapOffset) + " def\n/SDBytes 2 def\n/SubrCount " +
           to_string(subrCount) + " def\nend def\n%ADOEndPrivateDict\ncurrentdict end\n%ADOEndFontDict\nput\n";
}

// `font.encoding` must end in white space, because the next key follows it directly. The tampering
// sees the whole text, with the line end after eexec that separates it from the encrypted part.
std::string ClearText(const HandMadeType1& font)
{
    return font.tamperWithClearText(
        "%!PS-AdobeFont-1.0: Sample-Type1 1.2\n%%CreationDate: Mon Jan 05 2004\n%%VMusage: 100 200\n"
        "12 dict begin\n/FontInfo 9 dict dup begin\n/version (1.2) readonly def\n"
        "/Notice (Made (by) hand) readonly def\n/FullName (Sample Type One) readonly def\n"
        "/FamilyName (Sample) readonly def\n/Weight (Bold) readonly def\n/ItalicAngle -12.5 def\n"
        "/isFixedPitch true def\nend readonly def\n/FontName /Sample-Type1 def\n/PaintType 0 def\n/FontType 1 def\n"
        "/FontMatrix [0.001 0 0 0.001 0 0] def\n/FontBBox {0 -50 800 900} def\n" +
        font.encoding + "/UniqueID 4000123 def\ncurrentdict end\ncurrentfile eexec\n");
}

std::string EncryptedPart(const HandMadeType1& font)
{
    // The length is that of the finished bytes, with tampering and padding included. Exactly one
    // space stands between the read command and the bytes, as readstring takes everything after it
    // as data.
    const auto binaryString = [&font](const std::string& program) {
        const std::string bytes = MakeCharString(program, font.lenIV, font.tamperWithCharString);
        return to_string(bytes.size()) + " " + font.readCommand + " " + bytes;
    };

    // eexec discards the first four bytes after decryption. As zeros under the key 55665 (D971 in
    // hexadecimal) they encrypt to a first byte of D9, which is no hexadecimal digit, so a reader
    // can tell the binary form from the hexadecimal one. The Subrs array has 64 places however
    // many subroutines there are, so an index must stay below 64.
    std::string text = std::string(4, '\0') + "dup /Private 9 dict dup begin\n/" + font.readCommand +
                       " {string currentfile exch readstring pop} executeonly def\n/ND {noaccess def} executeonly def\n"
                       "/NP {noaccess put} executeonly def\n/BlueValues [] def\n/MinFeature {16 16} def\n"
                       "/password 5839 def\n/lenIV " +
                       to_string(font.lenIV) + " def\n/OtherSubrs [{} {} {} {[1] pop pop 3}] def\n/Subrs 64 array\n";
    for (const auto& [index, program] : font.subroutines)
        text += "dup " + to_string(index) + " " + binaryString(program) + " NP\n";
    text += "ND\n2 index /CharStrings " + to_string(font.glyphs.size()) + " dict dup begin\n";
    for (const auto& [name, program] : font.glyphs)
        text += "/" + name + " " + binaryString(program) + " ND\n";
    text += "end\nend\nreadonly put\nnoaccess put\ndup /FontName get exch definefont pop\nmark currentfile closefile\n";
    // The tampering gets the four leading bytes as well, and charstrings that already carry their
    // own encryption.
    return Encrypt(font.tamperWithPrivateText(text), 55665);
}

// The 512 zeros and cleartomark that conventionally end a Type 1 font, to match the mark left
// before closefile.
std::string Trailer()
{
    std::string text;
    for (int line = 0; line < 8; ++line)
        text += std::string(64, '0') + '\n';
    return text + "cleartomark\n";
}

// A PFB segment header is 80, the type and the length with its lowest byte first, hence the
// reversed copy of the big-endian bytes.
std::string Segment(char type, const std::string& data)
{
    const std::string length = BigEndian(data.size(), 4);
    return std::string{'\x80', type} + std::string(length.rbegin(), length.rend()) + data;
}
} // namespace

// Each cipher byte feeds the next key, so a changed byte alters all that may follow it. The key
// stays below 65536, and even (255 + 65535) * 52845 + 22719 fits 32 bits.
std::string Encrypt(const std::string& plain, std::uint32_t key)
{
    std::string cipher;
    for (const unsigned char byte : plain)
    {
        const unsigned char masked = byte ^ (key >> 8);
        key = ((masked + key) * 52845 + 22719) % 65536;
        cipher += static_cast<char>(masked);
    }
    return cipher;
}

std::string Decrypt(std::string_view cipher, std::uint32_t key)
{
    std::string plain;
    for (const unsigned char byte : cipher)
    {
        plain += static_cast<char>(byte ^ (key >> 8));
        // The key moves on with the cipher byte, not the plain one, which keeps it in step with
        // `Encrypt`.
        key = ((byte + key) * 52845 + 22719) % 65536;
    }
    return plain;
}

// Stops at the end marker, at a byte that is not 80, or when fewer than six bytes are left for a
// header.
PfbParts ReadPfbParts(std::string_view pfb)
{
    PfbParts parts;
    while (pfb.size() >= 6 && pfb[0] == '\x80' && pfb[1] != 3)
    {
        std::size_t length = 0;
        for (int i = 5; i >= 2; --i)
            length = length << 8 | static_cast<unsigned char>(pfb[i]);
        // A length beyond the end is cut to what is there, so a truncated font still gives its
        // last segment and `remove_prefix` stays within bounds.
        length = std::min(length, pfb.size() - 6);
        // Text goes to the trailer once any encrypted bytes have been seen. Encrypted segments are
        // joined undecrypted, because the cipher runs on across their borders.
        if (pfb[1] == 2)
            parts.encrypted += pfb.substr(6, length);
        else
            (parts.encrypted.empty() ? parts.clearText : parts.trailer) += pfb.substr(6, length);
        pfb.remove_prefix(6 + length);
    }
    return parts;
}

// The text handed over begins with the four bytes that eexec discards, and they must remain, or a
// reader would lose the first four of the real text.
std::string TamperedPfb(std::string_view pfb, const Tamper& tamperWithPrivateText)
{
    const PfbParts parts = ReadPfbParts(pfb);
    return Segment(1, parts.clearText) +
           Segment(2, Encrypt(tamperWithPrivateText(Decrypt(parts.encrypted, 55665)), 55665)) +
           Segment(1, parts.trailer) + "\x80\x03";
}

std::map<std::string, std::string> ReadPfbCharStrings(std::string_view pfb)
{
    const std::string text = Decrypt(ReadPfbParts(pfb).encrypted, 55665);
    const std::size_t lenIVAt = text.find("/lenIV ");
    // A Type 1 font without the entry has a lenIV of 4. The 7 steps over the key and its space.
    const int lenIV = lenIVAt == std::string::npos ? 4 : std::atoi(text.c_str() + lenIVAt + 7);
    const std::size_t charStringsAt = text.find("/CharStrings ");
    if (charStringsAt == std::string::npos)
        return {};

    // Every entry is "/name length RD bytes ND", whatever the font calls its two procedures.
    std::map<std::string, std::string> programs;
    std::istringstream in(text.substr(charStringsAt + 13));
    for (std::string name; in >> name && name != "end";)
    {
        std::size_t length = 0;
        std::string readCommand;
        // Words without a slash, such as "dict", "begin" or the procedure after the bytes, are
        // skipped one at a time. A slash name with no length after it puts the stream into a
        // failed state, which ends the loop.
        if (name.front() != '/' || !(in >> length >> readCommand))
            continue;
        // Takes just the one separating space. Skipping white space here would eat charstring
        // bytes that happen to look like it.
        in.get();
        std::string bytes(length, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(length));
        programs[name.substr(1)] = DecodeCharString(bytes, lenIV);
    }
    return programs;
}

// "0 500 hsbw endchar" becomes 8B F8 88 0D 0E, and with a `lenIV` of 4 nine encrypted bytes. The
// tampering sees those five, before the padding. A `lenIV` of 0 still encrypts, without padding.
std::string MakeCharString(const std::string& program, int lenIV, const Tamper& tamper)
{
    std::string plain;
    std::istringstream words(program);
    for (std::string word; words >> word;)
        plain += EncodeWord(word);
    plain = tamper(plain);
    return lenIV < 0 ? plain : Encrypt(std::string(lenIV, '\0') + plain, 4330);
}

std::string SampleCIDFont(const Tamper& charStrings)
{
    const auto code = [&](const std::string& program, int lenIV) {
        return MakeCharString(program, lenIV, charStrings);
    };
    // One list for each font dictionary, and the index in the list is the number for callsubr. The
    // lenIV given here must agree with the one in the text of that dictionary below.
    const std::vector<std::string> subroutines[] = {
        {code(Box(800, 100) + "return", 1)},
        {code("return", 4), code("0 300 vstem return", 4), code(Box(300, 600) + "return", 4)}};
    const std::pair<int, std::string> glyphs[] = {
        {0, code("50 500 hsbw 0 0 rmoveto " + Box(400, 700) + "endchar", 1)},
        {0, code("100 600 hsbw 0 100 hstem 0 400 vstem 0 0 rmoveto " + Box(400, 100) + "endchar", 1)},
        {1, code("20 700 hsbw -50 600 hstem 1 callsubr 0 -50 rmoveto 2 callsubr endchar", 4)},
        {0, code("0 800 hsbw 200 100 hstem 0 200 rmoveto 0 callsubr endchar", 1)},
        {1, code("300 1000 hsbw 0 400 vstem 0 0 rmoveto " + Box(400, 900) + "endchar", 4)}};

    // Two subroutine maps of 2 and 4 entries, then a CIDMap of 6.
    constexpr std::size_t kSecondSubrMap = 4;
    // The subroutine maps take 2 * 2 and 4 * 2 bytes, so the CIDMap starts at 12. Its 6 entries of
    // 3 bytes put the strings at 30. A further glyph or subroutine moves these offsets.
    constexpr std::size_t kCIDMap = 12;
    constexpr std::size_t kStrings = 30;
    std::string maps;
    std::string strings;
    // Writes where the string will start, counted from the start of the binary part, and then adds
    // it. The two-byte offsets limit maps and strings together to 64 KB.
    const auto addEntry = [&](const std::string& bytes) {
        maps += BigEndian(kStrings + strings.size(), 2);
        strings += bytes;
    };
    for (const auto& list : subroutines)
    {
        for (const std::string& subroutine : list)
            addEntry(subroutine);
        // An entry has no length of its own, as that is the distance to the next offset. The empty
        // entry gives the last subroutine its end.
        addEntry("");
    }
    for (const auto& [dictionary, charString] : glyphs)
    {
        // One byte for the dictionary and two for the offset, as FDBytes and GDBytes declare.
        maps += static_cast<char>(dictionary);
        addEntry(charString);
    }
    // The closing entry of the CIDMap needs a dictionary byte too, to keep the entry size.
    maps += '\0';
    addEntry("");

    const std::string binary = maps + strings;
    // StartData reads the binary part after a single space, so the string must end in exactly one.
    // Its length counts in BeginData as well.
    const std::string start = "(Binary) " + to_string(binary.size()) + " StartData ";
    return "%!PS-Adobe-3.0 Resource-CIDFont\n%%BeginResource: CIDFont (Sample-CID)\n%%CreationDate: Tue Jan 06 2004\n"
           "%%EndComments\n/CIDInit /ProcSet findresource begin\n20 dict begin\n/CIDFontName /Sample-CID def\n"
           "/CIDFontVersion 1.25 def\n/CIDFontType 0 def\n/CIDSystemInfo 3 dict dup begin\n/Registry (Sample) def\n"
           "/Ordering (Boxes) def\n/Supplement 3 def\nend def\n/FontBBox [0 -50 800 900] def\n/UIDBase 4000200 def\n"
           "/XUID [1 11 4000200] def\n/FontInfo 2 dict dup begin\n/Notice (Made by hand) def\n"
           "/FullName (Sample CID) def\nend readonly def\n/CIDMapOffset " +
           to_string(kCIDMap) + " def\n/FDBytes 1 def\n/GDBytes  2  def\n/CIDCount 5 def\n/FDArray 2 array\n" +
           FontDict(0, "Sample-CID-Plain", "/lenIV 1 def\n/BlueValues [] def\n", 0, subroutines[0].size()) +
           FontDict(1, "Sample-CID-Hinted",
                    "/lenIV 4 def\n/BlueValues [ -12 0 700 712 ] def\n/BlueScale 0.05 def\n/StdHW [40] def\n"
                    "/StdVW [90] def\n/StemSnapH [41 60] def\n/StemSnapV [91 95] def\n"
                    "/OtherSubrs\n[ {} {} {} {[1] pop pop 3}\n] def\n",
                    kSecondSubrMap, subroutines[1].size()) +
           "def\n%%BeginData: " + to_string(start.size() + binary.size()) + " Binary Bytes\n" + start + binary +
           "\n%%EndData\n%%EndResource\n";
}

// The codespace is wider than the mapped codes: 0043 is a valid code but gets no CID. The
// hexadecimal digits come in both cases.
std::string SampleCMap()
{
    return "%!PS-Adobe-3.0 Resource-CMap\r\n"
           "%%BeginResource: CMap (Sample-H)\r\n"
           "%%CreationDate: Wed Jan 07 2004\r\n"
           "%%Version: 2\r\n"
           "%%Copyright: Made by hand\r\n"
           "%%EndComments\r\n"
           "/CIDInit /ProcSet findresource begin\r\n"
           "12 dict begin\r\n"
           "begincmap\r\n"
           "/CIDSystemInfo 3 dict dup begin\r\n"
           "  /Registry (Sample) def\r\n"
           "  /Ordering (Boxes) def\r\n"
           "  /Supplement 3 def\r\n"
           "end def\r\n"
           "/CMapName /Sample-H def\r\n"
           "/CMapVersion 2.5 def\r\n"
           "/CMapType 1 def\r\n"
           "/XUID [1 10 25] def\r\n"
           "/WMode 0 def\r\n"
           "2 begincodespacerange\r\n"
           "<0000> <00ff>\r\n"
           "<8140> <81FC>\r\n"
           "endcodespacerange\r\n"
           "2 begincidrange\r\n"
           "<0041> <0042> 1\r\n"
           "<8140> <8141> 3\r\n"
           "endcidrange\r\n"
           "endcmap\r\n"
           "CMapName currentdict /CMap defineresource pop\r\n"
           "end\r\n"
           "end\r\n"
           "%%EndResource\r\n"
           "%%EOF\r\n";
}

// usefont picks by position in the list of names, 0 for the CIDFont and 1 for the Type 1 font. The
// names must match those that the other samples give themselves.
std::string SampleRearrangedFont()
{
    return "%!PS-Adobe-3.0 Resource-Font\n"
           "%ADOResourceSubCategory: RearrangedFont\n"
           "%%EndComments\n"
           "/CIDInit /ProcSet findresource begin\n"
           "%ADOStartRearrangedFont\n"
           "/Sample-Mixed\n"
           "   [ /Sample-CID\n"
           "     /Sample-Type1\n"
           "   ] beginrearrangedfont\n"
           "   0 usefont\n"
           "   1 begincidrange\n"
           "     <0001> <0004> 1\n"
           "     endcidrange\n"
           "   1 usefont\n"
           "   1 beginbfrange\n"
           "     <0100> <0102> 65\n"
           "     endbfrange\n"
           "   endrearrangedfont\n"
           "end\n"
           "%%EndResource\n"
           "%%EOF\n";
}

// `segmentLength` must be at least 1, or the loop would never advance. The last segment may be
// shorter.
std::string HandMadeType1::Pfb(std::size_t segmentLength) const
{
    std::string font = Segment(1, ClearText(*this));
    const std::string encrypted = EncryptedPart(*this);
    for (std::size_t start = 0; start < encrypted.size(); start += segmentLength)
        font += Segment(2, encrypted.substr(start, segmentLength));
    return font + Segment(1, Trailer()) + "\x80\x03";
}

std::string HandMadeType1::Pfa() const
{
    std::string font = ClearText(*this);
    int count = 0;
    for (const unsigned char byte : EncryptedPart(*this))
    {
        // The high digit is in upper case and the low one in lower case, so AB is written "Ab" and
        // a reader has to accept both. Lines break after 32 bytes, or 64 digits.
        font += {"0123456789ABCDEF"[byte / 16], "0123456789abcdef"[byte % 16]};
        if (++count % 32 == 0)
            font += '\n';
    }
    return font + '\n' + Trailer();
}

std::string HandMadeType1::Binary() const
{
    return ClearText(*this) + EncryptedPart(*this) + Trailer();
}

// The boxes are those of CIDs 0 to 3 in `SampleCIDFont`, but drawn without subroutines. Stems
// count from the left sidebearing, so "0 400 vstem" in "A" with its sidebearing of 100 spans 100
// to 500.
HandMadeType1 SampleType1Font()
{
    HandMadeType1 font;
    font.encoding = "/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\n"
                    "dup 65 /A put\ndup 66 /B put\ndup 67 /C put\nreadonly def\n";
    font.glyphs = {{".notdef", "50 500 hsbw 0 0 rmoveto " + Box(400, 700) + "endchar"},
                   {"A", "100 600 hsbw 0 100 hstem 0 400 vstem 0 0 rmoveto " + Box(400, 100) + "endchar"},
                   {"B", "20 700 hsbw 0 -50 rmoveto " + Box(300, 600) + "endchar"},
                   {"C", "0 800 hsbw 0 200 rmoveto " + Box(800, 100) + "endchar"}};
    return font;
}
