#include "tests/glyphkiln/damaged/Damage.h"

#include <algorithm>
#include <functional>

namespace
{
constexpr std::size_t kLargestLayer = 60'000; // Still fits a structured field.

constexpr std::uint32_t kExtremes[] = {0,          1,          2,          0x7F,       0x80,      0xFF,
                                       0x100,      0x3FFF,     0x4000,     0x7FFE,     0x7FFF,    0x8000,
                                       0x8001,     0xFFFE,     0xFFFF,     0x10000,    0xFFFFFF,  0x7FFF0000,
                                       0x7FFFFFFF, 0x80000000, 0xFFFF8000, 0xFFFFFFFE, 0xFFFFFFFF};

constexpr const char* kNumberTexts[] = {
    "",      "0",      "-1",    "1",     "2",       "5",        "255",        "256",         "4000",
    "32767", "-32768", "65535", "65536", "1000000", "-1000000", "2147483647", "-2147483648", "4294967295",
    "1e308", "1e-308", "0.5",   "nan",   "ffff",    "7fffffff", "ffffffff",   "16#FFFF",     "99999999999999999999"};

constexpr char kDelimiters[] = "()[]{}<>/\\%#&\"'=,- \r\n\x80\xFF"; // With its terminator, which is one too.
} // namespace

Damage::Damage(unsigned seed, int layerCount) : m_random(seed)
{
    // The outer layers come last and are the largest, so they get a share of their own.
    do
        m_layersToHit.push_back(_Below(5) == 0 ? layerCount - 1 : static_cast<int>(_Below(layerCount)));
    while (_Below(2) == 0);
}

std::string Damage::Binary(std::string bytes)
{
    return _Mutate(std::move(bytes), {&Damage::_SetExtreme, &Damage::_SetByte});
}

std::string Damage::Text(std::string text)
{
    return _Mutate(std::move(text), {&Damage::_ReplaceNumber, &Damage::_ReplaceNumber, &Damage::_InsertDelimiter,
                                     &Damage::_RepeatOrRemoveLine});
}

std::string Damage::Code(std::string code)
{
    return _Mutate(std::move(code), {&Damage::_WidenOperand});
}

afp::Fields Damage::Fields(afp::Fields fields)
{
    for (afp::Field& field : fields)
    {
        const std::string data = Binary({field.data.begin(), field.data.end()});
        field.data.assign(data.begin(), data.end());
    }
    if (!_HitsNextLayer())
        return fields;

    const auto chosen = fields.begin() + _Below(fields.size());
    afp::Field field = *chosen;
    if (_Below(3) > 0)
        fields.erase(chosen);
    if (_Below(4) == 0)
        field.flags = static_cast<int>(_Below(0x100));
    if (_Below(3) > 0)
        fields.insert(fields.begin() + _Below(fields.size() + 1), field);
    return fields;
}

bool Damage::_HitsNextLayer()
{
    return std::ranges::count(m_layersToHit, m_layersSeen++) > 0;
}

std::string Damage::_Mutate(std::string bytes, std::initializer_list<Mutation> specialities)
{
    static constexpr Mutation kGeneral[] = {&Damage::_Truncate,  &Damage::_FlipBit,        &Damage::_SetByte,
                                            &Damage::_NudgeByte, &Damage::_SetExtreme,     &Damage::_RemoveBlock,
                                            &Damage::_MoveBlock, &Damage::_OverwriteBlock, &Damage::_RepeatBlock};
    for (bool more = _HitsNextLayer(); more && !bytes.empty(); more = _Below(2) == 0)
    {
        std::span<const Mutation> choice = kGeneral;
        if (_Below(2) == 0)
            choice = specialities;
        std::invoke(choice[_Below(choice.size())], this, bytes);
        bytes.resize(std::min(bytes.size(), kLargestLayer));
    }
    return bytes;
}

/// Mostly short.
std::size_t Damage::_BlockLength(std::size_t available)
{
    return 1 + _Below(std::min(available, std::size_t{2} << _Below(8)));
}

/// Big-endian.
std::string Damage::_Extreme(std::size_t width)
{
    const std::uint32_t value = kExtremes[_Below(std::size(kExtremes))];
    std::string bytes;
    while (width-- > 0)
        bytes += static_cast<char>(value >> 8 * width);
    return bytes;
}

void Damage::_Truncate(std::string& bytes)
{
    bytes.resize(_Below(bytes.size()));
}

void Damage::_FlipBit(std::string& bytes)
{
    const std::size_t bit = _Below(8 * bytes.size());
    bytes[bit / 8] ^= static_cast<char>(1 << bit % 8);
}

void Damage::_SetByte(std::string& bytes)
{
    char& byte = bytes[_Below(bytes.size())];
    byte = static_cast<char>(m_random());
}

void Damage::_NudgeByte(std::string& bytes)
{
    char& byte = bytes[_Below(bytes.size())];
    byte = static_cast<char>(byte + _Below(9) - 4);
}

void Damage::_SetExtreme(std::string& bytes)
{
    std::string number = _Extreme(std::min<std::size_t>(bytes.size(), _Below(3) == 0 ? 4 : 2));
    if (_Below(4) == 0)
        std::ranges::reverse(number);
    std::size_t at = _Below(bytes.size() - number.size() + 1);
    if (_Below(4) > 0)
        at -= at % 2;
    bytes.replace(at, number.size(), number);
}

void Damage::_RemoveBlock(std::string& bytes)
{
    const std::size_t at = _Below(bytes.size());
    bytes.erase(at, _BlockLength(bytes.size() - at));
}

void Damage::_MoveBlock(std::string& bytes)
{
    const std::size_t at = _Below(bytes.size());
    const std::string block = bytes.substr(at, _BlockLength(bytes.size() - at));
    bytes.erase(at, block.size());
    bytes.insert(_Below(bytes.size() + 1), block);
}

void Damage::_OverwriteBlock(std::string& bytes)
{
    const std::size_t at = _Below(bytes.size());
    const std::string block = bytes.substr(at, _BlockLength(bytes.size() - at));
    bytes.replace(_Below(bytes.size() - block.size() + 1), block.size(), block);
}

void Damage::_RepeatBlock(std::string& bytes)
{
    const std::size_t at = _Below(bytes.size());
    const std::string block = bytes.substr(at, _BlockLength(bytes.size() - at));
    std::string copies;
    for (int count = 1 << _Below(14); count > 0 && copies.size() < kLargestLayer / 2; --count)
        copies += block;
    bytes.insert(at, copies);
}

void Damage::_ReplaceNumber(std::string& text)
{
    constexpr char kDigits[] = "0123456789";
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; (at = text.find_first_of(kDigits, at)) != text.npos;
         at = text.find_first_not_of(kDigits, at))
        starts.push_back(at);
    if (starts.empty())
        return;
    const std::size_t start = starts[_Below(starts.size())];
    text.replace(start, text.find_first_not_of(kDigits, start) - start, kNumberTexts[_Below(std::size(kNumberTexts))]);
}

void Damage::_InsertDelimiter(std::string& text)
{
    const char delimiter = kDelimiters[_Below(std::size(kDelimiters))];
    text.insert(_Below(text.size()), 1, delimiter);
}

void Damage::_RepeatOrRemoveLine(std::string& text)
{
    const std::size_t start = text.rfind('\n', _Below(text.size())) + 1;
    const std::string line = text.substr(start, text.find('\n', start) + 1 - start);
    text.erase(start, line.size());
    for (int count = (1 << _Below(12)) - 1; count > 0 && text.size() < kLargestLayer; --count)
        text.insert(start, line);
}

/// Most bytes are small operands. One of them becomes a long one, as Type 1, CFF charstrings or CFF dictionaries code
/// it.
void Damage::_WidenOperand(std::string& code)
{
    constexpr std::pair<char, std::size_t> kForms[] = {{'\xFF', 4}, {'\xFF', 4}, {'\x1C', 2}, {'\x1D', 4}};
    const auto [lead, width] = kForms[_Below(std::size(kForms))];
    const std::string operand = lead + _Extreme(width);
    code.replace(_Below(code.size()), 1, operand);
}
