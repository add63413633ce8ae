/*
 * Checks what the library offers beyond its windows: classes found by name, resource lookup in
 * extension modules, and the wheel setting. The wheel tests redirect this process's view of the
 * user's registry, store a value, and ask a newly loaded copy of the library through Lines.
 */
#include "tests/support/Files.h"
#include "tests/viewbrace/TestWindows.h"

namespace
{
class HostView : public BMyScrollView
{
    DECLARE_DYNCREATE(HostView)

    void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(HostView, BMyScrollView)

TEST(RuntimeClasses, AreFoundByNameAndCreatedWhereTheyAllowIt)
{
    const struct
    {
        const char* name;
        const CRuntimeClass* base;
        bool creatable;
    } cases[] = {
        {"BMyScrollView", RUNTIME_CLASS(CView), false},
        {"BScrollWnd", RUNTIME_CLASS(CWnd), true},
        {"BScrollViewExt", RUNTIME_CLASS(CScrollView), true},
        {"BNumSpinCtrl", RUNTIME_CLASS(CSpinButtonCtrl), false},
        {"HostView", RUNTIME_CLASS(CView), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CRuntimeClass* found = CRuntimeClass::FromName(c.name);
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(found->IsDerivedFrom(c.base));
        EXPECT_FALSE(c.base->IsDerivedFrom(found));
        const std::unique_ptr<CObject> object(found->CreateObject());
        // Where creation is not allowed, CreateObject returns null and null is expected; otherwise
        // the object must be of exactly the class that was found.
        EXPECT_EQ(object ? object->GetRuntimeClass() : nullptr, c.creatable ? found : nullptr);
    }
    // The start of a registered name is not enough for a match.
    EXPECT_EQ(CRuntimeClass::FromName("BScroll"), nullptr);

    Popup<CFrameWnd> frame;
    // A view must be both derived from CView and creatable. BScrollWnd fails the first condition,
    // BMyScrollView the second, and HostView meets both.
    EXPECT_EQ(frame.CreateView(RUNTIME_CLASS(BScrollWnd)), nullptr);
    EXPECT_EQ(frame.CreateView(RUNTIME_CLASS(BMyScrollView)), nullptr);
    EXPECT_NE(DynamicDowncast<HostView>(frame.CreateView(RUNTIME_CLASS(HostView))), nullptr);
}

TEST(ExtensionModule, IsSearchedFromItsLinkingToItsEnd)
{
    const HMODULE dialogs = GetModuleHandleW(L"comdlg32.dll");
    // Names the module in which the search first finds version information, which reveals whether
    // the dialog library is being searched.
    const auto holder = [] { return AfxFindResourceHandle(MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION); };

    AFX_EXTENSION_MODULE module;
    EXPECT_FALSE(AfxInitExtensionModule(module, nullptr));
    ASSERT_TRUE(AfxInitExtensionModule(module, dialogs));
    EXPECT_FALSE(AfxInitExtensionModule(module, GetModuleHandleW(L"user32.dll")));
    EXPECT_NE(holder(), dialogs);
    // Initialising alone does not add the module to the search; this object does. Terminating
    // removes it again while the object still exists.
    const CDynLinkLibrary library(module);
    EXPECT_EQ(holder(), dialogs);
    AfxTermExtensionModule(module);
    EXPECT_NE(holder(), dialogs);
}

/// The library reads the wheel setting once, so each question goes to a freshly loaded copy of it. The user's
/// registry is replaced by a key of the test's own meanwhile.
class WheelSetting : public testing::Test
{
protected:
    WheelSetting()
    {
        wchar_t original[MAX_PATH] = {};
        GetModuleFileNameW(GetModuleHandleW(L"Viewbrace.dll"), original, MAX_PATH);
        EXPECT_TRUE(CopyFileW(original, m_copy.c_str(), FALSE));
        RegCreateKeyExW(HKEY_CURRENT_USER, kUserKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &m_user,
                        nullptr);
        // From here on HKEY_CURRENT_USER means the test's key in this process, so the key had to
        // be created first.
        EXPECT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, m_user), ERROR_SUCCESS);
    }

    ~WheelSetting() override
    {
        // The redirection has to end first, or the deletion below would look for the key inside
        // itself.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(m_user);
        RegDeleteTreeW(HKEY_CURRENT_USER, kUserKey);
    }

    void Store(const std::wstring& text)
    {
        HKEY desktop = nullptr;
        RegCreateKeyExW(m_user, L"Control Panel\\Desktop", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &desktop, nullptr);
        // The size is in bytes and includes the terminating zero.
        RegSetValueExW(desktop, L"WheelScrollLines", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(desktop);
    }

    int Lines()
    {
        const HMODULE library = LoadLibraryW(m_copy.c_str());
        // The function is looked up by its mangled C++ name, so a change to its name or parameters
        // makes this throw.
        const FARPROC address = GetProcAddress(library, "_Z21QueryWheelScrollLinesv");
        if (!address)
            throw std::runtime_error("cannot load a copy of the library");
        const auto query = reinterpret_cast<int (*)()>(reinterpret_cast<void (*)()>(address));
        const int lines = query();
        // A different value is stored between the two calls, and the same answer shows that the
        // first reading was kept. The 99 stays in the registry, so a test must call Store again
        // before the next Lines.
        Store(L"99");
        EXPECT_EQ(query(), lines);
        FreeLibrary(library);
        return lines;
    }

private:
    static constexpr wchar_t kUserKey[] = L"Software\\Viewbrace test user";

    ScratchFolder m_folder;
    // Built from m_folder, which therefore has to be declared first.
    std::wstring m_copy = m_folder / L"Copy.dll";
    HKEY m_user = nullptr;
};

TEST_F(WheelSetting, ComesFromTheRegistry)
{
    EXPECT_EQ(Lines(), 3) << "nothing stored";
    const std::pair<std::wstring, int> cases[] = {
        {L"7", 7}, {L"-1", kWheelScrollsPages}, {L"4294967295", kWheelScrollsPages}, {std::wstring(200, L'1'), 3}};
    for (const auto& [text, lines] : cases)
    {
        Store(text);
        EXPECT_EQ(Lines(), lines) << text;
    }
}

LRESULT CALLBACK WheelDriver(HWND window, UINT id, WPARAM wParam, LPARAM lParam)
{
    // The registered message has the same number wherever its name is registered, so the library's
    // question is recognised here.
    return id == RegisterWindowMessageW(L"MSH_SCROLL_LINES_MSG") ? 12 : DefWindowProcW(window, id, wParam, lParam);
}

TEST_F(WheelSetting, AWheelDriverIsAskedFirst)
{
    WNDCLASSW driverClass{};
    driverClass.lpszClassName = L"MouseZ";
    driverClass.lpfnWndProc = WheelDriver;
    RegisterClassW(&driverClass);
    CWnd driver;
    ASSERT_TRUE(driver.CreateEx(0, L"MouseZ", L"Magellan MSWHEEL", WS_POPUP, CRect(), nullptr, 0));
    Store(L"7");
    // The driver's 12 must win over the 7 in the registry.
    EXPECT_EQ(Lines(), 12);
}
} // namespace
