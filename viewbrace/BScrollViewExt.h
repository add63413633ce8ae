#pragma once

#include "viewbrace/framework/CScrollView.h"

/// A `CScrollView` whose thumbs reach beyond 16 bits and that repaints when the user scrolls. It leaves the device
/// context unmapped: the `OnDraw` of a derived class offsets by the scroll position itself.
class VIEWBRACE_API BScrollViewExt : public CScrollView
{
    DECLARE_DYNCREATE(BScrollViewExt)

    /// Starts with content of 100 by 100 pixels.
    void OnInitialUpdate() override;
    void OnPrepareDC(CDC* dc, CPrintInfo* printInfo = nullptr) override;
    /// Draws nothing.
    void OnDraw(CDC* dc) override;
    BOOL OnScroll(UINT code, UINT pos, BOOL doScroll = TRUE) override;
    BOOL OnScrollBy(CSize offset, BOOL doScroll = TRUE) override;

    DECLARE_MESSAGE_MAP()

    BScrollViewExt();
};
