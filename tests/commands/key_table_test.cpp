// Every row of both key groups: state before, keys down, state and calls after.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "entry_list_fill.h"
#include "fake_seams.h"
#include "menu/shell/key_codes.h"
#include "menu/shell/commands.h"
#include "snapshot.h"

namespace {

struct KeyCase {
    const char* name;
    int32_t group;
    std::vector<int32_t> keys;
    void (*before)();
    void (*change)(Snapshot& expected);
    std::vector<std::string> calls;
};

const KeyCase keyCases[] = {
    // First group.
    {"] pages forward from a moved list, forgetting the offset", 1, {keyRightBracket}, MovedList,
     [](Snapshot& s) { s.uiOffsetX = s.uiOffsetY = 0; }, {"page forward"}},
    {"[ pages back from a moved list, forgetting the offset", 1, {keyLeftBracket}, MovedList,
     [](Snapshot& s) { s.uiOffsetX = s.uiOffsetY = 0; }, {"page back"}},
    {"P on a selected file in the list launches and places", 1, {'P'}, [] { menu.currentEntry = 3; }, NoChange,
     {"launch", "place"}},
    {"P on the last entry launches", 1, {'P'}, [] { menu.currentEntry = 10; }, NoChange, {"launch", "place"}},
    {"P whose launch is refused places no window", 1, {'P'},
     [] {
         menu.currentEntry = 3;
         fakeLaunchStarts = false;
     },
     NoChange, {"launch"}},
    {"P on a folder does nothing", 1, {'P'}, Nothing, NoChange, {}},
    {"P in the grid does nothing", 1, {'P'}, [] { ShowGridView(); menu.currentEntry = 3; }, NoChange, {}},
    {"P in the single image does nothing", 1, {'P'}, [] { ShowImageView(); menu.currentEntry = 3; }, NoChange, {}},
    {"P with no entry selected does nothing", 1, {'P'}, [] { menu.currentEntry = 0; }, NoChange, {}},
    {"P beyond the scan does nothing", 1, {'P'},
     [] {
         // Entry 11, a file, stored but beyond the scan's count.
         AppendEntry("clip11.avi", 10, 1);
         menu.entryCount = 10;
         menu.currentEntry = 11;
     },
     NoChange, {}},
    {"D minimises", 1, {'D'}, Nothing, NoChange, {"minimise"}},
    {"F sets long names", 1, {'F'}, Nothing, [](Snapshot& s) { s.longNames = 1; }, {"sleep 150"}},
    {"F clears long names", 1, {'F'}, [] { menu.longNames = 1; }, [](Snapshot& s) { s.longNames = 0; },
     {"sleep 150"}},
    {"T from the list keeps the offset and shows the grid", 1, {'T'}, [] { MovedList(); menu.currentEntry = 5; },
     [](Snapshot& s) {
         s.listView = 0;
         s.gridRedraw = 1;
         s.savedUiOffsetX = 30;
         s.savedUiOffsetY = -20;
         s.uiOffsetX = s.uiOffsetY = 0;
         s.firstGridEntry = 5;
     },
     {"sleep 180"}},
    {"T from the grid brings the list back at its offset", 1, {'T'},
     [] {
         ShowGridView();
         menu.savedUiOffsetX = 30;
         menu.savedUiOffsetY = -20;
         menu.currentEntry = 4;
     },
     [](Snapshot& s) {
         s.listView = 1;
         s.uiOffsetX = 30;
         s.uiOffsetY = -20;
         s.firstGridEntry = 4;
     },
     {"sleep 180"}},
    {"T in the single image keeps the view", 1, {'T'}, [] { ShowImageView(); menu.currentEntry = 6; },
     [](Snapshot& s) { s.firstGridEntry = 6; }, {}},
    // The keyboard's and the remote's keys (their moves in the views' own table).
    {"Down in the list selects the next line", 1, {keyDown}, Nothing, [](Snapshot& s) { s.currentEntry = 2; },
     {"sleep 30"}},
    {"Down with another window in front does nothing", 1, {keyDown}, [] { fakeMenuInFront = false; }, NoChange, {}},
    {"Enter on a folder in the list opens it", 1, {keyEnter}, Nothing, NoChange, {"open folder 1"}},
    {"Enter on a file in the list plays it", 1, {keyEnter}, [] { menu.currentEntry = 3; }, NoChange,
     {"launch", "place"}},
    {"Enter with another window in front does nothing", 1, {keyEnter},
     [] {
         menu.currentEntry = 3;
         fakeMenuInFront = false;
     },
     NoChange, {}},
    {"Backspace in the list goes up", 1, {keyBackspace}, Nothing, NoChange, {"open parent"}},
    {"the back key in the list goes up", 1, {keyBrowserBack}, Nothing, NoChange, {"open parent"}},
    {"Right in the grid moves the focus", 1, {keyRight}, [] { ShowGridView(); menu.gridFocus = 1; },
     [](Snapshot& s) { s.gridFocus = 2; }, {"sleep 30"}},
    {"Enter on the grid's focused picture opens it", 1, {keyEnter},
     [] {
         ShowGridView();
         ReplaceEntry(3, "photo.jpg", 1);
         menu.gridFocus = 3;
     },
     NoChange, {"open picture 3"}},
    {"Enter on a grid cell without a picture returns to the list", 1, {keyEnter},
     [] {
         ShowGridView();
         menu.gridFocus = 4;
     },
     [](Snapshot& s) { s.listView = 1; }, {"rescan"}},
    {"Enter on a picture's cell still loading opens it", 1, {keyEnter},
     [] {
         ShowGridView();
         ReplaceEntry(3, "photo.jpg", 1);
         fakePageDrawing = true;
         menu.gridFocus = 3;
     },
     NoChange, {"open picture 3"}},
    {"Enter on a cell whose picture failed to decode returns to the list", 1, {keyEnter},
     [] {
         ShowGridView();
         ReplaceEntry(3, "photo.jpg", 1);
         fakeFailedCell = 3;
         menu.gridFocus = 3;
     },
     [](Snapshot& s) { s.listView = 1; }, {"rescan"}},
    {"Enter on a clip's cell plays the clip, selected", 1, {keyEnter},
     [] {
         ShowGridView();
         ReplaceEntry(3, "clip.mp4", 1);
         fakePageDrawing = true;
         menu.gridFocus = 3;
     },
     [](Snapshot& s) { s.currentEntry = 3; }, {"launch", "place"}},
    {"Enter on a folder's cell while the page fills returns to the list", 1, {keyEnter},
     [] {
         ShowGridView();
         fakePageDrawing = true;
         menu.gridFocus = 1;
     },
     [](Snapshot& s) { s.listView = 1; }, {"rescan"}},
    {"Backspace in the grid returns to the list at the focus", 1, {keyBackspace},
     [] {
         ShowGridView();
         menu.gridFocus = 5;
     },
     [](Snapshot& s) {
         s.listView = 1;
         s.currentEntry = 5;
     },
     {}},
    {"Right in the single image at fit steps on", 1, {keyRight}, ShowImageView, NoChange, {"step 1"}},
    {"Play/Pause in the single image starts or stops the slideshow", 1, {keyPlayPause}, ShowImageView, NoChange,
     {"slideshow"}},
    {"Space in the single image is Play/Pause", 1, {keySpace}, ShowImageView, NoChange, {"slideshow"}},
    {"Play/Pause in the list does nothing", 1, {keyPlayPause}, Nothing, NoChange, {}},
    {"Space in the grid does nothing", 1, {keySpace}, ShowGridView, NoChange, {}},
    {"Play/Pause with another window in front does nothing", 1, {keyPlayPause},
     [] {
         ShowImageView();
         fakeMenuInFront = false;
     },
     NoChange, {}},
    {"Right in the slideshow stops it and steps on", 1, {keyRight},
     [] {
         ShowImageView();
         menu.slideshow = 1;
     },
     [](Snapshot& s) { s.slideshow = 0; }, {"step 1"}},
    {"Previous Track in the slideshow stops it and steps back", 1, {keyPreviousTrack},
     [] {
         ShowImageView();
         menu.slideshow = 1;
     },
     [](Snapshot& s) { s.slideshow = 0; }, {"step -1"}},
    {"Left in the zoomed slideshow stops it and pans", 1, {keyLeft},
     [] {
         ShowImageAtHalf();
         menu.slideshow = 1;
     },
     [](Snapshot& s) {
         s.slideshow = 0;
         s.imagePanned = 1;
     },
     {}},
    {"Page Down in the single image at fit steps on", 1, {keyPageDown}, ShowImageView, NoChange, {"step 1"}},
    {"Right in the zoomed single image pans and stands still", 1, {keyRight}, ShowImageAtHalf,
     [](Snapshot& s) { s.imagePanned = 1; }, {}},
    {"Left in the zoomed single image pans", 1, {keyLeft}, ShowImageAtHalf, [](Snapshot& s) { s.imagePanned = 1; },
     {}},
    {"Page Up in the zoomed single image pans", 1, {keyPageUp}, ShowImageAtHalf,
     [](Snapshot& s) { s.imagePanned = 1; }, {}},
    {"Next Track in the zoomed single image steps on", 1, {keyNextTrack}, ShowImageAtHalf, NoChange, {"step 1"}},
    {"Up at fit zooms to half", 1, {keyUp}, ShowImageView,
     [](Snapshot& s) {
         s.imageFit = 0;
         s.imageScale = 4.0f;
         s.imagePanned = 1;
     },
     {}},
    {"Up at half zooms to own size", 1, {keyUp}, ShowImageAtHalf,
     [](Snapshot& s) {
         s.imageScale = 2.0f;
         s.imagePanned = 1;
     },
     {}},
    {"Down at half goes back to fit", 1, {keyDown}, ShowImageAtHalf, [](Snapshot& s) { s.imageFit = 1; }, {}},
    {"Down at fit stays", 1, {keyDown}, ShowImageView, NoChange, {}},
    {"Up in the list does not zoom", 1, {keyUp}, [] { pictureLoader.imageFit = 1; },
     [](Snapshot& s) { s.currentEntry = 1; }, {"sleep 30"}},
    {"Next Track in the single image steps on", 1, {keyNextTrack}, ShowImageView, NoChange, {"step 1"}},
    {"Previous Track in the single image steps back", 1, {keyPreviousTrack}, ShowImageView, NoChange, {"step -1"}},
    {"Page Up in the single image steps back", 1, {keyPageUp}, ShowImageView, NoChange, {"step -1"}},
    {"Next Track in the list does nothing", 1, {keyNextTrack}, Nothing, NoChange, {}},
    {"Right in the single image with another window in front does nothing", 1, {keyRight},
     [] {
         ShowImageView();
         fakeMenuInFront = false;
     },
     NoChange, {}},

    // Second group.
    {"M moves the 1280-wide window", 2, {'M'}, [] { ResizeCanvas(menu, 1280, 960); }, NoChange, {"move window"}},
    {"M does nothing on other canvases", 2, {'M'}, Nothing, NoChange, {}},
    {"Esc quits", 2, {keyEscape}, Nothing, [](Snapshot& s) { s.quitRequested = 1; }, {}},
    {"Esc with the player in front closes it and the menu goes on", 2, {keyEscape},
     [] {
         fakePlayerInFront = true;
         fakeMenuInFront = false;
     },
     NoChange, {"close player"}},
    {"Esc with the player in front closes it from the grid too", 2, {keyEscape},
     [] {
         ShowGridView();
         fakePlayerInFront = true;
         fakeMenuInFront = false;
     },
     NoChange, {"close player"}},
    {"Esc with another program in front quits", 2, {keyEscape}, [] { fakeMenuInFront = false; },
     [](Snapshot& s) { s.quitRequested = 1; }, {}},
    {"R rescans", 2, {'R'}, Nothing, NoChange, {"rescan"}},
    {"R while a grid page fills in starts the page again", 2, {'R'},
     [] {
         ShowGridView();
         fakePageDrawing = true;
     },
     [](Snapshot& s) { s.gridRedraw = 1; }, {"rescan"}},
    {"R over a complete grid page leaves it", 2, {'R'}, [] { ShowGridView(); }, NoChange, {"rescan"}},
    {"a rescan request rescans without R", 2, {}, [] { menu.rescanRequested = 1; },
     [](Snapshot& s) { s.rescanRequested = 0; }, {"rescan"}},
    {"N puts the list's corner at the cursor", 2, {'N'},
     [] {
         fakeCursorX = 100;
         fakeCursorY = 200;
     },
     [](Snapshot& s) {
         s.uiOffsetX = 100;
         s.uiOffsetY = 200 - 540;
     },
     {}},
    {"N does nothing in the grid", 2, {'N'}, [] { ShowGridView(); fakeCursorX = 100; }, NoChange, {}},
    {"F5 half resolution", 2, {keyF5}, Nothing, NoChange, {"screen mode 1"}},
    {"F6 the 1280 window", 2, {keyF6}, Nothing, NoChange, {"screen mode 0"}},
    {"F8 full resolution", 2, {keyF8}, Nothing, NoChange, {"screen mode 2"}},
    {"F7 opens the explorer", 2, {keyF7}, Nothing, NoChange, {"explorer"}},
    {"comma scrolls up", 2, {keyComma}, [] { menu.listScroll = 5; }, [](Snapshot& s) { s.listScroll = 4; },
     {"sleep 30"}},
    {"comma stops at the top", 2, {keyComma}, Nothing, NoChange, {"sleep 30"}},
    {"period scrolls down", 2, {keyPeriod}, [] { menu.listScroll = 5; }, [](Snapshot& s) { s.listScroll = 6; },
     {"sleep 30"}},
    {"period stops with the last entry on the first line", 2, {keyPeriod}, [] { menu.listScroll = 9; }, NoChange,
     {"sleep 30"}},
    {"left Shift scrolls a page up", 2, {keyLeftShift}, [] { menu.listScroll = 30; },
     [](Snapshot& s) { s.listScroll = 6; }, {"sleep 30"}},
    {"left Shift stops at the top", 2, {keyLeftShift}, [] { menu.listScroll = 10; },
     [](Snapshot& s) { s.listScroll = 0; }, {"sleep 30"}},
    {"right Shift scrolls a page down", 2, {keyRightShift}, [] { menu.entryCount = 100; menu.listScroll = 2; },
     [](Snapshot& s) { s.listScroll = 26; }, {"sleep 30"}},
    {"right Shift stops at the last entry", 2, {keyRightShift}, [] { menu.listScroll = 2; },
     [](Snapshot& s) { s.listScroll = 9; }, {"sleep 30"}},
    {"right Shift brings a scroll past the end back to the last entry", 2, {keyRightShift},
     [] { menu.listScroll = 500; }, [](Snapshot& s) { s.listScroll = 9; }, {"sleep 30"}},
    {"right Shift in an empty folder stays at the top", 2, {keyRightShift}, [] { menu.entryCount = 0; }, NoChange,
     {"sleep 30"}},
    {"1 scale", 2, {'1'}, Nothing, [](Snapshot& s) { s.imageScale = 1.0f; }, {}},
    {"2 scale", 2, {'2'}, Nothing, [](Snapshot& s) { s.imageScale = 2.0f; }, {}},
    {"3 scale", 2, {'3'}, Nothing, [](Snapshot& s) { s.imageScale = 3.0f; }, {}},
    {"4 scale", 2, {'4'}, [] { pictureLoader.imageScale = 1.0f; }, [](Snapshot& s) { s.imageScale = 4.0f; }, {}},
    {"a scale key ends fit and standing still", 2, {'2'},
     [] {
         ShowImageView();
         menu.imagePanned = 1;
     },
     [](Snapshot& s) {
         s.imageScale = 2.0f;
         s.imageFit = 0;
         s.imagePanned = 0;
     },
     {}},
    {"a follow-mode key ends standing still and keeps fit", 2, {'9'},
     [] {
         ShowImageView();
         menu.imagePanned = 1;
     },
     [](Snapshot& s) {
         s.imagePanFactor = 9;
         s.imagePanned = 0;
     },
     {}},
    {"5 scale", 2, {'5'}, Nothing, [](Snapshot& s) { s.imageScale = 0.5f; }, {}},
    {"6 scale", 2, {'6'}, Nothing, [](Snapshot& s) { s.imageScale = 0.25f; }, {}},
    {"1 and 6 together: the later key wins", 2, {'1', '6'}, Nothing, [](Snapshot& s) { s.imageScale = 0.25f; },
     {}},
    {"7 pan", 2, {'7'}, [] { pictureLoader.imagePanFactor = 9; }, [](Snapshot& s) { s.imagePanFactor = 0; }, {}},
    {"8 pan", 2, {'8'}, Nothing, [](Snapshot& s) { s.imagePanFactor = 3; }, {}},
    {"9 pan", 2, {'9'}, Nothing, [](Snapshot& s) { s.imagePanFactor = 9; }, {}},
    {"7, 8 and 9 together: 9 wins", 2, {'7', '8', '9'}, Nothing, [](Snapshot& s) { s.imagePanFactor = 9; }, {}},
    {"0 hides the overlay", 2, {'0'}, Nothing, [](Snapshot& s) { s.overlayVisible = 0; }, {"sleep 450"}},
    {"0 shows it again", 2, {'0'}, [] { pictureLoader.overlayVisible = 0; },
     [](Snapshot& s) { s.overlayVisible = 1; }, {"sleep 450"}},
};

TEST(KeyCommands, EveryRowActsInItsGroupOnly)
{
    for (const KeyCase& row : keyCases) {
        SCOPED_TRACE(row.name);
        ResetMenu();
        row.before();
        Snapshot expected = TakeSnapshot();
        row.change(expected);
        // New presses: a held key's repeats have their own table below.
        for (int32_t key : row.keys) menu.keyTable[key] = menu.keyPressTable[key] = 1;

        const Snapshot before = TakeSnapshot();
        if (row.group == 1) RunSecondKeyGroup();
        else RunFirstKeyGroup();
        EXPECT_EQ(TakeSnapshot(), before) << "the other group acted";
        EXPECT_TRUE(recordedCalls.empty()) << "the other group acted";

        if (row.group == 1) RunFirstKeyGroup();
        else RunSecondKeyGroup();
        EXPECT_EQ(TakeSnapshot(), expected);
        EXPECT_EQ(recordedCalls, row.calls);
    }
}

// A held key's repeats: keyTable is 1 again, but no new press. The keys that open and
// end act once per press; the others act on every repeat, as before.
TEST(KeyCommands, RepeatsOfAHeldKey)
{
    const struct {
        const char* name;
        int32_t group;
        int32_t key;
        void (*before)();
        std::vector<std::string> calls;
        int32_t quit;
    } repeats[] = {
        {"a held Enter on a file starts no second player", 1, keyEnter, [] { menu.currentEntry = 3; }, {}, 0},
        {"a held Enter on a folder enters it once", 1, keyEnter, Nothing, {}, 0},
        {"a held Enter in the grid opens nothing again", 1, keyEnter,
         [] {
             ShowGridView();
             ReplaceEntry(3, "photo.jpg", 1);
             menu.gridFocus = 3;
         },
         {}, 0},
        {"a held Esc that closed the player does not end the menu", 2, keyEscape, Nothing, {}, 0},
        {"a held Down goes on moving", 1, keyDown, Nothing, {"sleep 30"}, 0},
        {"a held Backspace goes on up", 1, keyBackspace, Nothing, {"open parent"}, 0},
        {"a held P starts a player at each repeat", 1, 'P', [] { menu.currentEntry = 3; }, {"launch", "place"}, 0},
    };
    for (const auto& row : repeats) {
        SCOPED_TRACE(row.name);
        ResetMenu();
        row.before();
        menu.keyTable[row.key] = 1;
        if (row.group == 1) RunFirstKeyGroup();
        else RunSecondKeyGroup();
        EXPECT_EQ(recordedCalls, row.calls);
        EXPECT_EQ(menu.quitRequested, row.quit);
    }
}

TEST(KeyCommands, AKeyWhoseEntryIsNotOneIsNotSeen)
{
    ResetMenu();
    menu.keyTable[keyEscape] = 2;
    RunSecondKeyGroup();
    EXPECT_EQ(menu.quitRequested, 0);
}

TEST(KeyCommands, FirstGroupActsInTheMainLoopsOrder)
{
    ResetMenu();
    menu.currentEntry = 2;
    for (int32_t key : std::initializer_list<int32_t>{'T', 'F', 'D', 'P', keyLeftBracket, keyRightBracket}) menu.keyTable[key] = 1;
    RunFirstKeyGroup();
    const std::vector<std::string> expected = {"page forward", "page back", "launch",   "place",
                                               "minimise",     "sleep 150", "sleep 180"};
    EXPECT_EQ(recordedCalls, expected);
}

TEST(KeyCommands, SecondGroupActsInTheMainLoopsOrder)
{
    ResetMenu();
    ResizeCanvas(menu, 1280, 960);
    menu.listScroll = 30;
    for (int32_t key : std::initializer_list<int32_t>{'0', '9', '1', keyRightShift, keyLeftShift, keyPeriod, keyComma, keyF7, keyF8, keyF6,
                        keyF5, 'N', 'R', keyEscape, 'M'})
        menu.keyTable[key] = menu.keyPressTable[key] = 1;
    RunSecondKeyGroup();
    const std::vector<std::string> expected = {"move window",   "rescan",        "screen mode 1", "screen mode 0",
                                               "screen mode 2", "explorer",      "sleep 30",      "sleep 30",
                                               "sleep 30",      "sleep 30",      "sleep 450"};
    EXPECT_EQ(recordedCalls, expected);
    EXPECT_EQ(menu.quitRequested, 1);
    // 30 - 1 + 1 - 24 + 24, the last step capped at entry 9.
    EXPECT_EQ(menu.listScroll, 9);
}

TEST(KeyCommands, RightShiftAndPeriodStopAtTheLastEntry)
{
    ResetMenu();
    for (int i = 0; i < 5; ++i) {
        menu.keyTable[161] = 1;
        RunSecondKeyGroup();
    }
    EXPECT_EQ(menu.listScroll, 9);
    menu.keyTable[161] = 0;
    menu.listScroll = 0;
    for (int i = 0; i < 3100; ++i) {
        menu.keyTable[keyPeriod] = 1;
        RunSecondKeyGroup();
    }
    EXPECT_EQ(menu.listScroll, 9);
}

}  // namespace
