// The two programs together: the menu, run from a folder holding a clip and both
// programs, starts the player on a second right-click on the clip's line, and the
// player ends up over the list, 600 x 600, playing. The player here is the test
// build that logs its play states (norvo_events.exe, copied in as norvo.exe).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "folder_listing.h"
#include "menu_end_check.h"
#include "menu_screen.h"
#include "player_starts.h"

namespace {

constexpr char clipName[] = "short clip.mpg";

const std::string folder = WindowsPath(ORBIS_WORK_DIR "/menu_launch");

// The clip's list line, counted in the folder's enumeration order: the first column,
// 8 rows a line below the overlay strip.
int32_t ClipRow()
{
    const int32_t entry = EntryOf(Enumerate(folder), clipName);
    return entry > 0 ? canvasHeight - 26 - 8 * entry - 5 : -1;
}

// orbishall.exe started in the folder; ended however the test ends.
struct MenuProcess {
    ~MenuProcess()
    {
        if (window) {
            EXPECT_TRUE(EndMenu(window, process.hProcess));
        }
    }
    ProgramProcess process;
    HWND window = nullptr;
};

TEST(MenuAndPlayer, SecondRightClickPlaysTheClipOverTheList)
{
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    CreateDirectoryA(WindowsPath(ORBIS_WORK_DIR).c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string bin = WindowsPath(ORBIS_BIN_DIR);
    ASSERT_TRUE(CopyFileA((bin + "\\orbishall.exe").c_str(), (folder + "\\orbishall.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((bin + "\\..\\tests\\norvo_events.exe").c_str(), (folder + "\\norvo.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((bin + "\\..\\tests\\media\\" + clipName).c_str(), (folder + "\\" + clipName).c_str(),
                          FALSE));
    ASSERT_EQ(FindWindowA(nullptr, playerWindowTitle), nullptr) << "a player from before is still open";
    ASSERT_TRUE(ProcessesNamed("norvo.exe").empty()) << "a player from before still runs";
    // Each player logs under its process id: logs of earlier players go, and the logs
    // left at the end count the players that ran.
    PlayerLogs(true);

    MenuProcess menu;
    ASSERT_NE(menu.window = StartMenu(folder + "\\orbishall.exe", folder, menu.process), nullptr);

    // The first click only selects: the players are counted once the menu has ended.
    const int32_t row = ClipRow();
    ASSERT_GT(row, 0);
    RightClickCanvas(menu.window, 14, row);

    // The menu looks for the window once, 340 ms after the start; on a loaded machine
    // the player may not have opened it yet and stays where it opened itself. Such a
    // player is closed and the line clicked again (it stays selected).
    HWND player = nullptr;
    RECT frame = {};
    bool placed = false;
    int attempts = 0;
    for (; attempts < 3 && !placed; ++attempts) {
        if (player) {
            PostMessageA(player, WM_CLOSE, 0, 0);
            WaitFor([&] { return !IsWindow(player); }, 10000);
        }
        RightClickCanvas(menu.window, 14, row);
        player = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (player = FindWindowA(nullptr, playerWindowTitle)) != nullptr; }, 10000));
        placed = WaitFor(
            [&] {
                return GetWindowRect(player, &frame) && frame.left == 0 && frame.top == 0 && frame.right == 600 &&
                       frame.bottom == 600;
            },
            2000);
    }
    EXPECT_TRUE(placed) << "player at " << frame.left << ", " << frame.top << " to " << frame.right << ", "
                        << frame.bottom;
    DWORD playerId = 0;
    GetWindowThreadProcessId(player, &playerId);
    EXPECT_TRUE(WaitFor([&] { return PlayerLogLines(playerId, "state 3") >= 1; }, 20000)) << "never playing";
    EXPECT_TRUE(WaitFor([&] { return PlayerLogLines(playerId, "state 8") >= 1; }, 20000)) << "never ended";
    EXPECT_EQ(PlayerLogLines(playerId, "open 0"), 1) << "the menu asks for one play";
    PostMessageA(player, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(player); }, 10000));

    // One player for each second click, none for the first.
    ASSERT_TRUE(EndMenu(menu.window, menu.process.hProcess));
    ASSERT_TRUE(NoPlayerLeft()) << "a player still runs 30 s after the menu ended";
    EXPECT_EQ(PlayerLogs(), attempts) << "players started that were not asked for";
}

}  // namespace
