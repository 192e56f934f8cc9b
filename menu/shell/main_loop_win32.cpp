#include "menu/shell/main_loop.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/launch/player_launch.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/browser_pick.h"
#include "menu/browser/views/views.h"
#include "menu/display/gl_window_win32.h"
#include "menu/shell/commands.h"
#include "menu/shell/input.h"
#include "menu/shell/input_win32.h"
#include "menu/shell/menu_defaults.h"
#include "menu/shell/menu_state.h"
#include "menu/shell/platform.h"

namespace {

constexpr size_t imagePoolBytes = 400000000;

// Reserved and committed without touching a page: untouched pages cost no memory.
void* AllocateUntouched(size_t bytes)
{
    void* block = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!block) std::abort();
    return block;
}

}  // namespace

bool StartUp()
{
    ResetMenuDefaults();
    const bool windowOpen = OpenWindow();

    // The OLE picture loader is a COM library: its thread must be in an apartment.
    CoInitialize(nullptr);
    pictureLoader.imagePool = static_cast<uint8_t*>(AllocateUntouched(imagePoolBytes));

    char* nameStorage = static_cast<char*>(AllocateUntouched(size_t(entrySlots) * nameBufferSize));
    for (int32_t i = 0; i < entrySlots; ++i) menu.entryNames[i] = nameStorage + size_t(i) * nameBufferSize;
    menu.entryKinds = static_cast<int32_t*>(AllocateUntouched(size_t(entrySlots) * sizeof(int32_t)));

    RescanFolder();
    return windowOpen;
}

bool OpenWindow()
{
    if (!CreateGLWindow(menu, "GAME", menu.canvasWidth * menu.zoom, menu.canvasHeight * menu.zoom, 16, WindowProc))
        return false;
    ShowCursor(FALSE);
    return true;
}

void WaitPumping(int count)
{
    for (int i = 0; i < count; ++i) {
        SleepMilliseconds(100);
        while (PumpOneMessage()) {
        }
    }
}

void RunPass()
{
    if (menu.listView == 1) DrawListView();
    DrawGridView();
    if (menu.imageView == 1) DrawImageView();

    HandleBrowserPick();
    LaunchOnPick();

    RunFirstKeyGroup();

    RestoreViewSnapshot(menu);
    if (pictureLoader.overlayVisible == 1) DrawOverlay();

    DispatchClick();

    PresentCanvas(menu, menu, menu.zoom);

    RunSecondKeyGroup();

    menu.rightButtonDown = 0;
    std::memset(menu.keyTable, 0, sizeof(menu.keyTable));
    while (PumpOneMessage()) {
    }
    ++menu.passCount;
}

int RunMenu()
{
    // Without a window there is nothing to show and no rectangle to map the
    // cursor to, so the menu ends at once.
    if (!StartUp()) return 0;
    InstallHooks();
    while (menu.quitRequested == 0) RunPass();
    ReleaseCanvas(menu);
    WaitPumping(10);
    return 0;
}
