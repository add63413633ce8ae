/*
 * Converts contours to the text notation below and back, so that tests can write and compare them
 * as strings. The overloads for whole lists split or join at the bar and leave each contour to the
 * single-contour functions.
 */
#pragma once

// Contours as short texts. A node is "x,y", with "x,y<" before it for its front control point and ">x,y" after it for
// its back one. Blanks part the nodes and " | " the contours: "0,0>10,20 30,20<40,0 | 5,5 6,6".

#include "glyphkiln/outline/model/BOlContours.h"

#include <sstream>
#include <string>

inline std::string TextOf(const BOlContour& contour)
{
    const auto pointText = [](const BPoint& p) { return std::to_string(p.x) + ',' + std::to_string(p.y); };
    std::string text;
    for (const TOlNode* node : contour)
    {
        text += text.empty() ? "" : " ";
        text += node->front ? pointText(*node->front) + '<' : "";
        text += pointText(node->Point());
        text += node->back ? '>' + pointText(*node->back) : "";
    }
    return text;
}

inline std::string TextOf(const BOlContours& contours)
{
    std::string text;
    for (const BOlContour* contour : contours)
        text += (contour == contours.front() ? "" : " | ") + TextOf(*contour);
    return text;
}

inline BOlContour Contour(const std::string& text)
{
    BOlContour contour;
    std::istringstream in(text);
    const auto readPoint = [&] {
        BPoint point;
        char comma = 0;
        in >> point.x >> comma >> point.y;
        return point;
    };
    // Skipping blanks first lets trailing ones reach the end of the text, so they add no node.
    while (!(in >> std::ws).eof())
    {
        TOlNode& node = contour.AddNode({0, 0});
        BPoint point = readPoint();
        // Only the mark after a point tells its role: in "30,20<40,0" the first point read becomes
        // the front control point and the second the node.
        if (in.peek() == '<' && in.ignore())
        {
            node.SetFront(point);
            point = readPoint();
        }
        node.x = point.x;
        node.y = point.y;
        if (in.peek() == '>' && in.ignore())
            node.SetBack(readPoint());
    }
    return contour;
}

inline BOlContours Contours(const std::string& text)
{
    BOlContours contours;
    std::istringstream in(text);
    // An empty text gives no contours, while a blank part between bars gives one without nodes.
    for (std::string part; std::getline(in, part, '|');)
        contours.Add(Contour(part));
    return contours;
}
