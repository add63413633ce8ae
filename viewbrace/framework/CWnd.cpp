#include "viewbrace/framework/CWnd.h"

#include "corelane/strings/BString.h"
#include "corelane/system/MessageBoxes.h"
#include "viewbrace/framework/Modules.h"
#include "viewbrace/framework/ScopedValue.h"

#include <exception>

namespace
{
constexpr wchar_t kObjectProperty[] = L"Viewbrace.Object";
constexpr wchar_t kPlainClassName[] = L"Viewbrace.Window";

// Not a member of the window's object, which a handler may delete.
thread_local WindowMessage* currentMessage = nullptr;

/// A window class outlives the DLL that holds its procedure, unless the DLL takes it back.
class RegisteredClass
{
public:
    explicit RegisteredClass(WNDPROC procedure)
    {
        WNDCLASSW description{};
        description.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        description.lpfnWndProc = procedure;
        description.hInstance = ModuleHolding(kPlainClassName);
        description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        description.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        description.lpszClassName = kPlainClassName;
        RegisterClassW(&description);
        m_module = description.hInstance;
    }
    RegisteredClass(const RegisteredClass&) = delete;
    RegisteredClass& operator=(const RegisteredClass&) = delete;
    ~RegisteredClass() { UnregisterClassW(kPlainClassName, m_module); }

private:
    HMODULE m_module;
};

bool BelongsToThisThread(HWND window)
{
    return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

BString DescribeCurrentException()
{
    try
    {
        throw;
    }
    catch (const BString& text)
    {
        return text;
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return L"An unexpected error occurred.";
    }
}

void ReportCurrentException() noexcept
{
    // The box has a message loop, in which the same handler may fail again and again.
    static thread_local bool reporting = false;
    if (reporting)
        return;
    const ScopedValue guard(reporting, true);
    try
    {
        ErrMsg(nullptr, L"%s", DescribeCurrentException().cx_str());
    }
    catch (...)
    {
        // Not even the memory for a report is left.
    }
}

/// What a window answers when its handler has thrown.
LRESULT AnswerAfterFailure(HWND window, UINT id)
{
    if (id == WM_PAINT)
        ValidateRect(window, nullptr); // or the message would come back at once
    return id == WM_CREATE ? -1 : 0;
}
} // namespace

IMPLEMENT_DYNCREATE(CWnd, CObject)

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (m_defaultProcedure)
        DestroyWindow(m_hWnd);
    // Still routed when a handler of the window's last messages deletes the object.
    if (m_defaultProcedure)
        _StopRouting();
}

BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id)
{
    if (m_hWnd)
        return FALSE;

    // A plain window is routed from its first message on; one of another class only once it stands.
    const bool plain = !className;
    const CRect place = rect;
    const auto childId = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(style & WS_CHILD ? id : 0));
    const HWND window =
        CreateWindowExW(exStyle, plain ? _PlainWindowClass() : className, title, style, place.left, place.top,
                        place.Width(), place.Height(), parent ? parent->m_hWnd : nullptr, childId,
                        plain ? ModuleHolding(kPlainClassName) : GetModuleHandleW(nullptr), plain ? this : nullptr);
    if (!window)
        return FALSE;
    if (plain || Subclass(window))
        return TRUE;
    DestroyWindow(window);
    return FALSE;
}

BOOL CWnd::Create(const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, className, title, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::Subclass(HWND window)
{
    if (m_hWnd || !BelongsToThisThread(window) || FromHandlePermanent(window) ||
        !_StartRouting(window, reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC))))
        return FALSE;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(_WindowProcedure));
    return TRUE;
}

BOOL CWnd::Attach(HWND window)
{
    if (m_hWnd || !window)
        return FALSE;
    m_hWnd = window;
    return TRUE;
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    // The property of another program's window is an address in that program.
    return BelongsToThisThread(window) ? static_cast<CWnd*>(GetPropW(window, kObjectProperty)) : nullptr;
}

DWORD CWnd::GetStyle() const
{
    return GetWindowLongW(m_hWnd, GWL_STYLE);
}

DWORD CWnd::GetExStyle() const
{
    return GetWindowLongW(m_hWnd, GWL_EXSTYLE);
}

void CWnd::GetClientRect(RECT* rect) const
{
    if (!::GetClientRect(m_hWnd, rect))
        *rect = {};
}

void CWnd::GetWindowRect(RECT* rect) const
{
    if (!::GetWindowRect(m_hWnd, rect))
        *rect = {};
}

CSize CWnd::GetClientSize() const
{
    CRect client;
    GetClientRect(&client);
    return client.Size();
}

void CWnd::Resize(CSize size)
{
    SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::Invalidate(BOOL erase)
{
    if (m_hWnd) // null would mean every window on the screen
        InvalidateRect(m_hWnd, nullptr, erase);
}

void CWnd::CalcWindowRect(RECT* rect, UINT adjustType)
{
    const DWORD leftOut = adjustType == adjustOutside ? 0 : WS_EX_CLIENTEDGE;
    AdjustWindowRectEx(rect, GetStyle(), FALSE, GetExStyle() & ~leftOut);
}

bool CWnd::RouteMessage(WindowMessage& message)
{
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    return false;
}

LRESULT CWnd::Default()
{
    if (!currentMessage || !m_defaultProcedure)
        return 0;
    return CallWindowProcW(m_defaultProcedure, m_hWnd, currentMessage->id, currentMessage->wParam,
                           currentMessage->lParam);
}

bool CWnd::ReflectLastMsg(HWND control)
{
    CWnd* object = FromHandlePermanent(control);
    if (!object || !currentMessage)
        return false;
    const ScopedValue reflected(currentMessage->reflected, true);
    return object->RouteMessage(*currentMessage);
}

void CWnd::OnHScroll(UINT /*code*/, UINT /*pos*/, CScrollBar* sender)
{
    if (!sender || !ReflectLastMsg(sender->m_hWnd))
        Default();
}

void CWnd::OnVScroll(UINT code, UINT pos, CScrollBar* sender)
{
    OnHScroll(code, pos, sender);
}

const wchar_t* CWnd::_PlainWindowClass()
{
    static const RegisteredClass registered(_WindowProcedure);
    return kPlainClassName;
}

LRESULT CALLBACK CWnd::_WindowProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept
{
    CWnd* object = FromHandlePermanent(window);
    if (!object && id == WM_NCCREATE)
    {
        object = static_cast<CWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (!object || !object->_StartRouting(window, DefWindowProcW))
            return FALSE;
    }
    if (!object)
        return DefWindowProcW(window, id, wParam, lParam);

    WindowMessage message{id, wParam, lParam};
    try
    {
        message.result = object->_Dispatch(message);
    }
    catch (...)
    {
        message.result = AnswerAfterFailure(window, id);
        ReportCurrentException();
    }

    if (CWnd* survivor = id == WM_NCDESTROY ? FromHandlePermanent(window) : nullptr)
        survivor->_StopRouting();
    return message.result;
}

bool CWnd::_StartRouting(HWND window, WNDPROC defaultProcedure)
{
    if (!SetPropW(window, kObjectProperty, this))
        return false;
    m_hWnd = window;
    m_defaultProcedure = defaultProcedure;
    return true;
}

void CWnd::_StopRouting()
{
    RemovePropW(m_hWnd, kObjectProperty);
    m_hWnd = nullptr;
    m_defaultProcedure = nullptr;
}

LRESULT CWnd::_Dispatch(WindowMessage& message)
{
    const ScopedValue current(currentMessage, &message);
    const bool notifies = message.id == WM_NOTIFY && message.Notification();
    if ((notifies && ReflectLastMsg(message.Notification()->hwndFrom)) || RouteMessage(message))
        return message.result;
    return Default();
}
