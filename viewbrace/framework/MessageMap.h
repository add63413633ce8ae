#pragma once

// A message map names the handlers of a window class:
//
//     BEGIN_MESSAGE_MAP(GlyphView, BMyScrollView)
//         ON_WM_SIZE()
//         ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
//     END_MESSAGE_MAP()
//
// The first entry that fits takes the message. What none takes goes to the base's map, and at last to the window's
// default procedure. A map is an ordinary member function, so the compiler checks each handler's signature.

#include <windows.h>

/// A message on its way through the maps.
struct WindowMessage
{
    UINT id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    /// Sent by a control to its parent, and now offered back to the control.
    bool reflected = false;
    LRESULT result = 0;

    bool IsOwn(UINT wanted) const { return !reflected && id == wanted; }
    bool IsReflected(UINT wanted) const { return reflected && id == wanted; }

    NMHDR* Notification() const { return reinterpret_cast<NMHDR*>(lParam); }
    UINT Keys() const { return LOWORD(wParam); }
    short WheelDelta() const { return static_cast<short>(HIWORD(wParam)); }
    POINT Point() const { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }
};

/// In the body of a class that has a map. What follows it is protected.
#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    bool RouteMessage(WindowMessage& message) override;

#define BEGIN_MESSAGE_MAP(Class, Base)                                                                                 \
    bool Class::RouteMessage(WindowMessage& message)                                                                   \
    {                                                                                                                  \
        using MapBase = Base;

#define END_MESSAGE_MAP()                                                                                              \
    return MapBase::RouteMessage(message);                                                                             \
    }

#define MESSAGE_MAP_ENTRY(condition, call)                                                                             \
    if (condition)                                                                                                     \
    {                                                                                                                  \
        call;                                                                                                          \
        return true;                                                                                                   \
    }

#define ON_OWN_MESSAGE(messageId, call) MESSAGE_MAP_ENTRY(message.IsOwn(messageId), call)
#define ON_REFLECTED_MESSAGE(messageId, call) MESSAGE_MAP_ENTRY(message.IsReflected(messageId), call)

/// `LRESULT handler(WPARAM, LPARAM)`
#define ON_MESSAGE(messageId, handler)                                                                                 \
    ON_OWN_MESSAGE(messageId, message.result = handler(message.wParam, message.lParam))

/// `void OnPaint()`
#define ON_WM_PAINT() ON_OWN_MESSAGE(WM_PAINT, OnPaint())

/// `void OnSize(UINT type, int width, int height)`
#define ON_WM_SIZE()                                                                                                   \
    ON_OWN_MESSAGE(WM_SIZE, OnSize(static_cast<UINT>(message.wParam), LOWORD(message.lParam), HIWORD(message.lParam)))

/// `BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint)`; a turn that it declines goes up to the parent.
#define ON_WM_MOUSEWHEEL()                                                                                             \
    ON_OWN_MESSAGE(WM_MOUSEWHEEL,                                                                                      \
                   message.result = OnMouseWheel(message.Keys(), message.WheelDelta(), message.Point()) || Default())

#define ON_SCROLL_MESSAGE(messageId, handler)                                                                          \
    ON_OWN_MESSAGE(messageId, handler(LOWORD(message.wParam), HIWORD(message.wParam), ScrollSender(message).Get()))

/// `void OnHScroll(UINT code, UINT pos, CScrollBar* sender)`; the sender is null for the window's standard bar.
#define ON_WM_HSCROLL() ON_SCROLL_MESSAGE(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() ON_SCROLL_MESSAGE(WM_VSCROLL, OnVScroll)

/// In a control's map: `void HScroll(UINT code, UINT pos)` takes what the control sent, in place of its parent.
#define ON_WM_HSCROLL_REFLECT()                                                                                        \
    ON_REFLECTED_MESSAGE(WM_HSCROLL, HScroll(LOWORD(message.wParam), HIWORD(message.wParam)))
#define ON_WM_VSCROLL_REFLECT()                                                                                        \
    ON_REFLECTED_MESSAGE(WM_VSCROLL, VScroll(LOWORD(message.wParam), HIWORD(message.wParam)))

/// In a control's map: `void handler(NMHDR*, LRESULT*)` takes a notification, in place of the parent.
#define ON_NOTIFY_REFLECT(notifyCode, handler)                                                                         \
    MESSAGE_MAP_ENTRY(message.IsReflected(WM_NOTIFY) && message.Notification()->code == (notifyCode),                  \
                      handler(message.Notification(), &message.result))
