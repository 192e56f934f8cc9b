// F7 and the F7 button open the browse folder in the system's explorer.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "menu/shell/commands.h"
#include "menu/shell/main_loop.h"
#include "menu/shell/menu_state.h"

namespace {

// The explorer names its window after the folder's last part.
HWND FindExplorerWindow(const char* title)
{
    return FindWindowA("ExplorerWClass", title);
}

TEST(Explorer, F7OpensTheBrowseFolder)
{
    ASSERT_TRUE(StartUp());
    std::string folder = ORBIS_WORK_DIR "/explore_me";
    for (char& c : folder)
        if (c == '/') c = '\\';
    CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    std::strcpy(menu.browseDirectory, folder.c_str());
    ASSERT_EQ(FindExplorerWindow("explore_me"), nullptr);

    menu.keyTable[118] = 1;
    RunSecondKeyGroup();

    HWND explorer = nullptr;
    for (int i = 0; i < 100 && !explorer; ++i) {
        Sleep(50);
        explorer = FindExplorerWindow("explore_me");
    }
    ASSERT_NE(explorer, nullptr);
    PostMessageA(explorer, WM_CLOSE, 0, 0);
}

}  // namespace
