#include "viewbrace/BClipboard.h"

#include "corelane/drawing/BBitmapUtil.h"
#include "corelane/system/Handles.h"
#include "viewbrace/framework/ValueTypes.h"

#include <cstring>
#include <ole2.h>
#include <string>

namespace
{
/// Has the clipboard open for a scope. Under the lock it is open already, and has to stay so.
class OpenedClipboard
{
public:
    OpenedClipboard() : m_opened(!BClipboard::m_bLocked && OpenClipboard(nullptr)) {}
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    ~OpenedClipboard()
    {
        if (m_opened)
            CloseClipboard();
    }

    explicit operator bool() const { return m_opened || BClipboard::m_bLocked; }

    void EmptyUnlessLocked() const
    {
        if (m_opened)
            EmptyClipboard();
    }

private:
    bool m_opened;
};

/// Frees data as the system does when the clipboard is emptied.
void FreeData(UINT format, HANDLE data)
{
    switch (format)
    {
    case CF_BITMAP:
    case CF_DSPBITMAP:
    case CF_PALETTE:
        DeleteObject(data);
        break;
    case CF_ENHMETAFILE:
    case CF_DSPENHMETAFILE:
        DeleteEnhMetaFile(static_cast<HENHMETAFILE>(data));
        break;
    case CF_METAFILEPICT:
    case CF_DSPMETAFILEPICT:
        if (const LockedGlobal picture(data); picture.Size() >= sizeof(METAFILEPICT))
            DeleteMetaFile(reinterpret_cast<const METAFILEPICT*>(picture.Data())->hMF);
        GlobalFree(data);
        break;
    default:
        // The system frees no handle of these two ranges: it stays its maker's.
        if ((format < CF_PRIVATEFIRST || format > CF_PRIVATELAST) &&
            (format < CF_GDIOBJFIRST || format > CF_GDIOBJLAST))
            GlobalFree(data);
    }
}

void HandOver(UINT format, HANDLE data)
{
    if (!SetClipboardData(format, data) && data)
        FreeData(format, data);
}

/// Puts the bytes into a movable block, the only kind that the clipboard promises to take.
void HandOverCopy(UINT format, const void* bytes, size_t size)
{
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, size));
    if (const LockedGlobal copy(block.get()); copy)
        std::memcpy(copy.Data(), bytes, size);
    else
        return;
    HandOver(format, block.release());
}

/// Another program made the block, and need not have terminated its text.
template <class Char>
std::basic_string<Char> ReadText(UINT format)
{
    const LockedGlobal block(GetClipboardData(format));
    const auto* begin = reinterpret_cast<const Char*>(block.Data());
    return {begin, std::find(begin, begin + block.Size() / sizeof(Char), Char())};
}

UniqueBitmap TakeSnapshot(HWND window)
{
    CRect outer;
    if (!GetWindowRect(window, &outer))
        return nullptr;
    const WindowDC source(window);
    const UniqueDC memory(CreateCompatibleDC(source));
    UniqueBitmap snapshot(CreateCompatibleBitmap(source, outer.Width(), outer.Height()));
    if (!memory || !snapshot)
        return nullptr;
    const ScopedSelect selected(memory.get(), snapshot.get());
    BitBlt(memory.get(), 0, 0, outer.Width(), outer.Height(), source, 0, 0, SRCCOPY);
    return snapshot;
}
} // namespace

bool BClipboard::m_bLocked = false;

void BClipboard::SetText(const wchar_t* text)
{
    const OpenedClipboard clipboard;
    if (!clipboard)
        return;
    clipboard.EmptyUnlessLocked();
    const wchar_t* terminated = text ? text : L"";
    HandOverCopy(CF_UNICODETEXT, terminated, (std::wcslen(terminated) + 1) * sizeof(wchar_t));
}

void BClipboard::SetBitmap(HDC dc, HBITMAP bitmap)
{
    const OpenedClipboard clipboard;
    if (!clipboard)
        return;
    clipboard.EmptyUnlessLocked();
    const UniqueGlobal dib(bitmap ? BBitmapUtil::DDBToDIB(dc, bitmap, nullptr) : nullptr);
    if (const LockedGlobal bytes(dib.get()); bytes)
        HandOverCopy(CF_DIB, bytes.Data(), bytes.Size());
}

BString BClipboard::GetText()
{
    const OpenedClipboard clipboard;
    if (!clipboard)
        return BString::null;
    if (IncludeFormat(CF_UNICODETEXT))
        return ReadText<wchar_t>(CF_UNICODETEXT).c_str();
    for (const UINT format : {CF_TEXT, CF_OEMTEXT})
        if (IncludeFormat(format))
            return ReadText<char>(format).c_str();
    return BString::null;
}

HBITMAP BClipboard::GetBitmap(HDC dc)
{
    const OpenedClipboard clipboard;
    const auto bitmap = static_cast<HBITMAP>(clipboard ? GetClipboardData(CF_BITMAP) : nullptr);
    return bitmap ? BBitmapUtil::CloneBitmap(dc, bitmap) : nullptr;
}

bool BClipboard::IncludeText()
{
    return IncludeFormat(CF_UNICODETEXT) || IncludeFormat(CF_TEXT) || IncludeFormat(CF_OEMTEXT);
}

bool BClipboard::IncludeFormat(UINT format)
{
    return IsClipboardFormatAvailable(format);
}

void BClipboard::Lock()
{
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    m_bLocked = true;
}

void BClipboard::Unlock()
{
    CloseClipboard();
    m_bLocked = false;
}

void* BClipboard::GetObjectW(UINT format)
{
    return m_bLocked || OpenClipboard(nullptr) ? GetClipboardData(format) : nullptr;
}

void BClipboard::ReleaseObject(void* /*handle*/)
{
    if (!m_bLocked)
        CloseClipboard();
}

void BClipboard::SetObject(UINT format, void* handle)
{
    if (const OpenedClipboard clipboard; clipboard)
        HandOver(format, handle);
    else if (handle)
        FreeData(format, handle);
}

bool BClipboard::Clear()
{
    return EmptyClipboard();
}

void BClipboard::CopyWndToClipboard(HWND window)
{
    UniqueBitmap snapshot = TakeSnapshot(window);
    if (!snapshot || !OpenClipboard(window))
        return;
    EmptyClipboard();
    HandOver(CF_BITMAP, snapshot.release());
    CloseClipboard();
}

IDataObject* BClipboard::GetDataObject(int count, DWORD milliseconds)
{
    for (int retries = 0;; ++retries)
    {
        IDataObject* object = nullptr;
        if (OleGetClipboard(&object) == S_OK)
            return object;
        if (retries >= count)
            return nullptr;
        Sleep(milliseconds);
    }
}
