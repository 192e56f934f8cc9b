#include "menu/shell/main_loop.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdlib>
#include <cstring>

#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/launch/player_launch.h"
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/pictures/picture_extensions.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/browser_pick.h"
#include "menu/browser/views/views.h"
#include "menu/display/frame_pacing.h"
#include "menu/display/gl_window_win32.h"
#include "menu/shell/commands.h"
#include "menu/shell/input.h"
#include "menu/shell/input_queue.h"
#include "menu/shell/input_win32.h"
#include "menu/shell/menu_defaults.h"
#include "menu/state/menu_state.h"
#include "menu/state/platform.h"

namespace {

constexpr size_t imagePoolBytes = 400000000;

// Reserved and committed without touching a page: untouched pages cost no memory.
void* AllocateUntouched(size_t bytes)
{
    void* block = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!block) std::abort();
    return block;
}

// Whole seconds and the rest apart, so that no product overflows.
int64_t Microseconds()
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    const int64_t ticks = now.QuadPart;
    const int64_t perSecond = frequency.QuadPart;
    return ticks / perSecond * 1000000 + ticks % perSecond * 1000000 / perSecond;
}

// Pumps until no message is left and then, when the pass came sooner than the
// display shows frames, on through the rest of the frame: the wait wakes for sent
// messages and the window's input.
void PumpThroughFrame(int64_t passStart)
{
    for (;;) {
        while (PumpOneMessage()) {
        }
        const int32_t wait = FrameWaitMilliseconds(Microseconds() - passStart, PacingRate(menu.refreshRate));
        if (wait == 0) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(wait), QS_ALLINPUT);
    }
}

// The window and the presentation count that the window's property holds.
HWND countedWindow = nullptr;
int32_t shownPresentCount = -1;

// Read from outside by whoever watches the menu (the tests wait on its passes and
// count its presentations). Each property set is a round trip to the window system,
// so the presentation count, which an idle menu leaves as it is, is set only when it
// or the window changed.
void ShowCounts()
{
    SetPropA(menu.window, passCountProperty, reinterpret_cast<HANDLE>(uintptr_t(menu.passCount)));
    if (menu.window == countedWindow && menu.presentCount == shownPresentCount) return;
    if (SetPropA(menu.window, presentCountProperty, reinterpret_cast<HANDLE>(uintptr_t(menu.presentCount)))) {
        countedWindow = menu.window;
        shownPresentCount = menu.presentCount;
    }
}

}  // namespace

bool StartUp()
{
    // The main loop waits out frames of a few milliseconds: the system's default timer
    // step of 15.6 ms would stretch them. Without it the waits are only coarser.
    timeBeginPeriod(1);
    ResetMenuDefaults();
    const bool windowOpen = OpenWindow();

    // The OLE picture loader and the codec registry are COM libraries: their thread
    // must be in an apartment. The media stack's extensions are read alike, once.
    CoInitialize(nullptr);
    AddCodecExtensions();
    AddMediaExtensions();
    pictureLoader.imagePool = static_cast<uint8_t*>(AllocateUntouched(imagePoolBytes));

    RescanFolder();
    return windowOpen;
}

bool OpenWindow()
{
    if (!CreateGLWindow(menu, "GAME", menu.canvasWidth * menu.zoom, menu.canvasHeight * menu.zoom, 16, WindowProc))
        return false;
    ShowCursor(FALSE);
    menu.repaintDue = 1;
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
    const int64_t passStart = Microseconds();
    if (menu.listView == 1) DrawListView();
    DrawGridView();
    // While the next picture decodes into imagePool, the page last drawn stays.
    if (menu.imageView == 1 && !PictureOpenOutstanding()) {
        if (pictureLoader.imageFit == 1) FitShownPicture(menu.canvasWidth, menu.canvasHeight);
        DrawImageView();
    }

    HandleBrowserPick();
    LaunchOnPick();

    RunFirstKeyGroup();

    RestoreViewSnapshot(menu);
    if (pictureLoader.overlayVisible == 1) DrawOverlay();

    DispatchClick();

    // A frame the screen shows already is not presented again.
    if (FrameDue(menu, menu, menu.zoom)) PresentCanvas(menu, menu, menu.zoom);

    RunSecondKeyGroup();

    menu.rightButtonDown = 0;
    std::memset(menu.keyTable, 0, sizeof(menu.keyTable));
    std::memset(menu.keyPressTable, 0, sizeof(menu.keyPressTable));
    PumpThroughFrame(passStart);
    // What the hooks recorded meanwhile, on their thread, as if they had run in this pump.
    ApplyRecordedInput();
    ++menu.passCount;
    ShowCounts();
}

int RunMenu()
{
    // Without a window there is nothing to show and no rectangle to map the
    // cursor to, so the menu ends at once.
    if (!StartUp()) return 0;
    InstallHooks();
    while (menu.quitRequested == 0) RunPass();
    RemoveHooks();
    ReleaseCanvas(menu);
    WaitPumping(10);
    return 0;
}
