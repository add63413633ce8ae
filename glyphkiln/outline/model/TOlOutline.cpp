/*
 * Holds a glyph as a FreeType outline together with its advance and hints. Contours come in
 * through `SaveContours`, directly or from the XML of a global memory block that `FromGlobal`
 * parses, and are flattened into one list of points, tags and contour ends. The owned pointer
 * changes only through `Replace`, which frees the outline it held before, so copying, saving and
 * destruction share one ownership rule. Rotation changes the points in place.
 */
#include "glyphkiln/outline/model/TOlOutline.h"

#include "corelane/strings/BStr2StrMapExt.h"
#include "corelane/system/Handles.h"
#include "corelane/xml/BXmlDocument.h"
#include "glyphkiln/outline/model/BOlContours.h"
#include "glyphkiln/outline/model/ContourXml.h"
#include "glyphkiln/outline/model/EngineOutline.h"
#include "glyphkiln/outline/model/RotationMatrix.h"
#include "glyphkiln/outline/model/Segment.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace
{

constexpr int kDefaultAdvance = 500;
constexpr const wchar_t* kIdentityAttributes[] = {L"TSID", L"GCGID", L"CID"};

// Takes over `replacement` and frees the former outline on return. The argument is complete before
// the call, so `Assign` can copy an object onto itself: the copy exists before its source is
// freed.
void Replace(FT_Outline*& owned, UniqueOutline replacement)
{
    const UniqueOutline old(std::exchange(owned, replacement.release()));
}

// Each segment adds its start point and, if curved, its cubic controls. Its end is left out
// because the next segment starts there, and FreeType closes the last one to the first point.
// Three nodes with one curved segment give 3 + 2 = 5 points, and the contour ends at index 4.
UniqueOutline OutlineFrom(const BOlContours& contours)
{
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<std::size_t> ends;
    const auto add = [&](const BPoint& point, char tag) {
        points.push_back({point.x, point.y});
        tags.push_back(tag);
    };

    for (const BOlContour* contour : contours)
    {
        for (int i = 0; i < contour->Count(); ++i)
        {
            const Segment segment = SegmentAfter(*contour, i);
            add(segment.from.Point(), FT_CURVE_TAG_ON);
            if (segment.IsCurved())
                for (const BPointD& control : segment.CubicControls())
                    add(RoundPoint(control), FT_CURVE_TAG_CUBIC);
        }
        // An empty contour adds no point, so an end index for it would repeat the one before, or
        // wrap below zero for the first contour.
        if (!contour->empty())
            ends.push_back(points.size() - 1);
    }

    UniqueOutline outline = NewOutline(points.size(), ends.size());
    if (outline)
    {
        std::ranges::copy(points, outline->points);
        std::ranges::copy(tags, outline->tags);
        std::ranges::copy(ends, outline->contours);
    }
    return outline;
}

bool HaveSamePoints(const FT_Outline* a, const FT_Outline* b)
{
    // Two missing outlines are equal; one missing outline equals nothing else.
    if (!a || !b)
        return a == b;
    return a->n_contours == b->n_contours &&
           std::ranges::equal(std::span(a->points, a->n_points), std::span(b->points, b->n_points),
                              [](const FT_Vector& p, const FT_Vector& q) { return p.x == q.x && p.y == q.y; });
}

/// The block has no terminator of its own.
std::string BlockText(HGLOBAL block)
{
    const LockedGlobal locked(block);
    return std::string(locked.Data(), locked.Data() + locked.Size());
}

int ReadAdvance(const BXmlElement& root)
{
    if (!root.IsValid())
        return 0;
    const int advance = root.GetAttribInt(ContourXml::kAdvanceWidth);
    // A width of zero or less becomes 500; only a document without a valid root gives 0.
    return advance > 0 ? advance : kDefaultAdvance;
}

} // namespace

// Delegating first makes `outline` null, which `Replace` needs, and lets the destructor run if
// `Assign` throws.
TOlOutline::TOlOutline(const TOlOutline& other) : TOlOutline()
{
    Assign(other);
}

TOlOutline& TOlOutline::operator=(const TOlOutline& other)
{
    Assign(other);
    return *this;
}

TOlOutline::~TOlOutline()
{
    Replace(outline, nullptr);
}

void TOlOutline::Assign(const TOlOutline& other)
{
    Replace(outline, CopyOutline(other.outline));
    advance = other.advance;
    hHints = other.hHints;
    vHints = other.vHints;
}

bool TOlOutline::Equals(const TOlOutline& other) const
{
    return advance == other.advance && hHints == other.hHints && vHints == other.vHints &&
           HaveSamePoints(outline, other.outline);
}

void TOlOutline::SaveContours(const BOlContours& contours, int newAdvance, const std::vector<TDoubleInt>& newHHints,
                              const std::vector<TDoubleInt>& newVHints)
{
    Replace(outline, OutlineFrom(contours));
    advance = newAdvance;
    hHints = newHHints;
    vHints = newVHints;
}

// Only the points turn; the advance and both hint lists stay as they are.
void TOlOutline::Rotate(ERotation rotation)
{
    Rotate(rotation, outline);
}

void TOlOutline::Rotate(ERotation rotation, void* target) const
{
    FT_Matrix matrix;
    GetRotationMatrix(matrix, rotation);
    FT_Outline_Transform(static_cast<FT_Outline*>(target), &matrix);
}

TOlOutline* TOlOutline::FromGlobal(void* block, BStr2StrMapExt& attributes)
{
    if (!block)
        return nullptr;

    BXmlDocument document;
    document.LoadStream(BlockText(block).c_str());
    const BXmlElement root = document.GetRootElement();
    // Missing and empty attributes are not passed on, so an entry that the map already has under
    // that name stays.
    for (const wchar_t* name : kIdentityAttributes)
        if (const BString value = root.GetAttribute(name); !value.IsEmpty())
            attributes.Add(name, value);

    BOlContours contours;
    contours.LoadXML(document);
    // The smart pointer frees the glyph if reading the contours throws; ownership passes to the
    // caller only at the end.
    auto glyph = std::make_unique<TOlOutline>();
    glyph->SaveContours(contours, ReadAdvance(root), {}, {});
    return glyph.release();
}

void* TOlOutline::NewFreeOutline(void* source)
{
    return CopyOutline(static_cast<FT_Outline*>(source)).release();
}
