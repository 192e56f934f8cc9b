// The keyboard's and the remote's keys through the real key table, views, picking and
// decode queue, with the views' fakes of the system: key x view x start state ->
// the state after the key (view, selection, scroll, focus, page, picture, folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "canvas_probe.h"
#include "canvas_probe.h"
#include "fake_seams.h"
#include "landing_deadline.h"
#include "whole_grid.h"
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/pictures/picture_extensions.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/browser_pick.h"
#include "menu/browser/views/key_moves.h"
#include "menu/browser/views/pick_ids.h"
#include "menu/browser/views/views.h"
#include "menu/display/canvas.h"
#include "menu/shell/commands.h"
#include "menu/shell/key_codes.h"
#include "menu/shell/toolbar.h"
#include "menu/state/menu_state.h"
#include "whole_grid.h"

// The shell's calls into the system, which these keys reach or could reach.
namespace {
bool menuInFront = true;
int32_t launches = 0;
}  // namespace

bool MenuWindowInFront() { return menuInFront; }
bool LaunchPlayer()
{
    ++launches;
    return true;
}
void PlacePlayerWindow() {}
bool PlayerWindowInFront() { return false; }
void ClosePlayerWindowInFront() {}
void MinimiseMenuWindow() {}
void MoveWindowToCursor() {}
void ReopenMenuWindow() {}
int32_t ScreenWidthNow() { return 1920; }
int32_t RunProgram(const char*, const char*) { return 1; }
void ReadCurrentFolder(char* buffer, int32_t) { buffer[0] = '\0'; }
bool AnsiCodePageIsUtf8() { return false; }

namespace {

constexpr int32_t entries = 400;

// 1 "..", 2 "sub", then pictures pN.bmp (20 x 20), but for a clip at 4, a picture
// that cannot be decoded at 7 and a text at 9.
std::string NameOf(int32_t entry)
{
    if (entry == 1) return "..";
    if (entry == 2) return "sub";
    if (entry == 4) return "clip4.avi";
    if (entry == 7) return "broken7.bmp";
    if (entry == 9) return "notes9.txt";
    return "p" + std::to_string(entry) + ".bmp";
}

// The list view at entry 1 of D:\media on a 960 x 540 canvas: 59 lines a column, 5
// whole columns; grid pages of 18 cells, 6 a row.
void ResetFolder()
{
    std::vector<std::pair<std::string, int32_t>> names;
    for (int32_t i = 1; i <= entries; ++i) names.push_back({NameOf(i), i <= 2 ? 0 : 1});
    ResetViews(960, 540, names);
    for (int32_t i = 1; i <= entries; ++i)
        if (NameOf(i)[0] == 'p') fakeSeams.pictures[NameOf(i)] = {20, 20};
    std::memset(menu.keyTable, 0, sizeof(menu.keyTable));
    menu.rescanRequested = 0;
    menu.imageEntry = 0;
    menuInFront = true;
    launches = 0;
}

// Whatever the key started lands: the grid's page is started, the picture opened.
void Settle()
{
    DrawGridView();
    LandingDeadline landing;
    while (LandOpenedPicture()) ASSERT_TRUE(landing.Wait()) << "the picture had not landed after a minute";
}

void ListAt(int32_t selection, int32_t scroll)
{
    menu.currentEntry = selection;
    menu.listScroll = scroll;
}

// The list in D:\media\sub\, which the fake scan lists as D:\media: "sub" at entry 2.
void InSub(int32_t selection, int32_t scroll)
{
    std::strcpy(menu.browseDirectory, "D:\\media\\sub\\");
    ListAt(selection, scroll);
}

void GridAt(int32_t first, int32_t focus)
{
    menu.listView = 0;
    menu.gridRedraw = 1;
    menu.firstGridEntry = first;
    FocusGridOn(focus);
    Settle();
}

// The single image of `entry`, opened from the grid page `first` as a click opens it;
// with `pageWhole`, once the page is drawn whole and the one worker idle.
void ImageOf(int32_t entry, int32_t first = 1, bool pageWhole = false)
{
    GridAt(first, first);
    if (pageWhole) DrawWholeGrid();
    OpenGridPicture(entry);
    Settle();
    ASSERT_EQ(menu.imageView, 1);
    ASSERT_EQ(menu.imageEntry, entry);
}

void SlideshowOf5()
{
    ImageOf(5);
    ToggleSlideshow();
    ASSERT_EQ(menu.slideshow, 1);
}

enum class View { list, grid, image };

View Shown()
{
    if (menu.listView == 1) return View::list;
    return menu.imageView == 1 ? View::image : View::grid;
}

// What a row expects after the key; -1 where the view does not show the field.
struct After {
    View view;
    int32_t currentEntry = -1;
    int32_t listScroll = -1;
    int32_t gridFocus = -1;
    int32_t firstGridEntry = -1;
    int32_t imageEntry = -1;
    const char* folder = "D:\\media";
    int32_t launches = 0;
    int32_t slideshow = 0;
};

struct KeyRow {
    const char* what;
    int32_t key;
    void (*start)();
    After after;
};

const KeyRow rows[] = {
    // The list.
    {"Down a line", keyDown, [] { ListAt(1, 0); }, {View::list, 2, 0}},
    {"Up at the first entry stays", keyUp, [] { ListAt(1, 0); }, {View::list, 1, 0}},
    {"Up above the top line scrolls a line", keyUp, [] { ListAt(60, 59); }, {View::list, 59, 58}},
    {"Down below the last whole column scrolls a line", keyDown, [] { ListAt(295, 0); }, {View::list, 296, 1}},
    {"Right a column", keyRight, [] { ListAt(3, 0); }, {View::list, 62, 0}},
    {"Left a column", keyLeft, [] { ListAt(62, 0); }, {View::list, 3, 0}},
    {"Left in the first column goes to the first entry", keyLeft, [] { ListAt(30, 0); }, {View::list, 1, 0}},
    {"Right past the last whole column scrolls", keyRight, [] { ListAt(290, 0); }, {View::list, 349, 54}},
    {"Right in the last column goes to the last entry", keyRight, [] { ListAt(380, 100); }, {View::list, 400, 105}},
    {"Home", keyHome, [] { ListAt(200, 100); }, {View::list, 1, 0}},
    {"End", keyEnd, [] { ListAt(1, 0); }, {View::list, 400, 105}},
    {"Page Down moves and scrolls a column", keyPageDown, [] { ListAt(10, 0); }, {View::list, 69, 59}},
    {"Page Up moves and scrolls a column", keyPageUp, [] { ListAt(69, 59); }, {View::list, 10, 0}},
    {"Page Up near the top stops at the first entry", keyPageUp, [] { ListAt(10, 5); }, {View::list, 1, 0}},
    {"a selection scrolled away comes back into view", keyDown, [] { ListAt(3, 200); }, {View::list, 4, 3}},
    {"Enter on a folder enters it", keyEnter, [] { ListAt(2, 0); }, {View::list, 1, 0, -1, -1, -1, "D:\\media\\sub\\"}},
    {"Enter on a folder scrolled down shows its first entry", keyEnter, [] { ListAt(2, 1); },
     {View::list, 1, 0, -1, -1, -1, "D:\\media\\sub\\"}},
    {"Enter on .. goes up", keyEnter, [] { ListAt(1, 0); }, {View::list, 1, 0, -1, -1, -1, "D:\\"}},
    {"Enter on a clip plays it", keyEnter, [] { ListAt(4, 0); }, {View::list, 4, 0, -1, -1, -1, "D:\\media", 1}},
    {"Enter on a picture's line plays it, as a second click", keyEnter, [] { ListAt(3, 0); },
     {View::list, 3, 0, -1, -1, -1, "D:\\media", 1}},
    {"Backspace goes up", keyBackspace, [] { ListAt(50, 0); }, {View::list, 1, 0, -1, -1, -1, "D:\\"}},
    {"the back key goes up", keyBrowserBack, [] { ListAt(50, 0); }, {View::list, 1, 0, -1, -1, -1, "D:\\"}},
    {"Backspace in a sub-folder selects it in the parent", keyBackspace, [] { InSub(40, 30); },
     {View::list, 2, 1, -1, -1, -1, "D:\\media\\"}},
    {"the back key selects the folder left", keyBrowserBack, [] { InSub(1, 0); },
     {View::list, 2, 0, -1, -1, -1, "D:\\media\\"}},
    {"Enter on .. selects the folder left", keyEnter, [] { InSub(1, 0); },
     {View::list, 2, 0, -1, -1, -1, "D:\\media\\"}},
    {"Next Track does nothing in the list", keyNextTrack, [] { ListAt(5, 0); }, {View::list, 5, 0}},

    // The grid: pages of 18 from entry 1, 6 cells a row.
    {"Right moves the focus", keyRight, [] { GridAt(1, 1); }, {View::grid, 1, -1, 2, 1}},
    {"Down moves it a row", keyDown, [] { GridAt(1, 2); }, {View::grid, 1, -1, 8, 1}},
    {"Left at the first entry stays", keyLeft, [] { GridAt(1, 1); }, {View::grid, 1, -1, 1, 1}},
    {"Right past the page turns it", keyRight, [] { GridAt(1, 18); }, {View::grid, 19, -1, 19, 19}},
    {"Down past the page turns it, same column", keyDown, [] { GridAt(1, 15); }, {View::grid, 19, -1, 21, 19}},
    {"Up past the page turns it back", keyUp, [] { GridAt(19, 21); }, {View::grid, 1, -1, 15, 1}},
    {"Left past the page turns it back to its last cell", keyLeft, [] { GridAt(19, 19); },
     {View::grid, 1, -1, 18, 1}},
    {"Down in the last row goes to the last entry", keyDown, [] { GridAt(397, 399); },
     {View::grid, 397, -1, 400, 397}},
    {"Right at the last entry stays", keyRight, [] { GridAt(397, 400); }, {View::grid, 397, -1, 400, 397}},
    {"Enter on a picture opens it", keyEnter, [] { GridAt(1, 3); }, {View::image, -1, -1, 3, 1, 3}},
    {"Enter on a folder's cell goes back to the list", keyEnter, [] { GridAt(1, 2); }, {View::list, 1, -1, 2, 1}},
    {"Enter on a picture that failed to decode goes back to the list", keyEnter,
     [] {
         GridAt(1, 7);
         DrawWholeGrid();
     },
     {View::list, 1, -1, 7, 1}},
    {"Backspace goes to the list at the focused entry", keyBackspace, [] { GridAt(19, 30); },
     {View::list, 30, 0, 30, 19}},
    {"the back key goes to the list", keyBrowserBack, [] { GridAt(1, 8); }, {View::list, 8, 0, 8, 1}},
    {"Home does nothing in the grid", keyHome, [] { GridAt(1, 5); }, {View::grid, 1, -1, 5, 1}},

    // The single image.
    {"Right shows the next picture, past a clip", keyRight, [] { ImageOf(3); }, {View::image, -1, -1, -1, -1, 5}},
    {"Right passes over a picture that cannot be decoded", keyRight, [] { ImageOf(6); },
     {View::image, -1, -1, -1, -1, 8}},
    {"Left passes over it too", keyLeft, [] { ImageOf(8); }, {View::image, -1, -1, -1, -1, 6}},
    {"Left with no picture before stays", keyLeft, [] { ImageOf(3); }, {View::image, -1, -1, -1, -1, 3}},
    {"Right at the last picture stays", keyRight, [] { ImageOf(400, 397); }, {View::image, -1, -1, -1, -1, 400}},
    {"Page Down is Right", keyPageDown, [] { ImageOf(5); }, {View::image, -1, -1, -1, -1, 6}},
    {"Next Track is Right", keyNextTrack, [] { ImageOf(5); }, {View::image, -1, -1, -1, -1, 6}},
    {"Page Up is Left", keyPageUp, [] { ImageOf(6); }, {View::image, -1, -1, -1, -1, 5}},
    {"Previous Track is Left", keyPreviousTrack, [] { ImageOf(6); }, {View::image, -1, -1, -1, -1, 5}},
    {"Backspace goes to the page that holds the picture", keyBackspace, [] { ImageOf(40); },
     {View::grid, 37, -1, 40, 37, 40}},
    {"Backspace pages back to the picture too", keyBackspace,
     [] {
         ImageOf(5, 19);
         menu.firstGridEntry = 37;
     },
     {View::grid, 1, -1, 5, 1, 5}},
    {"the back key goes to the grid", keyBrowserBack, [] { ImageOf(20, 19); }, {View::grid, 19, -1, 20, 19, 20}},
    {"Up does nothing in the single image", keyUp, [] { ImageOf(5); }, {View::image, -1, -1, -1, -1, 5}},

    // The slideshow in the single image.
    {"Play/Pause starts the slideshow", keyPlayPause, [] { ImageOf(5); },
     {View::image, -1, -1, -1, -1, 5, "D:\\media", 0, 1}},
    {"Space starts it too", keySpace, [] { ImageOf(5); }, {View::image, -1, -1, -1, -1, 5, "D:\\media", 0, 1}},
    {"Play/Pause again stops it", keyPlayPause, SlideshowOf5, {View::image, -1, -1, -1, -1, 5}},
    {"Space again stops it", keySpace, SlideshowOf5, {View::image, -1, -1, -1, -1, 5}},
    {"Right stops it and steps on", keyRight, SlideshowOf5, {View::image, -1, -1, -1, -1, 6}},
    {"Previous Track stops it and steps back", keyPreviousTrack, SlideshowOf5, {View::image, -1, -1, -1, -1, 3}},
    {"Backspace stops it and goes to the grid", keyBackspace, SlideshowOf5, {View::grid, 1, -1, 5, 1, 5}},
    {"Play/Pause in the grid does nothing", keyPlayPause, [] { GridAt(1, 5); }, {View::grid, 1, -1, 5, 1}},
    {"Space in the list does nothing", keySpace, [] { ListAt(5, 0); }, {View::list, 5, 0}},
};

// Pressed in a pass of its own, as the main loop's first key group sees it; `repeat`:
// a held key's repeat, down again but no new press.
void Press(int32_t key, bool repeat = false)
{
    ++menu.passCount;
    menu.keyTable[key] = 1;
    menu.keyPressTable[key] = repeat ? 0 : 1;
    RunFirstKeyGroup();
    menu.keyTable[key] = menu.keyPressTable[key] = 0;
    Settle();
}

void ExpectAfter(const After& after)
{
    EXPECT_EQ(Shown(), after.view);
    const struct {
        int32_t expected, actual;
        const char* what;
    } fields[] = {{after.currentEntry, menu.currentEntry, "selection"}, {after.listScroll, menu.listScroll, "scroll"},
                  {after.gridFocus, menu.gridFocus, "focus"},          {after.firstGridEntry, menu.firstGridEntry, "page"},
                  {after.imageEntry, menu.imageEntry, "picture"}};
    for (const auto& field : fields) {
        if (field.expected < 0) continue;
        EXPECT_EQ(field.actual, field.expected) << field.what;
    }
    EXPECT_STREQ(menu.browseDirectory, after.folder);
    EXPECT_EQ(launches, after.launches);
    EXPECT_EQ(menu.slideshow, after.slideshow);
}

TEST(KeyMoves, EveryRowFromItsStart)
{
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.what);
        ResetFolder();
        row.start();
        Press(row.key);
        ExpectAfter(row.after);
    }
}

// The same keys with another window in front change nothing at all.
TEST(KeyMoves, NoRowActsWithAnotherWindowInFront)
{
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.what);
        ResetFolder();
        row.start();
        const View view = Shown();
        const int32_t selection = menu.currentEntry, scroll = menu.listScroll, focus = menu.gridFocus;
        const int32_t first = menu.firstGridEntry, picture = menu.imageEntry;
        const std::string folder = menu.browseDirectory;
        menuInFront = false;
        Press(row.key);
        EXPECT_EQ(Shown(), view);
        EXPECT_EQ(menu.currentEntry, selection);
        EXPECT_EQ(menu.listScroll, scroll);
        EXPECT_EQ(menu.gridFocus, focus);
        EXPECT_EQ(menu.firstGridEntry, first);
        EXPECT_EQ(menu.imageEntry, picture);
        EXPECT_EQ(menu.browseDirectory, folder);
        EXPECT_EQ(launches, 0);
    }
}

// Up from a folder listed far down (the path in other letters, as the system may give
// it): it is selected and scrolled into view, and Down and Enter go on from there.
TEST(KeyMoves, UpSelectsTheFolderLeftAndTheWayGoesOnFromThere)
{
    std::vector<std::pair<std::string, int32_t>> names{{"..", 0}};
    for (int32_t i = 2; i <= 300; ++i) names.push_back({"f" + std::to_string(i) + ".txt", 1});
    names.push_back({"Left", 0});
    names.push_back({"Next", 0});
    ResetViews(960, 540, names);
    std::memset(menu.keyTable, 0, sizeof(menu.keyTable));
    menuInFront = true;
    std::strcpy(menu.browseDirectory, "D:\\media\\LEFT\\");
    ListAt(1, 0);
    Press(keyBackspace);
    EXPECT_STREQ(menu.browseDirectory, "D:\\media\\");
    EXPECT_EQ(menu.currentEntry, 301);
    EXPECT_EQ(menu.listScroll, 301 - 59 * 5);  // on the last line of the last whole column
    Press(keyDown);
    EXPECT_EQ(menu.currentEntry, 302);
    Press(keyEnter);
    EXPECT_STREQ(menu.browseDirectory, "D:\\media\\Next\\");
    EXPECT_EQ(menu.currentEntry, 1);
    // Down from a folder whose name is no entry here, up selects the first entry.
    std::strcpy(menu.browseDirectory, "D:\\media\\gone\\");
    Press(keyBackspace);
    EXPECT_STREQ(menu.browseDirectory, "D:\\media\\");
    EXPECT_EQ(menu.currentEntry, 1);
}

// Right held, its repeats in every pass as fast as the passes run: passes as the main
// loop's, each drawing the picture (unless an open is under way) before its keys.
// Every picture from p5.bmp to p30.bmp is drawn on its way, in order, and the clip,
// the text and the broken picture are passed over.
TEST(KeyMoves, AHeldStepShowsEveryPictureOnItsWay)
{
    ResetFolder();
    ImageOf(5);
    std::vector<int32_t> expected;
    for (int32_t entry = 5; entry <= 30; ++entry)
        if (NameOf(entry)[0] == 'p') expected.push_back(entry);
    std::vector<int32_t> drawn;
    LandingDeadline landing;
    while (drawn.empty() || drawn.back() < 30) {
        ++menu.passCount;
        if (menu.imageView == 1 && !PictureOpenOutstanding() && (drawn.empty() || drawn.back() != menu.imageEntry))
            drawn.push_back(menu.imageEntry);
        HandleBrowserPick();
        menu.keyTable[keyRight] = 1;
        RunFirstKeyGroup();
        menu.keyTable[keyRight] = 0;
        ASSERT_TRUE(landing.Wait()) << "p30.bmp was not reached after a minute";
    }
    EXPECT_EQ(drawn, expected);
}

// The focused cell of entry (on the page from entry 1) by Enter, or a right-click on
// the middle of its cell, 140 pixels a side from (10, 369), 6 a row.
void OpenCellOf(int32_t entry, bool byKey)
{
    if (byKey) {
        menu.keyTable[keyEnter] = menu.keyPressTable[keyEnter] = 1;
        RunFirstKeyGroup();
        menu.keyTable[keyEnter] = menu.keyPressTable[keyEnter] = 0;
        return;
    }
    const int32_t k = entry - 1;
    fakeSeams.cursorX = 10 + 140 * (k % 6) + 70;
    fakeSeams.cursorY = 369 - 140 * (k / 6) + 70;
    menu.rightButtonDown = 1;
    HandleBrowserPick();
    DispatchClick();
    menu.rightButtonDown = 0;
}

// Enter on a grid cell and a right-click on its middle do the same: a picture still
// loading opens once it lands; a picture that failed to decode, and a folder's cell
// while the page still fills, are empty canvas and the list comes back.
TEST(KeyMoves, EnterOnACellIsARightClickOnIt)
{
    const struct {
        const char* what;
        const char* held;  // the cell decode that waits while the key or the click acts
        int32_t entry;
        View view;
    } cases[] = {
        {"a picture still loading", "p4.bmp", 4, View::image},
        {"a picture that failed to decode", "", 3, View::list},
        {"a folder's cell while the page fills", "p1.bmp", 2, View::list},
    };
    for (const auto& cell : cases)
        for (const bool byKey : {true, false}) {
            SCOPED_TRACE(std::string(cell.what) + (byKey ? " by Enter" : " by a right-click"));
            ResetViews(960, 540, {{"p1.bmp", 1}, {"sub", 0}, {"broken3.bmp", 1}, {"p4.bmp", 1}});
            fakeSeams.pictures["p1.bmp"] = {20, 20};
            fakeSeams.pictures["p4.bmp"] = {20, 20};
            std::memset(menu.keyTable, 0, sizeof(menu.keyTable));
            menuInFront = true;
            const std::string held = cell.held;
            if (!held.empty()) HoldDecodesOf(held);
            menu.listView = 0;
            menu.gridRedraw = 1;
            menu.firstGridEntry = 1;
            FocusGridOn(cell.entry);
            DrawGridView();
            if (held.empty()) DrawWholeGrid();
            else ASSERT_TRUE(GridPageDrawing());
            ASSERT_EQ(menu.gridFocus, cell.entry);
            OpenCellOf(cell.entry, byKey);
            HoldDecodes(false);
            Settle();
            EXPECT_EQ(Shown(), cell.view);
            if (cell.view == View::image) {
                EXPECT_EQ(menu.imageEntry, cell.entry);
            }
        }
}

// A pass of the main loop at this reading of the clock: the picture is drawn from the
// pass after its landing, and whatever the pass asked for lands.
void PassAt(int64_t milliseconds)
{
    fakeSeams.milliseconds = milliseconds;
    ++menu.passCount;
    HandleBrowserPick();
    Settle();
}

// 5 s after each picture landed, the next, passing over the broken picture and the
// text, from the decode ahead (no file opened) where the next picture decodes; after
// the last, the first; Play/Pause stops it there.
TEST(KeyMoves, TheSlideshowShowsTheNextPictureEveryFiveSeconds)
{
    ResetFolder();
    fakeSeams.milliseconds = 1000;
    ImageOf(5);
    Press(keyPlayPause);
    ASSERT_EQ(menu.slideshow, 1);
    int64_t now = 1000;
    for (const int32_t expected : {6, 8, 10}) {
        SCOPED_TRACE(expected);
        // p8.bmp comes after the broken picture, which was the one decoded ahead.
        const bool ahead = expected != 8;
        if (ahead) {
            ASSERT_TRUE(DecodedAhead(NameOf(expected))) << "the next picture was not decoded ahead";
        }
        const size_t opens = OpenStarts();
        PassAt(now + 4999);
        EXPECT_NE(menu.imageEntry, expected) << "the next picture came early";
        EXPECT_FALSE(PictureOpenOutstanding());
        now += 5000;
        PassAt(now);
        EXPECT_EQ(menu.imageEntry, expected);
        if (ahead) {
            EXPECT_EQ(OpenStarts(), opens) << "the change opened the file again";
        }
        EXPECT_EQ(menu.slideshow, 1);
    }

    ResetFolder();
    ImageOf(400, 397);
    Press(keySpace);
    ASSERT_TRUE(DecodedAhead("p3.bmp")) << "the first picture was not decoded ahead of the last";
    PassAt(5000);
    EXPECT_EQ(menu.imageEntry, 3) << "the slideshow did not go on from the first picture";
    Press(keyPlayPause);
    EXPECT_EQ(menu.slideshow, 0);
    PassAt(20000);
    EXPECT_EQ(menu.imageEntry, 3) << "the slideshow went on after Play/Pause";
}

// Enter opens once per press: its repeats, in every view, change nothing; the moves
// go on with the held key.
TEST(KeyMoves, AHeldEntersRepeatsOpenNothing)
{
    const struct {
        const char* what;
        void (*start)();
    } starts[] = {{"a clip in the list", [] { ListAt(4, 0); }},
                  {"a folder in the list", [] { ListAt(2, 0); }},
                  {"a picture in the grid", [] { GridAt(1, 3); }},
                  {"a folder's cell in the grid", [] { GridAt(1, 2); }}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        ResetFolder();
        start.start();
        const View view = Shown();
        const int32_t selection = menu.currentEntry, focus = menu.gridFocus;
        Press(keyEnter, true);
        EXPECT_EQ(Shown(), view);
        EXPECT_EQ(menu.currentEntry, selection);
        EXPECT_EQ(menu.gridFocus, focus);
        EXPECT_STREQ(menu.browseDirectory, "D:\\media");
        EXPECT_EQ(launches, 0);
    }
    // A held Play/Pause starts the slideshow once.
    ResetFolder();
    ImageOf(5);
    Press(keyPlayPause);
    Press(keyPlayPause, true);
    EXPECT_EQ(menu.slideshow, 1) << "a repeat of Play/Pause stopped the slideshow";
    ResetFolder();
    ListAt(1, 0);
    Press(keyDown, true);
    EXPECT_EQ(menu.currentEntry, 2) << "a held Down moves on";
}

TEST(KeyMoves, AStepKeepsTheScaleAndTheFollowMode)
{
    ResetFolder();
    ImageOf(5);
    pictureLoader.imageScale = 0.5f;
    pictureLoader.imageFit = 0;  // as the 5 key chose it
    pictureLoader.imagePanFactor = 9;
    pictureLoader.overlayVisible = 0;
    Press(keyNextTrack);
    EXPECT_EQ(menu.imageEntry, 6);
    EXPECT_EQ(pictureLoader.imageScale, 0.5f);
    EXPECT_EQ(pictureLoader.imageFit, 0);
    EXPECT_EQ(pictureLoader.imagePanFactor, 9);
    EXPECT_EQ(pictureLoader.overlayVisible, 0);
}

// Once a picture is shown, the pictures on either side decode ahead; a step to one of
// them then takes it from there and opens no file.
TEST(KeyMoves, AStepAfterTheDecodeAheadOpensNoFile)
{
    ResetFolder();
    ImageOf(5);
    ASSERT_TRUE(DecodedAhead("p3.bmp")) << "the picture before was not decoded ahead";
    ASSERT_TRUE(DecodedAhead("p6.bmp")) << "the picture after was not decoded ahead";
    const size_t opens = OpenStarts();
    Press(keyRight);
    EXPECT_EQ(menu.imageEntry, 6);
    EXPECT_EQ(OpenStarts(), opens) << "the step opened the file again";
    EXPECT_EQ(thumbnail.width, 20);
    // The picture's pixels, as the fake decoder makes them.
    EXPECT_EQ(pictureLoader.imagePool[4 * (3 * 20 + 7)], FakeRed(7, 3));
    EXPECT_EQ(pictureLoader.imagePool[4 * (3 * 20 + 7) + 1], FakeGreen(7, 3));
}

// A file written anew after its decode ahead is opened from the file.
TEST(KeyMoves, AFileChangedAfterItsDecodeAheadIsDecodedAgain)
{
    ResetFolder();
    ImageOf(5);
    ASSERT_TRUE(DecodedAhead("p6.bmp")) << "the picture after was not decoded ahead";
    ReplacePicture("p6.bmp", {24, 20});
    const size_t opens = OpenStarts();
    Press(keyRight);
    EXPECT_EQ(menu.imageEntry, 6);
    EXPECT_EQ(OpenStarts(), opens + 1) << "the step did not open the file";
    EXPECT_EQ(thumbnail.width, 24);
}

// The memory that the pictures ahead hold once it is what `expected` says, or after 5 s.
int64_t AheadBytesOnceSettled(int64_t expected)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int64_t bytes;
    while ((bytes = AheadBytesHeld()) != expected && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bytes;
}

// The pictures ahead hold memory of their own sizes, and only while the single image
// is shown.
TEST(KeyMoves, ThePicturesAheadHoldTheirOwnSizesUntilTheSingleImageIsLeft)
{
    ResetFolder();
    fakeSeams.pictures["p6.bmp"] = {30, 10};
    ImageOf(5);
    ASSERT_TRUE(DecodedAhead("p3.bmp")) << "the picture before was not decoded ahead";
    ASSERT_TRUE(DecodedAhead("p6.bmp")) << "the picture after was not decoded ahead";
    EXPECT_EQ(AheadBytesOnceSettled((20 * 20 + 30 * 10) * 4), (20 * 20 + 30 * 10) * 4);
    Press(keyBackspace);
    ASSERT_EQ(Shown(), View::grid);
    EXPECT_EQ(AheadBytesHeld(), 0);
}

// Leaving the single image stops the decodes ahead: the one under way stops between
// rows, the one queued never starts, and the grid's cells do not wait for either.
TEST(KeyMoves, LeavingTheSingleImageStopsTheDecodesAhead)
{
    ResetFolder();
    HoldDecodesOf("p3.bmp");
    // From a page without p3: the one worker is idle when the picture lands.
    ImageOf(5, 5, true);
    // p3's decode ahead waits at the hold; p6's is queued behind it.
    ASSERT_TRUE(AheadStarted("p3.bmp")) << "no decode ahead under way";
    Press(keyBackspace);
    ASSERT_EQ(Shown(), View::grid);
    HoldDecodes(false);
    DrawWholeGrid();
    EXPECT_EQ(AheadStarts(), std::vector<std::string>{"p3.bmp"});
    EXPECT_TRUE(fakeSeams.aheadEnds.empty()) << "a decode ahead ran to its end";
}

// A picture beside the one shown that is larger than a picture ahead may be (32
// megapixels) is not decoded ahead at all: the size comes from its header first.
TEST(KeyMoves, APictureTooLargeToHoldAheadIsNotDecodedAhead)
{
    ResetFolder();
    fakeSeams.pictures["p3.bmp"] = {8192, 4097};
    ImageOf(5);
    // One worker: p3's place was queued before p6's.
    ASSERT_TRUE(DecodedAhead("p6.bmp")) << "the picture after was not decoded ahead";
    EXPECT_EQ(AheadStarts(), std::vector<std::string>{"p6.bmp"});
}

// Asked again for the picture being opened (a second click, a held key), the open goes
// on: its decode is not started again, and it lands.
TEST(KeyMoves, OpeningThePictureBeingOpenedLetsItLand)
{
    ResetFolder();
    GridAt(19, 19);
    HoldDecodesOf("p5.bmp");
    OpenGridPicture(5);
    ASSERT_TRUE(OpenStarted("p5.bmp")) << "the open did not start";
    OpenGridPicture(5);
    HoldDecodes(false);
    Settle();
    EXPECT_EQ(Shown(), View::image);
    EXPECT_EQ(menu.imageEntry, 5);
    EXPECT_EQ(OpenStarts(), 1u) << "the open was started again";
}

// A last step onto a picture that fails leaves the picture shown as it is; it is
// opened again only when the failed decode wrote rows over it.
TEST(KeyMoves, AFailedLastStepOpensThePictureShownOnlyWhenItWasWrittenOver)
{
    const struct {
        const char* what;
        FakePicture last;
        size_t reopens;
    } cases[] = {
        {"a decode that fails before its rows", {20, 20, true, false}, 0},
        {"a decode that fails after writing rows", {20, 20, false, true}, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        ResetFolder();
        fakeSeams.pictures["p400.bmp"] = row.last;
        ImageOf(399, 397);
        const size_t opens = OpenStarts();
        Press(keyRight);
        EXPECT_EQ(Shown(), View::image);
        EXPECT_EQ(menu.imageEntry, 399);
        EXPECT_FALSE(PictureOpenOutstanding());
        EXPECT_EQ(OpenStarts(), opens + 1 + row.reopens);
    }
}

// A step asked for while the one before still decodes waits for its picture instead
// of abandoning it: the first lands and shows, then the second fails as the last, and
// the picture shown stays, its rows untouched (no open again).
TEST(KeyMoves, AStepWhileTheOneBeforeDecodesWaitsAndAFailedLastOneKeepsThePicture)
{
    ResetFolder();
    // p399 is too large to decode ahead, so that its step decodes from the file.
    fakeSeams.pictures["p399.bmp"] = {8192, 4097};
    fakeSeams.pictures["p400.bmp"] = {20, 20, true};
    ImageOf(398, 397, true);
    ASSERT_TRUE(DecodedAhead("p397.bmp")) << "the picture before was not decoded ahead";
    HoldDecodesOf("p399.bmp");
    const size_t opens = OpenStarts();
    for (int32_t step = 0; step < 2; ++step) {
        ++menu.passCount;
        menu.keyTable[keyRight] = 1;
        RunFirstKeyGroup();
        menu.keyTable[keyRight] = 0;
        if (step == 0) {
            ASSERT_TRUE(OpenStarted("p399.bmp")) << "the first step did not start";
        }
    }
    HoldDecodes(false);
    Settle();
    EXPECT_EQ(menu.imageEntry, 399) << "the first step was abandoned";
    EXPECT_EQ(OpenStarts(), opens + 1) << "the second step did not wait";
    ++menu.passCount;
    HandleBrowserPick();
    Settle();
    EXPECT_EQ(Shown(), View::image);
    EXPECT_EQ(menu.imageEntry, 399);
    EXPECT_FALSE(PictureOpenOutstanding());
    // p399, then p400, failed.
    EXPECT_EQ(OpenStarts(), opens + 2);
}

// A right-click on a grid picture moves the focus there; a page started otherwise
// focuses its first cell.
TEST(KeyMoves, TheFocusFollowsAClickAndStartsOnThePagesFirstCell)
{
    ResetFolder();
    GridAt(1, 1);
    OpenGridPicture(11);
    EXPECT_EQ(menu.gridFocus, 11);
    Settle();
    ResetFolder();
    GridAt(1, 9);
    menu.keyTable[keyRightBracket] = 1;
    RunFirstKeyGroup();
    menu.keyTable[keyRightBracket] = 0;
    Settle();
    EXPECT_EQ(menu.firstGridEntry, 19);
    EXPECT_EQ(menu.gridFocus, 19);
}

// The focus is a red frame over the focused cell's own frame, drawn over the page as
// it was drawn: a move redraws no page.
TEST(KeyMoves, TheFocusFrameMovesOverThePageDrawnOnce)
{
    ResetFolder();
    GridAt(1, 1);
    LandingDeadline landing;
    while (GridPageDrawing()) {
        ASSERT_TRUE(landing.Wait()) << "the page was not drawn whole after a minute";
        DrawGridView();
    }
    const std::vector<uint8_t> page(menu.viewSnapshot, menu.viewSnapshot + size_t(960) * 540 * 4);
    const auto colourAt = [](int32_t x, int32_t y) {
        const uint8_t* p = menu.canvas + 4 * (size_t(y) * 960 + size_t(x));
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    };
    Press(keyRight);
    EXPECT_EQ(menu.gridFocus, 2);
    EXPECT_TRUE(std::equal(page.begin(), page.end(), menu.viewSnapshot)) << "the page was drawn again";
    RestoreViewSnapshot(menu);
    DrawGridFocus();
    // Cell 2's frame runs from x 150 to 291, cell 1's from 10 to 151, rows 369 to 510.
    EXPECT_EQ(colourAt(150, 400), 0xFF0000u);
    EXPECT_EQ(colourAt(291, 400), 0xFF0000u);
    EXPECT_EQ(colourAt(200, 510), 0xFF0000u);
    EXPECT_EQ(colourAt(10, 400), 0xFFFFFFu);
    EXPECT_EQ(colourAt(11, 400), 0xFFFFFFu);
}

// A menu worked by the mouse alone shows its grid as it always did: no focus frame
// until a key of the keyboard's and the remote's has acted.
TEST(KeyMoves, NoFocusFrameBeforeTheKeysAreUsed)
{
    ResetFolder();
    menu.focusShown = 0;
    GridAt(1, 1);
    RestoreViewSnapshot(menu);
    const std::vector<uint8_t> page(menu.canvas, menu.canvas + size_t(960) * 540 * 4);
    DrawGridFocus();
    EXPECT_TRUE(std::equal(page.begin(), page.end(), menu.canvas)) << "a focus frame was drawn";
    Press(keyDown);
    EXPECT_EQ(menu.focusShown, 1);
}

// The mean of the fake decoder's pixels that canvas pixel (x, y) of the picture
// reduced to width x height covers, rounded: columns x W / width up to (x + 1) W /
// width, rows likewise, computed here pixel by pixel.
uint32_t AveragedColour(int32_t pictureWidth, int32_t pictureHeight, int32_t width, int32_t height, int32_t x,
                        int32_t y)
{
    const int32_t left = int32_t(int64_t(x) * pictureWidth / width), right = int32_t(int64_t(x + 1) * pictureWidth / width);
    const int32_t bottom = int32_t(int64_t(y) * pictureHeight / height);
    const int32_t top = int32_t(int64_t(y + 1) * pictureHeight / height);
    uint64_t red = 0, green = 0, blue = 0, count = 0;
    for (int32_t sy = bottom; sy < top; ++sy)
        for (int32_t sx = left; sx < right; ++sx, ++count) {
            red += FakeRed(sx, sy);
            green += FakeGreen(sx, sy);
            blue += FakeBlue(sx, sy);
        }
    const auto mean = [count](uint64_t sum) { return uint32_t((sum + count / 2) / count); };
    return (mean(red) << 16) | (mean(green) << 8) | mean(blue);
}

// A 2000 x 1500 photo at p5.bmp, opened from the grid and drawn as a pass draws it.
void PhotoOpened()
{
    ResetFolder();
    fakeSeams.pictures["p5.bmp"] = {2000, 1500};
    fakeSeams.cursorX = 959;  // in a corner: at fit the cursor changes nothing
    fakeSeams.cursorY = 0;
    ImageOf(5);
}

void DrawPass()
{
    if (pictureLoader.imageFit == 1) FitShownPicture(menu.canvasWidth, menu.canvasHeight);
    DrawImageView();
}

std::pair<int32_t, int32_t> Origin()
{
    int32_t x0 = 0, y0 = 0;
    ImageOrigin(x0, y0);
    return {x0, y0};
}

// Whole, centred and averaged: 720 x 540 at (120, 0) on the 960 x 540 canvas, with the
// cursor in a corner; black on either side.
TEST(SingleImageFit, OpensWholeCentredAndAveraged)
{
    PhotoOpened();
    EXPECT_EQ(pictureLoader.imageFit, 1);
    ASSERT_TRUE(FitShownPicture(960, 540)) << "the open was not fitted on its worker";
    DrawImageView();
    int32_t wrong = 0;
    for (int32_t y = 0; y < 540; ++y) {
        for (int32_t x = 0; x < 720; ++x)
            if (ColourAt(120 + x, y) != AveragedColour(2000, 1500, 720, 540, x, y) && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << ", " << y;
        ASSERT_FALSE(WrittenAt(119, y));
        ASSERT_FALSE(WrittenAt(840, y));
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(SnapshotMatchesCanvas());
    // Its place among the folder's 396 pictures (all but .., sub, the clip and the text).
    EXPECT_EQ(menu.imagePlace, 2);
    EXPECT_EQ(menu.imagePictures, 396);
}

// Another canvas: the picture is fitted to it anew on a worker, and shows once it is.
TEST(SingleImageFit, AnotherCanvasIsFittedAnew)
{
    PhotoOpened();
    ResizeCanvas(menu, 480, 270);
    LandingDeadline landing;
    while (!FitShownPicture(480, 270)) ASSERT_TRUE(landing.Wait()) << "no fit for the new canvas after a minute";
    DrawImageView();
    EXPECT_FALSE(WrittenAt(59, 100));
    EXPECT_FALSE(WrittenAt(420, 100));
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {359, 269}, {180, 135}, {7, 200}})
        EXPECT_EQ(ColourAt(60 + x, y), AveragedColour(2000, 1500, 360, 270, x, y)) << x << ", " << y;
}

// Up to half, about the canvas's middle; the arrows and Page keys pan by a quarter of
// the canvas (240 and 135) up to the edges; Down back to fit; Right then steps on, at
// fit again.
TEST(SingleImageFit, ZoomPanAndBackToFitByKeys)
{
    PhotoOpened();
    Press(keyUp);
    EXPECT_EQ(pictureLoader.imageFit, 0);
    EXPECT_EQ(pictureLoader.imageScale, 4.0f);
    EXPECT_EQ(Origin(), std::make_pair(-20, -105));  // 1000 x 750 centred
    DrawPass();
    // Block (q, j) at (-20 + 2q, -105 + 2j) shows picture pixel (4q, 4j).
    EXPECT_EQ(ColourAt(0, 1), (uint32_t(FakeRed(40, 212)) << 16) | (uint32_t(FakeGreen(40, 212)) << 8) |
                                  FakeBlue(40, 212));
    Press(keyRight);
    EXPECT_EQ(Origin(), std::make_pair(-40, -105));  // at the right edge: 960 - 1000
    Press(keyRight);
    EXPECT_EQ(Origin(), std::make_pair(-40, -105));
    EXPECT_EQ(menu.imageEntry, 5) << "Right stepped while zoomed in";
    Press(keyLeft);
    EXPECT_EQ(Origin(), std::make_pair(0, -105));  // at the left edge
    Press(keyPageUp);
    EXPECT_EQ(Origin(), std::make_pair(0, -210));  // the top edge: 540 - 750
    Press(keyPageDown);
    EXPECT_EQ(Origin(), std::make_pair(0, -75));
    Press(keyUp);
    EXPECT_EQ(pictureLoader.imageScale, 2.0f);
    EXPECT_EQ(Origin(), std::make_pair(-480, -420));  // the canvas's middle kept: 480 - 2 (480 - 0), ...
    Press(keyDown);
    Press(keyDown);
    EXPECT_EQ(pictureLoader.imageFit, 1);
    EXPECT_EQ(Origin(), std::make_pair(120, 0));
    Press(keyRight);
    EXPECT_EQ(menu.imageEntry, 6);
    EXPECT_EQ(pictureLoader.imageFit, 1);
}

// Zoomed in by the keys, the picture stands still until the cursor moves; then it
// follows the cursor again as the follow mode says.
TEST(SingleImageFit, MovingTheMouseHandsBackToTheFollowMode)
{
    PhotoOpened();
    Press(keyUp);
    DrawPass();
    EXPECT_EQ(menu.imagePanned, 1);
    EXPECT_EQ(Origin(), std::make_pair(-20, -105));
    fakeSeams.cursorX = 500;
    fakeSeams.cursorY = 280;
    DrawPass();
    EXPECT_EQ(menu.imagePanned, 0);
    // Follow mode 3: the picture's centre at three times the cursor less the canvas.
    EXPECT_EQ(Origin(), std::make_pair(3 * 500 - 960 - 500, 3 * 280 - 540 - 375));
}

// The 2000 x 1500 photo at p5.bmp as a JPEG that an open at fit decodes reduced, to
// its fitted size in the fake: every pixel fakeReducedColour.
void ReducedPhotoOpened()
{
    ResetFolder();
    fakeSeams.pictures["p5.bmp"] = {2000, 1500, false, false, true};
    fakeSeams.cursorX = 480;  // in the middle: at scale 2 the picture covers the canvas
    fakeSeams.cursorY = 270;
    ImageOf(5);
    ASSERT_EQ(fakeSeams.reducedOpens, std::vector<std::string>{"p5.bmp"});
    ASSERT_EQ(thumbnail.reduced, 1);
}

// Passes as the main loop runs them: the view drawn unless an open decodes into
// imagePool, then the browser's part; on until no open is under way, and one more,
// which draws what the last one took.
void RunPasses()
{
    LandingDeadline landing;
    for (int32_t pass = 0; pass < 3 || PictureOpenOutstanding(); ++pass) {
        ++menu.passCount;
        if (!PictureOpenOutstanding()) DrawPass();
        HandleBrowserPick();
        if (PictureOpenOutstanding()) {
            ASSERT_TRUE(landing.Wait()) << "the open had not landed after a minute";
        }
    }
    ++menu.passCount;
    DrawPass();
}

// A key of the second group (the scales'), as a pass acts on it after presenting.
void PressLate(int32_t key)
{
    ++menu.passCount;
    menu.keyTable[key] = menu.keyPressTable[key] = 1;
    RunSecondKeyGroup();
    menu.keyTable[key] = menu.keyPressTable[key] = 0;
}

uint32_t ReducedColour()
{
    return uint32_t(fakeReducedColour[0]) << 16 | uint32_t(fakeReducedColour[1]) << 8 | fakeReducedColour[2];
}

uint32_t FakeColour(int32_t x, int32_t y)
{
    return uint32_t(FakeRed(x, y)) << 16 | uint32_t(FakeGreen(x, y)) << 8 | FakeBlue(x, y);
}

// At fit the reduced decode is all that is read. Key 2 (own size) opens the picture
// again, whole, from its file, and shows its own pixels; Down then comes back to fit,
// now fitted from the whole picture.
TEST(SingleImageReduced, ShowsItsFitAndOpensWholeForAScale)
{
    ReducedPhotoOpened();
    ASSERT_TRUE(FitShownPicture(960, 540));
    DrawImageView();
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {719, 539}, {360, 270}})
        EXPECT_EQ(ColourAt(120 + x, y), ReducedColour()) << x << ", " << y;
    const size_t opens = OpenStarts();

    PressLate('2');
    EXPECT_EQ(pictureLoader.imageFit, 0);
    RunPasses();
    EXPECT_EQ(OpenStarts(), opens + 1) << "the picture was not opened again";
    EXPECT_EQ(fakeSeams.reducedOpens.size(), 1u) << "a scale was opened reduced";
    EXPECT_EQ(thumbnail.reduced, 0);
    EXPECT_EQ(pictureLoader.imageScale, 2.0f);
    // Follow mode 3 with the cursor in the middle: its first block at (-520, -480).
    ASSERT_EQ(Origin(), std::make_pair(-520, -480));
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {959, 539}, {301, 77}})
        EXPECT_EQ(ColourAt(x, y), FakeColour((x + 520) / 2 * 2, (y + 480) / 2 * 2)) << x << ", " << y;

    Press(keyDown);
    Press(keyDown);
    ASSERT_EQ(pictureLoader.imageFit, 1);
    RunPasses();
    EXPECT_EQ(OpenStarts(), opens + 1) << "the whole picture was opened again for its fit";
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {719, 539}, {360, 270}})
        EXPECT_EQ(ColourAt(120 + x, y), AveragedColour(2000, 1500, 720, 540, x, y)) << x << ", " << y;
}

// Fitted for another canvas, the reduced picture is not enough: it is opened again,
// reduced for that canvas.
TEST(SingleImageReduced, AnotherCanvasOpensItAgainForItsFit)
{
    ReducedPhotoOpened();
    ResizeCanvas(menu, 480, 270);
    RunPasses();
    EXPECT_EQ(fakeSeams.reducedOpens, (std::vector<std::string>{"p5.bmp", "p5.bmp"}));
    ASSERT_TRUE(FitShownPicture(480, 270));
    EXPECT_EQ(thumbnail.reduced, 1);
    DrawImageView();
    EXPECT_FALSE(WrittenAt(59, 100));
    EXPECT_EQ(ColourAt(60, 0), ReducedColour());
    EXPECT_EQ(ColourAt(419, 269), ReducedColour());
}

// A picture whose file is gone by the time a scale needs it whole: the view goes
// back to the fit it has, and the passes do not try again.
TEST(SingleImageReduced, AFailedOpenForAScaleKeepsTheFit)
{
    ReducedPhotoOpened();
    fakeSeams.pictures.erase("p5.bmp");
    const size_t opens = OpenStarts();
    PressLate('2');
    RunPasses();
    EXPECT_EQ(OpenStarts(), opens + 1);
    EXPECT_EQ(pictureLoader.imageFit, 1);
    RunPasses();
    EXPECT_EQ(OpenStarts(), opens + 1) << "the failed open was tried again";
    EXPECT_EQ(ColourAt(120, 0), ReducedColour());
    EXPECT_EQ(menu.imageView, 1);
}

// From pass to pass an idle picture at fit is left in the snapshot, as the grid is: a
// pass draws nothing. A pass missed, or another picture, draws it again.
TEST(SingleImageFit, AnIdlePassAtFitDrawsNothing)
{
    PhotoOpened();
    DrawPass();
    const std::vector<uint8_t> drawn(menu.viewSnapshot, menu.viewSnapshot + size_t(960) * 540 * 4);
    menu.canvas[4 * PixelIndex(menu, 500, 300)] = 1;  // as the overlay would, over the picture
    ++menu.passCount;
    DrawPass();
    EXPECT_EQ(menu.canvas[4 * PixelIndex(menu, 500, 300)], 1) << "the idle pass drew the picture again";
    EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), menu.viewSnapshot));
    menu.passCount += 2;
    DrawPass();
    EXPECT_TRUE(SnapshotMatchesCanvas()) << "a pass after one missed did not draw";
    EXPECT_EQ(ColourAt(500, 300), AveragedColour(2000, 1500, 720, 540, 380, 300));
    Press(keyRight);
    ++menu.passCount;
    DrawPass();
    EXPECT_EQ(menu.imageEntry, 6);
    // p6.bmp is 20 x 20: at its own size in the middle, black where the photo was.
    EXPECT_EQ(ColourAt(470, 260), AveragedColour(20, 20, 20, 20, 0, 0)) << "the next picture was not drawn";
    EXPECT_FALSE(WrittenAt(500, 300));
}

}  // namespace

// Folders of these many entries, each a file pK.bmp, the last one a picture: every
// count, the list, the keys and the grid's pages reach the last entry.
constexpr int32_t entryCounts[] = {0, 1, 2999, 3000, 100000};

// The list's layout at the start-up's canvas, counted in the test: 59 lines a column
// below the overlay, 180-pixel columns, 5 of them whole and a sixth cut at the edge.
constexpr int32_t linesPerColumn = 59;
constexpr int32_t wholeColumns = 5;
constexpr int32_t columnsOnCanvas = 6;

std::string CountName(int32_t entry)
{
    return "p" + std::to_string(entry) + ".bmp";
}

void ResetCount(int32_t count)
{
    std::vector<std::pair<std::string, int32_t>> names;
    for (int32_t i = 1; i <= count; ++i) names.push_back({CountName(i), 1});
    ResetViews(960, 540, names);
    if (count > 0) fakeSeams.pictures[CountName(count)] = {20, 20};
    std::memset(menu.keyTable, 0, sizeof(menu.keyTable));
    menu.rescanRequested = 0;
    menuInFront = true;
    launches = 0;
}

// The second key group, with the key held over `passes` passes.
void Hold(int32_t key, int32_t passes)
{
    for (int32_t pass = 0; pass < passes; ++pass) {
        menu.keyTable[key] = 1;
        RunSecondKeyGroup();
    }
    menu.keyTable[key] = 0;
}

// The list ids on the canvas, and the pen row of line n of a column.
std::vector<int32_t> ListIdsDrawn()
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < menu.canvasWidth * menu.canvasHeight; ++i)
        if (menu.pickMap[i] >= listPickBase) ids.push_back(menu.pickMap[i]);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

TEST(KeyMoves, EveryCountToItsLastEntry)
{
    for (const int32_t count : entryCounts) {
        SCOPED_TRACE(count);
        ResetCount(count);
        // The storage holds every name whole.
        ASSERT_EQ(menu.entryCount, count);
        EXPECT_EQ(menu.entriesCut, 0);
        for (int32_t i = 1; i <= count; ++i)
            if (EntryName(i) != CountName(i) || EntryKind(i) != 1) ADD_FAILURE() << "entry " << i << " " << EntryName(i);

        // End selects the last entry, in the last line of the last whole column, and
        // the list draws only the lines that show: the last entry's line among them.
        const int32_t last = std::max(count, 1);
        const int32_t scroll = std::max(0, count - linesPerColumn * wholeColumns);
        Press(keyEnd);
        EXPECT_EQ(menu.currentEntry, last);
        EXPECT_EQ(menu.listScroll, scroll);
        DrawListView();
        const std::vector<int32_t> drawn = ListIdsDrawn();
        const int32_t shown = std::min(count - scroll, linesPerColumn * columnsOnCanvas);
        ASSERT_EQ(int32_t(drawn.size()), shown);
        if (count > 0) {
            EXPECT_EQ(drawn.front(), listPickBase + scroll + 1);
            const int32_t k = count - scroll - 1;
            const int32_t x = 10 + 180 * (k / linesPerColumn), y = 540 - 26 - 8 * (k % linesPerColumn + 1);
            EXPECT_EQ(IdAt(x, y - 1), listPickBase + count);
        }

        // Enter plays the last entry.
        Press(keyEnter);
        EXPECT_EQ(launches, count > 0 ? 1 : 0);

        // N: the list's corner at the cursor, fewer lines and columns; End shows the
        // last entry in the last line of the last whole column there.
        fakeSeams.cursorX = 300;
        fakeSeams.cursorY = 200;
        Hold('N', 1);
        ASSERT_EQ(menu.uiOffsetX, 300);
        const int32_t movedLines = (200 - 67) / 8, movedColumns = (960 - 300) / 180;
        menu.currentEntry = 1;
        menu.listScroll = 0;
        Press(keyEnd);
        EXPECT_EQ(menu.listScroll, std::max(0, count - movedLines * movedColumns));
        DrawListView();
        if (count > 0) {
            const int32_t k = count - menu.listScroll - 1;
            const int32_t x = 300 + 10 + 180 * (k / movedLines), y = 200 - 26 - 8 * (k % movedLines + 1);
            EXPECT_EQ(IdAt(x, y - 1), listPickBase + count);
        }
        menu.uiOffsetX = menu.uiOffsetY = 0;

        // Page Down moves a column's worth, never past the last entry.
        menu.currentEntry = 1;
        menu.listScroll = 0;
        Press(keyPageDown);
        EXPECT_EQ(menu.currentEntry, std::min(1 + linesPerColumn, last));

        // Period and right Shift scroll until the last entry is on the first line.
        menu.listScroll = 0;
        Hold(keyPeriod, count + 5);
        EXPECT_EQ(menu.listScroll, std::max(count - 1, 0));
        menu.listScroll = 0;
        Hold(keyRightShift, count / 24 + 5);
        EXPECT_EQ(menu.listScroll, std::max(count - 1, 0));

        // ] pages forward until the page of the last entry alone, which holds its
        // picture; S over it starts the page there; [ goes back a page.
        for (int32_t pages = 0; pages <= count / 18 + 1; ++pages) PageGridForward();
        EXPECT_EQ(menu.firstGridEntry, count);
        Settle();
        if (count == 0) continue;
        menu.gridRedraw = 1;
        DrawWholeGrid();
        EXPECT_EQ(menu.currentEntry, count);
        EXPECT_EQ(IdAt(20, 540 - 30 - 141 + 5), gridPickBase + count);
        fakeSeams.cursorX = 20;
        fakeSeams.cursorY = 540 - 30 - 141 + 5;
        menu.keyTable[gridPageStartKey] = 1;
        HandleBrowserPick();
        menu.keyTable[gridPageStartKey] = 0;
        EXPECT_EQ(menu.firstGridEntry, count);
        Press(keyRight);
        EXPECT_EQ(menu.gridFocus, count) << "the focus went past the last entry";
        PageGridBack();
        EXPECT_EQ(menu.firstGridEntry, std::max(1, count - 18));
        Settle();
    }
}

// With .avi a clip's extension, as the system's media stack gives it (added in the
// last test: the table is the process's): the steps pass the clip over, and Enter on
// its cell and a right-click on it play it in the player, selected, while its frame
// loads and once it failed (no clip is read on the host).
TEST(KeyMoves, StepsPassClipsOverAndTheirCellsPlayThem)
{
    AddClipExtensions(".avi");
    ResetFolder();
    ImageOf(3);
    ++menu.passCount;
    menu.keyTable[keyRight] = 1;
    RunFirstKeyGroup();
    menu.keyTable[keyRight] = 0;
    Settle();
    EXPECT_EQ(menu.imageEntry, 5) << "the step from p3.bmp passes clip4.avi over";

    for (const bool loading : {true, false})
        for (const bool byKey : {true, false}) {
            SCOPED_TRACE(std::string(loading ? "loading" : "failed") + (byKey ? " by Enter" : " by a right-click"));
            ResetViews(960, 540, {{"p1.bmp", 1}, {"sub", 0}, {"clip3.avi", 1}, {"p4.bmp", 1}});
            fakeSeams.pictures["p1.bmp"] = {20, 20};
            fakeSeams.pictures["p4.bmp"] = {20, 20};
            std::memset(menu.keyTable, 0, sizeof(menu.keyTable));
            menuInFront = true;
            launches = 0;
            if (loading) HoldDecodesOf("clip3.avi");
            menu.listView = 0;
            menu.gridRedraw = 1;
            menu.firstGridEntry = 1;
            FocusGridOn(3);
            DrawGridView();
            if (loading) ASSERT_TRUE(GridPageDrawing());
            else DrawWholeGrid();
            OpenCellOf(3, byKey);
            HoldDecodes(false);
            Settle();
            EXPECT_EQ(launches, 1);
            EXPECT_EQ(menu.currentEntry, 3);
            EXPECT_EQ(Shown(), View::grid);
        }
}
