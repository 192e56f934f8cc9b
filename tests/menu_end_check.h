// The menu's end, as every test that ends it expects it: within 10 s, with status 0 (a
// crashed menu has not ended well).
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

#include "program_driver.h"

// The menu asked to end by a close of its window: a failure naming why when it did not
// end within 10 s or ended with another status than 0.
inline testing::AssertionResult EndMenu(HWND window, HANDLE process)
{
    const DWORD status = EndMenuStatus(window, process);
    if (status == STILL_ACTIVE) return testing::AssertionFailure() << "the menu did not end within 10 s of a close";
    if (status != 0) return testing::AssertionFailure() << "the menu ended with status " << status;
    return testing::AssertionSuccess();
}

// After Esc or a close: also after its closing second of pumping (0.7 to 5 s after
// `since`).
inline void ExpectEndsAboutASecondAfter(HANDLE menuProcess, DWORD since)
{
    ASSERT_TRUE(WaitForExitPumping(menuProcess, 10000)) << "the menu did not end";
    const DWORD took = GetTickCount() - since;
    DWORD status = 1234;
    ASSERT_TRUE(GetExitCodeProcess(menuProcess, &status));
    EXPECT_EQ(status, 0u);
    EXPECT_GE(took, 700u);
    EXPECT_LE(took, 5000u);
    testing::Test::RecordProperty("milliseconds_to_exit", int(took));
    std::printf("the menu ended %lu ms after the request\n", static_cast<unsigned long>(took));
}
