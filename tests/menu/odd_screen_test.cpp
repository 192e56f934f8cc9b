// On a screen of odd width and height the canvas is half of it less one, and the
// window leaves a strip of three pixels uncovered at the right and bottom edges.
#include <gtest/gtest.h>
#include <windows.h>

#include "menu/shell/main_loop.h"
#include "menu/state/menu_state.h"

TEST(OddScreen, CanvasIsHalfLessOneAndTheWindowTwiceThat)
{
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1365);
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 767);
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(menu.canvasWidth, 681);
    EXPECT_EQ(menu.canvasHeight, 382);

    RECT frame;
    ASSERT_TRUE(GetWindowRect(reinterpret_cast<HWND>(menu.window), &frame));
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.right - frame.left, 1362);
    EXPECT_EQ(frame.bottom - frame.top, 764);
}
