// The screen-mode table over a fake platform: the canvas, zoom, cell size and picture
// scale of each mode on screens of each parity, what a switch resets, and the one
// reopening of the window at the new size.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "menu/browser/pictures/texture_loader.h"
#include "menu/display/canvas.h"
#include "menu/shell/commands.h"
#include "menu/state/menu_state.h"
#include "menu/state/platform.h"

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

const ModeCase modeCases[] = {
    {0, 1920, 1080, 1280, 960, 1, 200, 2.0f},
    {0, 1365, 767, 1280, 960, 1, 200, 2.0f},
    {1, 1920, 1080, 960, 540, 2, 140, 3.0f},
    {1, 1365, 767, 681, 382, 2, 140, 3.0f},
    {2, 1920, 1080, 1920, 1080, 1, 200, 2.0f},
    {2, 1365, 767, 1365, 767, 1, 200, 2.0f},
};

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
        EXPECT_EQ(calls, once);
        // Offsets and window position back to 0; the list stays the list.
        EXPECT_EQ(std::make_tuple(menu.uiOffsetX, menu.uiOffsetY, menu.windowX, menu.windowY, menu.savedUiOffsetX,
                                  menu.savedUiOffsetY, menu.listView, menu.gridRedraw),
                  std::make_tuple(0, 0, 0, 0, 0, 0, 1, 0));
    }
}

TEST(ScreenModeTable, OnlyTheGridIsRedrawnAfterASwitch)
{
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
    EXPECT_EQ(calls, (std::vector<std::string>{"run explorer D:\\media\\clips", "sleep 450"}));
}
