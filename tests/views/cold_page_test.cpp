// The running menu while a grid page of large photos decodes: it keeps answering its
// keys. The folder holds 18 photos of 4000 x 3000; T shows the page that starts with
// the folder's first entry.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "menu_end_check.h"
#include "menu_screen.h"

namespace {

const std::string photos = WindowsPath(ORBIS_PHOTO_DIR);

// The first page at the start's cells of 140: 6 x 3 cells, ".", ".." and photo01 to
// photo16. Cells are framed in page order as their pictures land, so the page is
// complete once its last cell's frame is drawn.
constexpr int32_t cell = 140;
constexpr int32_t lastX = cell * 5 + 10;
constexpr int32_t lastY = canvasHeight - 30 - cell * 2 - cell - 1;

bool PageComplete(const ScreenCapture& shot)
{
    return ScreenAt(shot, lastX + cell / 2, lastY) == 0xFFFFFF && ScreenAt(shot, lastX + cell + 1, lastY + cell / 2) == 0xFFFFFF;
}

// The first cell, "."'s, is framed as soon as the page begins.
bool PageBegun(const ScreenCapture& shot)
{
    return ScreenAt(shot, 10 + cell / 2, canvasHeight - 30 - cell - 1) == 0xFFFFFF;
}

// A photo that a worker is decoding is open in the menu: it cannot be opened alone.
int32_t PhotosBeingDecoded()
{
    int32_t held = 0;
    for (int32_t i = 1; i <= 18; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "photo%02d.jpg", i);
        HANDLE file = CreateFileA((photos + "\\" + name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            held += GetLastError() == ERROR_SHARING_VIOLATION;
            continue;
        }
        CloseHandle(file);
    }
    return held;
}

class ColdPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cursor away in the top right corner, over the toolbar strip.
        SetCursorPos(1915, 5);
        window = StartMenu(ORBIS_BIN_DIR "\\orbishall.exe", photos, started);
        ASSERT_NE(window, nullptr) << "the menu's window did not appear and answer";
    }

    // T, and the grid page begun but far from complete: a photo takes a worker about
    // a second.
    void StartThePage()
    {
        PressKey(window, 'T', 20);
        const ScreenCapture shot = CaptureScreen();
        ASSERT_TRUE(PageBegun(shot)) << "no grid page after T";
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

// A drawing that kept the hook thread from pumping lost the key for good.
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
    ASSERT_NO_FATAL_FAILURE(StartThePage());
    PressKey(window, 'T');
    EXPECT_GT(PhotosBeingDecoded(), 0) << "no decode under way as the list came back";
    EXPECT_EQ(SettledScreen().pixels, listBefore.pixels) << "the list as before the grid";
    // The decodes under way finish (one per worker) and land; passes follow.
    EXPECT_TRUE(WaitFor([] { return PhotosBeingDecoded() == 0; }, 30000)) << "decodes still under way after 30 s";
    WaitPasses(window, 10);
    EXPECT_EQ(CaptureScreen().pixels, listBefore.pixels) << "the list after the decodes landed";
    EXPECT_EQ(WaitForSingleObject(started.hProcess, 0), DWORD(WAIT_TIMEOUT)) << "the menu still runs";
}

}  // namespace
