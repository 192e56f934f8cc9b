// The player's command line, where its window goes, and the launch by a second
// click on the selected file's list line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/fake_seams.h"
#include "entry_list_fill.h"
#include "menu/browser/launch/player_launch.h"

namespace {

// Checks how the menu starts the external player, working on the global menu state and on fakes in
// place of the real launch and placement. The tests call ResetMenu first, which restores the
// defaults they lean on, such as the folder D:\media and a scan of ten entries. They then set only
// the fields that matter, call FormPlayerCommandLine, PlayerWindowOrigin or LaunchOnPick, and
// compare the result. Most walk a table and reset per row, so no row sees the state of the one
// before.
struct CommandLineCase {
    const char* browseDirectory;
    const char* name;
    const char* mediaPath;  // null: no launch
};

// A separator goes between folder and name even when the folder already ends in one, so "D:\my
// media\" gives a doubled backslash. Each space in folder or name becomes one '*', leading,
// trailing and repeated ones included.
const CommandLineCase commandLineCases[] = {
    {"D:\\media", "clip.avi", "D:\\media\\clip.avi"},
    {"D:\\my media\\", "clip.avi", "D:\\my*media\\\\clip.avi"},
    {"D:\\media\\", "big clip.avi", "D:\\media\\\\big*clip.avi"},
    {"D:\\media", " two  spaces ", "D:\\media\\*two**spaces*"},
    {"C:\\", "a.mp4", "C:\\\\a.mp4"},
};

// Renames entry 3 and makes it the current one. Call it after ResetMenu, which would undo the
// selection.
void SelectEntry(const char* name)
{
    ReplaceEntry(3, name, 1);
    menu.currentEntry = 3;
}

TEST(PlayerCommandLine, IsTheProgramBesideTheMenuThenTokenStarredPathAndLoopFlag)
{
    for (const CommandLineCase& row : commandLineCases) {
        SCOPED_TRACE(row.mediaPath);
        ResetMenu();
        std::strcpy(menu.browseDirectory, row.browseDirectory);
        SelectEntry(row.name);
        PlayerCommandLine line;
        ASSERT_TRUE(FormPlayerCommandLine(line));
        EXPECT_STREQ(line.program, "D:\\menu\\norvo.exe");
        // The token is spelled out here, so a changed value of the shared constant fails this
        // test; the next test ties the parameters to the constant itself.
        EXPECT_EQ(std::string(line.parameters), std::string(" norvorun ") + row.mediaPath + " 0 ");
    }
}

TEST(PlayerCommandLine, TheTokenIsTheSharedOne)
{
    ResetMenu();
    SelectEntry("clip.avi");
    PlayerCommandLine line;
    ASSERT_TRUE(FormPlayerCommandLine(line));
    EXPECT_EQ(std::string(line.parameters), std::string(" ") + launchToken + " D:\\media\\clip.avi 0 ");
}

// "D:\media\" and a name: 9 + length characters.
TEST(PlayerCommandLine, APathThePlayerCannotHoldWholeIsNotLaunched)
{
    // The limit is 259 characters: 9 + 250 = 259 still launches, 9 + 251 = 260 does not.
    struct {
        int32_t nameLength;
        bool launched;
    } rows[] = {{250, true}, {251, false}, {2990, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nameLength);
        ResetMenu();
        SelectEntry(std::string(size_t(row.nameLength), 'n').c_str());
        PlayerCommandLine line;
        ASSERT_EQ(FormPlayerCommandLine(line), row.launched);
        if (row.launched) {
            // A space, the 8 characters of the token, a space, the 259 of the path, then " 0 ".
            EXPECT_EQ(std::strlen(line.parameters), size_t(1 + 8 + 1 + 259 + 3));
        }
    }
}

// UTF-8 names: the path reaches the player whole when it has at most 259 UTF-16
// units, however many bytes; spaces only, never a byte of a character, become '*'.
TEST(PlayerCommandLine, MultiByteNamesCountInUnits)
{
    // The sun is 3 bytes but one UTF-16 unit; the clapper is 4 bytes and a surrogate pair, so two
    // units. With the 4 units of "C:\\", 127 clappers and an "x" make 4 + 254 + 1 = 259, and 128
    // clappers make 260.
    const std::string sun = "\xE6\x97\xA5", clapper = "\xF0\x9F\x8E\xAC";
    std::string cjk255, emoji127;
    for (int i = 0; i < 255; ++i) cjk255 += sun;
    for (int i = 0; i < 127; ++i) emoji127 += clapper;
    const struct {
        const char* trace;
        std::string folder, name, mediaPath;  // mediaPath empty: no launch
    } rows[] = {
        {"accents", "D:\\m\xC3\xA9" "dia", "caf\xC3\xA9 cr\xC3\xA8me.avi", "D:\\m\xC3\xA9" "dia\\caf\xC3\xA9*cr\xC3\xA8me.avi"},
        {"cyrillic", "D:\\media\\", "\xD0\x96 \xD0\x96.mp4", "D:\\media\\\\\xD0\x96*\xD0\x96.mp4"},
        {"emoji", "D:\\media", clapper + " " + sun + ".mpg", "D:\\media\\" + clapper + "*" + sun + ".mpg"},
        // "C:\\" and 255 characters: 259 units in 769 bytes.
        {"longest cjk", "C:\\", cjk255, "C:\\\\" + cjk255},
        {"one more", "C:\\", cjk255 + "x", ""},
        {"longest emoji", "C:\\", emoji127 + "x", "C:\\\\" + emoji127 + "x"},
        {"one emoji more", "C:\\", emoji127 + clapper, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.trace);
        ResetMenu();
        // Has to follow ResetMenu, which puts the legacy code page back; the last check of this
        // test relies on that.
        menu.utf8CodePage = 1;
        std::strcpy(menu.browseDirectory, row.folder.c_str());
        SelectEntry(row.name.c_str());
        PlayerCommandLine line;
        ASSERT_EQ(FormPlayerCommandLine(line), !row.mediaPath.empty());
        if (!row.mediaPath.empty()) {
            EXPECT_EQ(std::string(line.parameters), std::string(" ") + launchToken + " " + row.mediaPath + " 0 ");
        }
    }
    // In a legacy code page a byte is a unit: the same bytes would not reach the player whole.
    ResetMenu();
    // The name that fitted as 259 units now counts as 4 + 765 = 769.
    std::strcpy(menu.browseDirectory, "C:\\");
    SelectEntry(cjk255.c_str());
    PlayerCommandLine line;
    EXPECT_FALSE(FormPlayerCommandLine(line));
}

TEST(PlayerCommandLine, LongestFoldersAndNamesStayInTheirBuffers)
{
    ResetMenu();
    // Fills all but the last byte, so the string is as long as the buffer can hold with its
    // terminator.
    std::memset(menu.browseDirectory, 'b', sizeof(menu.browseDirectory) - 1);
    std::memset(menu.startDirectory, 's', sizeof(menu.startDirectory) - 1);
    SelectEntry(std::string(259, 'n').c_str());
    PlayerCommandLine line;
    EXPECT_FALSE(FormPlayerCommandLine(line));

    // A folder buffer without any terminator is read no further than its size, and a
    // name as long as a name buffer is refused.
    std::memset(menu.browseDirectory, 'b', sizeof(menu.browseDirectory));
    SelectEntry(std::string(nameBufferSize, 'n').c_str());
    EXPECT_FALSE(FormPlayerCommandLine(line));

    // A long menu folder still names its program whole.
    std::strcpy(menu.browseDirectory, "D:\\media");
    SelectEntry("clip.avi");
    // No terminator is left in the menu folder, so the copy has to stop by the buffer's size.
    std::memset(menu.startDirectory, 's', sizeof(menu.startDirectory));
    ASSERT_TRUE(FormPlayerCommandLine(line));
    // One character less than the buffer is taken from the folder, and "\norvo.exe" adds 10.
    EXPECT_EQ(std::strlen(line.program), size_t(directoryBufferSize - 1 + 10));
    EXPECT_STREQ(line.program + directoryBufferSize - 1, "\\norvo.exe");
}

TEST(PlayerCommandLine, OnlyEntriesOfTheCurrentScan)
{
    // Entries count from 1, so 0 means nothing selected, and 11 is the first past the ten of the
    // scan.
    for (int32_t entry : {0, -1, 11, 2999, 3000}) {
        SCOPED_TRACE(entry);
        ResetMenu();
        menu.currentEntry = entry;
        PlayerCommandLine line;
        EXPECT_FALSE(FormPlayerCommandLine(line));
    }
    ResetMenu();
    menu.currentEntry = 10;
    PlayerCommandLine line;
    EXPECT_TRUE(FormPlayerCommandLine(line));
}

struct PlacementCase {
    const char* name;
    int32_t canvasWidth, canvasHeight, zoom;
    int32_t uiOffsetX, uiOffsetY, windowX, windowY;
    int32_t x, y;
};

// The offset is scaled by zoom and added to the window's position, with y turned round because
// uiOffsetY grows upwards: 320 and -180 at zoom 2 give 640 and 360. An offset of -300 at zoom 2
// would give 600 and is held at 480.
const PlacementCase placementCases[] = {
    {"half resolution, list not moved", 960, 540, 2, 0, 0, 0, 0, 0, 0},
    {"after CENTERCENTER", 960, 540, 2, 320, -180, 0, 0, 640, 360},
    {"kept within the window's height", 960, 540, 2, 0, -300, 0, 0, 0, 480},
    {"1280 window moved down: kept on the screen", 1280, 960, 1, 0, 0, 100, 600, 100, 480},
    {"1280 window not moved", 1280, 960, 1, 0, 0, 0, 0, 0, 0},
    {"1280 window with the list moved", 1280, 960, 1, 50, -100, 200, 100, 250, 200},
    {"full resolution, list low", 1920, 1080, 1, 10, -600, 0, 0, 10, 480},
};

TEST(PlayerPlacement, FollowsTheListOffsetAndStaysWithinTheWindowOrTheScreen)
{
    for (const PlacementCase& row : placementCases) {
        SCOPED_TRACE(row.name);
        ResetMenu();
        ResizeCanvas(menu, row.canvasWidth, row.canvasHeight);
        menu.zoom = row.zoom;
        menu.uiOffsetX = row.uiOffsetX;
        menu.uiOffsetY = row.uiOffsetY;
        menu.windowX = row.windowX;
        menu.windowY = row.windowY;
        const ScreenPoint origin = PlayerWindowOrigin();
        EXPECT_EQ(origin.x, row.x);
        EXPECT_EQ(origin.y, row.y);
    }
}

struct PickCase {
    const char* name;
    int32_t click;
    int32_t listView;
    int32_t currentEntry;
    int32_t id;  // under the cursor
    bool starts;
    std::vector<std::string> calls;
    // 0 once a launch was tried, even if the player did not start; otherwise the click stays as it
    // was.
    int32_t clickAfter;
};

// A list line's id is 12000 plus its entry number. Id 12000 with entry 0 current matches by number
// alone and must still not launch.
const PickCase pickCases[] = {
    {"the selected file's line again", 1, 1, 3, 12003, true, {"launch", "place"}, 0},
    {"the last entry's line again", 1, 1, 10, 12010, true, {"launch", "place"}, 0},
    {"a player that did not start is not placed", 1, 1, 3, 12003, false, {"launch"}, 0},
    {"another line", 1, 1, 3, 12004, true, {}, 1},
    {"the selected folder's line", 1, 1, 1, 12001, true, {}, 1},
    {"no click", 0, 1, 3, 12003, true, {}, 0},
    {"the grid", 1, 0, 3, 12003, true, {}, 1},
    {"a grid picture of the same number", 1, 1, 3, 4003, true, {}, 1},
    {"a toolbar button", 1, 1, 3, 1200003, true, {}, 1},
    {"nothing selected", 1, 1, 0, 12000, true, {}, 1},
    {"a line beyond the scan", 1, 1, 11, 12011, true, {}, 1},
};

TEST(LaunchOnPick, SecondClickOnTheSelectedFile)
{
    for (const PickCase& row : pickCases) {
        SCOPED_TRACE(row.name);
        ResetMenu();
        // Entry 11, a file, stored but beyond the scan's count.
        AppendEntry("clip11.avi", 10, 1);
        menu.entryCount = 10;
        menu.rightButtonDown = row.click;
        menu.listView = row.listView;
        menu.currentEntry = row.currentEntry;
        fakeLaunchStarts = row.starts;
        fakeCursorX = 40;
        fakeCursorY = 300;
        // The pick map holds one id per canvas pixel, row after row, so this is x 40 in row 300.
        menu.pickMap[300 * menu.canvasWidth + 40] = row.id;
        MarkRowsChanged(menu, 300, 300);
        LaunchOnPick();
        // Compared as a whole list, so placing before launching, or an extra call, fails too.
        EXPECT_EQ(recordedCalls, row.calls);
        EXPECT_EQ(menu.rightButtonDown, row.clickAfter);
    }
}

TEST(LaunchOnPick, ReadsTheIdUnderTheCursor)
{
    ResetMenu();
    menu.rightButtonDown = 1;
    menu.currentEntry = 3;
    menu.pickMap[300 * menu.canvasWidth + 40] = 12003;
    MarkRowsChanged(menu, 300, 300);
    // One pixel to the right of the only id written.
    fakeCursorX = 41;
    fakeCursorY = 300;
    LaunchOnPick();
    EXPECT_TRUE(recordedCalls.empty());
    // The first call left the click pending, so moving the cursor is enough for the second to
    // launch.
    fakeCursorX = 40;
    LaunchOnPick();
    EXPECT_EQ(recordedCalls, (std::vector<std::string>{"launch", "place"}));
}

}  // namespace
