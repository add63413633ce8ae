/*
 * Converts between ANSI text and the EBCDIC of fields, and derives a resource name from a path.
 */
#include "glyphkiln/afp/fields/FieldText.h"

#include "corelane/files/BPath.h"
#include "corelane/strings/Ebcdic.h"

#include <algorithm>

namespace
{

void FillWithText(std::span<std::uint8_t> field, std::string_view text)
{
    const auto toEbcdic = [](std::uint8_t character) { return AsciiToEbc(character); };
    std::ranges::fill(field, kEbcdicBlank);
    // Cutting the text first keeps the transform inside the field. A shorter text leaves the
    // blanks behind it: "AB" in a name gives two letters and six blanks.
    std::ranges::transform(AsBytes(text.substr(0, field.size())), field.begin(), toEbcdic);
}

} // namespace

Bytes ToEbcdicText(std::string_view text, std::size_t width)
{
    Bytes field(width);
    FillWithText(field, text);
    return field;
}

EbcdicName ToEbcdicName(std::string_view text)
{
    EbcdicName name;
    FillWithText(name, text);
    return name;
}

std::string FromEbcdicText(ByteSpan text)
{
    // Without a zero byte the search returns the end, and the whole field is taken.
    std::string ansi(text.begin(), std::ranges::find(text, 0));
    for (char& character : ansi)
        character = static_cast<char>(EbcToAscii(static_cast<unsigned char>(character)));
    return ansi;
}

EbcdicName ResourceName(const wchar_t* path)
{
    return ToEbcdicName(BPath::GetFileNameWithoutExt(path).ToUpper().ToAnsi().View());
}
