#pragma once

// Owners of system handles, so that no early return leaks one.

#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <type_traits>

/// Hands a handle to `Release` when its owner ends.
template <class Handle, auto Release>
struct HandleReleaser
{
    void operator()(Handle handle) const { Release(handle); }
};

// The system's functions are called from functions of ours: the address of an imported one is no constant.
namespace handle_release
{
inline void Kernel(HANDLE handle)
{
    CloseHandle(handle);
}
inline void Search(HANDLE handle)
{
    FindClose(handle);
}
inline void Service(SC_HANDLE handle)
{
    CloseServiceHandle(handle);
}
inline void Global(HGLOBAL block)
{
    GlobalFree(block);
}
inline void Gdi(HGDIOBJ object)
{
    DeleteObject(object);
}
inline void MemoryDC(HDC dc)
{
    DeleteDC(dc);
}
inline void Stream(std::FILE* stream)
{
    std::fclose(stream);
}
} // namespace handle_release

template <class Handle, auto Release>
using UniqueHandleOf = std::unique_ptr<std::remove_pointer_t<Handle>, HandleReleaser<Handle, Release>>;

using UniqueHandle = UniqueHandleOf<HANDLE, handle_release::Kernel>;
using UniqueFindHandle = UniqueHandleOf<HANDLE, handle_release::Search>;
using UniqueServiceHandle = UniqueHandleOf<SC_HANDLE, handle_release::Service>;
using UniqueGlobal = UniqueHandleOf<HGLOBAL, handle_release::Global>;
using UniqueFile = UniqueHandleOf<std::FILE*, handle_release::Stream>;
using UniqueDC = UniqueHandleOf<HDC, handle_release::MemoryDC>; ///< From `CreateCompatibleDC` or `CreateDC`.
using UniqueBitmap = UniqueHandleOf<HBITMAP, handle_release::Gdi>;
using UniqueBrush = UniqueHandleOf<HBRUSH, handle_release::Gdi>;
using UniqueFont = UniqueHandleOf<HFONT, handle_release::Gdi>;
using UniquePen = UniqueHandleOf<HPEN, handle_release::Gdi>;
using UniqueRegion = UniqueHandleOf<HRGN, handle_release::Gdi>;

/// For the calls that fail with `INVALID_HANDLE_VALUE`, where an owner expects null.
inline HANDLE NullIfInvalid(HANDLE handle)
{
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

/// Keeps a GDI object selected for a scope. Declare it after the object's owner: a selected object cannot be deleted.
class ScopedSelect
{
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;
    ~ScopedSelect() { SelectObject(m_dc, m_previous); }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

/// The device context of a window's client area, or of the screen, for a scope.
class WindowDC
{
public:
    explicit WindowDC(HWND window = nullptr) : m_window(window), m_dc(GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() { ReleaseDC(m_window, m_dc); }

    operator HDC() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

/// Keeps a block of global memory locked for a scope. False, with no bytes, when the block is null or not lockable.
class LockedGlobal
{
public:
    explicit LockedGlobal(HGLOBAL block) : m_block(block), m_data(block ? GlobalLock(block) : nullptr) {}
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;
    ~LockedGlobal()
    {
        if (m_data)
            GlobalUnlock(m_block);
    }

    explicit operator bool() const { return m_data != nullptr; }
    unsigned char* Data() const { return static_cast<unsigned char*>(m_data); }
    std::size_t Size() const { return m_data ? GlobalSize(m_block) : 0; }

private:
    HGLOBAL m_block;
    void* m_data;
};
