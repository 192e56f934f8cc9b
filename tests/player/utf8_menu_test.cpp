// The two programs on names of every script, in their code page, UTF-8: the menu runs
// from a folder whose own name and entries are Latin with accents, Greek, Cyrillic, CJK
// and emoji. Its list holds every entry (read back from the screen and compared with the
// menu's font drawing of the names, whose glyphs beyond ASCII the host tests hold
// against the source fonts), it enters the sub-folders and leaves them, a click on a
// Cyrillic line selects and opens it, a picture shows in the grid and as the single
// image, and P on a clip starts the player (the test build that logs its play states,
// copied in as norvo.exe), which plays it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "bmp_file.h"
#include "browser/browser_test_support.h"
#include "folder_listing.h"
#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu_end_check.h"
#include "menu_screen.h"
#include "player_starts.h"

namespace {

constexpr int32_t cell = 140;
const Rgb pictureColour = {0xE0, 0x80, 0x20};

const std::string folder = WindowsPath(ORBIS_WORK_DIR "/utf8 menü Фильм 日本 🎬");
const std::string subFolder = "Ordner ü 日本 🎬";
const std::string pictureName = "写真 é Жж 🎬.bmp";
const std::string clipName = "Фильм 🎬 café 日本.mpg";
const std::string cyrillicFolder = "Фото Москва";
const std::string cyrillicFile = "Зима ёлка.txt";
// Names as a user's folders hold them; the list draws them in their own letters.
const char* const otherNames[] = {"Café portrait.jpg", "München.jpg", "Ελλάδα screenshot.png", "scan 写真.tiff"};

class Utf8Menu : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetACP(), unsigned(CP_UTF8)) << "the manifest's code page";
        ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
        ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
        ASSERT_EQ(FindWindowA(nullptr, playerWindowTitle), nullptr) << "a player from before is still open";
        CreateDirectoryA(WindowsPath(ORBIS_WORK_DIR).c_str(), nullptr);
        // Emptied first: the list must hold these entries and no other.
        RemoveTree(folder);
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << "the folder of an earlier run was not removed";
        CreateDirectoryA((folder + "\\" + subFolder).c_str(), nullptr);
        const std::string bin = WindowsPath(ORBIS_BIN_DIR);
        ASSERT_TRUE(CopyFileA((bin + "\\orbishall.exe").c_str(), (folder + "\\orbishall.exe").c_str(), FALSE));
        ASSERT_TRUE(CopyFileA((bin + "\\..\\tests\\norvo_events.exe").c_str(), (folder + "\\norvo.exe").c_str(), FALSE));
        ASSERT_TRUE(CopyFileA((bin + "\\..\\tests\\media\\short clip.mpg").c_str(), (folder + "\\" + clipName).c_str(),
                              FALSE));
        ASSERT_TRUE(WriteBytes(folder + "\\" + subFolder + "\\" + pictureName,
                               MakeBmp(32, 32, 8, false, [](int32_t, int32_t) { return pictureColour; })));
        ASSERT_TRUE(WriteBytes(folder + "\\ß ñ ø ĳ.txt", "notes"));
        CreateDirectoryA((folder + "\\" + cyrillicFolder).c_str(), nullptr);
        ASSERT_TRUE(WriteBytes(folder + "\\" + cyrillicFolder + "\\" + cyrillicFile, "notes"));
        for (const char* name : otherNames) ASSERT_TRUE(WriteBytes(folder + "\\" + name, "notes"));

        ResizeCanvas(menu, canvasWidth, canvasHeight);
        SetCursorPos(1901, 999);
        ASSERT_NE(window = StartMenu(folder + "\\orbishall.exe", folder, process), nullptr);
    }

    void TearDown() override
    {
        EXPECT_TRUE(ClosePlayers()) << "a player window would not close";
        if (window) {
            EXPECT_TRUE(EndMenu(window, process.hProcess));
        }
    }

    // At a canvas point, then the cursor out of the way of the next look.
    void RightClick(int32_t x, int32_t y)
    {
        RightClickCanvas(window, x, y);
        SetCursorPos(1901, 999);
    }

    void PressKey(WORD key) { ::PressKey(window, key); }

    static int32_t LineRow(int32_t entry) { return canvasHeight - 26 - 8 * entry - 5; }

    // Two clicks on the entry's line, or one when it is already selected.
    void OpenEntry(const std::string& in, const std::string& name)
    {
        const int32_t entry = EntryOf(Enumerate(in), name);
        ASSERT_GT(entry, 0) << name;
        if (entry != current) RightClick(14, LineRow(entry));
        RightClick(14, LineRow(entry));
        current = 1;
    }

    // The list's first column and the status line as the menu's font draws the names
    // that the folder holds, compared with the screen until they settle: every row of
    // the last line's glyphs (7 below its baseline to 1 above) and an empty line below.
    void ExpectList(const std::string& listed, const std::string& status)
    {
        const std::vector<Listed> entries = Enumerate(listed);
        ASSERT_FALSE(entries.empty());
        ClearCanvas(menu);
        for (int32_t k = 1; k <= int32_t(entries.size()); ++k) {
            const uint32_t colour = k == current ? 0xFF0000 : entries[k - 1].folder ? 0xFFFF00 : 0x00FF00;
            FormatText(menu, "%s", entries[k - 1].name.c_str());
            WriteTextClipped(menu, menu.textBuffer, 10, canvasHeight - 26 - 8 * k, colour >> 16, (colour >> 8) & 255,
                             colour & 255, 180);
        }
        FormatText(menu, "%s", status.c_str());
        WriteText(menu, menu.textBuffer, 12, canvasHeight - 21, 255, 255, 0);
        int32_t listWrong = 0, statusWrong = 0;
        WaitFor(
            [&] {
                const ScreenCapture shot = CaptureScreen();
                listWrong = Mismatches(shot, 0, canvasHeight - 26 - 8 * (int32_t(entries.size()) + 1) - 7, 179,
                                       canvasHeight - 31);
                statusWrong = Mismatches(shot, 0, canvasHeight - 29, canvasWidth - 1, canvasHeight - 19);
                return listWrong == 0 && statusWrong == 0;
            },
            5000);
        EXPECT_EQ(listWrong, 0) << entries.size() << " entries of " << listed;
        EXPECT_EQ(statusWrong, 0) << "status line " << status;
    }

    ProgramProcess process;
    HWND window = nullptr;
    int32_t current = 1;
};

TEST_F(Utf8Menu, ListsEntersDecodesAndPlays)
{
    ASSERT_NO_FATAL_FAILURE(ExpectList(folder, folder));

    // Down into the sub-folder.
    const std::string sub = folder + "\\" + subFolder;
    ASSERT_NO_FATAL_FAILURE(OpenEntry(folder, subFolder));
    ASSERT_NO_FATAL_FAILURE(ExpectList(sub, sub + "\\"));

    // The grid: the picture's cell shows its colour.
    const int32_t p = EntryOf(Enumerate(sub), pictureName) - 1;
    ASSERT_GE(p, 0);
    const int32_t columns = (canvasWidth - 2) / cell;
    const int32_t x = cell * (p % columns) + 10;
    const int32_t y = canvasHeight - 30 - cell * (p / columns) - cell - 1;
    PressKey('T');
    int32_t pickX = -1, pickY = -1;
    const uint32_t colour = (uint32_t(pictureColour.red) << 16) | (uint32_t(pictureColour.green) << 8) | pictureColour.blue;
    EXPECT_TRUE(WaitFor(
        [&] {
            const ScreenCapture shot = CaptureScreen();
            for (int32_t cy = y + 2; cy < y + cell - 12 && pickX < 0; ++cy)
                for (int32_t cx = x + 2; cx < x + cell && pickX < 0; ++cx)
                    if (ScreenAt(shot, cx, cy) == colour) pickX = cx, pickY = cy;
            return pickX >= 0;
        },
        8000))
        << "no picture in the grid";

    // The single image: the status lines name the picture and its size.
    if (pickX >= 0) {
        RightClick(pickX, pickY);
        ClearCanvas(menu);
        FormatText(menu, "%s", pictureName.c_str());
        WriteText(menu, menu.textBuffer, 12, canvasHeight - 22, 255, 255, 0);
        FormatText(menu, "32x32");
        WriteText(menu, menu.textBuffer, 12, canvasHeight - 30, 255, 255, 0);
        int32_t wrong = 0;
        WaitFor([&] { return (wrong = Mismatches(CaptureScreen(), 0, canvasHeight - 38, 300, canvasHeight - 20)) == 0; },
                5000);
        EXPECT_EQ(wrong, 0) << "no single image";
        RightClick(900, 100);  // back to the grid
    }
    PressKey('T');  // back to the list, the page's first entry selected
    ASSERT_NO_FATAL_FAILURE(ExpectList(sub, sub + "\\"));

    // Up again.
    ASSERT_NO_FATAL_FAILURE(OpenEntry(sub, ".."));
    current = EntryOf(Enumerate(folder), subFolder);  // up, the folder just left is selected
    ASSERT_NO_FATAL_FAILURE(ExpectList(folder, folder + "\\"));

    // P on the clip: the player opens it and plays it.
    const int32_t clip = EntryOf(Enumerate(folder), clipName);
    ASSERT_GT(clip, 0);
    RightClick(14, LineRow(clip));
    current = clip;
    ASSERT_NO_FATAL_FAILURE(ExpectList(folder, folder + "\\"));
    PressKey('P');
    HWND player = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (player = FindWindowA(nullptr, playerWindowTitle)) != nullptr; }, 15000));
    DWORD playerId = 0;
    GetWindowThreadProcessId(player, &playerId);
    EXPECT_TRUE(WaitFor([&] { return PlayerLogLines(playerId, "state 3") >= 1; }, 20000)) << "never playing";
    // The control reports its states from inside the URL's setting, whose result the
    // player logs once the setting returns: after "state 3" at times.
    EXPECT_TRUE(WaitFor([&] { return PlayerLogLines(playerId, "open 0") >= 1; }, 20000)) << "the clip did not open";
    EXPECT_EQ(PlayerLogLines(playerId, "open 0"), 1) << "the clip was opened more than once";
}

// The folder's list in the names' own letters, pixel for pixel; a click on the Cyrillic
// folder's line selects it (red), a second opens it: its own list and path show.
TEST_F(Utf8Menu, NamesShowInTheirLettersAndACyrillicLineSelectsAndOpens)
{
    ASSERT_NO_FATAL_FAILURE(ExpectList(folder, folder));

    // The Cyrillic line has ink of its own, which the blanks of before never had.
    const std::vector<Listed> entries = Enumerate(folder);
    const int32_t entry = EntryOf(entries, cyrillicFolder);
    ASSERT_GT(entry, 1) << "a line other than the first, which starts selected";
    int32_t ink = 0;
    const ScreenCapture shot = CaptureScreen();
    for (int32_t y = LineRow(entry) - 3; y <= LineRow(entry) + 5; ++y)
        for (int32_t x = 10; x < 60; ++x) ink += ScreenAt(shot, x, y) == 0xFFFF00;
    EXPECT_GT(ink, 40) << "the Cyrillic folder's line in yellow";

    RightClick(14, LineRow(entry));
    current = entry;
    ASSERT_NO_FATAL_FAILURE(ExpectList(folder, folder));
    RightClick(14, LineRow(entry));
    current = 1;
    const std::string opened = folder + "\\" + cyrillicFolder;
    ASSERT_NO_FATAL_FAILURE(ExpectList(opened, opened + "\\"));
    EXPECT_GT(EntryOf(Enumerate(opened), cyrillicFile), 0);
}

}  // namespace
