// The launch end to end: orbishall.exe runs from a prepared folder beside a stand-in
// norvo.exe that records its command line; right-clicks and keys are sent through
// SendInput, so they pass the menu's own hooks.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "folder_listing.h"
#include "player/launch_token.h"
#include "program_driver.h"
#include "screen_capture.h"

namespace {

// The half-resolution canvas of a 1920 x 1080 screen, shown at zoom 2.
constexpr int32_t canvasHeight = 540;
constexpr int32_t zoom = 2;

std::string Folder()
{
    return WindowsPath(ORBIS_WORK_DIR "/launch");
}

// A 32 x 32 24-bit picture, all one colour.
std::string SmallBitmap()
{
    const std::vector<uint8_t> bmp = MakeBmp(32, 32, 24, false, [](int32_t, int32_t) { return Rgb{0xE0, 0x80, 0x20}; });
    return std::string(bmp.begin(), bmp.end());
}

std::string StartedFile()
{
    return Folder() + "\\started.txt";
}

bool PlayerStarted()
{
    return GetFileAttributesA(StartedFile().c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> StartedLines()
{
    std::vector<std::string> lines;
    std::ifstream file(StartedFile());
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

void ClosePlayers()
{
    while (HWND player = FindWindowA(nullptr, playerWindowTitle)) {
        PostMessageA(player, WM_CLOSE, 0, 0);
        WaitFor([&] { return !IsWindow(player); }, 3000);
    }
    DeleteFileA(StartedFile().c_str());
}

void RightClickCanvas(HWND menuWindow, int32_t x, int32_t y)
{
    RightClickAt(menuWindow, x * zoom + 1, (canvasHeight - 1 - y) * zoom + 1);
}

uint32_t ScreenAtCanvas(int32_t x, int32_t y)
{
    return CaptureScreen().At(x * zoom + 1, (canvasHeight - 1 - y) * zoom + 1);
}

class Launch : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
        ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
        const std::string folder = Folder();
        CreateDirectoryA(WindowsPath(ORBIS_WORK_DIR).c_str(), nullptr);
        CreateDirectoryA(folder.c_str(), nullptr);
        ASSERT_TRUE(CopyFileA(WindowsPath(ORBIS_BIN_DIR "/orbishall.exe").c_str(),
                              (folder + "\\orbishall.exe").c_str(), FALSE));
        ASSERT_TRUE(CopyFileA((TestsFolder() + "\\fake_norvo.exe").c_str(), (folder + "\\norvo.exe").c_str(), FALSE));
        WriteBytes(folder + "\\big clip.avi", "not really a clip");
        WriteBytes(folder + "\\picture.bmp", SmallBitmap());
        CreateDirectoryA((folder + "\\sub").c_str(), nullptr);
        ClosePlayers();

        ASSERT_TRUE(StartInFolder(folder + "\\orbishall.exe", folder, menuProcess));
        ASSERT_NE(menuWindow = WaitForMenuWindow(), nullptr);
        // Past the passes in which the mouse hook takes no click.
        WaitPasses(menuWindow, 15);
    }

    void TearDown() override
    {
        ClosePlayers();
        if (menuWindow) PostMessageA(menuWindow, WM_CLOSE, 0, 0);
        if (menuProcess.hProcess) WaitForSingleObject(menuProcess.hProcess, 10000);
    }

    // The list line of an entry, in the order in which the folder enumerates, as
    // the menu lists it: the first column, 8 rows a line below the overlay strip.
    static int32_t LineRow(const char* name)
    {
        const int32_t entry = EntryOf(Enumerate(Folder()), name);
        return entry > 0 ? canvasHeight - 26 - 8 * entry - 5 : -1;
    }

    static void ExpectLaunchedAndPlaced()
    {
        ASSERT_TRUE(WaitFor(PlayerStarted, 10000)) << "no player started";
        const std::vector<std::string> lines = StartedLines();
        ASSERT_EQ(lines.size(), 2u);
        std::printf("player command line: [%s], started in [%s]\n", lines[0].c_str(), lines[1].c_str());
        const std::string folder = Folder();
        const std::string program = "\"" + folder + "\\norvo.exe\"";
        const std::string parameters = std::string(" ") + launchToken + " " + folder + "\\big*clip.avi 0 ";
        EXPECT_EQ(lines[0].substr(0, program.size()), program) << lines[0];
        ASSERT_GE(lines[0].size(), parameters.size());
        EXPECT_EQ(lines[0].substr(lines[0].size() - parameters.size()), parameters) << lines[0];
        EXPECT_EQ(lines[1], folder);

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
        ClosePlayers();
    }

    static void ExpectNoLaunch()
    {
        EXPECT_FALSE(WaitFor(PlayerStarted, 1500)) << StartedLines()[0];
        ClosePlayers();
    }

    ProgramProcess menuProcess;
    HWND menuWindow = nullptr;
};

TEST_F(Launch, SecondClickOnAFileLineStartsThePlayerOverTheList)
{
    const int32_t row = LineRow("big clip.avi");
    ASSERT_GT(row, 0);
    RightClickCanvas(menuWindow, 14, row);
    EXPECT_FALSE(PlayerStarted()) << "the first click only selects";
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

    // A folder selected.
    RightClickCanvas(menuWindow, 14, folderRow);
    PressKey(menuWindow, 'P');
    ExpectNoLaunch();

    // The grid, with the picture selected: its page starts with the picture, which
    // fills the first cell once a worker has decoded it.
    const int32_t cellX = 60, cellY = canvasHeight - 30 - 70;
    const uint32_t pictureColour = 0xE08020;
    RightClickCanvas(menuWindow, 14, pictureRow);
    PressKey(menuWindow, 'T');
    EXPECT_TRUE(WaitFor([&] { return ScreenAtCanvas(cellX, cellY) == pictureColour; }, 8000)) << "no grid";
    PressKey(menuWindow, 'P');
    ExpectNoLaunch();

    // The single image, by a click on the picture; it follows the cursor three
    // times as fast, so the first cell no longer shows it.
    RightClickCanvas(menuWindow, cellX, cellY);
    EXPECT_NE(ScreenAtCanvas(cellX, cellY), pictureColour) << "no single image";
    PressKey(menuWindow, 'P');
    ExpectNoLaunch();
}

}  // namespace
