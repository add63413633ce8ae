#pragma once

#include "viewbrace/framework/CObject.h"
#include "viewbrace/framework/MessageMap.h"
#include "viewbrace/framework/ValueTypes.h"

class CScrollBar;

/// A window. The object either routes its window's messages through the message maps (`Create`, `Subclass`) and
/// then destroys the window when it ends itself, or merely borrows the handle (`Attach`). It never deletes itself.
///
/// An exception that leaves a handler is shown with `ErrMsg` and goes no further. A control's notifications are
/// reflected to it only when its parent is routed too: subclass the dialog as well as the control.
class VIEWBRACE_API CWnd : public CObject
{
    DECLARE_DYNCREATE(CWnd)

    /// For `CalcWindowRect`.
    enum AdjustType
    {
        adjustBorder = 0,
        adjustOutside = 1
    };

    CWnd();
    ~CWnd() override;

    // Joining object and window. All fail when the object already has a window.

    /// A null class name makes a plain window with the system's window colour. `id` counts for a child only.
    BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id);
    /// A child window.
    BOOL Create(const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    /// Starts routing an existing window of this thread that no other object routes.
    BOOL Subclass(HWND window);
    BOOL Attach(HWND window);

    /// The object that routes the window, or null.
    static CWnd* FromHandlePermanent(HWND window);

    // The window

    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    /// Both are empty without a window.
    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;
    CSize GetClientSize() const;
    /// Sets the outer size; place and z-order stay.
    void Resize(CSize size);
    void Invalidate(BOOL erase = TRUE);

    /// Grows a client rectangle by the window's frame; `adjustBorder` leaves a sunken edge out.
    virtual void CalcWindowRect(RECT* rect, UINT adjustType = adjustBorder);

    // Scroll bars. `bar` is SB_HORZ or SB_VERT: the control that `GetScrollBarCtrl` names, else the standard bar.

    virtual CScrollBar* GetScrollBarCtrl(int bar) const;
    /// Whether the control is enabled, or the standard bar shown.
    bool HasScrollBar(int bar) const;
    /// Enables or disables the control, shows or hides the standard bar.
    void EnableScrollBarCtrl(int bar, BOOL enable = TRUE);
    int GetScrollPos(int bar) const;
    void SetScrollPos(int bar, int position);
    /// Where the user is holding the thumb, in all 32 bits; a scroll message carries only 16.
    int GetScrollTrackPos(int bar) const;
    /// The highest position that the thumb can reach.
    int GetScrollLimit(int bar) const;
    void SetScrollRange(int bar, int minimum, int maximum);
    BOOL SetScrollInfo(int bar, const SCROLLINFO& info);

    /// Null before the window is made, and after a routed one is destroyed.
    HWND m_hWnd = nullptr;

protected:
    /// The message map: true when a handler took the message.
    virtual bool RouteMessage(WindowMessage& message);

    /// In a handler: gives its message to the window's default procedure.
    LRESULT Default();

    /// In a handler: offers its message to the map of the control that sent it. True when that took it.
    static bool ReflectLastMsg(HWND control);

    /// Reflect the message, or else give it default processing.
    void OnHScroll(UINT code, UINT pos, CScrollBar* sender);
    void OnVScroll(UINT code, UINT pos, CScrollBar* sender);

private:
    static const wchar_t* _PlainWindowClass();
    static LRESULT CALLBACK _WindowProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept;
    bool _StartRouting(HWND window, WNDPROC defaultProcedure);
    void _StopRouting();
    LRESULT _Dispatch(WindowMessage& message);

    /// Null unless the window is routed.
    WNDPROC m_defaultProcedure = nullptr;
};

/// A scroll-bar control.
class VIEWBRACE_API CScrollBar : public CWnd
{
    DECLARE_DYNAMIC(CScrollBar)

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
};

/// For the message maps: the control behind a scroll message as an object, whether it has one of its own or not.
class VIEWBRACE_API ScrollSender
{
public:
    explicit ScrollSender(const WindowMessage& message);

    /// Null for a standard bar.
    CScrollBar* Get();

private:
    CScrollBar m_borrowed;
};
