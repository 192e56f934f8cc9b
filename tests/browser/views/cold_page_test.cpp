// The running menu while a grid page of large photos decodes: it keeps answering its
// keys. The folder holds 18 photos of 4000 x 3000; T shows the page that starts with
// the folder's first entry.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "menu_end_check.h"
#include "program_driver.h"
#include "screen_capture.h"

namespace {

class ColdPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cursor away in the top right corner, over the toolbar strip.
        SetCursorPos(1915, 5);
        ASSERT_TRUE(StartInFolder(ORBIS_BIN_DIR "\\orbishall.exe", WindowsPath(ORBIS_PHOTO_DIR), started));
        window = WaitForMenuWindow();
        ASSERT_NE(window, nullptr) << "the menu's window did not appear";
        // Answered once the first pass pumps, with the hooks in.
        DWORD_PTR answer = 0;
        ASSERT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer), 0);
    }

    // The screen once two looks 300 ms apart agree.
    static ScreenCapture SettledScreen()
    {
        ScreenCapture last = CaptureScreen();
        for (int tries = 0; tries < 30; ++tries) {
            Sleep(300);
            ScreenCapture now = CaptureScreen();
            if (now.pixels == last.pixels) return now;
            last = std::move(now);
        }
        return last;
    }

    ProgramProcess started;
    HWND window = nullptr;
};

// A drawing that kept the hook thread from pumping lost the key for good.
TEST_F(ColdPage, EscapeDuringTheDrawingEndsTheMenuAboutASecondLater)
{
    // About a second into the page: a photo takes a worker longer than that.
    PressKey(window, 'T', 20);
    const DWORD downAt = GetTickCount();
    SendKey(VK_ESCAPE, 0);
    WaitPasses(window, 2);
    SendKey(VK_ESCAPE, KEYEVENTF_KEYUP);
    ExpectEndsAboutASecondAfter(started.hProcess, downAt);
}

// Back to the list while the page is decoding: the list shows, and the cells that
// land afterwards are never drawn over it.
TEST_F(ColdPage, ListShownDuringTheDrawingStaysUnchangedWhileTheDecodesFinish)
{
    const ScreenCapture listBefore = SettledScreen();
    PressKey(window, 'T', 20);
    const ScreenCapture gridDrawing = CaptureScreen();
    EXPECT_NE(gridDrawing.pixels, listBefore.pixels) << "the grid page had begun";
    PressKey(window, 'T');
    const ScreenCapture list = SettledScreen();
    // The decodes under way (one per worker, each under a second) finish meanwhile.
    Sleep(3000);
    const ScreenCapture later = CaptureScreen();
    EXPECT_EQ(list.pixels, listBefore.pixels) << "the list as before the grid";
    EXPECT_EQ(later.pixels, list.pixels);
    EXPECT_EQ(WaitForSingleObject(started.hProcess, 0), DWORD(WAIT_TIMEOUT)) << "the menu still runs";
}

}  // namespace
