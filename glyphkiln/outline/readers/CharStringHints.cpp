#include "glyphkiln/outline/readers/CharStringHints.h"

#include "glyphkiln/outline/readers/CharStringCode.h"
#include "glyphkiln/outline/readers/Type1Cipher.h"

#include <ranges>
#include <set>
#include <utility>

namespace
{
// The format allows 10 levels; interpreters are more generous.
constexpr int kMaxCallDepth = 16;
// For all the calls of one glyph together. Sound glyphs need a few hundred.
constexpr std::size_t kMaxSubroutineBytes = 0x10000;
constexpr int kEndFlexOtherSubr = 0;

using Operands = std::vector<int>;

int WrappingSum(int a, int b)
{
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

class StemList
{
public:
    explicit StemList(std::vector<TDoubleInt>& stems) : m_stems(stems)
    {
        for (const TDoubleInt& stem : stems)
            m_known.emplace(stem.first, stem.second);
    }

    /// The operands are, for each of `count` stems, its edge, counted from `origin`, and its width.
    void Add(int origin, const Operands& operands, std::size_t count)
    {
        for (std::size_t i = 0; i < 2 * count && i + 1 < operands.size(); i += 2)
        {
            const int edge = WrappingSum(origin, operands[i]);
            const int otherEdge = WrappingSum(edge, operands[i + 1]);
            if (m_known.emplace(edge, otherEdge).second)
                m_stems.push_back({edge, otherEdge});
        }
    }

private:
    std::vector<TDoubleInt>& m_stems;
    std::set<std::pair<int, int>> m_known;
};

/// Follows just enough of a charstring to find its stems: every command takes the whole stack, and none leaves a
/// result.
class StemCollector
{
public:
    StemCollector(int lenIV, const SubroutineLookup& findSubroutine, std::vector<TDoubleInt>& hHints,
                  std::vector<TDoubleInt>& vHints)
        : m_lenIV(lenIV), m_findSubroutine(findSubroutine), m_hStems(hHints), m_vStems(vHints)
    {
    }

    /// True when the code ends a flex.
    bool Interpret(ByteSpan code, int sideBearing, int depth)
    {
        using namespace CharStringOp;

        bool endsFlex = false;
        Operands operands;
        while (const auto token = TakeCharStringToken(code))
        {
            if (token->number)
            {
                operands.push_back(*token->number);
                continue;
            }
            if (operands.empty())
                continue;

            if (token->Is(kHsbw) || token->Is(kSbw))
                sideBearing = operands.front();
            else if (token->Is(kHStem) || token->Is(kHStem3))
                m_hStems.Add(0, operands, token->Is(kHStem) ? 1 : 3);
            else if (token->Is(kVStem) || token->Is(kVStem3))
                m_vStems.Add(sideBearing, operands, token->Is(kVStem) ? 1 : 3);
            else if (token->Is(kCallSubr) && depth < kMaxCallDepth)
                CallSubroutines(operands, sideBearing, depth + 1);
            else if (token->Is(kCallOtherSubr) && operands.back() == kEndFlexOtherSubr)
                endsFlex = true;
            operands.clear();
        }
        return endsFlex;
    }

private:
    // Hint replacement passes the subroutine with the new stems as an argument to another one, so the arguments count
    // as calls too. Those of a flex do not: they are a height and a point, and would fetch other glyphs' stems.
    void CallSubroutines(const Operands& operands, int sideBearing, int depth)
    {
        for (const int index : std::views::reverse(operands))
        {
            const ByteSpan subroutine = m_findSubroutine(index);
            if (subroutine.size() > m_bytesLeft)
                return;
            m_bytesLeft -= subroutine.size();
            if (Interpret(DecryptCharString(subroutine, m_lenIV), sideBearing, depth))
                return;
        }
    }

    int m_lenIV;
    const SubroutineLookup& m_findSubroutine;
    StemList m_hStems;
    StemList m_vStems;
    std::size_t m_bytesLeft = kMaxSubroutineBytes;
};
} // namespace

bool ExtractCharStringHints(ByteSpan charString, int lenIV, const SubroutineLookup& findSubroutine,
                            std::vector<TDoubleInt>& hHints, std::vector<TDoubleInt>& vHints)
{
    const Bytes code = DecryptCharString(charString, lenIV);
    StemCollector(lenIV, findSubroutine, hHints, vHints).Interpret(code, 0, 0);
    return !code.empty();
}
