/*
 * A node owns up to two control points on the heap, where null means none. Reads hand out copies
 * and writes go through `Replace`, so no two nodes share a control.
 */
#include "glyphkiln/outline/model/TOlNode.h"

#include <algorithm>

namespace
{

int ClampCoordinate(int value)
{
    constexpr int kLimit = 32000;
    return std::clamp(value, -kLimit, kLimit);
}

std::optional<BPoint> ValueOf(const BPoint* control)
{
    return control ? std::optional(*control) : std::nullopt;
}

void Replace(BPoint*& control, std::optional<BPoint> value)
{
    // Allocated before the old control is deleted, so if `new` throws, the node keeps what it had.
    BPoint* const replacement = value ? new BPoint(*value) : nullptr;
    delete control;
    control = replacement;
}

} // namespace

TOlNode::TOlNode(int x, int y) : x(ClampCoordinate(x)), y(ClampCoordinate(y)) {}

TOlNode::TOlNode(const TOlNode& other) : TOlNode(0, 0)
{
    *this = other;
}

TOlNode& TOlNode::operator=(const TOlNode& other)
{
    // `Front` returns a copy, so assigning a node to itself does not read a deleted control.
    SetFront(other.Front());
    SetBack(other.Back());
    x = other.x;
    y = other.y;
    return *this;
}

TOlNode::~TOlNode()
{
    delete front;
    delete back;
}

bool TOlNode::operator==(const TOlNode& other) const
{
    // Controls compare by value, not by address; a missing one equals only another missing one.
    return Point() == other.Point() && Front() == other.Front() && Back() == other.Back();
}

std::optional<BPoint> TOlNode::Front() const
{
    return ValueOf(front);
}

std::optional<BPoint> TOlNode::Back() const
{
    return ValueOf(back);
}

void TOlNode::SetFront(std::optional<BPoint> control)
{
    Replace(front, control);
}

void TOlNode::SetBack(std::optional<BPoint> control)
{
    Replace(back, control);
}
