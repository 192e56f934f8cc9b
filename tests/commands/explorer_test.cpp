// F7 and the F7 button open the browse folder in the system's explorer.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "menu/shell/commands.h"
#include "menu/shell/main_loop.h"
#include "menu/state/menu_state.h"
#include "program_driver.h"

namespace {

// The explorer names its window after the folder's last part.
HWND FindExplorerWindow(const char* title)
{
    return FindWindowA("ExplorerWClass", title);
}

TEST(Explorer, F7OpensTheBrowseFolder)
{
    ASSERT_TRUE(StartUp());
    const std::string folder = WindowsPath(ORBIS_WORK_DIR "/explore_me");
    CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    std::strcpy(menu.browseDirectory, folder.c_str());
    ASSERT_EQ(FindExplorerWindow("explore_me"), nullptr);

    menu.keyTable[118] = 1;
    RunSecondKeyGroup();

    HWND explorer = nullptr;
    WaitFor([&] { return (explorer = FindExplorerWindow("explore_me")) != nullptr; }, 5000);
    ASSERT_NE(explorer, nullptr);
    PostMessageA(explorer, WM_CLOSE, 0, 0);
}

}  // namespace
