#pragma once

// Takes CID-keyed character sets and CIDFont resources apart, with none of the library's code.

#include "tests/support/AfpFile.h"
#include "tests/support/OracleFace.h"

#include <regex>

/// One object of a set's pattern data.
struct EmbeddedObject
{
    std::string name;
    afp::Data descriptor; ///< with its length
    std::string content;
};

/// Throws unless every object starts a field, ends one, and has the right checksum.
inline std::vector<EmbeddedObject> ObjectsOf(const afp::Fields& fields)
{
    std::vector<EmbeddedObject> objects;
    afp::Field whole;
    for (const afp::Field& field : afp::All(fields, afp::kFNG))
    {
        whole.data.insert(whole.data.end(), field.data.begin(), field.data.end());
        if (whole.data.size() != whole.U32(0))
            continue;

        const int nameEnd = 8 + whole.U16(8);
        const auto start = whole.data.begin();
        const EmbeddedObject& object =
            objects.emplace_back(std::string(start + 10, start + nameEnd), whole.Slice(nameEnd, whole.U16(nameEnd)),
                                 std::string(start + nameEnd + whole.U16(nameEnd), whole.data.end()));

        std::uint8_t lanes[4] = {};
        const char* bytes = object.content.data();
        for (std::size_t i = 0, size = object.content.size(); i < size; ++i)
            lanes[i % 4] += bytes[i];
        if (whole.Slice(4, 4) != afp::Data(lanes, lanes + 4))
            throw std::runtime_error("wrong checksum of " + object.name);
        whole.data.clear();
    }
    if (!whole.data.empty())
        throw std::runtime_error("the last object is not complete");
    return objects;
}

inline OracleFace FaceOf(const std::string& font)
{
    return OracleFace(std::vector<std::uint8_t>(font.begin(), font.end()));
}

/// The text of a CIDFont, up to its binary part.
inline std::string HeaderOf(const std::string& font)
{
    return font.substr(0, font.find("StartData ") + 10);
}

struct StoredGlyph
{
    int fontDict;
    std::string charString;

    bool operator==(const StoredGlyph&) const = default;
};

inline std::vector<StoredGlyph> GlyphsOf(const std::string& font)
{
    const std::string header = HeaderOf(font);
    const auto value = [&](const std::string& key) { return std::stoi(header.substr(header.find(key) + key.size())); };
    const int width = value("/GDBytes");
    const auto entry = [&](int cid) { return header.size() + value("/CIDMapOffset") + cid * (1 + width); };
    const auto offset = [&](int cid) {
        std::size_t number = 0;
        for (const unsigned char byte : font.substr(entry(cid) + 1, width))
            number = number << 8 | byte;
        return number;
    };

    std::vector<StoredGlyph> glyphs;
    for (int cid = 0; cid < value("/CIDCount"); ++cid)
        glyphs.push_back(
            {font.at(entry(cid)), font.substr(header.size() + offset(cid), offset(cid + 1) - offset(cid))});
    return glyphs;
}

/// The text with bare line feeds, and with the date and the random numbers of a fresh resource as "DATE" and "N N".
inline std::string Comparable(std::string text)
{
    std::erase(text, '\r');
    text = std::regex_replace(text, std::regex(R"(Date: \w{3} \w{3} \d\d 20[2-9]\d)"), "Date: DATE");
    return std::regex_replace(text, std::regex(R"(\[116 \d+ \d+\])"), "[116 N N]");
}

/// PostScript that prints the width of each hexadecimal string, in 1/1000 em, on a line of its own.
inline std::string PrintWidths(const std::string& cidFont, const std::string& cmap, const std::string& strings)
{
    return "/Composed /" + cmap + " [/" + cidFont + "] composefont 1000 scalefont setfont\n[" + strings +
           "] {stringwidth pop round cvi =} forall\n";
}

/// PostScript that shows each hexadecimal string through the CMap and prints, on one line, the CID that the interpreter
/// decodes each code of it to: a font of its own reports every CID that it is asked to draw.
inline std::string PrintCIDs(const std::string& cmap, const std::vector<std::string>& strings)
{
    std::string program = "/CIDInit /ProcSet findresource begin 20 dict begin\n"
                          "/CIDFontName /CIDReport def /CIDFontType 1 def /FontMatrix [0.001 0 0 0.001 0 0] def\n"
                          "/FontBBox [0 0 1000 1000] def /CIDSystemInfo 3 dict dup begin /Registry (Owner) def\n"
                          "/Ordering (XX1) def /Supplement 0 def end def\n"
                          "/BuildGlyph { exch pop =only ( ) print 1000 0 setcharwidth } bind def\n"
                          "CIDFontName currentdict end /CIDFont defineresource pop end\n"
                          "/Reported /" +
                          cmap + " [/CIDReport] composefont 1000 scalefont setfont 0 0 moveto\n[";
    for (const std::string& text : strings)
        program += " <" + text + ">";
    return program + " ] { show } forall () =\n";
}
