#pragma once

#include "corelane/strings/BString.h"
#include "viewbrace/Export.h"

#include <windows.h>

struct IDataObject;

/// The clipboard. While another window holds it open, setting does nothing and getting gives null.
class VIEWBRACE_API BClipboard
{
public:
    /// Replace the clipboard's content, or add to it under the lock. A null text is an empty one.
    static void SetText(const wchar_t* text);
    static void SetBitmap(HDC dc, HBITMAP bitmap);

    /// Null when there is no text. Narrow text is taken to be ANSI.
    static BString GetText();
    /// A copy, which the caller deletes; null when there is no bitmap.
    static HBITMAP GetBitmap(HDC dc);

    static bool IncludeText();
    static bool IncludeFormat(UINT format);

    /// Empties the clipboard and keeps it open until `Unlock`, so that several formats can be set.
    static void Lock();
    static void Unlock();

    /// The clipboard's own handle, or null. Either way it stays open until `ReleaseObject`.
    static void* GetObjectW(UINT format);
    static void ReleaseObject(void* handle);

    /// Adds a format to what is there. The handle is no longer the caller's: when the clipboard does not take it, it
    /// is freed as the system would have freed it.
    static void SetObject(UINT format, void* handle);

    /// Empties a clipboard that is open, after `Lock` or `GetObjectW`.
    static bool Clear();

    /// Replaces the content by a picture of the window's outer size, which starts at the corner of its client area.
    static void CopyWndToClipboard(HWND window);

    /// True from a successful `Lock` until `Unlock`.
    static bool m_bLocked;

protected:
    /// OLE's view of the clipboard, which the caller releases. After a failure it waits and asks again, at most
    /// `count` times; then null.
    static IDataObject* GetDataObject(int count, DWORD milliseconds);
};
