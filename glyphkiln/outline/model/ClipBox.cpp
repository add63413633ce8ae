#include "glyphkiln/outline/model/ClipBox.h"

std::optional<BRect> GetClipArea(HDC dc)
{
    RECT box{};
    switch (GetClipBox(dc, &box))
    {
    case ERROR:
        return std::nullopt;
    case NULLREGION:
        return BRect{};
    default:
        return BRect{box.left, box.top, box.right - box.left, box.bottom - box.top};
    }
}
