// The ActiveX hosting window with the real media control under Wine: registration,
// the host and control messages, in-place activation over the whole window, resizing,
// failures, and the release of everything when the window goes.
#include <gtest/gtest.h>

#include "framework/framework.h"

#include <cguid.h>
#include <initguid.h>
#include <wmp.h>

namespace {

constexpr const wchar_t* kMediaControl = L"{6BF52A52-394A-11d3-B153-00C04F79FAA6}";

class Parent : public CWindowImpl<Parent, CWindow, CFrameWinTraits> {
public:
    BEGIN_MSG_MAP(Parent)
    END_MSG_MAP()
};

// The control's own window, found through its in-place object.
HWND ControlWindow(IUnknown* control)
{
    CComPtr<IOleInPlaceObject> inPlace;
    if (FAILED(control->QueryInterface(__uuidof(IOleInPlaceObject), reinterpret_cast<void**>(&inPlace)))) {
        return nullptr;
    }
    HWND window = nullptr;
    inPlace->GetWindow(&window);
    return window;
}

ULONG CountOf(IUnknown* unknown)
{
    unknown->AddRef();
    return unknown->Release();
}

class AxHostTest : public ::testing::Test {
protected:
    Parent parent;
    HWND host = nullptr;
    LONG locksBefore = 0;

    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
        ASSERT_TRUE(AtlAxWinInit());
        locksBefore = _Module.GetLockCount();
        RECT rect = {100, 100, 700, 600};
        ASSERT_NE(parent.Create(nullptr, rect, L"host parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE), nullptr);
        RECT client;
        parent.GetClientRect(&client);
        host = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"AtlAxWin90", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                 0, 0, 320, 240, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override
    {
        if (parent.m_hWnd) parent.DestroyWindow();
        ::CoUninitialize();
    }

    CComPtr<IAxWinHostWindow> HostInterface()
    {
        CComPtr<IAxWinHostWindow> hostWindow;
        UINT message = ::RegisterWindowMessageW(L"WM_ATLGETHOST");
        auto* unknown = reinterpret_cast<IUnknown*>(::SendMessageW(host, message, 0, 0));
        if (unknown) unknown->QueryInterface(__uuidof(IAxWinHostWindow), reinterpret_cast<void**>(&hostWindow));
        return hostWindow;
    }
    IUnknown* ControlReply()
    {
        return reinterpret_cast<IUnknown*>(::SendMessageW(host, ::RegisterWindowMessageW(L"WM_ATLGETCONTROL"), 0, 0));
    }
};

TEST(AxHostRegistration, ClassesAndMessagesAreRegisteredOnce)
{
    ASSERT_TRUE(AtlAxWinInit());
    EXPECT_TRUE(AtlAxWinInit());
    for (const wchar_t* name : {L"AtlAxWin90", L"AtlAxWinLic90"}) {
        WNDCLASSEXW info = {};
        info.cbSize = sizeof(info);
        EXPECT_TRUE(::GetClassInfoExW(::GetModuleHandleW(nullptr), name, &info)) << "class missing";
    }
    // Hosting windows take the registered messages; anything else ignores them.
    HWND plain = ::CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    IUnknown* unknown = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(AtlAxGetHost(plain, &unknown), E_FAIL);
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(AtlAxGetHost(plain, nullptr), E_POINTER);
    ::DestroyWindow(plain);
}

TEST_F(AxHostTest, HostAnswersThroughItsMessageAndHelper)
{
    CComPtr<IAxWinHostWindow> hostWindow = HostInterface();
    ASSERT_TRUE(hostWindow);
    CComPtr<IUnknown> fromHelper;
    ASSERT_EQ(AtlAxGetHost(host, &fromHelper), S_OK);
    CComPtr<IUnknown> identity;
    ASSERT_EQ(hostWindow.QueryInterface(&identity), S_OK);
    EXPECT_EQ(identity.p, fromHelper.p);
    // No control yet.
    EXPECT_EQ(ControlReply(), nullptr);
    CComPtr<IUnknown> noControl;
    EXPECT_EQ(AtlAxGetControl(host, &noControl), E_FAIL);
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(hostWindow->QueryControl(IID_IUnknown, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

TEST_F(AxHostTest, MediaControlIsCreatedInPlaceAndFillsTheWindow)
{
    CComPtr<IAxWinHostWindow> hostWindow = HostInterface();
    ASSERT_TRUE(hostWindow);
    CComBSTR classId(kMediaControl);
    ASSERT_EQ(hostWindow->CreateControl(classId, host, nullptr), S_OK);

    IUnknown* control = ControlReply();
    ASSERT_NE(control, nullptr);
    CComPtr<IOleObject> oleObject;
    CComPtr<IWMPPlayer> player;
    EXPECT_EQ(control->QueryInterface(__uuidof(IOleObject), reinterpret_cast<void**>(&oleObject)), S_OK);
    EXPECT_EQ(hostWindow->QueryControl(__uuidof(IWMPPlayer), reinterpret_cast<void**>(&player)), S_OK);
    CComPtr<IUnknown> fromHelper;
    ASSERT_EQ(AtlAxGetControl(host, &fromHelper), S_OK);
    EXPECT_EQ(fromHelper.p, control);

    // The host is the control's client site.
    CComPtr<IOleClientSite> site;
    ASSERT_EQ(oleObject->GetClientSite(&site), S_OK);
    CComPtr<IUnknown> siteIdentity;
    site.QueryInterface(&siteIdentity);
    CComPtr<IUnknown> hostIdentity;
    AtlAxGetHost(host, &hostIdentity);
    EXPECT_EQ(siteIdentity.p, hostIdentity.p);

    HWND controlWindow = ControlWindow(control);
    ASSERT_NE(controlWindow, nullptr);
    EXPECT_TRUE(::IsChild(host, controlWindow));
    struct Size {
        int width;
        int height;
    };
    for (Size size : {Size{320, 240}, Size{500, 300}, Size{211, 377}}) {
        ::MoveWindow(host, 0, 0, size.width, size.height, TRUE);
        RECT hostClient;
        ::GetClientRect(host, &hostClient);
        ::MapWindowPoints(host, nullptr, reinterpret_cast<POINT*>(&hostClient), 2);
        RECT controlBounds;
        ::GetWindowRect(controlWindow, &controlBounds);
        EXPECT_EQ(controlBounds.left, hostClient.left);
        EXPECT_EQ(controlBounds.top, hostClient.top);
        EXPECT_EQ(controlBounds.right, hostClient.right) << size.width << "x" << size.height;
        EXPECT_EQ(controlBounds.bottom, hostClient.bottom) << size.width << "x" << size.height;
    }
}

TEST_F(AxHostTest, DestroyingTheWindowReleasesTheControlAndTheHost)
{
    CComPtr<IAxWinHostWindow> hostWindow = HostInterface();
    ASSERT_TRUE(hostWindow);
    ASSERT_EQ(hostWindow->CreateControl(CComBSTR(kMediaControl), host, nullptr), S_OK);
    CComPtr<IUnknown> control;
    ASSERT_EQ(AtlAxGetControl(host, &control), S_OK);
    HWND controlWindow = ControlWindow(control);
    EXPECT_GT(_Module.GetLockCount(), locksBefore);

    ::DestroyWindow(host);
    EXPECT_FALSE(::IsWindow(controlWindow));
    // Only this test's references are left.
    EXPECT_EQ(CountOf(control), 1u);
    EXPECT_EQ(CountOf(hostWindow), 1u);
    // The host no longer has a window to host in.
    EXPECT_EQ(hostWindow->CreateControl(CComBSTR(kMediaControl), nullptr, nullptr), E_UNEXPECTED);
    hostWindow.Release();
    control.Release();
    EXPECT_EQ(_Module.GetLockCount(), locksBefore);
}

TEST_F(AxHostTest, ClassIdsThatNothingAnswersFail)
{
    CComPtr<IAxWinHostWindow> hostWindow = HostInterface();
    ASSERT_TRUE(hostWindow);
    for (const wchar_t* text : {L"{00000000-1111-2222-3333-444444444444}", L"not a class id", L""}) {
        HRESULT hr = hostWindow->CreateControl(CComBSTR(text), host, nullptr);
        EXPECT_TRUE(FAILED(hr)) << std::hex << hr;
        EXPECT_EQ(ControlReply(), nullptr);
    }
    EXPECT_EQ(hostWindow->CreateControl(nullptr, host, nullptr), E_INVALIDARG);
    EXPECT_EQ(hostWindow->CreateControl(CComBSTR(kMediaControl), parent, nullptr), E_INVALIDARG);
    EXPECT_EQ(ControlReply(), nullptr);
}

TEST_F(AxHostTest, CreateControlExHandsOutTheControl)
{
    CComPtr<IAxWinHostWindow> hostWindow = HostInterface();
    ASSERT_TRUE(hostWindow);
    CComPtr<IUnknown> created;
    ASSERT_EQ(hostWindow->CreateControlEx(CComBSTR(kMediaControl), nullptr, nullptr, &created, IID_NULL, nullptr),
              S_OK);
    EXPECT_EQ(created.p, ControlReply());
    // Creating again replaces the first control, which the host lets go.
    CComPtr<IUnknown> second;
    ASSERT_EQ(hostWindow->CreateControlEx(CComBSTR(kMediaControl), host, nullptr, &second, IID_NULL, nullptr), S_OK);
    EXPECT_NE(second.p, created.p);
    EXPECT_EQ(CountOf(created), 1u);
    // Event connection through the host is not offered.
    CComPtr<IUnknown> third;
    EXPECT_EQ(hostWindow->CreateControlEx(CComBSTR(kMediaControl), host, nullptr, &third, IID_IDispatch, hostWindow),
              E_NOTIMPL);
    EXPECT_EQ(third.p, nullptr);
}

TEST_F(AxHostTest, AttachControlHostsAControlCreatedElsewhere)
{
    CLSID classId;
    ASSERT_EQ(::CLSIDFromString(const_cast<LPOLESTR>(kMediaControl), &classId), S_OK);
    CComPtr<IUnknown> control;
    ASSERT_EQ(::CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                 reinterpret_cast<void**>(&control)),
              S_OK);

    CComPtr<IAxWinHostWindow> hostWindow = HostInterface();
    ASSERT_TRUE(hostWindow);
    ASSERT_EQ(hostWindow->AttachControl(control, host), S_OK);
    EXPECT_EQ(ControlReply(), control.p);
    HWND controlWindow = ControlWindow(control);
    ASSERT_NE(controlWindow, nullptr);
    EXPECT_TRUE(::IsChild(host, controlWindow));
}

}  // namespace
