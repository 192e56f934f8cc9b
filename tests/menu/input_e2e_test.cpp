// The menu program on a real screen: Esc typed anywhere, or the window's close, ends
// it with status 0 after its closing second of pumping.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "menu_end_check.h"
#include "menu/shell/main_loop.h"
#include "program_driver.h"

namespace {

const char menuProgram[] = ORBIS_BIN_DIR "/orbishall.exe";

// The test's own window: it takes the foreground and records the keys it receives,
// and when each came.
std::vector<UINT> ownWindowKeys;
std::vector<DWORD> ownWindowKeyTimes;

LRESULT CALLBACK OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN) {
        ownWindowKeys.push_back(UINT(wParam));
        ownWindowKeyTimes.push_back(GetTickCount());
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The test's own window in front of the menu, with the focus; null when it could not
// be made.
HWND CreateOwnWindowInFront()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = OwnWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "InputE2eOwnWindow";
    RegisterClassA(&windowClass);
    HWND own = CreateWindowExA(0, windowClass.lpszClassName, "in front", WS_POPUP | WS_VISIBLE, 200, 200, 400,
                               300, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!own) return nullptr;
    SetForegroundWindow(own);
    SetFocus(own);
    PumpOwnMessages();
    return own;
}

void SendKey(WORD vk, WORD scan, bool up)
{
    ASSERT_EQ(SendKeyWithScan(vk, scan, up ? KEYEVENTF_KEYUP : 0), 1u);
}

class MenuProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder of its own as the current directory: the menu browses it.
        CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
        const std::string folder = std::string(ORBIS_WORK_DIR) + "/input_e2e";
        CreateDirectoryA(folder.c_str(), nullptr);

        ASSERT_NE(menuWindow = StartMenu(menuProgram, folder, started), nullptr)
            << "the menu's window did not appear and answer";
        DWORD owner = 0;
        GetWindowThreadProcessId(menuWindow, &owner);
        ASSERT_EQ(owner, started.dwProcessId);
    }

    // Esc held long enough for a pump of the menu to see it down.
    void TypeEscape(DWORD& downAt)
    {
        downAt = GetTickCount();
        SendKey(VK_ESCAPE, 0x01, false);
        WaitForExitPumping(started.hProcess, 200);
        SendKey(VK_ESCAPE, 0x01, true);
    }

    ProgramProcess started;
    HWND menuWindow = nullptr;
};

TEST_F(MenuProgram, EscapeEndsItWithStatusZero)
{
    DWORD downAt = 0;
    TypeEscape(downAt);
    ExpectEndsAboutASecondAfter(started.hProcess, downAt);
}

// The hooks see keys wherever the focus is, and the key still reaches the window
// that has it.
TEST_F(MenuProgram, EscapeEndsItWhileAnotherWindowHasTheFocus)
{
    HWND own = CreateOwnWindowInFront();
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(GetForegroundWindow(), own);
    ASSERT_EQ(WaitForSingleObject(started.hProcess, 0), DWORD(WAIT_TIMEOUT));

    DWORD downAt = 0;
    TypeEscape(downAt);
    ExpectEndsAboutASecondAfter(started.hProcess, downAt);
    EXPECT_EQ(ownWindowKeys, std::vector<UINT>{VK_ESCAPE});
    DestroyWindow(own);
}

// The menu's hooks answer on a thread of their own: a key typed into another window
// reaches it at once while the menu sleeps through its pauses. 0 held (its downs sent
// every 40 ms, as the key's repeat sends them) toggles the overlay in every pass that
// sees it down, each followed by a 450 ms pause; every one of these downs must reach
// the window in front within 150 ms of being typed, where waiting for the menu's
// pauses would take up to 450.
TEST_F(MenuProgram, KeyTypedIntoAnotherWindowWhileTheMenuPausesArrivesWithoutThePause)
{
    HWND own = CreateOwnWindowInFront();
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(GetForegroundWindow(), own);
    ownWindowKeys.clear();
    ownWindowKeyTimes.clear();

    const uint32_t passesBefore = MenuCount(menuWindow, passCountProperty);
    std::vector<DWORD> typedAt;
    const DWORD typingStart = GetTickCount();
    for (int i = 0; i < 60; ++i) {
        typedAt.push_back(GetTickCount());
        SendKey('0', 0x0B, false);
        WaitForExitPumping(started.hProcess, 40);
    }
    SendKey('0', 0x0B, true);
    const DWORD typing = GetTickCount() - typingStart;
    ASSERT_TRUE(WaitFor(
        [] {
            PumpOwnMessages();
            return ownWindowKeyTimes.size() >= 60;
        },
        5000))
        << "only " << ownWindowKeyTimes.size() << " of the 60 keys reached the window in front";
    const uint32_t passes = MenuCount(menuWindow, passCountProperty) - passesBefore;
    // The menu spent the typing in its 450 ms pauses; unpaused it runs scores of passes
    // a second.
    ASSERT_GE(passes, 2u) << "the menu ran no pass";
    ASSERT_LE(passes, typing / 450 + 3) << "the menu did not pause: the key did not act";

    DWORD worst = 0;
    for (size_t i = 0; i < typedAt.size(); ++i) worst = std::max(worst, ownWindowKeyTimes[i] - typedAt[i]);
    std::printf("%u passes of the menu in %lu ms; slowest key into the window in front: %lu ms\n", passes,
                static_cast<unsigned long>(typing), static_cast<unsigned long>(worst));
    EXPECT_LE(worst, 150u) << "a key waited for the menu's pause";
    EXPECT_EQ(ownWindowKeys, std::vector<UINT>(60, '0'));
    DestroyWindow(own);

    const DWORD postedAt = GetTickCount();
    ASSERT_TRUE(PostMessageA(menuWindow, WM_CLOSE, 0, 0));
    ExpectEndsAboutASecondAfter(started.hProcess, postedAt);
}

TEST_F(MenuProgram, CloseMessageEndsItWithStatusZero)
{
    const DWORD postedAt = GetTickCount();
    ASSERT_TRUE(PostMessageA(menuWindow, WM_CLOSE, 0, 0));
    ExpectEndsAboutASecondAfter(started.hProcess, postedAt);
}

// Other keys leave it running.
TEST_F(MenuProgram, OtherKeysDoNotEndIt)
{
    SendKey(VK_F24, 0x76, false);
    WaitForExitPumping(started.hProcess, 200);
    SendKey(VK_F24, 0x76, true);
    EXPECT_FALSE(WaitForExitPumping(started.hProcess, 1500)) << "the menu ended on a key that is not Esc";
}

}  // namespace
