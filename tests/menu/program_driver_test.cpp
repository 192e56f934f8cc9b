// The drivers' own checks of the program under test: a program that ended with another
// status than 0 has not ended well, and a menu that stops running its passes fails the
// wait at its deadline instead of letting the test go on.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

#include "menu_end_check.h"
#include "program_driver.h"

namespace {

// cmd.exe run to its end with that status, as a crashed menu or one that ended well.
void EndsWithStatus(ProgramProcess& process, int status)
{
    char line[64];
    wsprintfA(line, "cmd.exe /c exit %d", status);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    ASSERT_TRUE(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
}

}  // namespace

TEST(ProgramDriver, EndMenuFailsForAMenuThatCrashed)
{
    ProgramProcess crashed;
    EndsWithStatus(crashed, 5);  // Wine's status for a crash with no debugger
    const testing::AssertionResult ended = EndMenu(nullptr, crashed.hProcess);
    EXPECT_FALSE(ended);
    EXPECT_STREQ(ended.message(), "the menu ended with status 5");
}

TEST(ProgramDriver, EndMenuPassesForAMenuThatEndedWell)
{
    ProgramProcess ended;
    EndsWithStatus(ended, 0);
    EXPECT_TRUE(EndMenu(nullptr, ended.hProcess));
}

TEST(ProgramDriver, WaitPassesFailsAtItsDeadlineWhenNoPassComes)
{
    // A window of this test's own that shows a pass count that never moves.
    const HWND window = CreateWindowA("STATIC", "still", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    SetPropA(window, passCountProperty, reinterpret_cast<HANDLE>(uintptr_t(7)));
    const DWORD start = GetTickCount();
    EXPECT_THROW(WaitPasses(window, 1), std::runtime_error);
    EXPECT_GE(GetTickCount() - start, 5000u);
    RemovePropA(window, passCountProperty);
    DestroyWindow(window);
    // A window gone (the menu ended, or a screen mode replaced it) is no deadline.
    EXPECT_NO_THROW(WaitPasses(window, 1));
}
