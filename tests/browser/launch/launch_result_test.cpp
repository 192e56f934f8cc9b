// LaunchPlayer over the real shell, in this process: it reports whether a player
// process was started, so that no older player's window is placed after a launch
// that started nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "entry_list_fill.h"
#include "menu/browser/launch/player_launch.h"
#include "menu/shell/menu_defaults.h"
#include "menu/state/menu_state.h"
#include "player/launch_token.h"
#include "player_starts.h"
#include "program_driver.h"

namespace {

std::string Folder(const char* name)
{
    return WindowsPath(ORBIS_WORK_DIR "/launch-result/" + std::string(name));
}

// Keeps the first message box of this process in `data`.
BOOL CALLBACK KeepOwnMessageBox(HWND window, LPARAM data)
{
    char className[16] = {};
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !GetClassNameA(window, className, sizeof(className)) ||
        std::strcmp(className, "#32770") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(data) = window;
    return FALSE;
}

// A message box of this process (the shell's own error message for a launch that
// failed), or nullptr.
HWND OwnMessageBox()
{
    HWND found = nullptr;
    EnumWindows(KeepOwnMessageBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST(LaunchPlayer, ReportsWhetherAPlayerProcessStarted)
{
    ResetMenuDefaults();
    ListEntries({{"clip.avi", 1}});
    menu.currentEntry = 1;
    menu.listView = 1;
    CreateDirectoryA(WindowsPath(ORBIS_WORK_DIR).c_str(), nullptr);
    CreateDirectoryA(Folder("").c_str(), nullptr);
    ASSERT_TRUE(ClosePlayers());

    const struct {
        const char* what;
        bool playerThere;
    } rows[] = {
        {"norvo.exe beside the menu", true},
        {"no norvo.exe beside the menu: the shell starts nothing", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string folder = Folder(row.playerThere ? "with-player" : "without-player");
        CreateDirectoryA(folder.c_str(), nullptr);
        DeleteFileA(PlayerStartsFile(folder).c_str());
        if (row.playerThere)
            ASSERT_TRUE(CopyFileA((TestsFolder() + "\\fake_norvo.exe").c_str(), (folder + "\\norvo.exe").c_str(), FALSE));
        else
            DeleteFileA((folder + "\\norvo.exe").c_str());
        std::snprintf(menu.startDirectory, sizeof(menu.startDirectory), "%s", folder.c_str());
        std::snprintf(menu.browseDirectory, sizeof(menu.browseDirectory), "%s", folder.c_str());

        // The shell says why it started nothing, in a message box that holds the
        // launch until it is answered: answered here as a user would.
        bool messageShown = false;
        std::thread answer([&] {
            if (row.playerThere) return;
            messageShown = WaitFor([] { return OwnMessageBox() != nullptr; }, 20000);
            if (messageShown) PostMessageA(OwnMessageBox(), WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(LaunchPlayer(), row.playerThere);
        answer.join();
        EXPECT_EQ(messageShown, !row.playerThere);
        if (row.playerThere) {
            EXPECT_TRUE(WaitFor([&] { return PlayerStarts(folder).size() == 1; }, 10000))
                << "the stand-in player never started";
        }
        EXPECT_TRUE(ClosePlayers());
    }
}

}  // namespace
