// The S key and the clicks on grid pictures and list lines, over a real folder.
#include <gtest/gtest.h>

#include <cstring>

#include "browser/browser_test_support.h"
#include "landing_deadline.h"
#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/views/browser_pick.h"
#include "menu/browser/views/pick_ids.h"
#include "menu/shell/commands.h"
#include "menu/shell/main_loop.h"

namespace {

enum class View { list, grid, image };

void Show(View view)
{
    menu.listView = view == View::list;
    menu.imageView = view == View::image;
}

// The click's picture decodes on a worker: the passes after the click land it.
void PickAndLand()
{
    HandleBrowserPick();
    LandingDeadline landing;
    while (LandOpenedPicture()) ASSERT_TRUE(landing.Wait()) << "the clicked picture had not landed after a minute";
}

Rgb Gradient(int32_t x, int32_t y)
{
    return {uint8_t(x * 9), uint8_t(y * 13), uint8_t(200)};
}

class BrowserPick : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A picture an earlier case opened has its neighbours decoding ahead, their files
        // open for reading: the workers finish before the files are written again.
        SetDecodeWorkers(0);
        PrepareMenu();
        folder = FreshFolder("pick");
        ASSERT_TRUE(WriteBytes(folder + "\\picture.bmp", MakeBmp(20, 10, 24, false, Gradient)));
        ASSERT_TRUE(WriteBytes(folder + "\\broken.jpg", {0xFF, 0xD8, 0x13, 0x37, 0x00}));
        ASSERT_TRUE(WriteBytes(folder + "\\notes.txt", {'n'}));
        CreateDirectoryA((folder + "\\sub").c_str(), nullptr);
        CreateDirectoryA((folder + "\\sub\\inner").c_str(), nullptr);
        std::snprintf(menu.browseDirectory, sizeof(menu.browseDirectory), "%s", folder.c_str());
        RescanFolder();
        ASSERT_EQ(menu.entryCount, 6);
        // No key, no click, the list view at entry 1: PrepareMenu left the start-up's defaults.
        menu.imageEntry = 0;
        menu.rescanRequested = 0;
        menu.uiOffsetX = 25;
        menu.uiOffsetY = 35;
        pictureLoader.imagePanFactor = 9;
        pictureLoader.overlayVisible = 0;
        thumbnail = Thumbnail{};
    }

    std::string folder;
};

TEST_F(BrowserPick, SKeyStartsTheGridPageUnderTheCursor)
{
    const int32_t picture = EntryNumber("picture.bmp");
    const struct {
        const char* what;
        View view;
        int32_t id;
        int32_t firstGridEntry;
        int32_t gridRedraw;
    } rows[] = {
        {"grid picture", View::grid, gridPickBase + picture, picture, 1},
        {"grid picture of the last entry", View::grid, gridPickBase + 6, 6, 1},
        {"nothing", View::grid, 0, -4000, 1},
        {"toolbar button", View::grid, toolbarPickBase + 3, 1, 0},
        {"stale grid id beyond the list", View::grid, gridPickBase + 7, 1, 0},
        {"grid id 0", View::grid, gridPickBase, 1, 0},
        {"list line", View::grid, listPickBase + 2, 1, 0},
        {"list view shown", View::list, gridPickBase + picture, 1, 0},
        {"image view shown", View::image, gridPickBase + picture, 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Show(row.view);
        menu.firstGridEntry = 1;
        menu.gridRedraw = 0;
        menu.keyTable['S'] = 1;
        // A click in the same pass is left alone while the grid takes the S key.
        menu.rightButtonDown = 1;
        FillPickMap(row.id);
        HandleBrowserPick();
        EXPECT_EQ(menu.firstGridEntry, row.firstGridEntry);
        EXPECT_EQ(menu.gridRedraw, row.gridRedraw);
        if (row.view == View::grid) {
            EXPECT_EQ(menu.imageView, 0);
            EXPECT_EQ(menu.rightButtonDown, 1);
        }
    }
}

struct ClickCase {
    const char* what;
    View view;
    const char* entry;  // the entry the id names, or nullptr for a raw id
    int32_t pickBase;
    int32_t rawId;
    const char* selected;  // currentEntry before the click
    // After the click:
    int32_t imageView;
    const char* imageEntry;
    int32_t rightButtonDown;
    const char* currentEntry;
    int32_t imagePanFactor;
    bool enteredSub;
};

TEST_F(BrowserPick, ClicksOnGridPicturesAndListLines)
{
    const ClickCase rows[] = {
        {"grid: a picture opens the image view", View::grid, "picture.bmp", gridPickBase, 0, "notes.txt", 1,
         "picture.bmp", 0, "notes.txt", 3, false},
        // Its click is used up when the decode starts, before anyone knows it fails.
        {"grid: an undecodable picture does nothing", View::grid, "broken.jpg", gridPickBase, 0, "notes.txt", 0,
         nullptr, 0, "notes.txt", 3, false},
        {"grid: no picture kind", View::grid, "notes.txt", gridPickBase, 0, "notes.txt", 0, nullptr, 1, "notes.txt",
         9, false},
        {"grid: a folder", View::grid, "sub", gridPickBase, 0, "notes.txt", 0, nullptr, 1, "notes.txt", 9, false},
        {"grid: nothing", View::grid, nullptr, 0, 0, "notes.txt", 0, nullptr, 1, "notes.txt", 9, false},
        {"grid: stale id beyond the list", View::grid, nullptr, 0, gridPickBase + 7, "notes.txt", 0, nullptr, 1,
         "notes.txt", 9, false},
        {"grid: toolbar id", View::grid, nullptr, 0, toolbarPickBase + 1, "notes.txt", 0, nullptr, 1, "notes.txt", 9,
         false},
        {"grid: a list id", View::grid, "picture.bmp", listPickBase, 0, "notes.txt", 0, nullptr, 1, "notes.txt", 9,
         false},
        {"list: another line selects it", View::list, "picture.bmp", listPickBase, 0, "notes.txt", 0, nullptr, 0,
         "picture.bmp", 9, false},
        {"list: another folder line only selects it", View::list, "sub", listPickBase, 0, "notes.txt", 0, nullptr, 0,
         "sub", 9, false},
        {"list: the selected file is left for the launch", View::list, "notes.txt", listPickBase, 0, "notes.txt", 0,
         nullptr, 1, "notes.txt", 9, false},
        {"list: the selected folder opens", View::list, "sub", listPickBase, 0, "sub", 0, nullptr, 1, nullptr, 9,
         true},
        {"list: stale id beyond the list", View::list, nullptr, 0, listPickBase + 7, "notes.txt", 0, nullptr, 1,
         "notes.txt", 9, false},
        {"list: id 0 of the list", View::list, nullptr, 0, listPickBase, "notes.txt", 0, nullptr, 1, "notes.txt", 9,
         false},
        {"list: a grid id", View::list, "picture.bmp", gridPickBase, 0, "notes.txt", 0, nullptr, 1, "notes.txt", 9,
         false},
        {"list: toolbar id", View::list, nullptr, 0, toolbarPickBase, "notes.txt", 0, nullptr, 1, "notes.txt", 9,
         false},
        {"image view: a grid id", View::image, "picture.bmp", gridPickBase, 0, "notes.txt", 1, nullptr, 1,
         "notes.txt", 9, false},
    };
    for (const ClickCase& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        Show(row.view);
        menu.currentEntry = EntryNumber(row.selected);
        FillPickMap(row.entry ? row.pickBase + EntryNumber(row.entry) : row.rawId);
        menu.rightButtonDown = 1;
        menu.listScroll = 4;
        menu.firstGridEntry = 5;

        PickAndLand();

        EXPECT_EQ(menu.imageView, row.imageView);
        EXPECT_EQ(menu.imageEntry, row.imageEntry ? EntryNumber(row.imageEntry) : 0);
        EXPECT_EQ(menu.rightButtonDown, row.rightButtonDown);
        EXPECT_EQ(pictureLoader.imagePanFactor, row.imagePanFactor);
        EXPECT_EQ(menu.gridRedraw, 0);
        EXPECT_EQ(CurrentDirectory(), menu.startDirectory);
        if (row.enteredSub) {
            EXPECT_EQ(std::string(menu.browseDirectory), folder + "\\sub\\");
            EXPECT_EQ(EntryListNow(), ListFolder(folder + "\\sub"));
            EXPECT_EQ(menu.currentEntry, 1);
            EXPECT_EQ(menu.listView, 1);
            EXPECT_EQ(menu.rescanRequested, 1);
            // The scroll and the grid page are not the folder's: they stay.
            EXPECT_EQ(menu.listScroll, 4);
            EXPECT_EQ(menu.firstGridEntry, 5);
        } else {
            EXPECT_EQ(std::string(menu.browseDirectory), folder);
            EXPECT_EQ(menu.currentEntry, EntryNumber(row.currentEntry));
            EXPECT_EQ(menu.rescanRequested, 0);
        }
        if (row.imageEntry) {
            EXPECT_EQ(menu.uiOffsetX, 0);
            EXPECT_EQ(menu.uiOffsetY, 0);
            EXPECT_EQ(pictureLoader.overlayVisible, 1);
            EXPECT_EQ(thumbnail.width, 20);
            EXPECT_EQ(thumbnail.height, 10);
            const Rgb corner = Gradient(19, 9);
            const uint8_t* last = pictureLoader.imagePool + 4 * (9 * 20 + 19);
            EXPECT_EQ(last[0], corner.red);
            EXPECT_EQ(last[1], corner.green);
            EXPECT_EQ(last[2], corner.blue);
        } else {
            EXPECT_EQ(menu.uiOffsetX, 25);
            EXPECT_EQ(thumbnail.width, 0);
        }
    }
}

TEST_F(BrowserPick, NoClickNoChange)
{
    for (View view : {View::list, View::grid}) {
        Show(view);
        FillPickMap(listPickBase + 2);
        menu.rightButtonDown = 0;
        HandleBrowserPick();
        EXPECT_EQ(menu.currentEntry, 1);
        EXPECT_EQ(menu.imageView, 0);
        EXPECT_EQ(menu.gridRedraw, 0);
    }
}

// Slots of an earlier, larger folder keep their names, but they are never opened.
TEST_F(BrowserPick, SlotsOfAnEarlierLargerFolderAreNeverUsed)
{
    const std::string large = FreshFolder("pick-large");
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(WriteBytes(large + "\\p" + std::to_string(i) + ".bmp", MakeBmp(4, 4, 24, false, Gradient)));
    CreateDirectoryA((large + "\\folder").c_str(), nullptr);
    std::snprintf(menu.browseDirectory, sizeof(menu.browseDirectory), "%s", large.c_str());
    RescanFolder();
    ASSERT_EQ(menu.entryCount, 15);
    std::snprintf(menu.browseDirectory, sizeof(menu.browseDirectory), "%s", folder.c_str());
    RescanFolder();
    ASSERT_EQ(menu.entryCount, 6);
    // Copy the pictures in, so that an entry beyond the list would decode if it were used.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(WriteBytes(folder + "\\p" + std::to_string(i) + ".bmp", MakeBmp(4, 4, 24, false, Gradient)));

    for (int32_t entry = 7; entry <= 15; ++entry) {
        Show(View::grid);
        FillPickMap(gridPickBase + entry);
        menu.rightButtonDown = 1;
        PickAndLand();
        EXPECT_EQ(menu.imageView, 0) << entry;
        EXPECT_EQ(thumbnail.width, 0) << entry;

        Show(View::list);
        FillPickMap(listPickBase + entry);
        menu.rightButtonDown = 1;
        HandleBrowserPick();
        EXPECT_EQ(menu.currentEntry, 1) << entry;
        EXPECT_EQ(std::string(menu.browseDirectory), folder) << entry;
    }
}

// A browse folder that vanished after its scan: the click decodes nothing, and in
// particular no picture of the same name from the menu's own folder.
TEST_F(BrowserPick, PictureOfAVanishedFolderIsNotLookedUpElsewhere)
{
    ASSERT_TRUE(WriteBytes(std::string(menu.startDirectory) + "\\picture.bmp", MakeBmp(3, 3, 24, false, Gradient)));
    const int32_t picture = EntryNumber("picture.bmp");
    RemoveTree(folder);
    Show(View::grid);
    FillPickMap(gridPickBase + picture);
    menu.rightButtonDown = 1;
    PickAndLand();
    DeleteFileA((std::string(menu.startDirectory) + "\\picture.bmp").c_str());
    EXPECT_EQ(menu.imageView, 0);
    EXPECT_EQ(thumbnail.width, 0);
    EXPECT_EQ(menu.rightButtonDown, 1);
    EXPECT_EQ(CurrentDirectory(), menu.startDirectory);
}

}  // namespace
