#include "viewbrace/framework/Controls.h"

namespace
{
bool LoadControlClasses(DWORD classes)
{
    const INITCOMMONCONTROLSEX request{sizeof(INITCOMMONCONTROLSEX), classes};
    return InitCommonControlsEx(&request);
}
} // namespace

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return LoadControlClasses(ICC_UPDOWN_CLASS) && CWnd::Create(UPDOWN_CLASSW, nullptr, style, rect, parent, id);
}

HWND CSpinButtonCtrl::GetBuddy() const
{
    return reinterpret_cast<HWND>(SendMessageW(m_hWnd, UDM_GETBUDDY, 0, 0));
}

void CSpinButtonCtrl::SetBuddy(HWND buddy)
{
    SendMessageW(m_hWnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
}

int CSpinButtonCtrl::GetBase() const
{
    return static_cast<int>(SendMessageW(m_hWnd, UDM_GETBASE, 0, 0));
}

void CSpinButtonCtrl::SetBase(int base)
{
    SendMessageW(m_hWnd, UDM_SETBASE, base, 0);
}

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return LoadControlClasses(ICC_LISTVIEW_CLASSES) && CWnd::Create(WC_LISTVIEWW, nullptr, style, rect, parent, id);
}

int CListCtrl::GetItemCount() const
{
    return static_cast<int>(SendMessageW(m_hWnd, LVM_GETITEMCOUNT, 0, 0));
}

int CListCtrl::GetNextItem(int index, UINT flags) const
{
    // Without a window the answer would be 0, which is an index.
    return m_hWnd ? static_cast<int>(SendMessageW(m_hWnd, LVM_GETNEXTITEM, index, flags)) : -1;
}

void CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    SendMessageW(m_hWnd, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
}

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_COMBOBOXW, nullptr, style, rect, parent, id);
}

int CComboBox::GetCount() const
{
    return static_cast<int>(SendMessageW(m_hWnd, CB_GETCOUNT, 0, 0));
}

void* CComboBox::GetItemDataPtr(int index) const
{
    return reinterpret_cast<void*>(SendMessageW(m_hWnd, CB_GETITEMDATA, index, 0));
}

void CComboBox::SetCurSel(int index)
{
    SendMessageW(m_hWnd, CB_SETCURSEL, index, 0);
}
