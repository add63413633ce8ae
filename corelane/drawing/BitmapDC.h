#pragma once

#include "corelane/system/Handles.h"

/// A memory device context that holds a bitmap for a scope. A null `reference` stands for the screen.
class BitmapDC
{
public:
    BitmapDC(HDC reference, HBITMAP bitmap) : m_dc(CreateCompatibleDC(reference)), m_selection(m_dc.get(), bitmap) {}

    operator HDC() const { return m_dc.get(); }

private:
    UniqueDC m_dc;
    ScopedSelect m_selection;
};
