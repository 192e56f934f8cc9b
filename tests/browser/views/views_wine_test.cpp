// The grid and the single-image view with real folders and BMP files written here,
// scanned and decoded by the menu's own scan and the system's picture loader.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "browser/pictures/reference_sampling.h"
#include "canvas_probe.h"
#include "menu/browser/views/pick_ids.h"
#include "menu/browser/views/views.h"
#include "menu/shell/main_loop.h"
#include "prepared_menu.h"
#include "program_driver.h"
#include "whole_grid.h"

namespace {

// The colour the test's pictures have at (x, y), y counted from the bottom row.
uint32_t PatternColour(int32_t x, int32_t y)
{
    return (uint32_t(uint8_t(x * 3 + 1)) << 16) | (uint32_t(uint8_t(y * 5 + 2)) << 8) | uint8_t((x + y) * 7 + 3);
}

// A 24-bit bottom-up BMP of the pattern.
void WriteBmp(const std::string& path, int32_t width, int32_t height)
{
    ASSERT_TRUE(WriteBytes(path, MakeBmp(width, height, 24, false, [](int32_t x, int32_t y) {
                               const uint32_t c = PatternColour(x, y);
                               return Rgb{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
                           })))
        << path;
}

class ViewsOnDisk : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
        CreateDirectoryA(folder.c_str(), nullptr);
        CreateDirectoryA((folder + "\\sub").c_str(), nullptr);
        WriteBmp(folder + "\\tall.bmp", 300, 600);
        WriteBmp(folder + "\\wide.BMP", 64, 32);
        ASSERT_TRUE(WriteBytes(folder + "\\broken.bmp", "no picture in here"));
        ASSERT_TRUE(WriteBytes(folder + "\\notes.txt", "words"));
    }

    void SetUp() override { PrepareMenu(960, 540, folder.c_str()); }

    inline static const std::string folder = std::string(ORBIS_WORK_DIR) + "\\views_grid";
};

// With cells of 200 the page is 4 x 2; every entry of this folder fits on it.
TEST_F(ViewsOnDisk, GridShowsTheDecodedPicturesInTheirCells)
{
    char before[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, before);
    menu.thumbWidth = menu.thumbHeight = 200;
    menu.gridRedraw = 1;
    DrawWholeGrid();
    ASSERT_EQ(menu.entryCount, 7) << "., .., sub and four files";
    char after[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, after);
    EXPECT_STREQ(after, before);

    std::vector<std::vector<int32_t>> expected(960, std::vector<int32_t>(540, 0));
    // tall.bmp: every 6 source pixels, 50 x 100 samples; wide.BMP: every 0.64.
    struct Shown {
        const char* name;
        int32_t width, height;
    };
    for (const Shown& shown : {Shown{"tall.bmp", 300, 600}, Shown{"wide.BMP", 64, 32}}) {
        const int32_t i = EntryNumber(shown.name);
        ASSERT_GT(i, 0) << shown.name;
        const int32_t x = 200 * ((i - 1) % 4) + 10;
        const int32_t y = 540 - 30 - 200 * ((i - 1) / 4) - 201;
        const float step = 1.0f / (0.5f / (float(std::max(shown.width, shown.height)) / 200.0f));
        const int32_t pixelsWide = 2 * SampleCount(shown.width, step);
        const int32_t pixelsHigh = 2 * SampleCount(shown.height, step);
        EXPECT_GE(pixelsWide, shown.width >= shown.height ? 200 : 100) << shown.name;
        for (int32_t dx = 0; dx < pixelsWide; ++dx)
            for (int32_t dy = 0; dy < pixelsHigh; ++dy) expected[x + dx][y + dy] = gridPickBase + i;
    }
    for (int32_t y = 0; y < 540; ++y)
        for (int32_t x = 0; x < 960; ++x) ASSERT_EQ(IdAt(x, y), expected[x][y]) << x << ", " << y;

    // tall.bmp's colours, inside the frame and below the caption.
    const int32_t i = EntryNumber("tall.bmp");
    const int32_t x = 200 * ((i - 1) % 4) + 10;
    const int32_t y = 540 - 30 - 200 * ((i - 1) / 4) - 201;
    for (int32_t dy = 2; dy < 200 - 12; ++dy)
        for (int32_t dx = 2; dx < 100; ++dx)
            ASSERT_EQ(ColourAt(x + dx, y + dy), PatternColour(dx / 2 * 6, dy / 2 * 6)) << dx << ", " << dy;
    EXPECT_EQ(menu.currentEntry, 1);
    EXPECT_EQ(pictureLoader.imagePanFactor, 3);
}

// The single-image view of a decoded picture: without a window the cursor is at
// (0, 0), so at scale 1 and pan 0 the picture's upper right quarter shows at the
// bottom-left corner, every source pixel 2 x 2.
TEST_F(ViewsOnDisk, ImageViewShowsTheDecodedPicture)
{
    ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
    ASSERT_EQ(pictureLoader.LoadPicture("wide.BMP", thumbnail), 1);
    SetCurrentDirectoryA(menu.startDirectory);
    pictureLoader.imageScale = 1.0f;
    pictureLoader.imagePanFactor = 0;
    menu.imageView = 1;
    DrawImageView();
    for (int32_t y = 0; y < 540; ++y)
        for (int32_t x = 0; x < 960; ++x) {
            if (x < 64 && y < 32) ASSERT_EQ(ColourAt(x, y), PatternColour(32 + x / 2, 16 + y / 2)) << x << ", " << y;
            else ASSERT_FALSE(WrittenAt(x, y)) << x << ", " << y;
            ASSERT_EQ(IdAt(x, y), 0);
        }
}

// A picture file replaced between two visits of its page shows as it is now: under
// another size, or under the same size with a later write time.
TEST(ReplacedPicture, ShowsItsNewPictureOnTheNextVisit)
{
    const std::string folder = std::string(ORBIS_WORK_DIR) + "\\views_replaced";
    CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string path = folder + "\\photo.bmp";
    auto writeSolid = [&path](int32_t width, int32_t height, Rgb colour) {
        const std::vector<uint8_t> file = MakeBmp(width, height, 24, false, [colour](int32_t, int32_t) { return colour; });
        ASSERT_TRUE(WriteBytes(path, file));
    };
    // The cell's first picture pixel: the only entry after . and .., third on the page.
    auto shownColour = []() {
        menu.listView = 0;
        menu.gridRedraw = 1;
        DrawWholeGrid();
        return ColourAt(200 * 2 + 10 + 2, 540 - 30 - 201 + 2);
    };
    const struct {
        const char* change;
        int32_t width, height;
        bool laterWriteTime;
    } changes[] = {{"another size", 50, 40, false}, {"the same size, written later", 50, 40, true}};

    PrepareMenu(960, 540, folder.c_str());
    menu.thumbWidth = menu.thumbHeight = 200;
    writeSolid(40, 40, Rgb{200, 10, 10});
    EXPECT_EQ(shownColour(), 0xC80A0Au);
    uint8_t green = 100;
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        FILETIME written = {};
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        GetFileTime(file, nullptr, nullptr, &written);
        CloseHandle(file);

        writeSolid(change.width, change.height, Rgb{10, ++green, 30});
        if (change.laterWriteTime) {
            // A second later than before, whatever the file system's clock resolution.
            ULARGE_INTEGER later{{written.dwLowDateTime, written.dwHighDateTime}};
            later.QuadPart += 10000000;
            written = {later.LowPart, later.HighPart};
            file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
            CloseHandle(file);
        }
        menu.listView = 1;
        DrawGridView();
        EXPECT_EQ(shownColour(), 0x0A001Eu | uint32_t(green) << 8);
    }
}

}  // namespace
