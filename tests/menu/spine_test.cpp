// The menu spine on a real screen: the window, the presentation and the loop's end.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <cstring>

#include "menu/browser/pictures/texture_loader.h"

#include "menu/display/canvas.h"
#include "menu/display/gl_window_win32.h"
#include "menu/shell/input_win32.h"
#include "menu/shell/main_loop.h"
#include "menu/state/menu_state.h"
#include "screen_capture.h"

TEST(Spine, CanvasIsMagnifiedTwiceWithRowZeroAtTheBottom)
{
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    ASSERT_TRUE(StartUp());
    ASSERT_EQ(menu.canvasWidth, 960);
    ASSERT_EQ(menu.canvasHeight, 540);

    // A pattern whose every pixel differs from its neighbours.
    ClearCanvas(menu);
    for (int32_t y = 0; y < menu.canvasHeight; ++y)
        for (int32_t x = 0; x < menu.canvasWidth; ++x) PutPixel(menu, x, y, x * 7, y * 5, (x + y) * 3);
    PresentCanvas(menu, menu, menu.zoom);
    PresentCanvas(menu, menu, menu.zoom);

    const ScreenCapture shot = CaptureScreen();
    ASSERT_EQ(shot.width, 1920);
    ASSERT_EQ(shot.height, 1080);
    int mismatches = 0;
    for (int32_t sy = 0; sy < 1080; ++sy)
        for (int32_t sx = 0; sx < 1920; ++sx) {
            const int32_t x = sx / 2;
            const int32_t y = (1079 - sy) / 2;
            const uint32_t want = (uint32_t(uint8_t(x * 7)) << 16) | (uint32_t(uint8_t(y * 5)) << 8) |
                                  uint8_t((x + y) * 3);
            if (shot.At(sx, sy) != want && ++mismatches < 5)
                ADD_FAILURE() << "screen (" << sx << ", " << sy << ") is " << std::hex << shot.At(sx, sy)
                              << ", canvas (" << std::dec << x << ", " << y << ") is " << std::hex << want;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST(Spine, LargeBuffersCostNoMemoryUntilTouched)
{
    // The GL driver's libraries load with the first window and stay (the 64-bit
    // software GL stack alone is some 70 MB): load them before the figure is taken.
    ASSERT_TRUE(CreateGLWindow(menu, "warm-up", 64, 64, 16, WindowProc));
    DestroyGLWindow(menu);
    PROCESS_MEMORY_COUNTERS before = {};
    ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof(before)));
    ASSERT_TRUE(StartUp());
    ASSERT_NE(pictureLoader.imagePool, nullptr);
    PROCESS_MEMORY_COUNTERS after = {};
    ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof(after)));
    // 400 MB of pool and 9 MB of name buffers are there, but untouched.
    EXPECT_LT(after.WorkingSetSize - before.WorkingSetSize, 64u << 20)
        << "working set grew from " << before.WorkingSetSize << " to " << after.WorkingSetSize;
    // Touching the pool makes it count, so the figure above is a real one.
    std::memset(pictureLoader.imagePool, 1, 128u << 20);
    PROCESS_MEMORY_COUNTERS touched = {};
    ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &touched, sizeof(touched)));
    EXPECT_GT(touched.WorkingSetSize - after.WorkingSetSize, 100u << 20);
}
