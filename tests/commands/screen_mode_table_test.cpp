// The screen-mode table over a fake platform: the canvas, zoom, cell size and picture
// scale of each mode on screens of each parity, what a switch resets, and the one
// reopening of the window at the new size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "menu/browser/pictures/texture_loader.h"
#include "menu/display/canvas.h"
#include "menu/display/frame_pacing.h"
#include "menu/shell/commands.h"
#include "menu/state/menu_state.h"
#include "menu/state/platform.h"

// Defines the platform functions that the commands call, so that a mode switch or a folder opening
// runs without a real window, program or delay. The screen size is answered from two variables
// that a test sets first, and the functions with an effect add a line of text to a shared log. A
// test brings the menu to a known state, empties the log, runs one command and compares the menu
// fields, the log or both.
TextureLoader pictureLoader;

namespace {

int32_t screenWidth = 1920;
int32_t screenHeight = 1080;
std::vector<std::string> calls;

}  // namespace

int32_t ScreenWidthNow() { return screenWidth; }
int32_t ScreenHeightNow() { return screenHeight; }
void ReadCurrentFolder(char* buffer, int32_t) { buffer[0] = '\0'; }
bool AnsiCodePageIsUtf8() { return true; }
void SleepMilliseconds(int32_t milliseconds) { calls.push_back("sleep " + std::to_string(milliseconds)); }
void ReopenMenuWindow()
{
    // Logs the canvas and zoom as they stand at the moment of the call, so a switch that reopened
    // the window before setting the new size would log the old numbers.
    calls.push_back("reopen " + std::to_string(menu.canvasWidth) + " x " + std::to_string(menu.canvasHeight) +
                    " zoom " + std::to_string(menu.zoom));
}
int32_t RunProgram(const char* program, const char* parameters)
{
    calls.push_back(std::string("run ") + program + " " + parameters);
    return 42;
}

namespace {

struct ModeCase {
    int32_t mode;
    int32_t screenWidth;
    int32_t screenHeight;
    int32_t canvasWidth;
    int32_t canvasHeight;
    int32_t zoom;
    int32_t cellSize;
    float imageScale;
};

// Mode 0 has a fixed canvas whatever the screen, mode 2 takes the whole screen and mode 1 about
// half. For 1365 x 767, mode 1 gives 681 x 382, which at zoom 2 covers 1362 x 764 and so stays
// inside the screen.
const ModeCase modeCases[] = {
    {0, 1920, 1080, 1280, 960, 1, 200, 2.0f},
    {0, 1365, 767, 1280, 960, 1, 200, 2.0f},
    {1, 1920, 1080, 960, 540, 2, 140, 3.0f},
    {1, 1365, 767, 681, 382, 2, 140, 3.0f},
    {2, 1920, 1080, 1920, 1080, 1, 200, 2.0f},
    {2, 1365, 767, 1365, 767, 1, 200, 2.0f},
};

// Every offset and position gets its own value other than 0, so that a field the switch forgets to
// reset shows. The log is emptied last, which leaves only the tested command's calls in it.
void ShowMovedList()
{
    ResizeCanvas(menu, 960, 540);
    menu.zoom = 2;
    menu.listView = 1;
    menu.imageView = 0;
    menu.gridRedraw = 0;
    menu.uiOffsetX = 10;
    menu.uiOffsetY = -20;
    menu.windowX = 30;
    menu.windowY = 40;
    menu.savedUiOffsetX = 50;
    menu.savedUiOffsetY = 60;
    calls.clear();
}

}  // namespace

TEST(ScreenModeTable, EachModeOnScreensOfEachParity)
{
    for (const ModeCase& row : modeCases) {
        SCOPED_TRACE("mode " + std::to_string(row.mode) + " on " + std::to_string(row.screenWidth) + " x " +
                     std::to_string(row.screenHeight));
        ShowMovedList();
        screenWidth = row.screenWidth;
        screenHeight = row.screenHeight;
        SwitchScreenMode(row.mode);
        // Mode, screen, canvas, zoom, cells and scale as one record.
        EXPECT_EQ(std::make_tuple(menu.screenMode, menu.screenWidth, menu.screenHeight, menu.canvasWidth,
                                  menu.canvasHeight, menu.zoom, menu.thumbWidth, menu.thumbHeight,
                                  pictureLoader.imageScale),
                  std::make_tuple(row.mode, row.screenWidth, row.screenHeight, row.canvasWidth, row.canvasHeight,
                                  row.zoom, row.cellSize, row.cellSize, row.imageScale));
        const std::vector<std::string> once = {"reopen " + std::to_string(row.canvasWidth) + " x " +
                                               std::to_string(row.canvasHeight) + " zoom " +
                                               std::to_string(row.zoom)};
        // The whole log is compared, so a second reopening or a stray sleep fails as well as a
        // missing one.
        EXPECT_EQ(calls, once);
        // Offsets and window position back to 0; the list stays the list.
        EXPECT_EQ(std::make_tuple(menu.uiOffsetX, menu.uiOffsetY, menu.windowX, menu.windowY, menu.savedUiOffsetX,
                                  menu.savedUiOffsetY, menu.listView, menu.gridRedraw),
                  std::make_tuple(0, 0, 0, 0, 0, 0, 1, 0));
    }
}

TEST(ScreenModeTable, OnlyTheGridIsRedrawnAfterASwitch)
{
    // In order the list, the grid and the single image: the redraw is expected only when both view
    // flags are 0.
    const struct {
        int32_t listView;
        int32_t imageView;
        int32_t gridRedraw;
    } views[] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    for (const auto& view : views) {
        ShowMovedList();
        menu.listView = view.listView;
        menu.imageView = view.imageView;
        SwitchScreenMode(1);
        EXPECT_EQ(menu.gridRedraw, view.gridRedraw) << view.listView << view.imageView;
    }
}

TEST(ScreenModeTable, ExplorerOpensTheBrowseFolderAndSleeps)
{
    std::snprintf(menu.browseDirectory, sizeof(menu.browseDirectory), "%s", "D:\\media\\clips");
    calls.clear();
    OpenFolderInExplorer();
    // The program is started first and the sleep follows.
    EXPECT_EQ(calls, (std::vector<std::string>{"run explorer D:\\media\\clips", "sleep 450"}));
}

namespace {

// The planes' memory as a process finds it after a while: every byte it gives holds
// 0x5A, and the `failing`-th block of a megabyte or more (counted from 1) is not there.
int32_t largeBlocks = 0;
int32_t failing = 0;

void* UsedMemory(size_t bytes)
{
    if (bytes >= 1024 * 1024 && ++largeBlocks == failing) return nullptr;
    void* block = std::malloc(bytes);
    if (block) std::memset(block, 0x5A, bytes);
    return block;
}

// The menu at half resolution with a frame copy of exactly its canvas, the planes'
// memory from UsedMemory from here on.
void ShowListAtHalfResolution(int32_t failingBlock)
{
    ShowMovedList();
    menu.screenMode = 1;
    menu.thumbWidth = menu.thumbHeight = 140;
    decltype(menu.presentedPixels)().swap(menu.presentedPixels);
    ASSERT_TRUE(SizeFrameCopy(menu, 960, 540));
    largeBlocks = 0;
    failing = failingBlock;
    allocatePlaneMemory = UsedMemory;
}

}  // namespace

// F8 on a screen whose planes or frame copy a 32-bit process cannot find the memory
// for: the menu goes on in the mode it was in, with the canvas it had.
TEST(ScreenModeTable, AModeWhoseMemoryIsNotThereKeepsTheOldOne)
{
    // The frame copy is made first, then the canvas, the snapshot and the pick map.
    const struct {
        const char* what;
        int32_t failingBlock;
    } cases[] = {{"the frame copy", 1}, {"the canvas", 2}, {"the pick map", 4}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        ShowListAtHalfResolution(row.failingBlock);
        screenWidth = 1920;
        screenHeight = 1080;
        const uint8_t* canvas = menu.canvas;
        const uint8_t* snapshot = menu.viewSnapshot;
        SwitchScreenMode(2);
        EXPECT_EQ(std::make_tuple(menu.screenMode, menu.canvasWidth, menu.canvasHeight, menu.zoom, menu.thumbWidth,
                                  menu.uiOffsetX, menu.windowX),
                  std::make_tuple(1, 960, 540, 2, 140, 10, 30));
        EXPECT_EQ(menu.canvas, canvas);
        EXPECT_EQ(menu.viewSnapshot, snapshot);
        EXPECT_TRUE(calls.empty()) << "the window was reopened";
        // With the memory there again, the same key switches.
        failing = 0;
        SwitchScreenMode(2);
        EXPECT_EQ(std::make_tuple(menu.screenMode, menu.canvasWidth, menu.canvasHeight),
                  std::make_tuple(2, 1920, 1080));
        allocatePlaneMemory = std::malloc;
    }
}

// A switch made while a step's picture decodes, when no view draws the new canvas
// until it lands: the planes are empty canvas, not whatever their memory held.
TEST(ScreenModeTable, TheNewPlanesAreEmptyCanvas)
{
    for (const int32_t mode : {0, 1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        ShowListAtHalfResolution(0);
        menu.listView = 0;
        menu.imageView = 1;
        SwitchScreenMode(mode);
        RestoreViewSnapshot(menu);
        const size_t pixels = size_t(menu.canvasWidth) * size_t(menu.canvasHeight);
        EXPECT_EQ(std::count(menu.canvas, menu.canvas + pixels * 4, 0), std::ptrdiff_t(pixels * 4));
        EXPECT_EQ(std::count(menu.viewSnapshot, menu.viewSnapshot + pixels * 4, 0), std::ptrdiff_t(pixels * 4));
        EXPECT_EQ(std::count(menu.pickMap, menu.pickMap + pixels, 0), std::ptrdiff_t(pixels));
        allocatePlaneMemory = std::malloc;
    }
}
