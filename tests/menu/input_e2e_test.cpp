// The menu program on a real screen: Esc typed anywhere, or the window's close, ends
// it with status 0 after its closing second of pumping.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "menu_end_check.h"
#include "program_driver.h"

namespace {

const char menuProgram[] = ORBIS_BIN_DIR "/orbishall.exe";

// The test's own window: it takes the foreground and records the keys it receives.
std::vector<UINT> ownWindowKeys;

LRESULT CALLBACK OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN) ownWindowKeys.push_back(UINT(wParam));
    return DefWindowProcA(window, message, wParam, lParam);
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
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = OwnWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "InputE2eOwnWindow";
    RegisterClassA(&windowClass);
    HWND own = CreateWindowExA(0, windowClass.lpszClassName, "in front", WS_POPUP | WS_VISIBLE, 200, 200, 400,
                               300, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(own, nullptr);
    SetForegroundWindow(own);
    SetFocus(own);
    PumpOwnMessages();
    ASSERT_EQ(GetForegroundWindow(), own);
    ASSERT_EQ(WaitForSingleObject(started.hProcess, 0), DWORD(WAIT_TIMEOUT));

    DWORD downAt = 0;
    TypeEscape(downAt);
    ExpectEndsAboutASecondAfter(started.hProcess, downAt);
    EXPECT_EQ(ownWindowKeys, std::vector<UINT>{VK_ESCAPE});
    DestroyWindow(own);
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
