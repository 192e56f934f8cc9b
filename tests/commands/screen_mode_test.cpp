// The screen modes on a real window: canvas, zoom, window and what the screen
// shows after F5, F6 and F8; and toolbar ids left in the pick map by a hidden
// overlay, through the main loop's own passes.
#include <gtest/gtest.h>
#include <windows.h>

#include "menu/browser/pictures/texture_loader.h"
#include "menu/display/canvas.h"
#include "menu/display/gl_window_win32.h"
#include "menu/shell/commands.h"
#include "menu/shell/key_codes.h"
#include "menu/shell/main_loop.h"
#include "menu/state/menu_state.h"
#include "screen_capture.h"

namespace {

void PressSecondGroupKey(int32_t key)
{
    menu.keyTable[key] = 1;
    RunSecondKeyGroup();
    menu.keyTable[key] = 0;
}

// Offsets, window position and saved offset all set, so that the reset shows.
void MoveEverything()
{
    menu.uiOffsetX = 11;
    menu.uiOffsetY = -12;
    menu.windowX = 13;
    menu.windowY = 14;
    menu.savedUiOffsetX = 15;
    menu.savedUiOffsetY = -16;
}

class ScreenModes : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
        ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
        ASSERT_TRUE(StartUp());
    }
};

struct ModeCase {
    const char* name;
    int32_t key;
    int32_t mode;
    int32_t canvasWidth, canvasHeight, zoom, cellSize;
    float imageScale;
    int32_t listView;  // the grid is asked to redraw, the list is not
};

const ModeCase modeCases[] = {
    {"F6: the 1280 x 960 window", keyF6, 0, 1280, 960, 1, 200, 2.0f, 1},
    {"F8: full resolution", keyF8, 2, 1920, 1080, 1, 200, 2.0f, 0},
    {"F5: half resolution", keyF5, 1, 960, 540, 2, 140, 3.0f, 0},
    {"F6 from the grid", keyF6, 0, 1280, 960, 1, 200, 2.0f, 0},
    {"F5 from the list", keyF5, 1, 960, 540, 2, 140, 3.0f, 1},
};

TEST_F(ScreenModes, KeysSwitchCanvasZoomAndWindow)
{
    for (const ModeCase& row : modeCases) {
        SCOPED_TRACE(row.name);
        MoveEverything();
        menu.listView = row.listView;
        menu.gridRedraw = 0;
        pictureLoader.imageScale = 4.0f;
        PressSecondGroupKey(row.key);

        EXPECT_EQ(menu.screenMode, row.mode);
        EXPECT_EQ(menu.canvasWidth, row.canvasWidth);
        EXPECT_EQ(menu.canvasHeight, row.canvasHeight);
        EXPECT_EQ(menu.zoom, row.zoom);
        EXPECT_EQ(menu.thumbWidth, row.cellSize);
        EXPECT_EQ(menu.thumbHeight, row.cellSize);
        EXPECT_EQ(pictureLoader.imageScale, row.imageScale);
        EXPECT_EQ(menu.gridRedraw, row.listView ? 0 : 1);
        EXPECT_EQ(menu.screenWidth, 1920);
        EXPECT_EQ(menu.screenHeight, 1080);
        for (int32_t value : {menu.uiOffsetX, menu.uiOffsetY, menu.windowX, menu.windowY, menu.savedUiOffsetX,
                              menu.savedUiOffsetY})
            EXPECT_EQ(value, 0);

        ASSERT_TRUE(IsWindow(menu.window));
        RECT client;
        GetClientRect(menu.window, &client);
        EXPECT_EQ(client.right, row.canvasWidth * row.zoom);
        EXPECT_EQ(client.bottom, row.canvasHeight * row.zoom);
        RECT frame;
        GetWindowRect(menu.window, &frame);
        EXPECT_EQ(frame.left, 0);
        EXPECT_EQ(frame.top, 0);

        // The whole new canvas reaches the screen, and nothing beyond the window.
        ClearCanvas(menu);
        for (int32_t y = 0; y < menu.canvasHeight; ++y)
            for (int32_t x = 0; x < menu.canvasWidth; ++x) PutPixel(menu, x, y, 40, 200, 90);
        PresentCanvas(menu, menu, menu.zoom);
        PresentCanvas(menu, menu, menu.zoom);
        const ScreenCapture shot = CaptureScreen();
        const int32_t right = row.canvasWidth * row.zoom - 1;
        const int32_t bottom = row.canvasHeight * row.zoom - 1;
        EXPECT_EQ(shot.At(0, 0), 0x28C85Au);
        EXPECT_EQ(shot.At(right, bottom), 0x28C85Au);
        if (right < 1919) {
            EXPECT_NE(shot.At(right + 1, 0), 0x28C85Au);
        }
        if (bottom < 1079) {
            EXPECT_NE(shot.At(0, bottom + 1), 0x28C85Au);
        }
    }
}

struct Resources {
    DWORD gdiObjects;
    DWORD userObjects;
    int32_t threadWindows;
    SIZE_T privateBytes;
};

BOOL CALLBACK CountWindow(HWND, LPARAM count)
{
    ++*reinterpret_cast<int32_t*>(count);
    return TRUE;
}

Resources CountResources()
{
    Resources counted = {};
    HANDLE self = GetCurrentProcess();
    counted.gdiObjects = GetGuiResources(self, GR_GDIOBJECTS);
    counted.userObjects = GetGuiResources(self, GR_USEROBJECTS);
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&counted.threadWindows));
    // Wine's process memory counters stand still; the address space itself does not.
    MEMORY_BASIC_INFORMATION region;
    for (const char* address = nullptr; VirtualQuery(address, &region, sizeof(region));) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) counted.privateBytes += region.RegionSize;
        address = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (!address) break;
    }
    return counted;
}

TEST_F(ScreenModes, RepeatedSwitchesLeakNothing)
{
    // One round first, so that lazily made system objects exist before counting.
    for (int32_t key : {keyF6, keyF8, keyF5}) PressSecondGroupKey(key);
    const Resources before = CountResources();
    for (int32_t i = 0; i < 20; ++i) PressSecondGroupKey(i % 3 == 0 ? keyF6 : i % 3 == 1 ? keyF8 : keyF5);
    PressSecondGroupKey(keyF5);
    const Resources after = CountResources();
    std::printf("GDI objects %lu -> %lu, USER objects %lu -> %lu, windows %d -> %d, private bytes %lu -> %lu\n",
                before.gdiObjects, after.gdiObjects, before.userObjects, after.userObjects, before.threadWindows,
                after.threadWindows, (unsigned long)before.privateBytes, (unsigned long)after.privateBytes);

    // Wine answers 0 for every object count; there the other counts have to do.
    if (before.gdiObjects + before.userObjects > 0) {
        EXPECT_EQ(after.gdiObjects, before.gdiObjects);
        EXPECT_EQ(after.userObjects, before.userObjects);
    }
    EXPECT_EQ(after.threadWindows, before.threadWindows);
    // One leaked canvas of the smallest mode is 6 MB; 20 would be far more.
    EXPECT_LT(after.privateBytes, before.privateBytes + 6u * 1024 * 1024);
}

// Puts the cursor on the middle of canvas pixel (x, y) of the menu window at (0, 0).
void PointAtCanvas(int32_t x, int32_t y)
{
    SetCursorPos(x * menu.zoom + menu.zoom / 2, (menu.canvasHeight - 1 - y) * menu.zoom + menu.zoom / 2);
}

// Only a view's canvas clear removes ids from the pick map: the grid is drawn once,
// the list in every pass.
TEST_F(ScreenModes, HiddenOverlayLeavesButtonIdsInTheGridOnly)
{
    PressSecondGroupKey(keyF5);
    const int32_t toolbarRow = menu.canvasHeight - 11 - 5;

    menu.listView = 1;
    pictureLoader.overlayVisible = 1;
    RunPass();
    pictureLoader.overlayVisible = 0;
    RunPass();
    PointAtCanvas(479 + 2, toolbarRow);  // where the list view's F6 button was
    menu.rightButtonDown = 1;
    RunPass();
    EXPECT_EQ(menu.screenMode, 1);
    EXPECT_EQ(menu.pickMap[toolbarRow * menu.canvasWidth + 481], 0);

    menu.listView = 0;
    menu.gridRedraw = 1;
    pictureLoader.overlayVisible = 1;
    RunPass();
    pictureLoader.overlayVisible = 0;
    RunPass();
    EXPECT_EQ(menu.pickMap[toolbarRow * menu.canvasWidth + 639], 1200011);
    PointAtCanvas(637 + 2, toolbarRow);  // where the grid's F6 button was
    menu.rightButtonDown = 1;
    RunPass();
    EXPECT_EQ(menu.screenMode, 0);
    EXPECT_EQ(menu.canvasWidth, 1280);
}

// The end of a pass clears the key table and the click: a key and a click left set
// act in one pass, not in the next one too. Period scrolls the list one line; the
// click on "LF" toggles long names, so a second act would undo it.
TEST_F(ScreenModes, KeyAndClickLeftSetActInOnePassOnly)
{
    PressSecondGroupKey(keyF5);
    menu.listView = 1;
    menu.imageView = 0;
    menu.listScroll = 0;
    menu.longNames = 0;
    pictureLoader.overlayVisible = 1;
    RunPass();  // draws the list's toolbar
    PointAtCanvas(251 + 2, menu.canvasHeight - 11 - 5);  // on "LF"
    menu.keyTable[190] = 1;
    menu.rightButtonDown = 1;
    RunPass();
    EXPECT_EQ(menu.listScroll, 1);
    EXPECT_EQ(menu.longNames, 1);
    EXPECT_EQ(menu.keyTable[190], 0);
    EXPECT_EQ(menu.rightButtonDown, 0);
    RunPass();
    EXPECT_EQ(menu.listScroll, 1);
    EXPECT_EQ(menu.longNames, 1);
}

TEST_F(ScreenModes, MMovesThe1280WindowToTheCursor)
{
    PressSecondGroupKey(keyF5);
    SetCursorPos(100, 600);
    PressSecondGroupKey('M');
    RECT frame;
    GetWindowRect(menu.window, &frame);
    EXPECT_EQ(frame.left, 0) << "the half-resolution window does not move";
    EXPECT_EQ(menu.windowX, 0);

    PressSecondGroupKey(keyF6);
    PressSecondGroupKey('M');
    GetWindowRect(menu.window, &frame);
    EXPECT_EQ(frame.left, 100);
    EXPECT_EQ(frame.top, 600);
    EXPECT_EQ(frame.right - frame.left, 1280);
    EXPECT_EQ(frame.bottom - frame.top, 960);
    EXPECT_EQ(menu.windowX, 100);
    EXPECT_EQ(menu.windowY, 600);

    // A mode change puts the new window back at the corner.
    PressSecondGroupKey(keyF6);
    GetWindowRect(menu.window, &frame);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(menu.windowX, 0);
    EXPECT_EQ(menu.windowY, 0);
}

TEST_F(ScreenModes, DMinimisesTheWindow)
{
    PressSecondGroupKey(keyF5);
    ASSERT_FALSE(IsIconic(menu.window));
    menu.keyTable['D'] = 1;
    RunFirstKeyGroup();
    menu.keyTable['D'] = 0;
    EXPECT_TRUE(IsIconic(menu.window));
    ShowWindow(menu.window, SW_RESTORE);
}

}  // namespace
