// The running menu with its passes paced to the display: an idle menu presents no
// frame, anything that changes the canvas or may have cost the screen its frame is
// presented at once, and the clicks keep their pace in passes. Presentations are
// counted by the menu itself (presentCountProperty), which the count does not change.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "bmp_file.h"
#include "menu/shell/main_loop.h"
#include "menu_end_check.h"
#include "program_driver.h"
#include "screen_capture.h"

namespace {

const Rgb pictureColour = {0x20, 0xC0, 0xE0};
const uint32_t pictureScreenColour = 0x20C0E0;

class PacedMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
        const std::string folder = WindowsPath(ORBIS_WORK_DIR "/paced_passes");
        CreateDirectoryA(folder.c_str(), nullptr);
        // Entries ".", ".." and the picture, in this order: the picture is the grid's
        // third cell and the list's third line.
        ASSERT_TRUE(WriteBytes(folder + "\\picture.bmp",
                               MakeBmp(100, 100, 24, false, [](int32_t, int32_t) { return pictureColour; })));
        ASSERT_TRUE(StartInFolder(ORBIS_BIN_DIR "\\orbishall.exe", folder, started));
        window = WaitForMenuWindow();
        ASSERT_NE(window, nullptr) << "the menu's window did not appear";
        ASSERT_TRUE(WaitFor([&] { return MenuCount(window, passCountProperty) > 0; }, 10000))
            << "the menu shows no pass count";
    }

    void TearDown() override { EXPECT_TRUE(EndMenu(window, started.hProcess)); }

    uint32_t Presented() const { return MenuCount(window, presentCountProperty); }

    // Frames presented over the next `passes` passes.
    uint32_t PresentedOver(int passes) const
    {
        const uint32_t before = Presented();
        WaitPasses(window, passes);
        return Presented() - before;
    }

    // The menu has presented nothing for 10 passes: what it drew has settled.
    bool Settled() const
    {
        for (int tries = 0; tries < 60; ++tries)
            if (PresentedOver(10) == 0) return true;
        return false;
    }

    // The window that shows the menu now: a screen-mode change replaces it.
    void FindWindowAgain()
    {
        window = WaitForMenuWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitFor([&] { return MenuCount(window, passCountProperty) > 0; }, 10000));
    }

    ProgramProcess started;
    HWND window = nullptr;
};

TEST_F(PacedMenu, IdleMenuPresentsNoFrameWhilePassesGoOn)
{
    ASSERT_TRUE(Settled()) << "the menu never stopped presenting";
    const uint32_t passes = MenuCount(window, passCountProperty);
    EXPECT_EQ(PresentedOver(60), 0u);
    EXPECT_GE(MenuCount(window, passCountProperty), passes + 60) << "passes go on";
    EXPECT_GT(Presented(), 0u) << "the first frames were presented";
}

// Keys that change nothing present nothing: F24 has no command.
TEST_F(PacedMenu, KeyWithoutACommandPresentsNothing)
{
    ASSERT_TRUE(Settled());
    const uint32_t before = Presented();
    PressKey(window, VK_F24);
    EXPECT_EQ(PresentedOver(10), 0u);
    EXPECT_EQ(Presented(), before);
}

// What happens to the idle menu, and whether the screen then shows what it showed
// before (the frame was lost and comes back) or something new.
class PacedMenuEvent;

struct EventCase {
    const char* name;
    std::function<void(PacedMenuEvent&)> event;
    bool screenAsBefore;
    std::function<void(PacedMenuEvent&)> prepare = {};  // before the menu settles
};

void PrintTo(const EventCase& row, std::ostream* out) { *out << row.name; }

class PacedMenuEvent : public PacedMenu, public ::testing::WithParamInterface<EventCase> {
public:
    HWND& Window() { return window; }
    void FindAgain() { FindWindowAgain(); }
};

// The pointer itself moved, as a hand on the mouse moves it, through the X server's
// test extension (xdotool, started as Wine starts a Unix program): SetCursorPos from
// this process would move only Wine's record of the cursor while the menu's
// full-screen window holds the pointer (see WaitPasses).
bool MovePointer(int32_t x, int32_t y)
{
    if (!Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y))) return false;
    POINT where;
    return WaitFor([&] { return GetCursorPos(&where) && where.x == x && where.y == y; }, 5000);
}

LRESULT CALLBACK CoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

// A red window of the test's own over the middle of the menu, for a few passes.
void CoverAndUncover(PacedMenuEvent& test)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = CoverProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
    windowClass.lpszClassName = "PacedPassesCover";
    RegisterClassA(&windowClass);
    HWND cover = CreateWindowExA(WS_EX_TOPMOST, windowClass.lpszClassName, "cover", WS_POPUP | WS_VISIBLE, 500, 300,
                                 600, 400, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(cover, nullptr);
    UpdateWindow(cover);
    ASSERT_TRUE(WaitFor(
        [] {
            PumpOwnMessages();
            return CaptureScreen().At(800, 500) == 0xFF0000u;
        },
        5000))
        << "the cover never showed";
    WaitPasses(test.Window(), 5);
    DestroyWindow(cover);
    PumpOwnMessages();
    UnregisterClassA(windowClass.lpszClassName, windowClass.hInstance);
    DeleteObject(windowClass.hbrBackground);
}

TEST_P(PacedMenuEvent, IsPresentedAtOnce)
{
    if (GetParam().prepare) GetParam().prepare(*this);
    ASSERT_TRUE(Settled()) << "the menu never stopped presenting";
    const ScreenCapture before = CaptureScreen();
    // The list's lines at least (the overlay may be off).
    ASSERT_GT(InkOf(before), 100) << "no menu on the screen before the event";
    ASSERT_EQ(PresentedOver(20), 0u) << "an idle menu presents nothing";
    const uint32_t presented = Presented();

    GetParam().event(*this);
    if (HasFatalFailure()) return;
    WaitPasses(window, 3);
    EXPECT_GT(Presented(), presented) << "nothing presented within 3 passes";

    ASSERT_TRUE(Settled()) << "the menu never stopped presenting again";
    const ScreenCapture after = CaptureScreen();
    if (GetParam().screenAsBefore)
        EXPECT_TRUE(after.pixels == before.pixels) << "the screen lost the menu's frame";
    else
        EXPECT_FALSE(after.pixels == before.pixels) << "the screen shows the old frame";
}

INSTANTIATE_TEST_SUITE_P(
    Events, PacedMenuEvent,
    ::testing::Values(
        EventCase{"CursorMove", [](PacedMenuEvent&) { ASSERT_TRUE(MovePointer(900, 700)); }, false},
        EventCase{"KeyChangingTheView", [](PacedMenuEvent& test) { PressKey(test.Window(), 'T'); }, false},
        EventCase{"Uncovered", CoverAndUncover, true},
        // D minimises the window; the system restores it, as the task bar would. The
        // overlay is off, so that the cursor cross, mapped through the window's
        // rectangle, does not move meanwhile: the canvas stays the same throughout.
        EventCase{"Restored",
                  [](PacedMenuEvent& test) {
                      PressKey(test.Window(), 'D');
                      ASSERT_TRUE(WaitFor([&] { return IsIconic(test.Window()) != 0; }, 5000));
                      WaitPasses(test.Window(), 5);
                      ShowWindow(test.Window(), SW_RESTORE);
                  },
                  true, [](PacedMenuEvent& test) { PressKey(test.Window(), '0'); }},
        // F5 in screen mode 1 makes the window again, at the same size and with the
        // same canvas.
        EventCase{"Recreated",
                  [](PacedMenuEvent& test) {
                      const HWND old = test.Window();
                      PressKey(old, VK_F5);
                      ASSERT_TRUE(WaitFor([&] { return !IsWindow(old); }, 5000));
                      test.FindAgain();
                  },
                  true}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// The grid's picture lands after its page was first presented; the settled screen
// shows it in the third cell (screen x 580 to 860, y 58 to 340 at zoom 2).
TEST_F(PacedMenu, CellThatLandsIsPresented)
{
    ASSERT_TRUE(Settled());
    PressKey(window, 'T');
    // The 100 x 100 picture in its 140 cell, each canvas pixel 2 x 2 on the screen.
    const auto pictureShows = [] {
        const ScreenCapture shot = CaptureScreen();
        int32_t pictureTaken = 0;
        for (int32_t y = 58; y < 340; ++y)
            for (int32_t x = 580; x < 860; ++x) pictureTaken += shot.At(x, y) == pictureScreenColour;
        return pictureTaken > 4 * 60 * 60;
    };
    EXPECT_TRUE(WaitFor(pictureShows, 10000)) << "the picture's cell never came on the screen";
}

// Passes come no faster than the display's refresh rate (where the report says nothing
// useful, 60 a second): two seconds' worth of an idle menu's passes take two seconds.
TEST_F(PacedMenu, PassesComeAtMostAtTheDisplaysRate)
{
    DEVMODEA mode = {};
    mode.dmSize = sizeof(mode);
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    const int hertz = mode.dmDisplayFrequency > 1 ? int(mode.dmDisplayFrequency) : 60;
    ASSERT_TRUE(Settled());
    // From just after a pass, to just after the last of them.
    WaitPasses(window, 1);
    LARGE_INTEGER start, end, frequency;
    QueryPerformanceCounter(&start);
    WaitPasses(window, 2 * hertz);
    QueryPerformanceCounter(&end);
    QueryPerformanceFrequency(&frequency);
    const double seconds = double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
    testing::Test::RecordProperty("milliseconds_for_two_seconds_of_passes", int(seconds * 1000));
    // The looks at the count come 5 ms apart: the first may be that late.
    EXPECT_GE(seconds, 2.0 - 0.005) << 2 * hertz << " passes in " << seconds << " s at " << hertz << " Hz";
}

// List line `row` is written at canvas y = 540 - 26 - 8 * row: its ink from 7 rows
// below that to 1 above, its pick block from 1 to 9 rows below.
int32_t ListLineY(int32_t row)
{
    return 540 - 26 - 8 * row;
}

// Red screen pixels of list line `row`: the selected line is red.
int32_t RedOfListLine(const ScreenCapture& shot, int32_t row)
{
    const int32_t y = ListLineY(row);
    int32_t red = 0;
    for (int32_t screenY = 2 * (539 - (y + 1)); screenY <= 2 * (539 - (y - 7)) + 1; ++screenY)
        for (int32_t x = 20; x < 300; ++x) red += shot.At(x, screenY) == 0xFF0000u;
    return red;
}

// A right-click on the start of list line `row`, then `passesAfter` passes.
void ClickListLine(HWND window, int32_t row, int passesAfter)
{
    RightClickAt(window, 2 * 10 + 1, 2 * (539 - (ListLineY(row) - 5)) + 1, passesAfter);
}

// A right-click within 12 passes of an accepted one is not taken; one 13 passes or
// more after it is. The first click selects the picture's line, the second would
// select the line of ".".
TEST_F(PacedMenu, ClicksAreTakenThirteenPassesApart)
{
    WaitPasses(window, 15);  // past the first passes, in which the mouse hook takes no click
    ClickListLine(window, 3, 0);
    ClickListLine(window, 1, 2);  // its press comes 3 passes after the first one
    ASSERT_TRUE(Settled());
    ScreenCapture shot = CaptureScreen();
    EXPECT_GT(RedOfListLine(shot, 3), 0) << "the first click selected the picture";
    EXPECT_EQ(RedOfListLine(shot, 1), 0) << "the second click came too soon and was not taken";

    ClickListLine(window, 1, 2);  // well past 13 passes after the first
    ASSERT_TRUE(Settled());
    shot = CaptureScreen();
    EXPECT_EQ(RedOfListLine(shot, 3), 0);
    EXPECT_GT(RedOfListLine(shot, 1), 0) << "the click 13 passes later was taken";
}

}  // namespace
