// Screen modes and the explorer command.
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/view_switch.h"
#include "menu/display/canvas.h"
#include "menu/display/frame_pacing.h"
#include "menu/shell/commands.h"
#include "menu/shell/menu_defaults.h"
#include "menu/state/menu_state.h"
#include "menu/state/platform.h"

namespace {

struct ScreenModeSettings {
    int32_t zoom;
    int32_t cellSize;
    float imageScale;
};

// By mode: 0 the 1280 x 960 window, 1 half resolution, 2 full resolution.
const ScreenModeSettings screenModes[3] = {
    {1, 200, 2.0f},
    {2, 140, 3.0f},
    {1, 200, 2.0f},
};

}  // namespace

void SwitchScreenMode(int32_t mode)
{
    const ScreenModeSettings& settings = screenModes[mode];
    const int32_t screenWidth = ScreenWidthNow();
    const int32_t screenHeight = ScreenHeightNow();
    int32_t width = screenWidth, height = screenHeight;
    if (mode == 0) {
        width = fixedCanvasWidth;
        height = fixedCanvasHeight;
    } else if (mode == 1) {
        width = HalfScreen(screenWidth);
        height = HalfScreen(screenHeight);
    }
    // Without the memory for the new canvas and its frame copy the mode stays as it is.
    if (!SizeFrameCopy(menu, width, height) || !ResizeCanvas(menu, width, height)) return;
    menu.screenWidth = screenWidth;
    menu.screenHeight = screenHeight;
    menu.screenMode = mode;
    menu.zoom = settings.zoom;
    ReopenMenuWindow();
    menu.thumbWidth = settings.cellSize;
    menu.thumbHeight = settings.cellSize;
    pictureLoader.imageScale = settings.imageScale;
    menu.uiOffsetX = 0;
    menu.uiOffsetY = 0;
    menu.windowX = 0;
    menu.windowY = 0;
    menu.savedUiOffsetX = 0;
    menu.savedUiOffsetY = 0;
    if (GridShown()) menu.gridRedraw = 1;
}

// The result is not looked at: a missing explorer simply shows nothing.
void OpenFolderInExplorer()
{
    RunProgram("explorer", menu.browseDirectory);
    SleepMilliseconds(explorerPause);
}
