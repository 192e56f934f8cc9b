// Every toolbar button and the click dispatch: state before, click, state and
// calls after; and where the overlay puts the buttons in each view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "entry_list_fill.h"
#include "fake_seams.h"
#include "menu/display/font.h"
#include "menu/shell/commands.h"
#include "menu/shell/toolbar.h"
#include "snapshot.h"

namespace {

// One click on a known starting state. The row's `change` edits a snapshot taken after `before`
// has run, so a field it leaves alone must come out of the click unchanged, and `calls` must match
// the recorded calls whole and in order.
struct ClickCase {
    const char* name;
    int32_t id;       // under the cursor
    // Canvas rows count upward from the bottom: on the 540-row canvas the top 30 rows are 510 to
    // 539, which is why the pair of rows at 509 and 510 tests the edge of the strip.
    int32_t cursorY;  // canvas row of the click
    void (*before)();
    void (*change)(Snapshot& expected);
    std::vector<std::string> calls;
};

// The grid as it is after leaving a moved list: the offset is saved while the live one is still 0,
// so a click that restores it shows in the snapshot.
void GridWithSavedOffset()
{
    ShowGridView();
    menu.savedUiOffsetX = 30;
    menu.savedUiOffsetY = -20;
}

constexpr int32_t below = 200;  // a row below the overlay strip of a 540-row canvas

// The size is a template argument because the table holds plain function pointers, which cannot
// carry a captured value; CellSize<60> is a function of its own.
template <int32_t size>
void CellSize(Snapshot& s)
{
    s.thumbWidth = s.thumbHeight = size;
    s.gridRedraw = 1;
}

// Rows with id 0 test what DispatchClick does where the pick map holds nothing: the view, the row
// and the fakes for pictures and clips then decide.
const ClickCase clickCases[] = {
    {"ESC quits", 1200015, below, Nothing, [](Snapshot& s) { s.quitRequested = 1; }, {}},
    {"LF sets long names", 1200014, below, Nothing, [](Snapshot& s) { s.longNames = 1; }, {"sleep 150"}},
    {"LF clears long names", 1200014, below, [] { menu.longNames = 1; }, [](Snapshot& s) { s.longNames = 0; },
     {"sleep 150"}},
    {"THUMBNAILS from the list keeps the offset, rescans and shows the grid", 1200000, below,
     [] { MovedList(); menu.currentEntry = 4; },
     [](Snapshot& s) {
         // Leaving the list moves the live offset into the saved one and zeroes the live one. The
         // grid starts at the selected entry, here 4.
         s.listView = 0;
         s.gridRedraw = 1;
         s.firstGridEntry = 4;
         s.savedUiOffsetX = 30;
         s.savedUiOffsetY = -20;
         s.uiOffsetX = s.uiOffsetY = 0;
     },
     {"rescan"}},
    {"THUMBNAILS from the grid rescans and brings the list back at its offset", 1200000, below,
     [] { GridWithSavedOffset(); menu.currentEntry = 7; },
     [](Snapshot& s) {
         // The way back copies the saved offset without clearing it, so the saved fields stay at
         // 30 and -20. The first grid entry follows the selection in this direction too, and no
         // grid redraw is asked for.
         s.listView = 1;
         s.firstGridEntry = 7;
         s.uiOffsetX = 30;
         s.uiOffsetY = -20;
     },
     {"rescan"}},
    {"BRACKETL from a moved list keeps the offset", 1200001, below, MovedList,
     [](Snapshot& s) {
         // From the list the offset is put away before paging, with an extra pause of 180 ahead of
         // the page call; the grid row below has neither step.
         s.savedUiOffsetX = 30;
         s.savedUiOffsetY = -20;
         s.uiOffsetX = s.uiOffsetY = 0;
     },
     {"sleep 180", "page back", "sleep 480"}},
    {"BRACKETL in the grid pages back", 1200001, below, GridWithSavedOffset, NoChange, {"page back", "sleep 480"}},
    {"BRACKETR from a moved list keeps the offset", 1200002, below, MovedList,
     [](Snapshot& s) {
         s.savedUiOffsetX = 30;
         s.savedUiOffsetY = -20;
         s.uiOffsetX = s.uiOffsetY = 0;
     },
     {"sleep 180", "page forward", "sleep 480"}},
    {"BRACKETR in the grid pages forward", 1200002, below, GridWithSavedOffset, NoChange,
     {"page forward", "sleep 480"}},
    {"CENTERCENTER keeps the offset and moves the list by a third", 1200003, below,
     [] {
         // Any offset other than the target will do here. The result is a fixed position and not a
         // step from it: 960 / 3 = 320 and -540 / 3 = -180, where adding would give 327 and -188.
         menu.uiOffsetX = 7;
         menu.uiOffsetY = -8;
     },
     [](Snapshot& s) {
         s.savedUiOffsetX = 7;
         s.savedUiOffsetY = -8;
         s.uiOffsetX = 320;
         s.uiOffsetY = -180;
     },
     {}},
    {"60x60", 1200004, below, ShowGridView, CellSize<60>, {}},
    {"100x100", 1200005, below, ShowGridView, CellSize<100>, {}},
    {"160x160", 1200006, below, ShowGridView, CellSize<160>, {}},
    {"200x200", 1200007, below, ShowGridView, CellSize<200>, {}},
    {"300x300", 1200008, below, ShowGridView, CellSize<300>, {}},
    {"400x400", 1200009, below, ShowGridView, CellSize<400>, {}},
    {"F5", 1200010, below, Nothing, NoChange, {"screen mode 1"}},
    {"F6", 1200011, below, ShowGridView, NoChange, {"screen mode 0"}},
    {"F7", 1200012, below, Nothing, NoChange, {"explorer"}},
    {"F8", 1200013, below, ShowGridView, NoChange, {"screen mode 2"}},
    {"empty canvas in the grid: back to the list at its offset, rescanned", 0, below, GridWithSavedOffset,
     [](Snapshot& s) {
         s.listView = 1;
         s.uiOffsetX = 30;
         s.uiOffsetY = -20;
     },
     {"rescan"}},
    {"empty canvas in the list rescans too", 0, below,
     [] {
         // The list is already showing, so the view stays as it is, but the saved offset still
         // replaces the live one.
         menu.savedUiOffsetX = 5;
         menu.savedUiOffsetY = -6;
     },
     [](Snapshot& s) {
         s.uiOffsetX = 5;
         s.uiOffsetY = -6;
     },
     {"rescan"}},
    {"empty canvas in the grid's last row below the strip", 0, 509, ShowGridView,
     [](Snapshot& s) { s.listView = 1; }, {"rescan"}},
    {"empty canvas in the top 30 rows does nothing", 0, 510, ShowGridView, NoChange, {}},
    {"a cell whose picture has not landed opens it, as Enter on the cell", 0, below,
     [] {
         ShowGridView();
         // The pick map holds 0 here, so the entry number in the expected call has to come from
         // the awaited picture and not from an id.
         fakePictureAwaited = 7;
     },
     NoChange, {"open picture 7"}},
    {"a cell without a picture while the page fills is empty canvas", 0, below,
     [] {
         ShowGridView();
         // No picture is awaited at the cursor, so a page still being drawn must not keep the
         // click from counting as empty canvas.
         fakePageDrawing = true;
     },
     [](Snapshot& s) { s.listView = 1; }, {"rescan"}},
    {"a clip's cell plays the clip, selected, whether its frame shows or not", 0, below,
     [] {
         ShowGridView();
         // With id 0 the clip is found by its cell. The next row repeats the click on id 4007, the
         // frame's own id, and must end the same way.
         fakeClipAt = 7;
     },
     [](Snapshot& s) { s.currentEntry = 7; }, {"launch", "place"}},
    {"a clip's frame plays the clip too", 4007, below,
     [] {
         ShowGridView();
         fakeClipAt = 7;
     },
     [](Snapshot& s) { s.currentEntry = 7; }, {"launch", "place"}},
    {"a list line is not the toolbar's", 12003, below, Nothing, NoChange, {}},
    {"a grid picture is not the toolbar's", 4003, below, ShowGridView, NoChange, {}},
    {"an id past the buttons is no button", 1200016, below, ShowGridView, NoChange, {}},
    {"any click in the single image goes to the grid", 1200015, below, ShowImageView,
     [](Snapshot& s) {
         // The id under the cursor is the ESC button's, yet quitRequested stays as it was: the
         // single image takes the click before any button is looked up.
         s.imageView = 0;
         s.gridRedraw = 1;
     },
     {"rescan"}},
    {"empty canvas in the single image goes to the grid", 0, 530, ShowImageView,
     [](Snapshot& s) {
         // Row 530 lies in the top 30 rows, where the grid ignores a click on empty canvas; the
         // single image has no such dead strip.
         s.imageView = 0;
         s.gridRedraw = 1;
     },
     {"rescan"}},
};

TEST(ToolbarClicks, EveryButtonAndEmptyCanvas)
{
    for (const ClickCase& row : clickCases) {
        SCOPED_TRACE(row.name);
        ResetMenu();
        row.before();
        fakeCursorX = 100;
        fakeCursorY = row.cursorY;
        // The id goes exactly where the fake cursor points: for row 200 of a 960-wide canvas that
        // is index 200 * 960 + 100 = 192100.
        menu.pickMap[row.cursorY * menu.canvasWidth + 100] = row.id;
        menu.rightButtonDown = 1;
        // Taken after the click flag is set, so the expected state holds rightButtonDown = 1 and a
        // dispatch that cleared the flag would fail the comparison.
        Snapshot expected = TakeSnapshot();
        row.change(expected);
        DispatchClick();
        EXPECT_EQ(TakeSnapshot(), expected) << "the click flag stays set for the main loop";
        EXPECT_EQ(recordedCalls, row.calls);
    }
}

// Both halves place the cursor where a click would act, on ESC in the list and anywhere in the
// single image, but leave rightButtonDown unset.
TEST(ToolbarClicks, NoClickNoAction)
{
    ResetMenu();
    fakeCursorY = below;
    menu.pickMap[below * menu.canvasWidth] = 1200015;
    DispatchClick();
    ShowImageView();
    DispatchClick();
    EXPECT_EQ(menu.quitRequested, 0);
    EXPECT_EQ(menu.imageView, 1);
    EXPECT_TRUE(recordedCalls.empty());
}

// A set drops duplicates, so 16 different ids between 1200000 and 1200015 also prove that the
// range has no gaps.
TEST(ToolbarClicks, EveryButtonHasItsOwnId)
{
    std::set<int32_t> ids;
    for (const ToolbarButton& button : toolbarButtons) ids.insert(button.id);
    EXPECT_EQ(ids.size(), 16u);
    EXPECT_EQ(*ids.begin(), 1200000);
    EXPECT_EQ(*ids.rbegin(), 1200015);
}

// Where the overlay marks each button: the first column of its pick area, five
// rows below the toolbar row; and that the column left of it is not the button's.
struct Placement {
    const char* label;
    int32_t id;
    // Columns from the overlay's own left edge; ExpectButtons adds the horizontal offset.
    int32_t offset;
};

// The list has CENTERCENTER but none of the six cell sizes.
const Placement listButtons[] = {
    {"ESC", 1200015, 228},        {"LF", 1200014, 251}, {"THUMBNAILS", 1200000, 268}, {"BRACKETL", 1200001, 320},
    {"BRACKETR", 1200002, 360},   {"F5", 1200010, 464}, {"F6", 1200011, 479},         {"F7", 1200012, 494},
    {"F8", 1200013, 509},         {"CENTERCENTER", 1200003, 402},
};

// The grid has the six cell sizes in place of CENTERCENTER, which pushes the F keys to the right:
// F6 starts at 637 here and at 479 in the list.
const Placement gridButtons[] = {
    {"ESC", 1200015, 228},     {"LF", 1200014, 251},      {"THUMBNAILS", 1200000, 268}, {"BRACKETL", 1200001, 320},
    {"BRACKETR", 1200002, 360}, {"60x60", 1200004, 410},   {"100x100", 1200005, 440},    {"160x160", 1200006, 475},
    {"200x200", 1200007, 510}, {"300x300", 1200008, 545}, {"400x400", 1200009, 580},    {"F5", 1200010, 622},
    {"F6", 1200011, 637},      {"F7", 1200012, 653},      {"F8", 1200013, 670},
};

// There is no bounds check, so the caller must keep x and y on the canvas.
int32_t IdAt(int32_t x, int32_t y)
{
    return menu.pickMap[y * menu.canvasWidth + x];
}

// Scans the whole pick map, so an id drawn in an unexpected place is found as well. 0 means that
// nothing was marked there.
std::set<int32_t> IdsOnCanvas()
{
    std::set<int32_t> ids;
    for (int32_t i = 0; i < menu.canvasWidth * menu.canvasHeight; ++i)
        if (menu.pickMap[i]) ids.insert(menu.pickMap[i]);
    return ids;
}

template <size_t count>
void ExpectButtons(const Placement (&buttons)[count], int32_t offsetX, int32_t offsetY)
{
    std::set<int32_t> expectedIds;
    // On a 540-row canvas this is row 524, and 474 with an offset of -50.
    const int32_t row = offsetY + menu.canvasHeight - 11 - 5;
    for (const Placement& button : buttons) {
        SCOPED_TRACE(button.label);
        expectedIds.insert(button.id);
        EXPECT_EQ(IdAt(offsetX + button.offset, row), button.id);
        // The neighbour may be empty or belong to another button; it just must not carry this id,
        // which pins the first column exactly.
        EXPECT_NE(IdAt(offsetX + button.offset - 1, row), button.id);
    }
    // Comparing the full sets catches a missing button and also one that belongs to the other
    // view.
    EXPECT_EQ(IdsOnCanvas(), expectedIds);
}

TEST(Overlay, ListViewButtons)
{
    ResetMenu();
    DrawOverlay();
    ExpectButtons(listButtons, 0, 0);
}

TEST(Overlay, ListViewButtonsMoveWithTheOffset)
{
    ResetMenu();
    menu.uiOffsetX = 100;
    menu.uiOffsetY = -50;
    DrawOverlay();
    ExpectButtons(listButtons, 100, -50);
}

TEST(Overlay, GridButtons)
{
    ResetMenu();
    ShowGridView();
    DrawOverlay();
    ExpectButtons(gridButtons, 0, 0);
}

TEST(Overlay, SingleImageHasNoButtons)
{
    ResetMenu();
    ShowImageView();
    DrawOverlay();
    EXPECT_TRUE(IdsOnCanvas().empty());
}

bool IsColour(int32_t x, int32_t y, uint8_t red, uint8_t green, uint8_t blue)
{
    // Four bytes to a pixel, red first; the fourth is not compared. The size_t cast makes the
    // index arithmetic unsigned and pointer-sized.
    const uint8_t* p = menu.canvas + 4 * (size_t(y) * menu.canvasWidth + x);
    return p[0] == red && p[1] == green && p[2] == blue;
}

// Yellow pixels in a block of rows y0..y1 (inclusive) and columns x0..x1.
int32_t YellowIn(int32_t x0, int32_t x1, int32_t y0, int32_t y1)
{
    int32_t count = 0;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) count += IsColour(x, y, 255, 255, 0);
    return count;
}

// The arms run from -5 to 5 around the cursor. The pixels at 6 must not be white, and neither must
// the diagonal neighbour, so a filled block would fail.
TEST(Overlay, CursorCrossIsElevenPixelsEachWay)
{
    ResetMenu();
    fakeCursorX = 300;
    fakeCursorY = 200;
    DrawOverlay();
    for (int32_t d = -5; d <= 5; ++d) {
        EXPECT_TRUE(IsColour(300 + d, 200, 255, 255, 255)) << d;
        EXPECT_TRUE(IsColour(300, 200 + d, 255, 255, 255)) << d;
    }
    for (int32_t end : {-6, 6}) {
        EXPECT_FALSE(IsColour(300 + end, 200, 255, 255, 255));
        EXPECT_FALSE(IsColour(300, 200 + end, 255, 255, 255));
    }
    EXPECT_FALSE(IsColour(301, 201, 255, 255, 255));
}

// After the reset the cursor is at (0, 0), so the left and lower arms fall on negative columns and
// rows; the other two must still be drawn in full.
TEST(Overlay, CursorCrossAtTheCornerIsClipped)
{
    ResetMenu();
    DrawOverlay();
    for (int32_t d = 0; d <= 5; ++d) {
        EXPECT_TRUE(IsColour(d, 0, 255, 255, 255));
        EXPECT_TRUE(IsColour(0, d, 255, 255, 255));
    }
    EXPECT_FALSE(IsColour(6, 0, 255, 255, 255));
}

TEST(Overlay, TitleAndFolderLineMoveWithTheOffset)
{
    ResetMenu();
    menu.uiOffsetX = 100;
    menu.uiOffsetY = -50;
    DrawOverlay();
    // Title: reference row 540 - 50 - 11 = 479, ink on rows 480 down to 472, from x = 112.
    EXPECT_GT(YellowIn(112, 160, 472, 480), 0);
    // Text that ignored the offset would start at x = 12 and show up here.
    EXPECT_EQ(YellowIn(0, 111, 472, 480), 0);
    // Folder line: reference row 469.
    EXPECT_GT(YellowIn(112, 160, 462, 470), 0);
    EXPECT_EQ(YellowIn(12, 111, 462, 470), 0);
}

// The yellow pixels of the folder line's rows (ink from reference row 519 on rows
// 520 down to 512), as a mask.
std::vector<bool> FolderLineInk()
{
    std::vector<bool> ink;
    for (int32_t y = 512; y <= 520; ++y)
        for (int32_t x = 0; x < menu.canvasWidth; ++x) ink.push_back(IsColour(x, y, 255, 255, 0));
    return ink;
}

// A folder whose entries did not all fit in memory: the folder line says so, ahead of
// the path, with the number of entries that did.
TEST(Overlay, FolderLineSaysWhenNotEveryEntryFits)
{
    ResetMenu();
    // With growth refused, entries can be appended until the block already held is full; then
    // AppendEntry returns false and the loop ends.
    growEntryBlock = [](void*, size_t) -> void* { return nullptr; };
    int32_t fitted = menu.entryCount;
    while (AppendEntry("clip.avi", 8, 1)) ++fitted;
    // Put back before the assertion, which may leave the test early, so that later tests do not
    // inherit the failing allocator.
    growEntryBlock = std::realloc;
    ASSERT_EQ(menu.entryCount, fitted);
    DrawOverlay();
    const std::vector<bool> shown = FolderLineInk();

    // The expected line is drawn on a cleared canvas with the same font routine, so the masks can
    // be compared without knowing the shape of any letter.
    ClearCanvas(menu);
    const std::string expected =
        "Only the first " + std::to_string(fitted) + " entries are listed: no room for more  D:\\media";
    FormatText(menu, "%s", expected.c_str());
    WriteText(menu, menu.textBuffer, 12, 519, 255, 255, 0);
    EXPECT_EQ(shown, FolderLineInk());

    // A scan that fits shows the path alone again.
    ListEntries({{"clip.avi", 1}});
    ClearCanvas(menu);
    DrawOverlay();
    const std::vector<bool> pathOnly = FolderLineInk();
    ClearCanvas(menu);
    FormatText(menu, "%s", "D:\\media");
    WriteText(menu, menu.textBuffer, 12, 519, 255, 255, 0);
    EXPECT_EQ(pathOnly, FolderLineInk());
}

TEST(Overlay, SingleImageLinesStayPut)
{
    ResetMenu();
    ShowImageView();
    menu.imageEntry = 4;
    thumbnail.width = 640;
    thumbnail.height = 480;
    // The offset CENTERCENTER would set; lines that followed it would leave x = 12 and their rows.
    menu.uiOffsetX = 320;
    menu.uiOffsetY = -180;
    DrawOverlay();
    // Name at reference row 518, size at 510, both from x = 12.
    EXPECT_GT(YellowIn(12, 60, 511, 519), 0);
    EXPECT_GT(YellowIn(12, 60, 503, 510), 0);
    EXPECT_EQ(YellowIn(0, 11, 0, 539), 0);
}

TEST(Overlay, CreditLinesAtTheBottom)
{
    ResetMenu();
    DrawOverlay();
    EXPECT_GT(YellowIn(12, 200, 21, 29), 0);
    EXPECT_GT(YellowIn(12, 200, 9, 17), 0);
    EXPECT_EQ(YellowIn(0, 959, 30, 200), 0);
}

TEST(Overlay, CreditLinesRiseWhenTheWindowReachesBelowTheScreen)
{
    ResetMenu();
    // The rise depends on canvas height, zoom and window position together, so all three are set
    // before drawing. The lines normally on rows 21 to 29 and 9 to 17 move up by 180.
    ResizeCanvas(menu, 1280, 960);
    ClearCanvas(menu);
    menu.zoom = 1;
    menu.windowY = 300;  // 960 + 300 - 1080: 180 rows below the screen
    DrawOverlay();
    EXPECT_GT(YellowIn(12, 200, 201, 209), 0);
    EXPECT_GT(YellowIn(12, 200, 189, 197), 0);
    EXPECT_EQ(YellowIn(0, 1279, 0, 180), 0);
}

TEST(Overlay, CreditLinesRiseByWholeCanvasRowsAtZoomTwo)
{
    ResetMenu();
    // The 540 canvas rows cover 1080 screen rows at zoom 2. Halving 101 drops the remainder, so
    // rows 21 to 29 become 71 to 79.
    menu.windowY = 101;  // 1080 + 101 - 1080 = 101 screen rows, 50 canvas rows
    DrawOverlay();
    EXPECT_GT(YellowIn(12, 200, 71, 79), 0);
    EXPECT_GT(YellowIn(12, 200, 59, 67), 0);
    EXPECT_EQ(YellowIn(0, 959, 0, 50), 0);
}

}  // namespace
