#include "menu/shell/menu_defaults.h"

#include <cstdlib>
#include <cstring>

#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/view_switch.h"
#include "menu/display/canvas.h"
#include "menu/state/menu_state.h"
#include "menu/state/platform.h"

int32_t HalfScreen(int32_t size)
{
    const int32_t half = size / 2;
    return (size % 2) ? half - 1 : half;
}

void ResetMenuDefaults()
{
    menu.utf8CodePage = AnsiCodePageIsUtf8() ? 1 : 0;
    // A folder of 259 UTF-16 units takes up to 777 bytes in UTF-8.
    ReadCurrentFolder(menu.startDirectory, directoryBufferSize);
    std::memcpy(menu.browseDirectory, menu.startDirectory, directoryBufferSize);
    menu.screenWidth = ScreenWidthNow();
    menu.screenHeight = ScreenHeightNow();
    menu.screenMode = 1;
    // At start-up there is no canvas to keep: the menu cannot run without one.
    if (!ResizeCanvas(menu, HalfScreen(menu.screenWidth), HalfScreen(menu.screenHeight))) std::abort();
    menu.zoom = 2;
    menu.thumbWidth = 140;
    menu.thumbHeight = 140;
    pictureLoader.overlayVisible = 1;
    pictureLoader.imageScale = 4.0f;
    pictureLoader.imageFit = 0;  // until a picture opens
    menu.firstGridEntry = 1;
    menu.currentEntry = 1;
    ShowList();
    std::memset(menu.keyTable, 0, sizeof(menu.keyTable));
    std::memset(menu.keyPressTable, 0, sizeof(menu.keyPressTable));
    std::memset(menu.keyHeldTable, 0, sizeof(menu.keyHeldTable));
    menu.rightButtonDown = 0;
    menu.rightButtonPass = 0;
    menu.uiOffsetX = 0;
    menu.uiOffsetY = 0;
    menu.windowX = 0;
    menu.windowY = 0;
}
