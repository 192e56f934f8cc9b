// Screen-mode changes repeated many times on a real window: each leaves exactly one
// window, one device context and one GL context alive, the ones of the new window,
// and neither the committed memory nor the handle count creeps.
//
// The count is 200 unless ORBIS_MODE_SWITCHES says otherwise.
#include <gtest/gtest.h>
#include <windows.h>
#include <winternl.h>

#include <cstdio>
#include <cstdlib>

#include "menu/display/canvas.h"
#include "menu/display/gl_window_win32.h"
#include "menu/shell/commands.h"
#include "menu/shell/main_loop.h"
#include "menu/state/menu_state.h"

namespace {

int32_t SwitchCount()
{
    const char* text = std::getenv("ORBIS_MODE_SWITCHES");
    return text ? std::atoi(text) : 200;
}

struct Figures {
    int32_t threadWindows;
    int32_t glWindows;
    size_t privateBytes;
    ULONG handles;
    DWORD gdiObjects;
    DWORD userObjects;
};

BOOL CALLBACK CountWindow(HWND window, LPARAM parameter)
{
    auto* figures = reinterpret_cast<Figures*>(parameter);
    ++figures->threadWindows;
    char className[16];
    if (GetClassNameA(window, className, sizeof(className)) && lstrcmpA(className, "OpenGL") == 0)
        ++figures->glWindows;
    return TRUE;
}

// Wine's process memory counters stand still for the process itself; the address
// space does not.
size_t CommittedPrivateBytes()
{
    size_t bytes = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char* address = nullptr; VirtualQuery(address, &region, sizeof(region));) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += region.RegionSize;
        address = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (!address) break;
    }
    return bytes;
}

// GetProcessHandleCount answers 0 under Wine; the system's process list carries the
// wineserver's count.
ULONG HandleCount()
{
    static char buffer[1 << 20];
    ULONG used = 0;
    if (NtQuerySystemInformation(SystemProcessInformation, buffer, sizeof(buffer), &used) != 0) return 0;
    for (size_t at = 0;;) {
        const auto* info = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(buffer + at);
        if (DWORD(uintptr_t(info->UniqueProcessId)) == GetCurrentProcessId()) return info->HandleCount;
        if (info->NextEntryOffset == 0) return 0;
        at += info->NextEntryOffset;
    }
}

Figures Count()
{
    Figures figures = {};
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&figures));
    figures.privateBytes = CommittedPrivateBytes();
    figures.handles = HandleCount();
    figures.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    figures.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    return figures;
}

void Print(const char* when, const Figures& figures)
{
    std::printf("%-22s windows %d (GL %d), committed private %8.1f KB, handles %lu, GDI %lu, USER %lu\n", when,
                figures.threadWindows, figures.glWindows, figures.privateBytes / 1024.0, figures.handles,
                figures.gdiObjects, figures.userObjects);
}

// A switch must have let go of the window, device context and GL context before it.
void ExpectOnlyTheNewWindowLive(HWND oldWindow, HDC oldDc, HGLRC oldContext)
{
    ASSERT_TRUE(IsWindow(menu.window));
    EXPECT_NE(menu.window, oldWindow);
    EXPECT_FALSE(IsWindow(oldWindow)) << "the old window is still there";
    EXPECT_EQ(wglGetCurrentContext(), menu.renderContext);
    EXPECT_EQ(wglGetCurrentDC(), menu.deviceContext);
    EXPECT_EQ(GetObjectType(menu.deviceContext), DWORD(OBJ_DC));
    if (oldDc != menu.deviceContext) {
        EXPECT_EQ(GetObjectType(oldDc), 0u) << "the old device context is alive";
    }
    // Deleting a context that was already deleted fails; one that leaked would go now.
    if (oldContext != menu.renderContext) {
        EXPECT_FALSE(wglDeleteContext(oldContext)) << "the old GL context leaked";
    }
}

TEST(ScreenModeSwitches, EachLeavesOneWindowOneContextAndNoGrowth)
{
    ASSERT_TRUE(StartUp());
    const int32_t switches = SwitchCount();
    const DWORD started = GetTickCount();
    const Figures atStart = Count();
    Figures afterWarmUp = {};
    Figures most = {};
    for (int32_t i = 0; i < switches; ++i) {
        const HWND oldWindow = menu.window;
        const HDC oldDc = menu.deviceContext;
        const HGLRC oldContext = menu.renderContext;
        SwitchScreenMode(i % 3);  // 0, 1, 2, 0, ...
        ExpectOnlyTheNewWindowLive(oldWindow, oldDc, oldContext);
        if (HasFailure()) break;
        ClearCanvas(menu);
        PresentCanvas(menu, menu, menu.zoom);
        // Two full rounds of the three modes first, so that lazily made system objects exist.
        const Figures now = Count();
        EXPECT_EQ(now.glWindows, 1);
        if (i == 5) afterWarmUp = now;
        if (i > 5) {
            most.threadWindows = std::max(most.threadWindows, now.threadWindows);
            most.glWindows = std::max(most.glWindows, now.glWindows);
            most.privateBytes = std::max(most.privateBytes, now.privateBytes);
            most.handles = std::max(most.handles, now.handles);
            most.gdiObjects = std::max(most.gdiObjects, now.gdiObjects);
            most.userObjects = std::max(most.userObjects, now.userObjects);
        }
    }
    const DWORD spent = GetTickCount() - started;
    std::printf("%d switches in %lu ms (%.1f ms each)\n", switches, spent, double(spent) / switches);
    Print("at start", atStart);
    Print("after 6 switches", afterWarmUp);
    Print("most after that", most);
    Print("at the end", Count());
    ASSERT_GT(switches, 6);

    EXPECT_EQ(most.threadWindows, afterWarmUp.threadWindows);
    // One leaked canvas of the smallest mode is 6 MB, a leaked GL context more than 1 MB:
    // a leak of either in one switch out of every 60 would show.
    EXPECT_LT(most.privateBytes, afterWarmUp.privateBytes + 4u * 1024 * 1024);
    EXPECT_LE(most.handles, afterWarmUp.handles + 2);
    // Wine answers 0 for these; where they are counted they must not grow.
    EXPECT_LE(most.gdiObjects, afterWarmUp.gdiObjects);
    EXPECT_LE(most.userObjects, afterWarmUp.userObjects);
}

}  // namespace
