// The menu's end after Esc or a close, as every test that ends it expects it: within
// 10 s, with status 0, after its closing second of pumping (0.7 to 5 s after `since`).
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

#include "program_driver.h"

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
