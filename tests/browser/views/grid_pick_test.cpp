// The S key and clicks over a grid page whose pictures are still decoding, with the
// real grid and decode queue and the fake decoder.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "fake_seams.h"
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/browser_pick.h"
#include "menu/browser/views/pick_ids.h"
#include "menu/browser/views/views.h"
#include "menu/state/menu_state.h"

namespace {

// p1.bmp ... p<count>.bmp, each a decodable 20 x 20 picture, and a folder "sub" last.
void ResetWithPicturesAndAFolder(int32_t count)
{
    std::vector<std::pair<std::string, int32_t>> names;
    for (int32_t i = 1; i <= count; ++i) names.push_back({"p" + std::to_string(i) + ".bmp", 1});
    names.push_back({"sub", 0});
    ResetViews(960, 540, names);
    for (int32_t i = 1; i <= count; ++i) fakeSeams.pictures["p" + std::to_string(i) + ".bmp"] = {20, 20};
}

// The middle of cell k of a 140 page on a 960 x 540 canvas: six a row.
void PointAtCell(int32_t k)
{
    fakeSeams.cursorX = 140 * (k % 6) + 10 + 70;
    fakeSeams.cursorY = 540 - 30 - 140 * (k / 6) - 140 - 1 + 70;
}

// S over a cell whose picture has not landed starts the page with that cell's entry,
// as it will once the picture is drawn; over a cell that gets no picture, or beyond
// the page, the grid goes back to its first page.
TEST(GridPick, SOverACellStillDecodingStartsThePageThere)
{
    const struct {
        const char* what;
        int32_t cell;
        int32_t firstGridEntry;
    } rows[] = {
        {"the first cell", 0, 1},
        {"the eighth cell", 7, 8},
        {"the last picture", 11, 12},
        {"the folder's cell", 12, -4000},
        {"below the page", 15, -4000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ResetWithPicturesAndAFolder(12);
        HoldDecodes(true);
        menu.listView = 0;
        menu.gridRedraw = 1;
        DrawGridView();
        ASSERT_TRUE(GridPageDrawing());

        PointAtCell(row.cell);
        menu.keyTable['S'] = 1;
        HandleBrowserPick();
        menu.keyTable['S'] = 0;
        EXPECT_EQ(menu.firstGridEntry, row.firstGridEntry);
        EXPECT_EQ(menu.gridRedraw, 1);
        // No decode left running into the next row, or past the end of the program.
        HoldDecodes(false);
        SetDecodeWorkers(1);
    }
}

// A click made while an opened picture decodes is a click on the grid: in the pass
// in which the picture lands it acts there (here on another picture, which is opened
// instead), and only the click that opened the first picture is used up.
TEST(GridPick, AClickInThePassThePictureLandsActsOnTheGrid)
{
    ResetWithPicturesAndAFolder(12);
    fakeSeams.pictures["p5.bmp"] = {30, 10};
    menu.listView = 0;
    fakeSeams.cursorX = 100;
    fakeSeams.cursorY = 300;
    const size_t underCursor = size_t(300) * 960 + 100;

    // The opening click, on the picture of entry 3; the pass ends.
    menu.pickMap[underCursor] = gridPickBase + 3;
    MarkRowsChanged(menu, 300, 300);
    menu.rightButtonDown = 1;
    HandleBrowserPick();
    EXPECT_EQ(menu.rightButtonDown, 0) << "the opening click is used up";
    menu.rightButtonDown = 0;

    // One worker takes the jobs in order: once a cell queued after the open has
    // landed, the open has landed too.
    StartGridDecodes(1);
    QueueCellDecode(0, "D:\\media\\p1.bmp", 140);
    CellPicture cell;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (TakeLandedCell(0, cell) == DecodeState::outstanding) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the decodes never landed";
        WaitForLanding(20);
    }

    // The pass in which the picture lands, with a click on the picture of entry 5.
    menu.pickMap[underCursor] = gridPickBase + 5;
    MarkRowsChanged(menu, 300, 300);
    menu.rightButtonDown = 1;
    HandleBrowserPick();
    EXPECT_EQ(menu.imageView, 0) << "the click acts on the grid before any picture opens";
    EXPECT_EQ(menu.rightButtonDown, 0) << "the click opened the picture of entry 5";

    // The next passes, without a click.
    while (LandOpenedPicture()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the second picture never landed";
        WaitForLanding(20);
    }
    EXPECT_EQ(menu.imageView, 1);
    EXPECT_EQ(menu.imageEntry, 5);
    EXPECT_EQ(thumbnail.width, 30);
    EXPECT_EQ(thumbnail.height, 10);
}

}  // namespace
