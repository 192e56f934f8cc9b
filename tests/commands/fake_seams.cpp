#include "fake_seams.h"

#include <cstdio>
#include <cstring>

#include "menu/browser/player_launch.h"
#include "menu/browser/texture_loader.h"
#include "menu/browser/views.h"
#include "menu/shell/commands.h"
#include "menu/shell/input.h"
#include "menu/shell/main_loop.h"
#include "menu/shell/menu_state.h"
#include "menu/shell/platform.h"

std::vector<std::string> recordedCalls;
int32_t fakeCursorX = 0;
int32_t fakeCursorY = 0;
bool fakeLaunchStarts = true;

// Weak: the real objects win once the loader's portable part is linked in.
__attribute__((weak)) TextureLoader pictureLoader;
__attribute__((weak)) Thumbnail thumbnail;

namespace {

char nameStorage[entrySlots][nameBufferSize];
int32_t kindStorage[entrySlots];

void Record(const std::string& call)
{
    recordedCalls.push_back(call);
}

}  // namespace

void SleepMilliseconds(int32_t milliseconds)
{
    Record("sleep " + std::to_string(milliseconds));
}
int32_t CursorX() { return fakeCursorX; }
int32_t CursorY() { return fakeCursorY; }
void RescanFolder() { Record("rescan"); }
void PageGridForward() { Record("page forward"); }
void PageGridBack() { Record("page back"); }
void SwitchScreenMode(int32_t mode) { Record("screen mode " + std::to_string(mode)); }
void OpenFolderInExplorer() { Record("explorer"); }
void MoveWindowToCursor() { Record("move window"); }
void MinimiseMenuWindow() { Record("minimise"); }
bool LaunchPlayer()
{
    Record("launch");
    return fakeLaunchStarts;
}
void PlacePlayerWindow() { Record("place"); }

void ResetMenu()
{
    recordedCalls.clear();
    fakeCursorX = 0;
    fakeCursorY = 0;
    fakeLaunchStarts = true;
    ReleaseCanvas(menu);
    menu = MenuState();
    ResizeCanvas(menu, 960, 540);
    ClearCanvas(menu);
    std::memcpy(menu.viewSnapshot, menu.canvas, size_t(960) * 540 * 4);
    menu.zoom = 2;
    menu.screenMode = 1;
    menu.screenWidth = 1920;
    menu.screenHeight = 1080;
    menu.listView = 1;
    menu.currentEntry = 1;
    menu.firstGridEntry = 1;
    menu.thumbWidth = 140;
    menu.thumbHeight = 140;
    std::strcpy(menu.startDirectory, "D:\\menu");
    std::strcpy(menu.browseDirectory, "D:\\media");
    for (int32_t i = 0; i < entrySlots; ++i) menu.entryNames[i] = nameStorage[i];
    menu.entryKinds = kindStorage;
    menu.entryCount = 10;
    for (int32_t i = 1; i <= 10; ++i) {
        std::snprintf(nameStorage[i], nameBufferSize, "clip%d.avi", i);
        kindStorage[i] = 1;
    }
    std::strcpy(nameStorage[1], "..");
    kindStorage[1] = 0;
    pictureLoader.imageScale = 4.0f;
    pictureLoader.imagePanFactor = 0;
    pictureLoader.overlayVisible = 1;
    thumbnail = Thumbnail();
}
