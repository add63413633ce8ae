#pragma once

// The common controls, as far as this library works with them. For anything else send a message to `m_hWnd`.

#include "viewbrace/framework/CWnd.h"

#include <commctrl.h>

/// An up-down control.
class VIEWBRACE_API CSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    /// The window that shows the value, or null.
    HWND GetBuddy() const;
    void SetBuddy(HWND buddy);

    /// 10 or 16.
    int GetBase() const;
    void SetBase(int base);
};

/// A list view.
class VIEWBRACE_API CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetItemCount() const;

    /// The next item after `index` (-1: from the start) that fits the LVNI_ flags; -1 when there is none.
    int GetNextItem(int index, UINT flags) const;

    /// Sets those LVIS_ bits of `state` that `mask` names.
    void SetItemState(int index, UINT state, UINT mask);
};

class VIEWBRACE_API CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetCount() const;
    void* GetItemDataPtr(int index) const;
    void SetCurSel(int index);
};
