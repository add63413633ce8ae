/*
 * Collects nodes in one open contour and hands a copy to the list on closing, then starts afresh.
 */
#include "glyphkiln/outline/model/ContourBuilder.h"

void ContourBuilder::AddNode(const BPoint& point)
{
    m_open.AddNode({point.x, point.y});
}

void ContourBuilder::AddCurve(const BPoint& firstControl, const BPoint& secondControl, const BPoint& end)
{
    m_open.back()->SetBack(firstControl);
    AddNode(end);
    m_open.back()->SetFront(secondControl);
}

void ContourBuilder::Close()
{
    if (m_open.Count() > 1 && m_open.back()->Point() == m_open.front()->Point())
    {
        // The closing curve's arriving control point would otherwise be lost with the repeated
        // node.
        m_open.front()->SetFront(m_open.back()->Front());
        m_open.RemoveNode(m_open.Count() - 1);
    }
    m_contours.Union(m_open);
    m_open.Clear();
}
