// The list view on a 960 x 540 canvas: line positions, colours, columns and cuts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "canvas_probe.h"
#include "fake_seams.h"
#include "menu/browser/views/pick_ids.h"
#include "menu/browser/views/views.h"
#include "menu/state/menu_state.h"

namespace {

using Names = std::vector<std::pair<std::string, int32_t>>;

// The reference row of line n of a column on a 540-high canvas.
int32_t LineY(int32_t n)
{
    return 540 - 26 - 8 * n;
}

// The colours other than black in rows y - 6 .. y of line n's band from x0 to x1:
// the glyph rows of capitals and small letters, which no neighbouring line reaches.
std::set<uint32_t> InkColours(int32_t x0, int32_t x1, int32_t y)
{
    std::set<uint32_t> colours;
    for (int32_t row = y - 6; row <= y; ++row)
        for (int32_t x = x0; x < x1; ++x)
            if (ColourAt(x, row) != 0) colours.insert(ColourAt(x, row));
    return colours;
}

// The columns of row `row` that carry `id`, as a first and last x (-1, -1 when none).
std::pair<int32_t, int32_t> IdSpan(int32_t row, int32_t id)
{
    int32_t first = -1, last = -1;
    for (int32_t x = 0; x < menu.canvasWidth; ++x)
        if (IdAt(x, row) == id) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

TEST(ListView, FirstLineStartsBelowTheOverlayStripWithEntryOne)
{
    ResetViews(960, 540, {{"ABC", 1}, {"DEF", 1}});
    DrawListView();
    // The pick area of a line is the 9 rows below its reference row, from x = 10.
    for (int32_t row = LineY(1) - 8; row <= LineY(1) - 1; ++row) {
        EXPECT_EQ(IdAt(10, row), listPickBase + 1) << row;
        EXPECT_EQ(IdAt(9, row), 0) << row;
    }
    EXPECT_EQ(IdAt(10, LineY(1)), 0);
    EXPECT_EQ(IdAt(10, LineY(2) - 1), listPickBase + 2);
    // Nothing of the list reaches into the overlay strip, the top 30 rows.
    for (int32_t row = 510; row < 540; ++row)
        for (int32_t x = 0; x < 960; ++x) ASSERT_FALSE(WrittenAt(x, row) || IdAt(x, row)) << x << ", " << row;
}

TEST(ListView, CurrentEntryRedFilesGreenFoldersYellow)
{
    ResetViews(960, 540, {{"FOLDER", 0}, {"FILE", 1}, {"OTHER", 0}, {"MORE", 1}});
    menu.currentEntry = 3;
    DrawListView();
    EXPECT_EQ(InkColours(10, 180, LineY(1)), std::set<uint32_t>({yellow}));
    EXPECT_EQ(InkColours(10, 180, LineY(2)), std::set<uint32_t>({green}));
    EXPECT_EQ(InkColours(10, 180, LineY(3)), std::set<uint32_t>({red}));
    EXPECT_EQ(InkColours(10, 180, LineY(4)), std::set<uint32_t>({green}));

    // Red whatever the kind.
    menu.currentEntry = 2;
    DrawListView();
    EXPECT_EQ(InkColours(10, 180, LineY(2)), std::set<uint32_t>({red}));
    EXPECT_EQ(InkColours(10, 180, LineY(3)), std::set<uint32_t>({yellow}));
}

TEST(ListView, FiftyNineLinesPerColumnAndSixColumnsOnTheCanvas)
{
    Names names;
    for (int32_t i = 1; i <= 400; ++i) names.push_back({"N" + std::to_string(i), 1});
    ResetViews(960, 540, names);
    DrawListView();
    for (int32_t k = 1; k <= 6 * 59; ++k) {
        const int32_t column = (k - 1) / 59;
        const int32_t line = (k - 1) % 59 + 1;
        ASSERT_EQ(IdAt(10 + 180 * column, LineY(line) - 1), listPickBase + k) << k;
    }
    // The seventh column starts at x = 1090, off the canvas.
    for (int32_t i = 0; i < 960 * 540; ++i) ASSERT_LE(menu.pickMap[i], listPickBase + 6 * 59) << i;
    EXPECT_TRUE(SnapshotMatchesCanvas());
}

TEST(ListView, ScrolledListStartsWithTheEntryAfterTheScroll)
{
    Names names;
    for (int32_t i = 1; i <= 30; ++i) names.push_back({"N" + std::to_string(i), 1});
    ResetViews(960, 540, names);
    menu.listScroll = 25;
    DrawListView();
    EXPECT_EQ(IdAt(10, LineY(1) - 1), listPickBase + 26);
    EXPECT_EQ(IdAt(10, LineY(5) - 1), listPickBase + 30);
    // Below line 5's pick area, which reaches one row into line 6's.
    EXPECT_EQ(IdAt(10, LineY(6) - 2), 0);
}

struct CutCase {
    const char* name;
    int32_t longNames;
    int32_t column;   // of the long entry
    int32_t lastId;   // the last x that carries its id
    int32_t screenMode = 1;
};

class ListCut : public ::testing::TestWithParam<CutCase> {};

// One hundred W (width 5, advance 6) in the given column; the other lines are short.
TEST_P(ListCut, OnlyGlyphsThatStartMoreThanTenLeftOfTheNextColumn)
{
    const CutCase& c = GetParam();
    Names names;
    for (int32_t i = 0; i < 59 * c.column; ++i) names.push_back({"x", 1});
    names.push_back({std::string(100, 'W'), 1});
    ResetViews(960, 540, names);
    menu.longNames = c.longNames;
    menu.screenMode = c.screenMode;
    menu.currentEntry = 0;
    DrawListView();
    // Five column units, 64 pixels in screen mode 2 and 36 in the others.
    const int32_t pitch = 5 * (c.screenMode == 2 ? 64 : 36) * (c.longNames ? 2 : 1);
    const std::pair<int32_t, int32_t> span = IdSpan(LineY(1) - 1, listPickBase + int32_t(names.size()));
    EXPECT_EQ(span.first, 10 + pitch * c.column);
    EXPECT_EQ(span.second, c.lastId);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, ListCut,
    ::testing::Values(
        // Last glyph at pen 178 (< 180), six columns of ids: up to 183.
        CutCase{"FirstColumnCut", 0, 0, 183},
        // Column 1 from 190, limit 360: last pen 358, ids up to 363.
        CutCase{"SecondColumnCut", 0, 1, 363},
        // The first column is not cut with long names: 100 x 6 columns from 10.
        CutCase{"LongNamesFirstColumnWhole", 1, 0, 609},
        // Column 1 from 370, limit 720: last pen 718, ids up to 723.
        CutCase{"LongNamesSecondColumnCut", 1, 1, 723},
        // Screen mode 2: column 1 from 330, limit 640: last pen 636, ids up to 641.
        CutCase{"ScreenModeTwoSecondColumnCut", 0, 1, 641, 2}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST(ListView, NamesLongerThanTheTextBufferShowTheirFirst255Characters)
{
    // 'l' is one column wide, an advance of 2.
    ResetViews(960, 540, {{std::string(300, 'l'), 1}});
    menu.longNames = 1;
    DrawListView();
    const std::pair<int32_t, int32_t> span = IdSpan(LineY(1) - 1, listPickBase + 1);
    EXPECT_EQ(span.first, 10);
    EXPECT_EQ(span.second, 10 + 255 * 2 - 1);
}

TEST(ListView, OffsetMovesTheWholeList)
{
    ResetViews(960, 540, {{"ABC", 1}});
    menu.uiOffsetX = 320;
    menu.uiOffsetY = -180;
    DrawListView();
    EXPECT_EQ(IdAt(330, LineY(1) - 180 - 1), listPickBase + 1);
    EXPECT_EQ(IdAt(10, LineY(1) - 1), 0);
}

struct HeightCase {
    const char* name;
    int32_t canvasWidth, canvasHeight, zoom, windowY, screenHeight;
    int32_t rowsPerColumn;
};

class ListHeight : public ::testing::TestWithParam<HeightCase> {};

// The last line of the first column, found as the first entry of the second.
TEST_P(ListHeight, RowsPerColumn)
{
    const HeightCase& c = GetParam();
    Names names;
    for (int32_t i = 1; i <= 400; ++i) names.push_back({"N", 1});
    ResetViews(c.canvasWidth, c.canvasHeight, names);
    menu.zoom = c.zoom;
    menu.windowY = c.windowY;
    fakeSeams.screenHeight = c.screenHeight;
    DrawListView();
    const int32_t top = c.canvasHeight - 26 - 8;
    EXPECT_EQ(IdAt(190, top - 1), listPickBase + c.rowsPerColumn + 1);
    EXPECT_EQ(IdAt(10, top - 8 * (c.rowsPerColumn - 1) - 1), listPickBase + c.rowsPerColumn);
}

INSTANTIATE_TEST_SUITE_P(
    Canvases, ListHeight,
    ::testing::Values(
        HeightCase{"HalfScreen", 960, 540, 2, 0, 1080, 59},
        // The window's position counts only on the 1280-wide canvas.
        HeightCase{"HalfScreenMovedDown", 960, 540, 2, 100, 1080, 59},
        HeightCase{"Fixed1280", 1280, 960, 1, 0, 1080, 111},
        // h = 960 - 100 + 100 = 960, less 960 + 100 - 1080 < 0: no change.
        HeightCase{"Fixed1280MovedDownALittle", 1280, 960, 1, 100, 1080, 111},
        // h = 960 - 200 + 200 = 960, less 960 + 200 - 1080 = 80: (880 - 67) / 8.
        HeightCase{"Fixed1280BelowTheScreen", 1280, 960, 1, 200, 1080, 101},
        // h = 960 - 20 + 5 = 945, less 1920 + 10 - 1080 = 850: (95 - 67) / 8.
        HeightCase{"Fixed1280ZoomTwo", 1280, 960, 2, 10, 1080, 3}),
    [](const ::testing::TestParamInfo<HeightCase>& info) { return info.param.name; });

// With no room for one line every entry starts a column of its own.
TEST(ListView, NoRoomPutsEveryEntryInAColumnOfItsOwn)
{
    ResetViews(1280, 960, {{"A", 1}, {"B", 1}, {"C", 1}});
    menu.zoom = 2;
    menu.windowY = 200;  // h = 960 - 400 + 100 - (1920 + 200 - 1080) = -380
    DrawListView();
    for (int32_t k = 1; k <= 3; ++k) EXPECT_EQ(IdAt(10 + 180 * k, 960 - 34 - 1), listPickBase + k) << k;
    EXPECT_EQ(IdAt(10, 960 - 34 - 1), 0);
}

}  // namespace
