// The launch end to end: orbishall.exe runs from a prepared folder beside a stand-in
// norvo.exe that records its command line; right-clicks and keys are sent through
// SendInput, so they pass the menu's own hooks.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "folder_listing.h"
#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu_end_check.h"
#include "menu_screen.h"
#include "player_starts.h"

namespace {

const std::string folder = WindowsPath(ORBIS_WORK_DIR "/launch");
const uint32_t pictureColour = 0xE08020;

class Launch : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
        ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
        CreateDirectoryA(WindowsPath(ORBIS_WORK_DIR).c_str(), nullptr);
        CreateDirectoryA(folder.c_str(), nullptr);
        ASSERT_TRUE(CopyFileA(WindowsPath(ORBIS_BIN_DIR "/orbishall.exe").c_str(),
                              (folder + "\\orbishall.exe").c_str(), FALSE));
        ASSERT_TRUE(CopyFileA((TestsFolder() + "\\fake_norvo.exe").c_str(), (folder + "\\norvo.exe").c_str(), FALSE));
        ASSERT_TRUE(WriteBytes(folder + "\\big clip.avi", "not really a clip"));
        ASSERT_TRUE(WriteBytes(folder + "\\picture.bmp", MakeBmp(32, 32, 24, false, [](int32_t, int32_t) {
                                   return Rgb{0xE0, 0x80, 0x20};
                               })));
        CreateDirectoryA((folder + "\\sub").c_str(), nullptr);
        ASSERT_TRUE(ClosePlayers()) << "a player from before stays open";
        ASSERT_TRUE(ProcessesNamed("norvo.exe").empty()) << "a player from before still runs";
        DeleteFileA(PlayerStartsFile(folder).c_str());
        ResizeCanvas(menu, canvasWidth, canvasHeight);

        ASSERT_NE(menuWindow = StartMenu(folder + "\\orbishall.exe", folder, menuProcess), nullptr);
    }

    // Every start of the player is counted once the menu has ended and no player is
    // left: one that comes late, after the step that made it, is counted too.
    void TearDown() override
    {
        if (!menuProcess.hProcess) return;
        EXPECT_TRUE(EndMenu(menuWindow, menuProcess.hProcess));
        ASSERT_TRUE(NoPlayerLeft()) << "a player still runs 30 s after the menu ended";
        EXPECT_EQ(PlayerStarts(folder).size(), launches) << "players started that were not asked for";
    }

    // The list line of an entry, in the order in which the folder enumerates, as
    // the menu lists it: the first column, 8 rows a line below the overlay strip.
    static int32_t LineRow(const char* name)
    {
        const int32_t entry = EntryOf(Enumerate(folder), name);
        return entry > 0 ? canvasHeight - 26 - 8 * entry - 5 : -1;
    }

    // The next start of the player, for the selected clip, and its window placed over
    // the list; the player is closed again.
    void ExpectLaunchedAndPlaced()
    {
        ++launches;
        std::vector<PlayerStart> starts;
        ASSERT_TRUE(WaitFor([&] { return (starts = PlayerStarts(folder)).size() >= launches; }, 10000))
            << "no player started";
        const PlayerStart& start = starts[launches - 1];
        std::printf("player command line: [%s], started in [%s]\n", start.commandLine.c_str(), start.folder.c_str());
        const std::string program = "\"" + folder + "\\norvo.exe\"";
        const std::string parameters = std::string(" ") + launchToken + " " + folder + "\\big*clip.avi 0 ";
        EXPECT_EQ(start.commandLine.substr(0, program.size()), program) << start.commandLine;
        ASSERT_GE(start.commandLine.size(), parameters.size());
        EXPECT_EQ(start.commandLine.substr(start.commandLine.size() - parameters.size()), parameters)
            << start.commandLine;
        EXPECT_EQ(start.folder, folder);

        RECT frame = {};
        const bool placed = WaitFor(
            [&] {
                HWND player = FindWindowA(nullptr, playerWindowTitle);
                return player && GetWindowRect(player, &frame) && frame.left == 0 && frame.top == 0 &&
                       frame.right == 600 && frame.bottom == 600;
            },
            3000);
        EXPECT_TRUE(placed) << "player at " << frame.left << ", " << frame.top << " to " << frame.right << ", "
                            << frame.bottom;
        ASSERT_TRUE(ClosePlayers()) << "the player did not close";
    }

    // The single image's status lines: the picture's name and size.
    bool SingleImageShown()
    {
        ClearCanvas(menu);
        FormatText(menu, "picture.bmp");
        WriteText(menu, menu.textBuffer, 12, canvasHeight - 22, 255, 255, 0);
        FormatText(menu, "32x32");
        WriteText(menu, menu.textBuffer, 12, canvasHeight - 30, 255, 255, 0);
        return WaitFor([] { return Mismatches(CaptureScreen(), 0, canvasHeight - 38, 300, canvasHeight - 20) == 0; },
                       8000);
    }

    ProgramProcess menuProcess;
    HWND menuWindow = nullptr;
    size_t launches = 0;
};

TEST_F(Launch, SecondClickOnAFileLineStartsThePlayerOverTheList)
{
    const int32_t row = LineRow("big clip.avi");
    ASSERT_GT(row, 0);
    // The first click only selects: the one start is the second click's.
    RightClickCanvas(menuWindow, 14, row);
    RightClickCanvas(menuWindow, 14, row);
    ExpectLaunchedAndPlaced();
}

TEST_F(Launch, PKeyStartsThePlayerForTheSelectedFileOnly)
{
    const int32_t fileRow = LineRow("big clip.avi");
    const int32_t folderRow = LineRow("sub");
    const int32_t pictureRow = LineRow("picture.bmp");
    ASSERT_GT(fileRow, 0);
    ASSERT_GT(folderRow, 0);
    ASSERT_GT(pictureRow, 0);

    RightClickCanvas(menuWindow, 14, fileRow);
    PressKey(menuWindow, 'P');
    ExpectLaunchedAndPlaced();

    // A folder selected: no start, as none below (counted once the menu has ended).
    RightClickCanvas(menuWindow, 14, folderRow);
    PressKey(menuWindow, 'P');

    // The grid, with the picture selected: its page starts with the picture, which
    // fills the first cell once a worker has decoded it.
    const int32_t cellX = 60, cellY = canvasHeight - 30 - 70;
    RightClickCanvas(menuWindow, 14, pictureRow);
    PressKey(menuWindow, 'T');
    ASSERT_TRUE(WaitFor([&] { return ScreenAt(CaptureScreen(), cellX, cellY) == pictureColour; }, 8000)) << "no grid";
    PressKey(menuWindow, 'P');

    // The single image, by a click on the picture, once it shows.
    RightClickCanvas(menuWindow, cellX, cellY);
    ASSERT_TRUE(SingleImageShown()) << "no single image";
    PressKey(menuWindow, 'P');
}

// The clip selected, T: the grid's page starts with its cell, which fails to give a
// frame (the clip is no clip) and shows its cross. A right-click on the cell plays it,
// as a second click on its line does; so does Enter on it.
TEST_F(Launch, ClipsCellInTheGridStartsThePlayerByClickAndByEnter)
{
    const int32_t row = LineRow("big clip.avi");
    ASSERT_GT(row, 0);
    RightClickCanvas(menuWindow, 14, row);
    PressKey(menuWindow, 'T');
    const int32_t middle = 10 + 140 / 2 + 1, middleY = canvasHeight - 30 - 140 - 1 + 140 / 2 + 1;
    ASSERT_TRUE(WaitFor([&] { return ScreenAt(CaptureScreen(), middle, middleY) == 0xFF0000; }, 8000))
        << "no cross in the clip's cell";
    RightClickCanvas(menuWindow, 60, canvasHeight - 30 - 70);
    ExpectLaunchedAndPlaced();
    // The focus on the cell (Right then Left, as the remote moves it), and Enter.
    PressKey(menuWindow, VK_RIGHT);
    PressKey(menuWindow, VK_LEFT);
    PressKey(menuWindow, VK_RETURN);
    ExpectLaunchedAndPlaced();
}

}  // namespace
