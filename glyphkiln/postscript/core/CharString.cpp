#include "glyphkiln/postscript/core/CharString.h"

#include "glyphkiln/postscript/core/AppendText.h"

#include <span>

namespace
{
using namespace CharStringOp;

/// A glyph wider than this is taken to be a fault of the font, and gets the width of the em.
constexpr int kMaxWidth = 10000;
constexpr int kEmWidth = 1000;

constexpr std::size_t kStemEdges = 2;
constexpr std::size_t kStem3Edges = 6;

/// Prints each command on a line of its own.
class CharStringPrinter final : public CharStringSink
{
public:
    explicit CharStringPrinter(std::string& out) : m_out(out) {}

    void Put(const TCharStringOperator& command, std::initializer_list<int> operands) override
    {
        for (const int operand : operands)
            AppendText(m_out, operand, " ");
        AppendText(m_out, command.name, &command == &kEndChar ? " " : "\n");
    }

private:
    std::string& m_out;
};

void WriteStems(CharStringSink& sink, std::span<const TStem> edges, const TCharStringOperator& single,
                const TCharStringOperator& triple)
{
    const auto low = [&](std::size_t stem) { return edges[kStemEdges * stem].value; };
    const auto width = [&](std::size_t stem) { return edges[kStemEdges * stem + 1].value - low(stem); };

    while (edges.size() >= kStemEdges)
    {
        const bool isTriple = (edges.front().flags & TStem::kStem3) && edges.size() >= kStem3Edges;
        if (isTriple)
            sink.Put(triple, {low(0), width(0), low(1), width(1), low(2), width(2)});
        else
            sink.Put(single, {low(0), width(0)});
        edges = edges.subspan(isTriple ? kStem3Edges : kStemEdges);
    }
}

void WriteMoveTo(CharStringSink& sink, IntPathPoint step)
{
    if (step.x == 0)
        sink.Put(kVMoveTo, {step.y});
    else if (step.y == 0)
        sink.Put(kHMoveTo, {step.x});
    else
        sink.Put(kRMoveTo, {step.x, step.y});
}

void WriteLineTo(CharStringSink& sink, IntPathPoint step)
{
    if (step.x != 0 && step.y != 0)
        sink.Put(kRLineTo, {step.x, step.y});
    else if (step.x != 0)
        sink.Put(kHLineTo, {step.x});
    else if (step.y != 0)
        sink.Put(kVLineTo, {step.y});
}

void WritePath(CharStringSink& sink, const TPathEntry* entries)
{
    IntPathPoint current;
    for (const TPathEntry* entry = entries; entry; entry = entry->next)
    {
        const IntPathPoint end = entry->IntEnd();
        switch (entry->type)
        {
        case PathEntryType::Move:
            WriteMoveTo(sink, end - current);
            break;
        case PathEntryType::Line:
            WriteLineTo(sink, end - current);
            break;
        case PathEntryType::Curve:
            WriteCurveTo(sink, entry->IntPoint(0) - current, entry->IntPoint(1) - entry->IntPoint(0),
                         end - entry->IntPoint(1));
            break;
        case PathEntryType::Close:
            sink.Put(kClosePath, {});
            continue;
        }
        current = end;
    }
}
} // namespace

void CharStringCoder::Put(const TCharStringOperator& command, std::initializer_list<int> operands)
{
    for (const int operand : operands)
        AppendCharStringNumber(m_plain, operand);
    AppendCharStringOperator(m_plain, command);
}

void WalkCharString(const TGlyph& glyph, CharStringSink& sink)
{
    sink.Put(kHsbw, {0, glyph.scaledWidth > kMaxWidth ? kEmWidth : glyph.scaledWidth});
    WriteStems(sink, glyph.hstems, kHStem, kHStem3);
    WriteStems(sink, glyph.vstems, kVStem, kVStem3);
    WritePath(sink, glyph.entries);
    sink.Put(kEndChar, {});
}

void WriteCurveTo(CharStringSink& sink, IntPathPoint first, IntPathPoint second, IntPathPoint third)
{
    const auto staysOn = [&](int axis) { return first[axis] == 0 && second[axis] == 0 && third[axis] == 0; };

    if (staysOn(kAxisX) || staysOn(kAxisY))
        WriteLineTo(sink, first + second + third);
    else if (first.y == 0 && third.x == 0)
        sink.Put(kHVCurveTo, {first.x, second.x, second.y, third.y});
    else if (first.x == 0 && third.y == 0)
        sink.Put(kVHCurveTo, {first.y, second.x, second.y, third.x});
    else
        sink.Put(kRRCurveTo, {first.x, first.y, second.x, second.y, third.x, third.y});
}

void WriteGlyphCharString(OutlineCore& core, int glyph)
{
    const TGlyph& record = core.glyphList.at(static_cast<std::size_t>(glyph));
    AppendText(core.charStringOut, "/", record.psName, " { \n");
    CharStringPrinter printer(core.charStringOut);
    WalkCharString(record, printer);
    core.charStringOut += "} ND\n";
}

int PrintHintSubrs(OutlineCore&, int, int)
{
    return 0;
}
