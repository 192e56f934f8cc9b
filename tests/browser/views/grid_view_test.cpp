// The thumbnail grid and its paging, with synthetic pictures from the fake decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "browser/pictures/reference_sampling.h"
#include "canvas_probe.h"
#include "fake_seams.h"
#include "landing_deadline.h"
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/browser_pick.h"
#include "menu/browser/views/pick_ids.h"
#include "menu/browser/views/views.h"
#include "menu/display/canvas.h"
#include "menu/state/menu_state.h"
#include "whole_grid.h"

namespace {

using Names = std::vector<std::pair<std::string, int32_t>>;

// `count` files p1.bmp, p2.bmp, ... each a decodable 20 x 20 picture.
void ResetWithPictures(int32_t canvasWidth, int32_t canvasHeight, int32_t count)
{
    Names names;
    for (int32_t i = 1; i <= count; ++i) names.push_back({"p" + std::to_string(i) + ".bmp", 1});
    ResetViews(canvasWidth, canvasHeight, names);
    for (const auto& entry : names) fakeSeams.pictures[entry.first] = {20, 20};
}

std::set<int32_t> IdsOnCanvas()
{
    std::set<int32_t> ids;
    for (int32_t i = 0; i < menu.canvasWidth * menu.canvasHeight; ++i)
        if (menu.pickMap[i] != 0) ids.insert(menu.pickMap[i]);
    return ids;
}

std::set<int32_t> GridIds(int32_t first, int32_t last)
{
    std::set<int32_t> ids;
    for (int32_t i = first; i <= last; ++i) ids.insert(gridPickBase + i);
    return ids;
}

void ShowGrid()
{
    menu.listView = 0;
    menu.gridRedraw = 1;
    DrawWholeGrid();
}

// The first drawing of a page, which leaves the cells whose pictures have not landed.
void StartGrid()
{
    menu.listView = 0;
    menu.gridRedraw = 1;
    DrawGridView();
}

struct PageCase {
    int32_t cell;
    int32_t cells;
};

class GridPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(GridPage, CellsPerPageOnHalfScreen)
{
    const PageCase& c = GetParam();
    ResetWithPictures(960, 540, 200);
    menu.thumbWidth = menu.thumbHeight = c.cell;
    ShowGrid();
    EXPECT_EQ(IdsOnCanvas(), GridIds(1, c.cells));
    EXPECT_EQ(int32_t(fakeSeams.loadedNames.size()), c.cells);

    PageGridForward();
    EXPECT_EQ(menu.firstGridEntry, 1 + c.cells);
}

INSTANTIATE_TEST_SUITE_P(Cells, GridPage,
                         ::testing::Values(PageCase{140, 18}, PageCase{60, 105}, PageCase{100, 36}, PageCase{160, 10},
                                           PageCase{200, 8}, PageCase{300, 3}, PageCase{400, 2}),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             return "Cell" + std::to_string(info.param.cell);
                         });

struct PagingCase {
    const char* name;
    int32_t canvasWidth, canvasHeight, cell, entries;
    int32_t start;
    bool forward;
    int32_t expected;
};

class GridPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(GridPaging, MovesByOnePageWithinTheList)
{
    const PagingCase& c = GetParam();
    ResetWithPictures(c.canvasWidth, c.canvasHeight, c.entries);
    menu.thumbWidth = menu.thumbHeight = c.cell;
    menu.firstGridEntry = c.start;
    menu.imageView = 0;
    if (c.forward) PageGridForward();
    else PageGridBack();
    EXPECT_EQ(menu.firstGridEntry, c.expected);
    EXPECT_EQ(menu.gridRedraw, 1);
    EXPECT_EQ(menu.listView, 0);
    EXPECT_EQ(menu.imageView, 0);
    EXPECT_EQ(fakeSeams.sleptMilliseconds, 150);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, GridPaging,
    ::testing::Values(PagingCase{"OneToNineteen", 960, 540, 140, 40, 1, true, 19},
                      PagingCase{"NineteenToThirtySeven", 960, 540, 140, 40, 19, true, 37},
                      // 600 x 500 with cells of 100: 5 x 4 = 20 a page.
                      PagingCase{"EightyOneToTheLast", 600, 500, 100, 100, 81, true, 100},
                      PagingCase{"LastBackToEighty", 600, 500, 100, 100, 100, false, 80},
                      PagingCase{"FiveBackToOne", 960, 540, 140, 40, 5, false, 1},
                      PagingCase{"EmptyListForward", 960, 540, 140, 0, 1, true, 0},
                      // A cell larger than the canvas allows: a page of 0.
                      PagingCase{"NoPageForward", 300, 300, 400, 40, 7, true, 7},
                      PagingCase{"NoPageBack", 300, 300, 400, 40, 7, false, 7}),
    [](const ::testing::TestParamInfo<PagingCase>& info) { return info.param.name; });

TEST(GridView, PageAfterOneForwardHoldsNineteenToThirtySix)
{
    ResetWithPictures(960, 540, 40);
    ShowGrid();
    EXPECT_EQ(IdsOnCanvas(), GridIds(1, 18));
    PageGridForward();
    DrawWholeGrid();
    EXPECT_EQ(IdsOnCanvas(), GridIds(19, 36));
    EXPECT_EQ(menu.currentEntry, 19);
}

TEST(GridView, LastPageWithOnlyTheLastEntry)
{
    ResetWithPictures(600, 500, 100);
    menu.thumbWidth = menu.thumbHeight = 100;
    menu.firstGridEntry = 81;
    PageGridForward();
    DrawWholeGrid();
    EXPECT_EQ(IdsOnCanvas(), GridIds(100, 100));
    PageGridBack();
    DrawWholeGrid();
    EXPECT_EQ(IdsOnCanvas(), GridIds(80, 99));
}

// A 300 x 600 picture in a 200 cell: every 6 source pixels one 2 x 2 block, 50 x 100
// samples, 100 x 200 canvas pixels from the cell's bottom-left corner (10, 309).
TEST(GridView, TallPictureFillsTheCellsHeightAtItsLeft)
{
    ResetViews(960, 540, {{"tall.jpg", 1}});
    fakeSeams.pictures["tall.jpg"] = {300, 600};
    menu.thumbWidth = menu.thumbHeight = 200;
    ShowGrid();
    for (int32_t y = 0; y < 540; ++y)
        for (int32_t x = 0; x < 960; ++x) {
            const bool picture = x >= 10 && x < 110 && y >= 309 && y < 509;
            ASSERT_EQ(IdAt(x, y), picture ? gridPickBase + 1 : 0) << x << ", " << y;
        }
    // Inside the double frame (two columns at the left, two rows at the bottom) and
    // below the caption (reference row 505, glyphs down to 498).
    for (int32_t y = 311; y < 497; ++y)
        for (int32_t x = 12; x < 110; ++x) {
            const int32_t sx = (x - 10) / 2 * 6;
            const int32_t sy = (y - 309) / 2 * 6;
            const uint32_t want = (uint32_t(FakeRed(sx, sy)) << 16) | (uint32_t(FakeGreen(sx, sy)) << 8) |
                                  FakeBlue(sx, sy);
            ASSERT_EQ(ColourAt(x, y), want) << x << ", " << y;
        }
    // The frame: outer from (10, 309) to (211, 510), inner from (11, 310) to (210, 509).
    EXPECT_EQ(ColourAt(10, 400), white);
    EXPECT_EQ(ColourAt(11, 400), white);
    EXPECT_EQ(ColourAt(211, 400), white);
    EXPECT_EQ(ColourAt(210, 400), white);
    EXPECT_EQ(ColourAt(150, 309), white);
    EXPECT_EQ(ColourAt(150, 510), white);
    EXPECT_FALSE(WrittenAt(150, 400));
    EXPECT_FALSE(WrittenAt(150, 511));
}

// Pictures of several shapes, a folder, a name of another kind and a picture that
// fails to decode: ids exactly under the sampled pictures, nothing anywhere else.
TEST(GridView, IdsOnlyUnderPicturePixels)
{
    ResetViews(960, 540,
               {{"wide.jpg", 1}, {"folder", 0}, {"other.png", 1}, {"broken.bmp", 1}, {"narrow.JPEG", 1},
                {"tiny.Bmp", 1}, {"line.jpg", 1}});
    fakeSeams.pictures = {{"wide.jpg", {640, 480}}, {"other.png", {50, 50}}, {"narrow.JPEG", {30, 90}},
                          {"tiny.Bmp", {1, 1}},     {"line.jpg", {333, 1}}};
    menu.thumbWidth = menu.thumbHeight = 160;
    ShowGrid();

    // The expected block of each entry, from its cell corner and the sample counts.
    std::vector<std::vector<int32_t>> expected(960, std::vector<int32_t>(540, 0));
    for (int32_t i = 1; i <= 7; ++i) {
        const auto found = fakeSeams.pictures.find(EntryName(i));
        if (found == fakeSeams.pictures.end() || std::string(EntryName(i)) == "other.png") continue;
        const int32_t x = 160 * ((i - 1) % 5) + 10;
        const int32_t y = 540 - 30 - 160 * ((i - 1) / 5) - 161;
        const float m = float(std::max(found->second.width, found->second.height));
        const float step = 1.0f / (0.5f / (m / 160.0f));
        const int32_t columns = SampleCount(found->second.width, step);
        const int32_t rows = SampleCount(found->second.height, step);
        for (int32_t dx = 0; dx < 2 * columns; ++dx)
            for (int32_t dy = 0; dy < 2 * rows; ++dy) expected[x + dx][y + dy] = gridPickBase + i;
    }
    for (int32_t y = 0; y < 540; ++y)
        for (int32_t x = 0; x < 960; ++x) ASSERT_EQ(IdAt(x, y), expected[x][y]) << x << ", " << y;
    EXPECT_EQ(IdsOnCanvas(), std::set<int32_t>({4001, 4005, 4006, 4007}));
    // 640 x 480 at every 8 pixels is 160 x 120; 30 x 90 at every 1.125 pixels 54 x 160.
    EXPECT_EQ(IdAt(10 + 159, 349 + 119), 4001);
    EXPECT_EQ(IdAt(10 + 160, 349 + 119), 0);
    EXPECT_EQ(IdAt(10, 349 + 120), 0);
    // Only decodable names are decoded.
    EXPECT_EQ(fakeSeams.loadedNames,
              std::vector<std::string>({"wide.jpg", "broken.bmp", "narrow.JPEG", "tiny.Bmp", "line.jpg"}));
}

TEST(GridView, EveryCellFramedAndCaptionedUnlessTheCellIs60)
{
    for (const int32_t cell : {140, 60}) {
        ResetViews(960, 540, {{"WWWWWWWW", 1}, {"folder", 0}});
        menu.thumbWidth = menu.thumbHeight = cell;
        ShowGrid();
        const int32_t y = 540 - 30 - cell - 1;
        // The frame's corners, and the caption's band below the top of the cell.
        EXPECT_EQ(ColourAt(10, y), white) << cell;
        EXPECT_EQ(ColourAt(10 + cell + 1, y + cell + 1), white) << cell;
        EXPECT_EQ(ColourAt(11, y + 1), white) << cell;
        int32_t captionPixels = 0;
        for (int32_t row = y + 2; row < y + cell; ++row)
            for (int32_t x = 12; x < 10 + cell; ++x) captionPixels += WrittenAt(x, row) ? 1 : 0;
        if (cell == 60) EXPECT_EQ(captionPixels, 0);
        else EXPECT_GT(captionPixels, 0) << "the caption needs the font";
        EXPECT_TRUE(IdsOnCanvas().empty());
    }
}

// Cell corner (10, 369) of a 140 cell: the caption's reference row is 369 + 140 - 4 =
// 505, its pen starts at 16 and its limit is 150 - 6 = 144. W is 5 columns wide with
// ink on glyph rows 3 to 7 (canvas rows 504 down to 500); the last pen left of the
// limit is 142, so the ink ends at column 146.
TEST(GridView, LongCaptionSitsOnItsReferenceRowAndStopsAtItsLimit)
{
    ResetViews(960, 540, {{std::string(40, 'W'), 1}});
    menu.thumbWidth = menu.thumbHeight = 140;
    ShowGrid();
    int32_t left = 960, right = -1, bottom = 540, top = -1;
    for (int32_t row = 371; row <= 508; ++row)  // inside the two frames
        for (int32_t x = 12; x <= 149; ++x)
            if (WrittenAt(x, row)) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, row);
                top = std::max(top, row);
            }
    EXPECT_EQ(left, 16);
    EXPECT_EQ(right, 146);
    EXPECT_EQ(bottom, 500);
    EXPECT_EQ(top, 504);
}

TEST(GridView, DecodesInTheBrowseFolderAndReturnsToTheMenusFolder)
{
    ResetWithPictures(960, 540, 3);
    pictureLoader.imagePanFactor = 9;
    pictureLoader.overlayVisible = 0;
    ShowGrid();
    EXPECT_EQ(fakeSeams.rescans, 1);
    EXPECT_EQ(fakeSeams.loadFolders, std::vector<std::string>(3, "D:\\media"));
    EXPECT_EQ(fakeSeams.currentFolder, "D:\\menu");
    EXPECT_EQ(pictureLoader.imagePanFactor, 3);
    EXPECT_EQ(pictureLoader.overlayVisible, 1);
    EXPECT_EQ(menu.gridRedraw, 0);
    EXPECT_TRUE(SnapshotMatchesCanvas());
}

TEST(GridView, PageWithoutPictureNamesKeepsPanAndOverlay)
{
    ResetViews(960, 540, {{"a.txt", 1}, {"folder", 0}});
    pictureLoader.imagePanFactor = 9;
    pictureLoader.overlayVisible = 0;
    ShowGrid();
    EXPECT_EQ(pictureLoader.imagePanFactor, 9);
    EXPECT_EQ(pictureLoader.overlayVisible, 0);
}

TEST(GridView, DrawsOnlyWhenAskedTo)
{
    ResetWithPictures(960, 540, 3);
    PutPixel(menu, 500, 100, 1, 2, 3);
    DrawGridView();
    EXPECT_EQ(ColourAt(500, 100), 0x010203u);
    EXPECT_EQ(fakeSeams.rescans, 0);
    EXPECT_TRUE(fakeSeams.loadedNames.empty());
}

struct BoundsCase {
    const char* name;
    int32_t entries;
    int32_t first;
    int32_t firstDrawn;  // 0 when nothing is drawn
    int32_t lastDrawn;
    int32_t current;
};

class GridBounds : public ::testing::TestWithParam<BoundsCase> {};

// Slots outside 1 .. entryCount have no name buffer: touching one would crash.
TEST_P(GridBounds, TouchesOnlyListedEntries)
{
    const BoundsCase& c = GetParam();
    ResetWithPictures(960, 540, c.entries);
    menu.firstGridEntry = c.first;
    ShowGrid();
    EXPECT_EQ(IdsOnCanvas(), c.firstDrawn ? GridIds(c.firstDrawn, c.lastDrawn) : std::set<int32_t>());
    EXPECT_EQ(menu.currentEntry, c.current);
}

INSTANTIATE_TEST_SUITE_P(Starts, GridBounds,
                         ::testing::Values(BoundsCase{"BelowOneRaised", 30, -4000, 1, 18, 1},
                                           BoundsCase{"ShortLastPage", 10, 5, 5, 10, 5},
                                           BoundsCase{"BeyondTheList", 10, 50, 0, 0, 50},
                                           BoundsCase{"EmptyList", 0, 1, 0, 0, 1}),
                         [](const ::testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

// Everything a finished page leaves behind: the planes and the state it changes.
struct FinishedPage {
    std::vector<uint8_t> canvas, snapshot;
    std::vector<int32_t> ids;
    int32_t currentEntry, imagePanFactor, overlayVisible;
    bool operator==(const FinishedPage&) const = default;
};

FinishedPage TakeFinishedPage()
{
    const size_t count = size_t(menu.canvasWidth) * size_t(menu.canvasHeight);
    return {std::vector<uint8_t>(menu.canvas, menu.canvas + 4 * count),
            std::vector<uint8_t>(menu.viewSnapshot, menu.viewSnapshot + 4 * count),
            std::vector<int32_t>(menu.pickMap, menu.pickMap + count),
            menu.currentEntry,
            pictureLoader.imagePanFactor,
            pictureLoader.overlayVisible};
}

// Pictures of many shapes, folders, other kinds and failures on one page.
void ResetWithMixedEntries(int32_t cell)
{
    Names names;
    for (int32_t i = 1; i <= 120; ++i) {
        if (i % 7 == 0) names.push_back({"folder" + std::to_string(i), 0});
        else if (i % 11 == 0) names.push_back({"broken" + std::to_string(i) + ".jpg", 1});
        else if (i % 13 == 0) names.push_back({"notes" + std::to_string(i) + ".txt", 1});
        else names.push_back({"p" + std::to_string(i) + (i % 2 ? ".jpg" : ".BMP"), 1});
    }
    ResetViews(960, 540, names);
    for (const auto& entry : names)
        if (entry.first[0] == 'p') {
            const int32_t i = std::stoi(entry.first.substr(1));
            fakeSeams.pictures[entry.first] = {1 + i * 37 % 700, 1 + i * 53 % 500};
        }
    menu.thumbWidth = menu.thumbHeight = cell;
    menu.firstGridEntry = 3;
    pictureLoader.imagePanFactor = 9;
    pictureLoader.overlayVisible = 0;
}

// Four workers finish the cells in any order and the passes draw what has landed,
// with an overlay over the canvas in between: the finished page is the same as with
// one worker.
TEST(GridView, CompletedPageEqualsTheOneWorkerDrawing)
{
    for (const int32_t cell : {140, 60, 100, 400}) {
        SCOPED_TRACE(cell);
        ResetWithMixedEntries(cell);
        ShowGrid();
        const FinishedPage oneWorker = TakeFinishedPage();

        ResetWithMixedEntries(cell);
        SetDecodeWorkers(4);
        menu.listView = 0;
        menu.gridRedraw = 1;
        int32_t passes = 0;
        LandingDeadline landing;
        // Held over the first drawing, so that the page completes in later passes.
        HoldDecodes(true);
        DrawGridView();
        HoldDecodes(false);
        while (GridPageDrawing()) {
            // What the main loop does between two drawings: the snapshot back, an
            // overlay over it.
            std::memcpy(menu.canvas, menu.viewSnapshot, size_t(960) * 540 * 4);
            for (int32_t x = 0; x < 960; ++x) PutPixel(menu, x, 300, 1, 2, 3);
            ASSERT_TRUE(landing.Wait()) << "the page was still drawing after a minute";
            DrawGridView();
            ++passes;
        }
        EXPECT_GT(passes, 0);
        EXPECT_TRUE(TakeFinishedPage() == oneWorker);
        EXPECT_GE(IdsOnCanvas().size(), 2u);
    }
}

// Another page, a view change and another cell size each abandon the page being
// drawn: nothing of it is drawn afterwards, even once its decodes have finished.
TEST(GridView, AbandonedPageIsNeverDrawnAfterwards)
{
    for (const char* change : {"another page", "the list", "another cell size"}) {
        SCOPED_TRACE(change);
        ResetWithPictures(960, 540, 60);
        HoldDecodes(true);
        StartGrid();
        ASSERT_TRUE(GridPageDrawing());
        ASSERT_TRUE(DecodeWaitsAtTheHold()) << "no decode under way";
        EXPECT_TRUE(IdsOnCanvas().empty());
        EXPECT_EQ(GridPictureOutstandingAt(10 + 70, 540 - 30 - 141 + 70), 1);

        const std::string which = change;
        if (which == "another page") PageGridForward();
        if (which == "the list") menu.listView = 1;
        if (which == "another cell size") {
            menu.thumbWidth = menu.thumbHeight = 200;
            menu.gridRedraw = 1;
        }
        // The change takes effect in the next drawing, while the decode under way waits.
        DrawGridView();
        HoldDecodes(false);
        if (which == "the list") {
            const FinishedPage before = TakeFinishedPage();
            for (int32_t pass = 0; pass < 20; ++pass) {
                WaitForLanding(20);
                DrawGridView();
            }
            EXPECT_FALSE(GridPageDrawing());
            EXPECT_TRUE(TakeFinishedPage() == before);
            EXPECT_EQ(GridPictureOutstandingAt(10 + 70, 540 - 30 - 141 + 70), 0);
            continue;
        }
        DrawWholeGrid();
        const int32_t first = which == "another page" ? 19 : 1;
        const int32_t last = which == "another page" ? 36 : 8;
        EXPECT_EQ(IdsOnCanvas(), GridIds(first, last));
        // The one decode under way when the page was left finished; the rest were dropped.
        EXPECT_EQ(int32_t(fakeSeams.loadedNames.size()), 1 + last - first + 1);
    }
}

TEST(GridView, CellsOutstandingUntilTheirPicturesLand)
{
    ResetWithPictures(960, 540, 20);
    HoldDecodes(true);
    StartGrid();
    // Cell 1 from (10, 369) to (151, 510); cell 7, the first of the second row, below it.
    EXPECT_EQ(GridPictureOutstandingAt(10, 369), 1);
    EXPECT_EQ(GridPictureOutstandingAt(151, 510), 1);
    EXPECT_EQ(GridPictureOutstandingAt(20, 300), 7);
    EXPECT_EQ(GridPictureOutstandingAt(9, 369), 0);
    EXPECT_EQ(GridPictureOutstandingAt(500, 20), 0);
    HoldDecodes(false);
    DrawWholeGrid();
    EXPECT_EQ(GridPictureOutstandingAt(10, 369), 0);
    EXPECT_EQ(IdsOnCanvas(), GridIds(1, 18));
}

// While the page fills, a cell with no picture to come (a folder's, a text's, a name
// that no codec takes) is empty canvas, wherever it stands after a cell still decoding.
TEST(GridView, ACellWithoutAPictureIsNotOutstanding)
{
    ResetViews(960, 540, {{"p1.bmp", 1}, {"sub", 0}, {"notes.txt", 1}, {"p4.bmp", 1}, {"clip.avi", 1}});
    fakeSeams.pictures["p1.bmp"] = fakeSeams.pictures["p4.bmp"] = {20, 20};
    HoldDecodes(true);
    StartGrid();
    ASSERT_TRUE(DecodeWaitsAtTheHold()) << "no decode under way";
    // The middle of each cell of the first row: 140 apart from x 10, rows 369 to 510.
    const struct {
        int32_t cell;
        bool outstanding;
    } cells[] = {{1, true}, {2, false}, {3, false}, {4, true}, {5, false}};
    for (const auto& cell : cells) {
        SCOPED_TRACE("cell " + std::to_string(cell.cell));
        EXPECT_EQ(GridPictureOutstandingAt(10 + 140 * (cell.cell - 1) + 70, 440), cell.outstanding ? cell.cell : 0);
    }
    HoldDecodes(false);
    DrawWholeGrid();
    EXPECT_EQ(IdsOnCanvas(), (std::set<int32_t>{gridPickBase + 1, gridPickBase + 4}));
}

// A right-click on a grid picture opens it on a worker while others decode the next
// page ahead: the picture lands whole in imagePool and thumbnail, and the next pass
// opens the single-image view on it.
TEST(GridView, ClickedPictureOpensFromAWorkerWhileTheNextPageDecodes)
{
    ResetWithPictures(960, 540, 30);
    fakeSeams.pictures["p5.bmp"] = {37, 23};
    SetDecodeWorkers(4);
    ShowGrid();
    DrawGridView();  // the pass after the page completed: the page ahead starts decoding
    // Any pixel of cell 5's picture.
    int32_t at = 0;
    while (at < menu.canvasWidth * menu.canvasHeight && menu.pickMap[at] != gridPickBase + 5) ++at;
    ASSERT_LT(at, menu.canvasWidth * menu.canvasHeight) << "cell 5 shows no picture";
    fakeSeams.cursorX = at % menu.canvasWidth;
    fakeSeams.cursorY = at / menu.canvasWidth;
    menu.rightButtonDown = 1;
    HandleBrowserPick();
    EXPECT_EQ(menu.imageView, 0) << "the view opens when the picture lands, not at the click";

    LandingDeadline landing;
    while (LandOpenedPicture()) ASSERT_TRUE(landing.Wait()) << "the clicked picture had not landed after a minute";
    EXPECT_EQ(menu.imageView, 1);
    EXPECT_EQ(menu.imageEntry, 5);
    ASSERT_EQ(thumbnail.width, 37);
    ASSERT_EQ(thumbnail.height, 23);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{36, 22}, std::pair{17, 9}}) {
        const uint8_t* p = pictureLoader.imagePool + 4 * (size_t(y) * 37 + size_t(x));
        EXPECT_EQ(p[0], FakeRed(x, y)) << x << ", " << y;
        EXPECT_EQ(p[1], FakeGreen(x, y)) << x << ", " << y;
        EXPECT_EQ(p[2], FakeBlue(x, y)) << x << ", " << y;
    }
    // The page ahead, decoded meanwhile into the cache.
    EXPECT_EQ(LoadedNames(30).size(), 30u);
}

}  // namespace

namespace {

// The names the fake decoder has decoded since the last look, once there are `count`
// of them: the decodes of a page are all done when it is complete, those ahead of it
// need waiting for.
std::multiset<std::string> DecodedSince(size_t& seen, size_t count = 0)
{
    const std::vector<std::string> loaded = LoadedNames(seen + count);
    std::multiset<std::string> names(loaded.begin() + ptrdiff_t(seen), loaded.end());
    seen = loaded.size();
    return names;
}

std::multiset<std::string> PictureNames(int32_t first, int32_t last)
{
    std::multiset<std::string> names;
    for (int32_t i = first; i <= last; ++i) names.insert("p" + std::to_string(i) + ".bmp");
    return names;
}

// A page seen before draws from memory: the same page, no decode. A picture whose file
// changed meanwhile decodes again and shows as it is now.
TEST(GridCache, RevisitDrawsFromMemoryAndAChangedFileDecodesAgain)
{
    ResetWithPictures(960, 540, 30);
    size_t seen = 0;
    ShowGrid();
    const FinishedPage first = TakeFinishedPage();
    EXPECT_EQ(DecodedSince(seen), PictureNames(1, 18));

    menu.listView = 1;
    DrawGridView();
    ShowGrid();
    EXPECT_TRUE(TakeFinishedPage() == first);
    EXPECT_TRUE(DecodedSince(seen).empty());

    // Another size for p5: another file under the same name.
    fakeSeams.pictures["p5.bmp"] = {30, 10};
    ShowGrid();
    EXPECT_EQ(DecodedSince(seen), std::multiset<std::string>{"p5.bmp"});
    const FinishedPage changed = TakeFinishedPage();
    EXPECT_FALSE(changed == first);

    ResetWithPictures(960, 540, 30);
    fakeSeams.pictures["p5.bmp"] = {30, 10};
    seen = 0;
    ShowGrid();
    EXPECT_TRUE(TakeFinishedPage() == changed) << "the page as a cold drawing of the changed files gives it";
}

// Once a page is complete, the next pass queues the next page's pictures into memory;
// ] then draws that page without decoding, the same as a cold drawing of it.
TEST(GridCache, NextPageDecodesWhileIdleAndThenDrawsFromMemory)
{
    ResetWithPictures(960, 540, 40);
    size_t seen = 0;
    ShowGrid();
    EXPECT_EQ(DecodedSince(seen), PictureNames(1, 18));
    DrawGridView();  // the pass after the page completed
    EXPECT_EQ(DecodedSince(seen, 18), PictureNames(19, 36));
    EXPECT_FALSE(GridPageDrawing());

    PageGridForward();
    DrawWholeGrid();
    EXPECT_TRUE(DecodedSince(seen).empty());
    const FinishedPage prefetched = TakeFinishedPage();
    EXPECT_EQ(IdsOnCanvas(), GridIds(19, 36));

    ResetWithPictures(960, 540, 40);
    menu.firstGridEntry = 19;
    ShowGrid();
    EXPECT_TRUE(TakeFinishedPage() == prefetched);
}

}  // namespace
