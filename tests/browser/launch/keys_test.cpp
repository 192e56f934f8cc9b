// The menu driven by keys alone, end to end: orbishall.exe runs from a prepared folder
// beside the stand-in norvo.exe, and every step is a key sent through SendInput, so
// that it passes the menu's own hooks. The same keys with another window in front
// change nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "browser/browser_test_support.h"
#include "folder_listing.h"
#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu_end_check.h"
#include "menu_screen.h"
#include "player/launch_token.h"
#include "player_starts.h"

namespace {

constexpr uint32_t yellow = 0xFFFF00, red = 0xFF0000, green = 0x00FF00, white = 0xFFFFFF;

// The pen row of the list line of entry `entry`, the list scrolled to its top.
int32_t LineRow(int32_t entry)
{
    return canvasHeight - 26 - 8 * entry;
}

// The sub-folder's pictures a.bmp, b.bmp and c.bmp: each of one colour, 32 rows high
// and of its own width.
const Rgb colours[] = {{0xE0, 0x20, 0x20}, {0x20, 0xE0, 0x20}, {0x20, 0x20, 0xE0}};

int32_t PictureWidth(int32_t i)
{
    return 32 + 8 * i;
}

class Keys : public testing::Test {
protected:
    // The menu's folder, which it browses, beside it.
    explicit Keys(const char* folderName = "keys")
        : folder(WindowsPath(ORBIS_WORK_DIR "/" + std::string(folderName))), sub(folder + "\\sub")
    {
    }

    // More entries for the menu's folder, before the menu starts.
    virtual void Fill() {}
    // The player beside the menu, as norvo.exe.
    virtual std::string Player() { return TestsFolder() + "\\fake_norvo.exe"; }

    void SetUp() override
    {
        ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
        ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
        CreateDirectoryA(WindowsPath(ORBIS_WORK_DIR).c_str(), nullptr);
        CreateDirectoryA(folder.c_str(), nullptr);
        CreateDirectoryA(sub.c_str(), nullptr);
        ASSERT_TRUE(CopyFileA(WindowsPath(ORBIS_BIN_DIR "/orbishall.exe").c_str(),
                              (folder + "\\orbishall.exe").c_str(), FALSE));
        ASSERT_TRUE(CopyFileA(Player().c_str(), (folder + "\\norvo.exe").c_str(), FALSE));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(WriteBytes(sub + "\\" + char('a' + i) + ".bmp", MakeBmp(PictureWidth(i), 32, 24, false,
                                                                            [&](int32_t, int32_t) { return colours[i]; })));
        ASSERT_TRUE(WriteBytes(sub + "\\clip.avi", "not really a clip"));
        ASSERT_TRUE(WriteBytes(sub + "\\notes.txt", "not a picture"));
        ASSERT_TRUE(ClosePlayers()) << "a player from before stays open";
        ASSERT_TRUE(ProcessesNamed("norvo.exe").empty()) << "a player from before still runs";
        DeleteFileA(PlayerStartsFile(folder).c_str());
        ASSERT_NO_FATAL_FAILURE(Fill());
        ResizeCanvas(menu, canvasWidth, canvasHeight);
        ASSERT_NE(menuWindow = StartMenu(folder + "\\orbishall.exe", folder, menuProcess), nullptr);
        // The cursor in the bottom-right corner, away from every line looked at; the
        // picture that follows it is then off the screen.
        const POINT corner = ScreenPointOf(canvasWidth - 1, 0);
        WaitPasses(menuWindow, 2, &corner);
    }

    void TearDown() override
    {
        if (other) DestroyWindow(other);
        if (!menuProcess.hProcess) return;
        EXPECT_TRUE(EndMenu(menuWindow, menuProcess.hProcess));
        ASSERT_TRUE(NoPlayerLeft()) << "a player still runs 30 s after the menu ended";
        EXPECT_EQ(PlayerStarts(folder).size(), launches) << "players started that were not asked for";
    }

    // Waits, at most 10 s, until the screen passes the check.
    template <typename Check>
    bool ScreenShows(Check check)
    {
        return WaitFor([&] { return check(CaptureScreen()); }, 10000);
    }

    bool ListShows(const std::string& browseFolder, const std::string& selected, int32_t entry)
    {
        return ScreenShows([&](const ScreenCapture& shot) {
            return InkShows(shot, browseFolder, 12, canvasHeight - 21, yellow) &&
                   InkShows(shot, selected, 10, LineRow(entry), red);
        });
    }

    // The sub-folder's picture `name` on its own: its name, its size below it, and its
    // colour around the cursor, held in the canvas's middle, where the picture centres
    // (the pan follows the cursor threefold, from the middle). The cursor goes back to its corner afterwards.
    bool PictureShows(const std::string& name)
    {
        const int32_t i = name[0] - 'a';
        const std::string size = std::to_string(PictureWidth(i)) + "x32";
        const uint32_t colour = uint32_t(colours[i].red) << 16 | uint32_t(colours[i].green) << 8 | colours[i].blue;
        const POINT middle = ScreenPointOf(canvasWidth / 2, canvasHeight / 2);
        const bool shows = ScreenShows([&](const ScreenCapture& shot) {
            SetCursorPos(middle.x, middle.y);
            // Off the cursor's cross, on its diagonals; the smallest picture is drawn 16 wide.
            for (int32_t d = 2; d <= 5; ++d)
                for (const POINT& at : {POINT{d, d}, POINT{-d, d}, POINT{d, -d}, POINT{-d, -d}})
                    if (ScreenAt(shot, canvasWidth / 2 + at.x, canvasHeight / 2 + at.y) != colour) return false;
            return InkShows(shot, name, 12, canvasHeight - 22, yellow) &&
                   InkShows(shot, size, 12, canvasHeight - 30, yellow);
        });
        const POINT corner = ScreenPointOf(canvasWidth - 1, 0);
        WaitPasses(menuWindow, 2, &corner);
        return shows;
    }

    // The grid's focus frame on entry `entry` of a page that starts at entry 1.
    bool FocusShows(int32_t entry)
    {
        const int32_t k = entry - 1;
        const int32_t x = 140 * (k % 6) + 10, y = canvasHeight - 30 - 140 * (k / 6) - 141;
        return ScreenShows([&](const ScreenCapture& shot) {
            return ScreenAt(shot, x + 1, y + 70) == red && ScreenAt(shot, x + 71, y + 141) == red;
        });
    }

    void Press(WORD key, int times = 1)
    {
        for (int i = 0; i < times; ++i) PressKey(menuWindow, key);
    }

    // From the selected entry `from` to entry `to` of the list, by Up or Down.
    void MoveInList(int32_t from, int32_t to)
    {
        if (to > from) Press(VK_DOWN, to - from);
        else Press(VK_UP, from - to);
    }

    // Into the sub-folder, the grid, and its first picture opened by Enter; the
    // sub-folder's pictures in the order it lists them.
    std::vector<std::string> OpenFirstPicture()
    {
        std::vector<std::string> pictures;
        EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == menuWindow; }, 5000)) << "the menu is not in front";
        MoveInList(1, EntryOf(Enumerate(folder), "sub"));
        Press(VK_RETURN);
        const std::vector<Listed> inside = Enumerate(sub);
        if (!ListShows(sub + "\\", inside[0].name, 1)) {
            ADD_FAILURE() << "the sub-folder was not entered";
            return pictures;
        }
        for (const Listed& entry : inside)
            if (entry.name.size() == 5 && entry.name.substr(1) == ".bmp") pictures.push_back(entry.name);
        Press('T');
        Press(VK_RIGHT, EntryOf(inside, pictures[0]) - 1);
        Press(VK_RETURN);
        if (!PictureShows(pictures[0])) ADD_FAILURE() << "the first picture did not open";
        return pictures;
    }

    const std::string folder;
    const std::string sub;
    ProgramProcess menuProcess;
    HWND menuWindow = nullptr;
    HWND other = nullptr;
    size_t launches = 0;
};

TEST_F(Keys, TheMenuByKeysAlone)
{
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == menuWindow; }, 5000)) << "the menu is not in front";
    const std::vector<Listed> top = Enumerate(folder);
    const int32_t subEntry = EntryOf(top, "sub");
    ASSERT_GT(subEntry, 0);
    ASSERT_TRUE(ListShows(folder, top[0].name, 1)) << "no list at its first entry";

    // Into the sub-folder.
    MoveInList(1, subEntry);
    ASSERT_TRUE(ListShows(folder, "sub", subEntry)) << "the selection did not move to sub";
    Press(VK_RETURN);
    const std::vector<Listed> inside = Enumerate(sub);
    ASSERT_TRUE(ListShows(sub + "\\", inside[0].name, 1)) << "the sub-folder was not entered";

    // Its pictures in the order the folder lists them, and the clip.
    std::vector<std::string> pictures;
    for (const Listed& entry : inside)
        if (entry.name.size() == 5 && entry.name.substr(1) == ".bmp") pictures.push_back(entry.name);
    ASSERT_EQ(pictures.size(), 3u);
    const int32_t first = EntryOf(inside, pictures[0]);

    // The grid from entry 1 (T), the focus to the first picture, Enter opens it.
    Press('T');
    ASSERT_TRUE(FocusShows(1)) << "no focus on the grid's first cell";
    Press(VK_RIGHT, first - 1);
    ASSERT_TRUE(FocusShows(first)) << "the focus did not reach the first picture";
    Press(VK_RETURN);
    ASSERT_TRUE(PictureShows(pictures[0])) << "the first picture did not open";

    // The next two pictures, passing over what is not one, as decoded ahead meanwhile:
    // their pixels and sizes, not only their names.
    Press(VK_RIGHT);
    ASSERT_TRUE(PictureShows(pictures[1])) << "Right did not show the next picture";
    Press(VK_RIGHT);
    ASSERT_TRUE(PictureShows(pictures[2])) << "Right did not show the picture after";

    // Back to the grid at the picture, and to the list with it selected.
    Press(VK_BACK);
    const int32_t last = EntryOf(inside, pictures[2]);
    ASSERT_TRUE(FocusShows(last)) << "Backspace did not show the grid with the picture focused";
    Press(VK_BACK);
    ASSERT_TRUE(ListShows(sub + "\\", pictures[2], last)) << "Backspace did not show the list at the picture";

    // The clip plays.
    const int32_t clip = EntryOf(inside, "clip.avi");
    MoveInList(last, clip);
    ASSERT_TRUE(ListShows(sub + "\\", "clip.avi", clip));
    Press(VK_RETURN);
    ++launches;
    std::vector<PlayerStart> starts;
    ASSERT_TRUE(WaitFor([&] { return (starts = PlayerStarts(folder)).size() == 1; }, 10000)) << "no player started";
    const std::string played = "sub\\\\clip.avi 0 ";
    EXPECT_EQ(starts[0].commandLine.substr(starts[0].commandLine.size() - played.size()), played)
        << starts[0].commandLine;
    EXPECT_TRUE(ClosePlayers());
}

// Up a folder by each of its ways, the folder just left is selected: Enter goes back
// into it, and Up goes on to the entry before it.
TEST_F(Keys, GoingUpSelectsTheFolderLeft)
{
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == menuWindow; }, 5000)) << "the menu is not in front";
    const std::vector<Listed> top = Enumerate(folder);
    const int32_t subEntry = EntryOf(top, "sub");
    ASSERT_GT(subEntry, 1);
    MoveInList(1, subEntry);
    Press(VK_RETURN);
    const std::vector<Listed> inside = Enumerate(sub);
    ASSERT_TRUE(ListShows(sub + "\\", inside[0].name, 1)) << "the sub-folder was not entered";

    Press(VK_BACK);
    ASSERT_TRUE(ListShows(folder + "\\", "sub", subEntry)) << "Backspace did not select the folder left";
    Press(VK_RETURN);
    ASSERT_TRUE(ListShows(sub + "\\", inside[0].name, 1)) << "Enter did not go back into the folder left";

    const int32_t up = EntryOf(inside, "..");
    ASSERT_GT(up, 0);
    MoveInList(1, up);
    Press(VK_RETURN);
    ASSERT_TRUE(ListShows(folder + "\\", "sub", subEntry)) << "Enter on .. did not select the folder left";
    Press(VK_UP);
    ASSERT_TRUE(ListShows(folder + "\\", top[size_t(subEntry - 2)].name, subEntry - 1))
        << "Up did not go on from the folder left";
}

// Right held for three seconds, its repeats through the hook: each picture shows on
// its way to the last, which stays.
TEST_F(Keys, AHeldRightShowsEachPictureOnItsWay)
{
    const std::vector<std::string> pictures = OpenFirstPicture();
    ASSERT_EQ(pictures.size(), 3u);
    ASSERT_TRUE(Xdotool("keydown Right sleep 3 keyup Right"));
    ASSERT_TRUE(WaitFor([&] { return (GetAsyncKeyState(VK_RIGHT) & 0x8000) != 0; }, 5000)) << "Right never came down";
    ASSERT_TRUE(PictureShows(pictures[1])) << "the held Right did not show the second picture";
    ASSERT_TRUE(PictureShows(pictures[2])) << "the held Right did not show the third picture";
    ASSERT_TRUE(WaitFor([&] { return (GetAsyncKeyState(VK_RIGHT) & 0x8000) == 0; }, 10000)) << "Right stayed down";
    WaitPasses(menuWindow, 2);
    EXPECT_TRUE(PictureShows(pictures[2])) << "the last picture did not stay";
}

// Play/Pause starts the slideshow, which the status line names: the next two pictures
// follow by themselves about 5 s apart; Play/Pause again stops it on the last one.
TEST_F(Keys, TheSlideshowShowsTheNextPicturesAndStopsOnPlayPause)
{
    const std::vector<std::string> pictures = OpenFirstPicture();
    ASSERT_EQ(pictures.size(), 3u);
    const auto statusShows = [&](const std::string& place) {
        return ScreenShows(
            [&](const ScreenCapture& shot) { return InkShows(shot, place, 228, canvasHeight - 11, yellow); });
    };
    Press(VK_MEDIA_PLAY_PAUSE);
    ULONGLONG since = GetTickCount64();
    ASSERT_TRUE(statusShows("1 of 3  fit  slideshow")) << "the status line does not say that the slideshow runs";
    for (size_t i = 1; i < 3; ++i) {
        ASSERT_TRUE(WaitFor([&] { return PictureShows(pictures[i]); }, 15000))
            << "the slideshow did not show " << pictures[i];
        const ULONGLONG now = GetTickCount64();
        EXPECT_GE(now - since, 4500u) << pictures[i] << " came early";
        EXPECT_LE(now - since, 7000u) << pictures[i] << " came late";
        since = now;
    }
    Press(VK_MEDIA_PLAY_PAUSE);
    ASSERT_TRUE(statusShows("3 of 3  fit  ")) << "no place on the status line";
    EXPECT_FALSE(InkShows(CaptureScreen(), "3 of 3  fit  slideshow", 228, canvasHeight - 11, yellow))
        << "the status line still says slideshow";
    // Past the time of the next change, counted in the menu's passes.
    ASSERT_TRUE(WaitFor(
        [&] {
            WaitPasses(menuWindow, 10);
            return GetTickCount64() - since >= 7000;
        },
        20000));
    EXPECT_TRUE(PictureShows(pictures[2])) << "the slideshow went on after Play/Pause";
}

// The remote's keys as the X server gives them, through the menu's own hook: the next
// and previous track step through the pictures, Browser Back returns to the grid at
// the picture and then to the list. Each is held over a few passes, as a hand holds it.
TEST_F(Keys, TheRemotesKeysThroughTheHook)
{
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == menuWindow; }, 5000)) << "the menu is not in front";
    // Down for 0.2 s, seen down and then up again as the key it stands for.
    const auto remote = [&](const char* keyName, int virtualKey) {
        const std::string name = keyName;
        ASSERT_TRUE(Xdotool("keydown " + name + " sleep 0.2 keyup " + name)) << name;
        ASSERT_TRUE(WaitFor([&] { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }, 5000))
            << name << " never came down as virtual key " << virtualKey;
        ASSERT_TRUE(WaitFor([&] { return (GetAsyncKeyState(virtualKey) & 0x8000) == 0; }, 5000)) << name << " stayed down";
        WaitPasses(menuWindow, 2);
    };
    const std::vector<Listed> top = Enumerate(folder);
    MoveInList(1, EntryOf(top, "sub"));
    Press(VK_RETURN);
    const std::vector<Listed> inside = Enumerate(sub);
    ASSERT_TRUE(ListShows(sub + "\\", inside[0].name, 1)) << "the sub-folder was not entered";
    const int32_t first = EntryOf(inside, "a.bmp"), second = EntryOf(inside, "b.bmp");
    Press('T');
    ASSERT_TRUE(FocusShows(1)) << "no focus on the grid's first cell";
    Press(VK_RIGHT, first - 1);
    Press(VK_RETURN);
    ASSERT_TRUE(PictureShows("a.bmp")) << "the first picture did not open";

    remote("XF86AudioNext", VK_MEDIA_NEXT_TRACK);
    ASSERT_TRUE(PictureShows(inside[second - 1].name)) << "the next-track key did not show the next picture";
    remote("XF86AudioPrev", VK_MEDIA_PREV_TRACK);
    ASSERT_TRUE(PictureShows("a.bmp")) << "the previous-track key did not show the picture before";
    remote("XF86Back", VK_BROWSER_BACK);
    ASSERT_TRUE(FocusShows(first)) << "Browser Back did not show the grid with the picture focused";
    remote("XF86Back", VK_BROWSER_BACK);
    ASSERT_TRUE(ListShows(sub + "\\", "a.bmp", first)) << "Browser Back did not show the list at the picture";
}

TEST_F(Keys, NothingWhileAnotherWindowIsInFront)
{
    // One key with the menu in front, which changes nothing here but shows the grid's
    // focus from then on.
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == menuWindow; }, 5000)) << "the menu is not in front";
    Press(VK_HOME);
    other = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "another program", WS_POPUP | WS_VISIBLE, 1800, 1000, 100, 60,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    ASSERT_TRUE(WaitFor(
        [&] {
            PumpOwnMessages();
            return GetForegroundWindow() == other;
        },
        5000))
        << "the other window did not come to the front";
    const std::vector<Listed> top = Enumerate(folder);
    const int32_t subEntry = EntryOf(top, "sub");
    ASSERT_TRUE(ListShows(folder, top[0].name, 1));

    // Each of them acts in the list when the menu is in front: here nothing moves,
    // nothing opens, and the folder stays.
    for (WORD key : {VK_DOWN, VK_END, VK_NEXT, VK_RIGHT, VK_RETURN, VK_BACK, VK_BROWSER_BACK}) PressKey(menuWindow, key);
    MoveInList(1, subEntry);
    Press(VK_RETURN);
    PumpOwnMessages();
    ASSERT_EQ(GetForegroundWindow(), other);
    WaitPasses(menuWindow, 10);
    const ScreenCapture shot = CaptureScreen();
    EXPECT_TRUE(InkShows(shot, folder, 12, canvasHeight - 21, yellow)) << "the folder changed";
    EXPECT_TRUE(InkShows(shot, top[0].name, 10, LineRow(1), red)) << "the selection moved";

    // The grid (T acts everywhere, as before): the arrows and Enter do nothing there.
    Press('T');
    ASSERT_TRUE(FocusShows(1));
    Press(VK_RIGHT, 2);
    Press(VK_DOWN);
    Press(VK_RETURN);
    WaitPasses(menuWindow, 10);
    EXPECT_TRUE(FocusShows(1)) << "the focus moved";
    EXPECT_TRUE(InkShows(CaptureScreen(), folder, 12, canvasHeight - 21, yellow)) << "the grid was left";
}

// Enter held on a clip while the player is slow to show: its repeats reach a menu
// still in front (held there, as a player that has not opened yet leaves it), and
// start no second player.
TEST_F(Keys, AHeldEnterStartsOnePlayer)
{
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == menuWindow; }, 5000)) << "the menu is not in front";
    const std::vector<Listed> top = Enumerate(folder);
    MoveInList(1, EntryOf(top, "sub"));
    Press(VK_RETURN);
    const std::vector<Listed> inside = Enumerate(sub);
    ASSERT_TRUE(ListShows(sub + "\\", inside[0].name, 1)) << "the sub-folder was not entered";
    const int32_t clip = EntryOf(inside, "clip.avi");
    MoveInList(1, clip);
    ASSERT_TRUE(ListShows(sub + "\\", "clip.avi", clip));

    // Down, then repeated every 40 ms for 2 s, as the keyboard repeats a held key.
    SendKey(VK_RETURN, 0);
    for (int repeat = 0; repeat < 50; ++repeat) {
        SetForegroundWindow(menuWindow);
        Sleep(40);
        SendKey(VK_RETURN, 0);
    }
    SendKey(VK_RETURN, KEYEVENTF_KEYUP);
    WaitPasses(menuWindow, 10);
    ++launches;
    EXPECT_TRUE(WaitFor([&] { return PlayerStarts(folder).size() >= 1; }, 10000)) << "no player started";
    WaitPasses(menuWindow, 10);
    EXPECT_EQ(PlayerStarts(folder).size(), 1u) << "a player for a repeat";
    EXPECT_TRUE(ClosePlayers());
}

// The real player over the menu, worked from the sofa: Enter plays the clip, Back on
// the player closes it and the menu's keys act again at once; Esc with the player in
// front closes the player and the menu goes on.
class WithPlayer : public Keys {
protected:
    WithPlayer() : Keys("sofa") {}
    std::string Player() override { return TestsFolder() + "\\norvo_events.exe"; }
    void Fill() override
    {
        ASSERT_TRUE(CopyFileA((TestsFolder() + "\\media\\" + clipName).c_str(), (folder + "\\" + clipName).c_str(),
                              FALSE));
    }

    // The player started for the clip, in front and playing; null when it is not.
    HWND PlayerPlaying()
    {
        HWND player = nullptr;
        if (!WaitFor([&] { return (player = FindWindowA(nullptr, playerWindowTitle)) != nullptr; }, 10000)) return nullptr;
        DWORD playerId = 0;
        GetWindowThreadProcessId(player, &playerId);
        if (!WaitFor([&] { return PlayerLogLines(playerId, "state 3") >= 1; }, 20000)) return nullptr;
        // Under Wine the control shows the video in a window of its own, which takes the
        // front as the clip starts; without a window manager (Xvfb) the front can then
        // stay with the desktop. A window manager, or a click, would give it to the
        // player: the test does what they do.
        if (!WaitFor([&] { return GetForegroundWindow() == player; }, 3000)) SetForegroundWindow(player);
        if (!WaitFor([&] { return GetForegroundWindow() == player; }, 10000)) return nullptr;
        return player;
    }

    static constexpr char clipName[] = "long clip.mpg";
};

TEST_F(WithPlayer, BackClosesThePlayerAndEscClosesItTooWhileTheMenuGoesOn)
{
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == menuWindow; }, 5000)) << "the menu is not in front";
    const std::vector<Listed> top = Enumerate(folder);
    const int32_t clip = EntryOf(top, clipName);
    ASSERT_GT(clip, 1);
    MoveInList(1, clip);
    ASSERT_TRUE(ListShows(folder, clipName, clip)) << "the selection did not reach the clip";

    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Esc" : "Backspace");
        Press(VK_RETURN);
        HWND player = PlayerPlaying();
        ASSERT_NE(player, nullptr) << "the clip does not play in front";
        // Keys into Wine's input, which goes to the window in front: typed at the X
        // server they would go to the window holding the X focus, which Wine's
        // separate video window keeps when it took it.
        Press(byEscape ? VK_ESCAPE : VK_BACK);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(player); }, 10000)) << "the player stayed open";
        ASSERT_EQ(WaitForSingleObject(menuProcess.hProcess, 0), DWORD(WAIT_TIMEOUT)) << "the menu ended";
        ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == menuWindow; }, 5000)) << "the menu is not in front again";
        // Its keys at once, without a click: Up and Down move the selection.
        Press(VK_UP);
        EXPECT_TRUE(ListShows(folder, top[size_t(clip - 2)].name, clip - 1)) << "Up did not move the selection";
        Press(VK_DOWN);
        ASSERT_TRUE(ListShows(folder, clipName, clip));
    }
}

// A camera's folder: 5,000 entries in the menu's own folder, made for the test and
// removed after it.
class BigFolder : public Keys {
protected:
    static constexpr int32_t entries = 5000;

    BigFolder() : Keys("bigfolder") {}

    // Files only, as a camera leaves them, besides the menu and the player.
    void Fill() override
    {
        RemoveTree(sub);
        const size_t already = Enumerate(folder).size();
        ASSERT_LT(already, size_t(entries));
        for (size_t i = already; i < size_t(entries); ++i)
            ASSERT_TRUE(WriteBytes(folder + "\\IMG_" + std::to_string(10000 + i) + ".dat", "x"));
        ASSERT_EQ(Enumerate(folder).size(), size_t(entries));
    }

    void TearDown() override
    {
        Keys::TearDown();
        RemoveTree(folder);
    }

    // The list at its end, as End leaves it: entry `count` on the last line of the last
    // of the 5 whole columns (59 lines each), the first line 294 entries before it.
    bool ListEndShows(const std::vector<Listed>& listed)
    {
        const int32_t count = int32_t(listed.size());
        return ScreenShows([&](const ScreenCapture& shot) {
            return InkShows(shot, listed[size_t(count - 1)].name, 10 + 4 * 180, LineRow(59), red) &&
                   InkShows(shot, listed[size_t(count - 295)].name, 10, LineRow(1),
                            listed[size_t(count - 295)].folder ? yellow : green);
        });
    }

    // The caption of the grid's first cell, white along its top.
    bool FirstCaptionShows(const std::string& name)
    {
        return ScreenShows(
            [&](const ScreenCapture& shot) { return InkShows(shot, name, 16, canvasHeight - 30 - 141 + 140 - 4, white); });
    }
};

TEST_F(BigFolder, EndSelectsTheLastEntryWhichPlaysAndTheGridPagesToIt)
{
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == menuWindow; }, 5000)) << "the menu is not in front";
    const std::vector<Listed> listed = Enumerate(folder);
    ASSERT_EQ(listed.size(), size_t(entries));
    const Listed& last = listed.back();
    ASSERT_FALSE(last.folder);

    Press(VK_END);
    ASSERT_TRUE(ListEndShows(listed)) << "End did not show entry 5000, " << last.name;

    Press(VK_RETURN);
    ++launches;
    std::vector<PlayerStart> starts;
    ASSERT_TRUE(WaitFor([&] { return (starts = PlayerStarts(folder)).size() == 1; }, 10000)) << "no player started";
    const std::string played = "\\" + last.name + " 0 ";
    EXPECT_EQ(starts[0].commandLine.substr(starts[0].commandLine.size() - played.size()), played)
        << starts[0].commandLine;
    EXPECT_TRUE(ClosePlayers());

    // A column up (entry 4941), the grid from there, and ] page by page (18 cells) to
    // the page of the last entry alone, where ] stays. The grid reads the folder again,
    // which now holds the stand-in's starts file too.
    Press(VK_PRIOR);
    Press('T');
    const std::vector<Listed> paged = Enumerate(folder);
    ASSERT_EQ(paged.size(), size_t(entries + 1));
    ASSERT_TRUE(FirstCaptionShows(paged[4940].name)) << "the grid did not start at entry 4941";
    int32_t first = 4941;
    for (int page = 0; page < 5; ++page) {
        first = std::min(first + 18, int32_t(paged.size()));
        Press(VK_OEM_6);
        ASSERT_TRUE(FirstCaptionShows(paged[size_t(first - 1)].name)) << "] did not reach entry " << first;
    }
    ASSERT_EQ(first, int32_t(paged.size()));

    // Back to the list; files come and go, R reads the folder again, and End reaches
    // the new last entry.
    Press('T');
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(WriteBytes(folder + "\\NEW_" + std::to_string(i) + ".dat", "x"));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(DeleteFileA((folder + "\\IMG_" + std::to_string(10100 + i) + ".dat").c_str()));
    const std::vector<Listed> changed = Enumerate(folder);
    ASSERT_EQ(changed.size(), paged.size() + 7 - 3);
    Press('R');
    Press(VK_END);
    ASSERT_TRUE(ListEndShows(changed)) << "End after R did not reach entry " << changed.size();
}

}  // namespace
