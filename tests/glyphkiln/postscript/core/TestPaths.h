/*
 * Turns text into glyph paths and back, so that tests can state paths in a readable form, and
 * checks the links that the text does not show. DrawPath feeds the steps to the real builders, so
 * a path read back with PathText may be shorter than the text it came from.
 */
#pragma once

// Glyph paths written as text: "M 0 0 L 10 0 C 1 2 3 4 5 6 P".

#include "glyphkiln/postscript/core/GlyphPath.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

// Appends to whatever the glyph holds. Each step raises pathLength, even one that the builders
// drop. A letter other than M, L and C closes the contour, and so does a step with numbers
// missing, after which the failed stream ends the loop.
inline void DrawPath(TGlyph& glyph, const std::string& steps)
{
    std::istringstream in(steps);
    double v[6];
    for (char step; in >> step; ++glyph.pathLength)
    {
        if (step == 'M' && in >> v[0] >> v[1])
            PathMoveTo(glyph, v[0], v[1]);
        else if (step == 'L' && in >> v[0] >> v[1])
            PathLineTo(glyph, v[0], v[1]);
        else if (step == 'C' && in >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5])
            PathCurveTo(glyph, v[0], v[1], v[2], v[3], v[4], v[5]);
        else
            PathClose(glyph);
    }
}

inline TGlyph MakeGlyph(const std::string& steps)
{
    TGlyph glyph;
    // Tests compare messages that contain this name.
    glyph.name = "test";
    DrawPath(glyph, steps);
    return glyph;
}

inline std::string PathText(const TGlyph& glyph)
{
    std::ostringstream out;
    for (const TPathEntry* entry = glyph.entries; entry; entry = entry->next)
    {
        out << (entry->prev ? " " : "") << static_cast<char>(entry->type);
        // The end point is points[2], so moves and lines start there, curves print their controls
        // first, and a close prints no numbers.
        for (int i = entry->IsCurve() ? 0 : 2; i < 3 && entry->type != PathEntryType::Close; ++i)
            out << ' ' << entry->points[i].x << ' ' << entry->points[i].y;
    }
    return out.str();
}

/// Whether the list and the rings agree, and every contour is complete and ends at its start.
inline testing::AssertionResult IsSoundPath(const TGlyph& glyph)
{
    const auto broken = [&](const char* what) {
        return testing::AssertionFailure() << what << ": " << PathText(glyph);
    };

    // Holds the last entry visited, across contours as well, so every prev link can be checked
    // against it. For a glyph without entries it stays null, and lastEntry must be null too.
    const TPathEntry* previous = nullptr;
    for (const TPathEntry* move = glyph.entries; move; move = previous->next)
    {
        if (move->type != PathEntryType::Move || move->prev != previous || !move->next || !move->next->IsDrawing())
            return broken("bad start of a contour");
        const TPathEntry* entry = move->next;
        for (previous = move; entry && entry->IsDrawing(); previous = entry, entry = entry->next)
        {
            // The ring joins drawing entries only: the last one's successor is the first, past the
            // move and the close.
            const TPathEntry* successor = entry->next && entry->next->IsDrawing() ? entry->next : move->next;
            if (entry->prev != previous || entry->frwd != successor || successor->bkwd != entry)
                return broken("bad links");
        }
        if (!entry || entry->type != PathEntryType::Close || entry->prev != previous || previous->End() != move->End())
            return broken("contour not closed");
        previous = entry;
    }
    return previous == glyph.lastEntry ? testing::AssertionSuccess() : broken("wrong last entry");
}
