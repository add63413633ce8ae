#pragma once

#include "corelane/strings/BString.h"
#include "viewbrace/framework/Controls.h"

/// Blends a colour over a rectangle. `argb` is a COLORREF with the opacity in its top byte, where 0 means opaque.
VIEWBRACE_API void BxAlphaRect(HDC dc, const CRect& rect, DWORD argb);

/// The focused item, else the first selected one; -1 when there is neither, and for a null control.
VIEWBRACE_API int GetListCtrlCurrItem(CListCtrl* list);

/// Makes an item the only one that is focused or selected.
VIEWBRACE_API void SetListCtrlFocusItem(CListCtrl* list, int index);

/// Selects the first item that carries `data`. False, and the selection stays, when none does.
VIEWBRACE_API bool SelectComboBoxItem(CComboBox& box, void* data);

/// Asks for a file to open or to save; an empty string when the user cancels. `filterIndex` counts from 1 and comes
/// back as the user left it. For the other arguments see `CFileDialog`.
VIEWBRACE_API BString BxOpenFileDialog(bool open, int& filterIndex, CWnd* parent, const wchar_t* defExt,
                                       const wchar_t* fileName, const wchar_t* initialDir, const wchar_t* filter,
                                       const wchar_t* title, DWORD flags);
