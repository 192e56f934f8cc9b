// The running menu while a grid page of large photos decodes: it keeps answering its
// keys. The folder holds 18 photos of 4000 x 3000, progressive in more scans than the
// menu's libjpeg-turbo takes, so that the platform's codec decodes them whole; T shows
// the page that starts with the folder's first entry.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "menu_end_check.h"
#include "menu_screen.h"

namespace {

// The first page at the start's cells of 140: 6 x 3 cells, ".", ".." and photo01 to
// photo16. Cells are framed in page order as their pictures land, so the page is
// complete once its last cell's frame is drawn.
constexpr int32_t cell = 140;
constexpr int32_t lastX = cell * 5 + 10;
constexpr int32_t lastY = canvasHeight - 30 - cell * 2 - cell - 1;

bool PageComplete(const ScreenCapture& shot)
{
    return ScreenAt(shot, lastX + cell / 2, lastY) == 0xFFFFFF &&
           ScreenAt(shot, lastX + cell + 1, lastY + cell / 2) == 0xFFFFFF;
}

// The first cell, "."'s, is framed as soon as the page begins.
bool PageBegun(const ScreenCapture& shot)
{
    return ScreenAt(shot, 10 + cell / 2, canvasHeight - 30 - cell - 1) == 0xFFFFFF;
}

class ColdPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cursor away in the top right corner, over the toolbar strip.
        SetCursorPos(1915, 5);
        // Two processors, as the smallest machines here have: with a worker on each of
        // many, the whole page would land before a key could go in.
        window = StartMenu(ORBIS_BIN_DIR "\\orbishall.exe", WindowsPath(ORBIS_PHOTO_DIR), started, 0x3);
        ASSERT_NE(window, nullptr) << "the menu's window did not appear and answer";
    }

    // T, and the grid page begun but far from complete: a photo takes a worker a third
    // of a second or more, and there are 16.
    void StartThePage()
    {
        PressKey(window, 'T');
        ScreenCapture shot;
        ASSERT_TRUE(WaitFor([&] { return PageBegun(shot = CaptureScreen()); }, 5000)) << "no grid page after T";
        ASSERT_FALSE(PageComplete(shot)) << "the page was complete before the next key went in";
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

// Esc typed while the page draws is not lost: the menu ends about a second later.
TEST_F(ColdPage, EscapeDuringTheDrawingEndsTheMenuAboutASecondLater)
{
    ASSERT_NO_FATAL_FAILURE(StartThePage());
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
    // The list's 20 lines at least: a black screen would be "as before" too.
    ASSERT_GT(InkOf(listBefore), 2000) << "no list on the screen before the grid";
    ASSERT_NO_FATAL_FAILURE(StartThePage());
    PressKey(window, 'T');
    const ScreenCapture list = SettledScreen();
    EXPECT_EQ(list.pixels, listBefore.pixels) << "the list as before the grid";
    // The decodes under way (one per worker, each about a second) land within the next
    // 3 s: every look meanwhile shows the list unchanged, not just the last.
    int32_t looks = 0, changed = 0;
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 3000; ++looks)
        changed += CaptureScreen().pixels != list.pixels;
    EXPECT_EQ(changed, 0) << "looks of " << looks << " that showed something else than the list";
    EXPECT_EQ(WaitForSingleObject(started.hProcess, 0), DWORD(WAIT_TIMEOUT)) << "the menu still runs";
}

}  // namespace
