// The two programs together: the menu, run from a folder holding a clip and both
// programs, starts the player on a second right-click on the clip's line, and the
// player ends up over the list, 600 x 600, playing. The player here is the test
// build that logs its play states (norvo_events.exe, copied in as norvo.exe).
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>

#include "folder_listing.h"
#include "player/launch_token.h"
#include "program_driver.h"

namespace {

constexpr char clipName[] = "short clip.mpg";
// The half-resolution canvas of a 1920 x 1080 screen, shown at zoom 2.
constexpr int32_t canvasHeight = 540;
constexpr int32_t zoom = 2;

const std::string folder = WindowsPath(ORBIS_WORK_DIR "/menu_launch");

// The clip's list line, counted in the folder's enumeration order: the first column,
// 8 rows a line below the overlay strip.
int32_t ClipRow()
{
    const int32_t entry = EntryOf(Enumerate(folder), clipName);
    return entry > 0 ? canvasHeight - 26 - 8 * entry - 5 : -1;
}

void RightClickCanvas(HWND menuWindow, int32_t x, int32_t y)
{
    RightClickAt(menuWindow, x * zoom + 1, (canvasHeight - 1 - y) * zoom + 1);
}

int CountLines(DWORD processId, const std::string& wanted)
{
    std::ifstream log(std::string(ORBIS_WORK_DIR) + "/norvo-" + std::to_string(processId) + ".log");
    int count = 0;
    for (std::string line; std::getline(log, line);) count += line == wanted;
    return count;
}

// orbishall.exe started in the folder; closed (or ended) however the test ends.
struct MenuProcess {
    bool Start()
    {
        if (!StartInFolder(folder + "\\orbishall.exe", folder, process)) return false;
        return (window = WaitForMenuWindow()) != nullptr;
    }
    ~MenuProcess()
    {
        if (window) PostMessageA(window, WM_CLOSE, 0, 0);
        if (process.hProcess) WaitForSingleObject(process.hProcess, 10000);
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
    // The player's process id is known only once it runs: logs of earlier players go.
    WIN32_FIND_DATAA found;
    HANDLE logs = FindFirstFileA(WindowsPath(ORBIS_WORK_DIR "/norvo-*.log").c_str(), &found);
    if (logs != INVALID_HANDLE_VALUE) {
        do DeleteFileA((WindowsPath(ORBIS_WORK_DIR "/") + found.cFileName).c_str());
        while (FindNextFileA(logs, &found));
        FindClose(logs);
    }

    MenuProcess menu;
    ASSERT_TRUE(menu.Start());
    WaitPasses(menu.window, 15);  // past the first passes, in which the mouse hook takes no click

    const int32_t row = ClipRow();
    ASSERT_GT(row, 0);
    RightClickCanvas(menu.window, 14, row);
    EXPECT_EQ(FindWindowA(nullptr, playerWindowTitle), nullptr) << "the first click only selects";

    // The menu looks for the window once, 340 ms after the start; on a loaded machine
    // the player may not have opened it yet and stays where it opened itself. Such a
    // player is closed and the line clicked again (it stays selected).
    HWND player = nullptr;
    RECT frame = {};
    bool placed = false;
    for (int attempt = 0; attempt < 3 && !placed; ++attempt) {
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
    EXPECT_TRUE(WaitFor([&] { return CountLines(playerId, "state 3") >= 1; }, 20000)) << "never playing";
    EXPECT_TRUE(WaitFor([&] { return CountLines(playerId, "state 8") >= 1; }, 20000)) << "never ended";
    EXPECT_EQ(CountLines(playerId, "open 0"), 1) << "the menu asks for one play";
    PostMessageA(player, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(player); }, 10000));

}

}  // namespace
