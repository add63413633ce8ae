#pragma once

// Takes AFP files apart and puts them together, with none of the library's code, so that a test can judge it.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace afp
{

using Data = std::vector<std::uint8_t>;

constexpr std::uint32_t kBCF = 0xD3A88A, kCFC = 0xD3A78A, kCFI = 0xD38C8A, kECF = 0xD3A98A;
constexpr std::uint32_t kBCP = 0xD3A887, kCPD = 0xD3A687, kCPC = 0xD3A787, kCPI = 0xD38C87, kECP = 0xD3A987;
constexpr std::uint32_t kBFN = 0xD3A889, kFND = 0xD3A689, kFNC = 0xD3A789, kFNM = 0xD3A289, kFNO = 0xD3AE89;
constexpr std::uint32_t kFNP = 0xD3AC89, kFNI = 0xD38C89, kFNN = 0xD3AB89, kFNG = 0xD3EE89, kEFN = 0xD3A989;

/// Letters, digits and the blank in code page 500, filled with blanks up to `width`.
inline Data Ebcdic(std::string_view text, std::size_t width = 8)
{
    Data bytes;
    for (const char c : text)
    {
        const bool lower = c >= 'a' && c <= 'z';
        const int letter = c - (lower ? 'a' : 'A');
        int code = 0x40;
        if (c >= '0' && c <= '9')
            code = 0xF0 + (c - '0');
        else if (letter >= 0 && letter < 26)
            code = (lower ? 0x81 : 0xC1) + letter + (letter >= 9 ? 7 : 0) + (letter >= 18 ? 8 : 0);
        else if (c != ' ')
            throw std::invalid_argument("afp::Ebcdic knows only letters, digits and the blank");
        bytes.push_back(static_cast<std::uint8_t>(code));
    }
    if (bytes.size() < width)
        bytes.resize(width, 0x40);
    return bytes;
}

/// Pairs of hexadecimal digits; blanks are for the reader's eye.
inline Data Hex(std::string_view text)
{
    Data bytes;
    for (std::size_t at = 0; (at = text.find_first_not_of(' ', at)) != text.npos; at += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(at, 2)), nullptr, 16)));
    return bytes;
}

inline Data Text(std::string_view text)
{
    return {text.begin(), text.end()};
}

/// Big-endian.
inline Data Number(std::size_t value, int width)
{
    Data bytes;
    while (width-- > 0)
        bytes.push_back(static_cast<std::uint8_t>(value >> 8 * width));
    return bytes;
}

inline Data Join(std::initializer_list<Data> pieces)
{
    Data bytes;
    for (const Data& piece : pieces)
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    return bytes;
}

struct Field
{
    std::uint32_t id = 0;
    Data data = {};
    int flags = 0;

    /// All of these throw when they reach beyond the data.
    int U8(std::size_t at) const { return data.at(at); }
    int U16(std::size_t at) const { return U8(at) << 8 | U8(at + 1); }
    int S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    int U24(std::size_t at) const { return U8(at) << 16 | U16(at + 1); }
    std::uint32_t U32(std::size_t at) const { return static_cast<std::uint32_t>(U16(at)) << 16 | U16(at + 2); }

    Data Slice(std::size_t at, std::size_t size) const
    {
        if (at + size > data.size())
            throw std::out_of_range("slice beyond the field");
        return Data(data.data() + at, data.data() + at + size);
    }

    /// One repeating group, as a field of its own.
    Field Group(std::size_t index, std::size_t length) const { return {id, Slice(index * length, length), flags}; }
};

using Fields = std::vector<Field>;

/// Strict: throws on a stray byte, a cut field, or running numbers that do not count from 1.
inline Fields SplitFields(std::span<const std::uint8_t> bytes)
{
    const Field file{0, Data(bytes.begin(), bytes.end())};
    Fields fields;
    for (std::size_t at = 0; at < bytes.size(); at += 1 + file.U16(at + 1))
    {
        if (file.U8(at) != 0x5A || file.U16(at + 1) < 8 || file.U16(at + 7) != static_cast<int>(fields.size() + 1))
            throw std::runtime_error("bad field header at offset " + std::to_string(at));
        fields.push_back(
            {static_cast<std::uint32_t>(file.U24(at + 3)), file.Slice(at + 9, file.U16(at + 1) - 8), file.U8(at + 6)});
    }
    return fields;
}

inline Fields ReadFields(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("no such AFP file");
    return SplitFields(Data(std::istreambuf_iterator<char>(file), {}));
}

/// The bytes of a file of these fields.
inline Data JoinFields(const Fields& fields)
{
    Data bytes;
    std::size_t number = 0;
    for (const Field& field : fields)
    {
        const Data header = Join({{0x5A},
                                  Number(8 + field.data.size(), 2),
                                  Number(field.id, 3),
                                  Number(field.flags, 1),
                                  Number(++number, 2)});
        bytes.insert(bytes.end(), header.begin(), header.end());
        bytes.insert(bytes.end(), field.data.begin(), field.data.end());
    }
    return bytes;
}

inline std::vector<std::uint32_t> Ids(const Fields& fields)
{
    std::vector<std::uint32_t> ids;
    for (const Field& field : fields)
        ids.push_back(field.id);
    return ids;
}

inline Fields All(const Fields& fields, std::uint32_t id)
{
    Fields found;
    for (const Field& field : fields)
    {
        if (field.id == id)
            found.push_back(field);
    }
    return found;
}

/// Throws unless there is exactly one.
inline Field Only(const Fields& fields, std::uint32_t id)
{
    const Fields found = All(fields, id);
    if (found.size() != 1)
        throw std::runtime_error("expected one field, found " + std::to_string(found.size()));
    return found.front();
}

inline std::vector<std::size_t> DataSizes(const Fields& fields, std::uint32_t id)
{
    std::vector<std::size_t> sizes;
    for (const Field& field : All(fields, id))
        sizes.push_back(field.data.size());
    return sizes;
}

/// The data of all fields of one kind, joined.
inline Field Joined(const Fields& fields, std::uint32_t id)
{
    Field joined{id};
    for (const Field& field : All(fields, id))
        joined.data.insert(joined.data.end(), field.data.begin(), field.data.end());
    return joined;
}

/// Overwrites bytes in the first field of a kind.
inline void Patch(Fields& fields, std::uint32_t id, std::size_t at, const Data& bytes)
{
    Data& data = std::ranges::find(fields, id, &Field::id)->data;
    data.resize(std::max(data.size(), at + bytes.size()));
    std::ranges::copy(bytes, data.begin() + at);
}

inline Fields Without(Fields fields, std::uint32_t id)
{
    std::erase_if(fields, [id](const Field& field) { return field.id == id; });
    return fields;
}

/// An embedded file as the pattern data of an outline set holds it, with the checksum 01020304.
inline Field ObjectField(std::string_view name, const Data& descriptor, std::string_view content)
{
    const Data rest = Join({Hex("01020304"), Number(2 + name.size(), 2), Text(name), descriptor, Text(content)});
    return {kFNG, Join({Number(4 + rest.size(), 4), rest})};
}

} // namespace afp
