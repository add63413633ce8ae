#include "viewbrace/GuiHelpers.h"

#include "corelane/drawing/GdiDrawing.h"
#include "corelane/system/Handles.h"
#include "viewbrace/framework/CFileDialog.h"

namespace
{
constexpr int kAlphaShift = 24;
constexpr DWORD kColorMask = 0x00FFFFFF;

void BlendRect(HDC dc, const BRect& area, COLORREF color, BYTE alpha)
{
    const UniqueDC memory(CreateCompatibleDC(dc));
    const UniqueBitmap patch(CreateCompatibleBitmap(dc, area.width, area.height));
    if (!memory || !patch)
        return;
    const ScopedSelect selected(memory.get(), patch.get());
    BxFillRect(memory.get(), {0, 0, area.width, area.height}, color);
    AlphaBlend(dc, area.x, area.y, area.width, area.height, memory.get(), 0, 0, area.width, area.height,
               {AC_SRC_OVER, 0, alpha, 0});
}

const wchar_t* NullIfEmpty(const wchar_t* text)
{
    return text && *text ? text : nullptr;
}
} // namespace

void BxAlphaRect(HDC dc, const CRect& rect, DWORD argb)
{
    const auto alpha = static_cast<BYTE>(argb >> kAlphaShift);
    const COLORREF color = argb & kColorMask;
    CRect normal = rect;
    normal.NormalizeRect();
    const BRect area{normal.left, normal.top, normal.Width(), normal.Height()};
    if (alpha != 0 && !normal.IsRectEmpty())
        BlendRect(dc, area, color, alpha);
    else
        BxFillRect(dc, area, color);
}

int GetListCtrlCurrItem(CListCtrl* list)
{
    if (!list)
        return -1;
    const int focused = list->GetNextItem(-1, LVNI_FOCUSED);
    return focused >= 0 ? focused : list->GetNextItem(-1, LVNI_SELECTED);
}

void SetListCtrlFocusItem(CListCtrl* list, int index)
{
    constexpr UINT kCurrent = LVIS_FOCUSED | LVIS_SELECTED;
    const int count = list ? list->GetItemCount() : 0;
    for (int item = 0; item < count; ++item)
        list->SetItemState(item, item == index ? kCurrent : 0, kCurrent);
}

bool SelectComboBoxItem(CComboBox& box, void* data)
{
    for (int item = 0, count = box.GetCount(); item < count; ++item)
    {
        if (box.GetItemDataPtr(item) == data)
        {
            box.SetCurSel(item);
            return true;
        }
    }
    return false;
}

BString BxOpenFileDialog(bool open, int& filterIndex, CWnd* parent, const wchar_t* defExt, const wchar_t* fileName,
                         const wchar_t* initialDir, const wchar_t* filter, const wchar_t* title, DWORD flags)
{
    CFileDialog dialog(open, defExt, fileName, flags | OFN_ENABLESIZING, filter, parent);
    dialog.m_ofn.lpstrInitialDir = NullIfEmpty(initialDir);
    dialog.m_ofn.lpstrTitle = NullIfEmpty(title);
    dialog.m_ofn.nFilterIndex = filterIndex;
    if (dialog.DoModal() != IDOK)
        return {};
    filterIndex = static_cast<int>(dialog.m_ofn.nFilterIndex);
    return dialog.GetPathName();
}
