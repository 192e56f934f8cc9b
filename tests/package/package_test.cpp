// A release zip, unpacked into an empty folder (package_test.sh does that and copies a
// clip in): the menu starts there and lists that folder, and P on the clip's line
// starts the player of the same folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "folder_listing.h"
#include "player/launch_token.h"
#include "program_driver.h"

namespace {

constexpr char clipName[] = "short clip.mpg";
// The half-resolution canvas of a 1920 x 1080 screen, shown at zoom 2.
constexpr int32_t canvasHeight = 540;
constexpr int32_t zoom = 2;

const std::string folder = WindowsPath(ORBIS_WORK_DIR "/package");

std::string ProcessImage(HWND window)
{
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (!process) return {};
    char path[MAX_PATH];
    DWORD size = MAX_PATH;
    const bool named = QueryFullProcessImageNameA(process, 0, path, &size);
    CloseHandle(process);
    return named ? std::string(path, size) : std::string();
}

TEST(Package, UnpackedZipListsItsFolderAndPlaysWithItsOwnPlayer)
{
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    const std::vector<Listed> listed = Enumerate(folder);
    // ".", "..", the two programs, the guide, the fonts' notices and the clip: nothing
    // else came out of the zip.
    ASSERT_EQ(listed.size(), 7u);
    for (const char* name : {"orbishall.exe", "norvo.exe", "README.txt", "FONTS.txt", clipName})
        ASSERT_NE(EntryOf(listed, name), 0) << name;
    ASSERT_EQ(FindWindowA(nullptr, playerWindowTitle), nullptr) << "a player from before is still open";

    ProgramProcess menu;
    ASSERT_TRUE(StartInFolder(folder + "\\orbishall.exe", folder, menu));
    HWND window = WaitForMenuWindow();
    ASSERT_NE(window, nullptr);
    WaitPasses(window, 14);  // past the first passes, in which the mouse hook takes no click

    // The clip's line, where the list of this folder has it, selected; then P.
    const int32_t row = canvasHeight - 26 - 8 * EntryOf(listed, clipName) - 5;
    RightClickAt(window, 14 * zoom + 1, (canvasHeight - 1 - row) * zoom + 1);
    PressKey(window, 'P');
    HWND player = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (player = FindWindowA(nullptr, playerWindowTitle)) != nullptr; }, 15000));
    if (player) {
        EXPECT_EQ(ProcessImage(player), folder + "\\norvo.exe");
        PostMessageA(player, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(player); }, 10000));
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(menu.hProcess, 10000), WAIT_OBJECT_0);
}

}  // namespace
