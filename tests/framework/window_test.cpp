// Message-mapped windows on a real screen: routing through the map, default
// processing, commands, the final message, traits and the generated window class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "framework/window_win32.h"

namespace {

constexpr UINT kTwoHandlers = WM_USER + 1;  // two entries; the first one handles
constexpr UINT kDeclined = WM_USER + 2;     // the first entry declines, the second handles
constexpr UINT kUnlisted = WM_USER + 3;
constexpr WORD kCommandA = 100;
constexpr WORD kCommandDestroy = 200;

typedef CWinTraits<WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW> TestTraits;

class TestWindow : public CWindowImpl<TestWindow, CWindow, TestTraits> {
public:
    std::vector<std::string> calls;
    BOOL declineSetText = TRUE;
    HWND handleDuringCreate = nullptr;
    RECT clientDuringCreate = {};
    int finalCount = 0;
    HWND finalWindow = nullptr;
    HWND handleDuringFinal = reinterpret_cast<HWND>(1);
    WORD lastNotifyCode = 0;
    HWND lastControl = nullptr;

    BEGIN_MSG_MAP(TestWindow)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(kTwoHandlers, OnFirst)
        MESSAGE_HANDLER(kTwoHandlers, OnSecond)
        MESSAGE_HANDLER(kDeclined, OnDecline)
        MESSAGE_HANDLER(kDeclined, OnSecond)
        MESSAGE_HANDLER(WM_SETTEXT, OnSetText)
        MESSAGE_HANDLER(WM_NCDESTROY, OnNcDestroy)
        COMMAND_ID_HANDLER(kCommandA, OnCommandA)
        COMMAND_ID_HANDLER(kCommandDestroy, OnCommandDestroy)
    END_MSG_MAP()

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&)
    {
        handleDuringCreate = m_hWnd;
        GetClientRect(&clientDuringCreate);
        calls.push_back("create");
        return 0;
    }
    LRESULT OnFirst(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        calls.push_back(handled ? "first(handled)" : "first(unhandled)");
        return 11;
    }
    LRESULT OnSecond(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        calls.push_back(handled ? "second(handled)" : "second(unhandled)");
        return 22;
    }
    LRESULT OnDecline(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        calls.push_back("decline");
        handled = FALSE;
        return 33;
    }
    LRESULT OnSetText(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        calls.push_back("settext");
        handled = !declineSetText;
        return 44;
    }
    LRESULT OnNcDestroy(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        calls.push_back("ncdestroy");
        handled = FALSE;
        return 0;
    }
    LRESULT OnCommandA(WORD notifyCode, WORD id, HWND control, BOOL&)
    {
        calls.push_back("command" + std::to_string(id));
        lastNotifyCode = notifyCode;
        lastControl = control;
        return 55;
    }
    LRESULT OnCommandDestroy(WORD, WORD, HWND, BOOL&)
    {
        ::DestroyWindow(m_hWnd);
        calls.push_back(finalCount == 0 ? "destroyed(final pending)" : "destroyed(final done)");
        return 66;
    }
    void OnFinalMessage(HWND window) override
    {
        finalCount++;
        finalWindow = window;
        handleDuringFinal = m_hWnd;
        calls.push_back("final");
    }
};

// A class of its own, so that its icon is set before its only registration.
class IconWindow : public CWindowImpl<IconWindow> {
public:
    BEGIN_MSG_MAP(IconWindow)
    END_MSG_MAP()
};

class WindowTest : public ::testing::Test {
protected:
    TestWindow window;
    void SetUp() override
    {
        RECT rect = {40, 50, 340, 250};
        ASSERT_NE(window.Create(nullptr, rect, L"framework test"), nullptr);
    }
    void TearDown() override
    {
        if (window.m_hWnd) window.DestroyWindow();
    }
};

TEST_F(WindowTest, HandleIsKnownInsideTheCreationHandler)
{
    EXPECT_EQ(window.handleDuringCreate, window.m_hWnd);
    RECT client;
    window.GetClientRect(&client);
    EXPECT_EQ(window.clientDuringCreate.right, client.right);
    EXPECT_EQ(window.clientDuringCreate.bottom, client.bottom);
    EXPECT_GT(client.right, 0);
}

struct RoutingCase {
    UINT message;
    LRESULT result;
    std::vector<std::string> calls;
};

TEST_F(WindowTest, FirstMatchingEntryHandlesAndDeclinedEntriesFallThrough)
{
    const RoutingCase cases[] = {
        {kTwoHandlers, 11, {"first(handled)"}},
        {kDeclined, 22, {"decline", "second(handled)"}},
        {kUnlisted, 0, {}},  // DefWindowProcW's answer to a private message
    };
    for (const RoutingCase& c : cases) {
        window.calls.clear();
        EXPECT_EQ(window.SendMessage(c.message, 1, 2), c.result) << "message " << c.message;
        EXPECT_EQ(window.calls, c.calls) << "message " << c.message;
    }
}

TEST_F(WindowTest, DeclinedHandlerLetsDefaultProcessingRun)
{
    struct Case {
        BOOL decline;
        const wchar_t* expectedTitle;
        LRESULT expectedResult;
    };
    const Case cases[] = {
        {TRUE, L"new title", TRUE},           // DefWindowProcW set the text and answered TRUE
        {FALSE, L"framework test", 44},  // the handler kept it: the text is unchanged
    };
    for (const Case& c : cases) {
        window.declineSetText = TRUE;
        ::SetWindowTextW(window, L"framework test");
        window.declineSetText = c.decline;
        window.calls.clear();
        EXPECT_EQ(::SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"new title")), c.expectedResult);
        wchar_t title[64] = {};
        ::GetWindowTextW(window, title, 64);
        EXPECT_STREQ(title, c.expectedTitle);
        EXPECT_EQ(window.calls, std::vector<std::string>{"settext"});
    }
}

TEST_F(WindowTest, UnlistedMessagesGetDefaultProcessing)
{
    // DefWindowProcW answers WM_GETTEXT and destroys the window on WM_CLOSE.
    wchar_t title[64] = {};
    EXPECT_EQ(window.SendMessage(WM_GETTEXT, 64, reinterpret_cast<LPARAM>(title)), 14);
    EXPECT_STREQ(title, L"framework test");
    HWND handle = window;
    window.SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_EQ(window.finalCount, 1);
}

TEST_F(WindowTest, CommandsAreRoutedById)
{
    HWND control = ::GetDesktopWindow();
    EXPECT_EQ(window.SendMessage(WM_COMMAND, MAKEWPARAM(kCommandA, 7), reinterpret_cast<LPARAM>(control)), 55);
    EXPECT_EQ(window.calls.back(), "command100");
    EXPECT_EQ(window.lastNotifyCode, 7);
    EXPECT_EQ(window.lastControl, control);

    window.calls.clear();
    EXPECT_EQ(window.SendMessage(WM_COMMAND, MAKEWPARAM(kCommandA + 1, 0), 0), 0);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(WindowTest, FinalMessageComesOnceAfterNcDestroy)
{
    HWND handle = window;
    window.calls.clear();
    EXPECT_TRUE(window.DestroyWindow());
    EXPECT_EQ(window.finalCount, 1);
    EXPECT_EQ(window.finalWindow, handle);
    EXPECT_EQ(window.handleDuringFinal, nullptr);
    EXPECT_EQ(window.m_hWnd, nullptr);
    ASSERT_GE(window.calls.size(), 2u);
    EXPECT_EQ(window.calls[window.calls.size() - 2], "ncdestroy");
    EXPECT_EQ(window.calls.back(), "final");
    // Nothing more reaches the object for the dead handle.
    ::SendMessageW(handle, kTwoHandlers, 0, 0);
    EXPECT_EQ(window.finalCount, 1);
}

TEST_F(WindowTest, WindowDestroyedByItsOwnHandlerGetsFinalMessageAfterTheHandler)
{
    HWND handle = window;
    window.calls.clear();
    EXPECT_EQ(window.SendMessage(WM_COMMAND, MAKEWPARAM(kCommandDestroy, 0), 0), 66);
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_EQ(window.finalCount, 1);
    ASSERT_FALSE(window.calls.empty());
    EXPECT_EQ(window.calls.back(), "final");
    EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "destroyed(final pending)"), window.calls.end());
}

TEST(Window, StyleZeroTakesTheTraitsAndOthersAreKept)
{
    struct Case {
        DWORD style;
        DWORD exStyle;
        DWORD expectedStyleBits;
        DWORD absentStyleBits;
        DWORD expectedExBits;
    };
    const Case cases[] = {
        {0, 0, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_POPUP, WS_EX_TOOLWINDOW},
        {WS_POPUP | WS_BORDER, WS_EX_TOPMOST, WS_POPUP | WS_BORDER, WS_DLGFRAME | WS_THICKFRAME | WS_CLIPCHILDREN,
         WS_EX_TOPMOST},
    };
    for (const Case& c : cases) {
        TestWindow window;
        RECT rect = {0, 0, 200, 100};
        ASSERT_NE(window.Create(nullptr, rect, L"styles", c.style, c.exStyle), nullptr);
        DWORD style = DWORD(::GetWindowLongW(window, GWL_STYLE));
        DWORD exStyle = DWORD(::GetWindowLongW(window, GWL_EXSTYLE));
        EXPECT_EQ(style & c.expectedStyleBits, c.expectedStyleBits) << std::hex << style;
        EXPECT_EQ(style & c.absentStyleBits, 0u) << std::hex << style;
        EXPECT_EQ(exStyle & c.expectedExBits, c.expectedExBits) << std::hex << exStyle;
        if (c.style == 0) {
            EXPECT_EQ(exStyle & WS_EX_TOPMOST, 0u);
        }
        window.DestroyWindow();
    }
    EXPECT_EQ(TestTraits::GetWndStyle(0), DWORD(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN));
    EXPECT_EQ(TestTraits::GetWndStyle(WS_CHILD), DWORD(WS_CHILD));
    EXPECT_EQ(TestTraits::GetWndExStyle(0), DWORD(WS_EX_TOOLWINDOW));
    EXPECT_EQ(TestTraits::GetWndExStyle(WS_EX_TOPMOST), DWORD(WS_EX_TOPMOST));
}

TEST(Window, DefaultPositionRectangleGivesADefaultSizedWindow)
{
    // x = CW_USEDEFAULT with right = 0: the width wraps to CW_USEDEFAULT, so the
    // system chooses the size.
    TestWindow window;
    RECT rect = {LONG(CW_USEDEFAULT), 0, 0, 0};
    ASSERT_NE(window.Create(::GetDesktopWindow(), rect, L"default size", 0, 0, ::CreateMenu()), nullptr);
    RECT bounds;
    window.GetWindowRect(&bounds);
    EXPECT_GT(bounds.right - bounds.left, 0);
    EXPECT_NE(::GetMenu(window), nullptr);
    window.DestroyWindow();
}

TEST(Window, GeneratedClassCarriesTheDefaultFields)
{
    HICON icon = ::LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
    ASSERT_NE(icon, nullptr);
    IconWindow::GetWndClassInfo().m_wc.hIcon = icon;
    IconWindow window;
    RECT rect = {0, 0, 100, 100};
    ASSERT_NE(window.Create(nullptr, rect, L"class", WS_OVERLAPPEDWINDOW), nullptr);

    wchar_t name[64] = {};
    ASSERT_GT(::GetClassNameW(window, name, 64), 0);
    wchar_t expected[64];
    swprintf(expected, 64, L"ATL:%p", static_cast<void*>(&IconWindow::GetWndClassInfo()));
    EXPECT_STREQ(name, expected);
    EXPECT_EQ(std::wstring(name).substr(0, 4), L"ATL:");
    // Another class gets another name.
    EXPECT_NE(static_cast<void*>(&IconWindow::GetWndClassInfo()), static_cast<void*>(&TestWindow::GetWndClassInfo()));

    WNDCLASSEXW info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetClassInfoExW(::GetModuleHandleW(nullptr), name, &info));
    EXPECT_EQ(info.style, 0u);
    WNDPROC startProcedure = CWindowImplBaseT<CWindow, CControlWinTraits>::StartWindowProc;
    EXPECT_EQ(info.lpfnWndProc, startProcedure);
    EXPECT_EQ(info.hCursor, ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));  // IDC_ARROW
    EXPECT_EQ(info.hbrBackground, reinterpret_cast<HBRUSH>(1));
    EXPECT_EQ(info.lpszMenuName, nullptr);
    EXPECT_EQ(info.hIcon, icon);
    window.DestroyWindow();
}

TEST(Window, WindowThatOutlivesItsObjectGetsDefaultProcessing)
{
    HWND handle = nullptr;
    {
        TestWindow window;
        RECT rect = {0, 0, 100, 100};
        handle = window.Create(nullptr, rect, L"orphan");
        ASSERT_NE(handle, nullptr);
    }
    EXPECT_EQ(::SendMessageW(handle, kTwoHandlers, 0, 0), 0);
    wchar_t title[16] = {};
    EXPECT_EQ(::SendMessageW(handle, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(title)), 6);
    EXPECT_TRUE(::DestroyWindow(handle));
}

TEST(Window, HandleWrapperActsOnItsWindow)
{
    HWND handle = ::CreateWindowExW(0, L"STATIC", L"plain", WS_OVERLAPPED, 0, 0, 100, 80, nullptr, nullptr,
                                    nullptr, nullptr);
    ASSERT_NE(handle, nullptr);
    CWindow window;
    window.Attach(handle);
    EXPECT_EQ(HWND(window), handle);

    RECT target = {10, 20, 210, 170};
    EXPECT_TRUE(window.MoveWindow(&target));
    RECT bounds;
    window.GetWindowRect(&bounds);
    EXPECT_EQ(bounds.right - bounds.left, 200);
    EXPECT_EQ(bounds.bottom - bounds.top, 150);

    HICON first = ::LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
    HICON second = ::LoadIconW(nullptr, MAKEINTRESOURCEW(32516));  // IDI_INFORMATION
    EXPECT_EQ(window.SetIcon(first), nullptr);
    EXPECT_EQ(window.SetIcon(second), first);

    EXPECT_EQ(window.Detach(), handle);
    EXPECT_EQ(window.m_hWnd, nullptr);
    window = handle;
    EXPECT_TRUE(window.DestroyWindow());
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_FALSE(::IsWindow(handle));
}

TEST(Window, SecondCreateReusesTheRegisteredClass)
{
    TestWindow first;
    TestWindow second;
    RECT rect = {0, 0, 100, 100};
    ASSERT_NE(first.Create(nullptr, rect), nullptr);
    ATOM atom = TestWindow::GetWndClassInfo().m_atom;
    ASSERT_NE(second.Create(nullptr, rect), nullptr);
    EXPECT_EQ(TestWindow::GetWndClassInfo().m_atom, atom);
    // Each window reaches its own object.
    first.calls.clear();
    second.calls.clear();
    first.SendMessage(kTwoHandlers);
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_TRUE(second.calls.empty());
    first.DestroyWindow();
    second.DestroyWindow();
}

}  // namespace
