// The R key while a grid page is still filling in, over a real folder whose files
// change meanwhile: the page goes on with the new scan only, so that every picture
// is that of the name it is drawn under and no cell of a name gone is left.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "canvas_probe.h"
#include "menu/browser/views/pick_ids.h"
#include "menu/browser/views/views.h"
#include "menu/shell/commands.h"
#include "prepared_menu.h"
#include "program_driver.h"
#include "whole_grid.h"

namespace {

struct SolidFile {
    const char* name;
    Rgb colour;
};

uint32_t Packed(Rgb colour)
{
    return uint32_t(colour.red) << 16 | uint32_t(colour.green) << 8 | colour.blue;
}

void WriteSolid(const std::string& folder, const SolidFile& file)
{
    ASSERT_TRUE(WriteBytes(folder + "\\" + file.name,
                           MakeBmp(40, 40, 24, false, [&file](int32_t, int32_t) { return file.colour; })))
        << file.name;
}

// A worker may still hold the file open for its decode, which keeps it from being
// deleted until the decode ends.
bool DeleteWhenFree(const std::string& path)
{
    return WaitFor([&path] { return DeleteFileA(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND; }, 10000);
}

// Bottom-left corner of cell k of a 140 page on a 960 x 540 canvas: six a row.
void CellCorner(int32_t k, int32_t& x, int32_t& y)
{
    x = 140 * (k % 6) + 10;
    y = 540 - 30 - 140 * (k / 6) - 140 - 1;
}

TEST(GridRescan, RWhileThePageFillsInDrawsTheNewScanOnly)
{
    const std::string folder = std::string(ORBIS_WORK_DIR) + "\\grid_rescan";
    CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    const SolidFile before[] = {{"a1.bmp", {200, 0, 0}}, {"a2.bmp", {0, 200, 0}}, {"a3.bmp", {0, 0, 200}},
                                {"a4.bmp", {200, 200, 0}}, {"a5.bmp", {0, 200, 200}}, {"a6.bmp", {200, 0, 200}}};
    const SolidFile after[] = {{"b1.bmp", {10, 60, 110}}, {"b2.bmp", {160, 110, 60}}, {"b3.bmp", {90, 90, 250}}};
    for (const SolidFile& file : after) ASSERT_TRUE(DeleteWhenFree(folder + "\\" + file.name));
    for (const SolidFile& file : before) WriteSolid(folder, file);

    PrepareMenu(960, 540, folder.c_str());
    menu.gridRedraw = 1;
    // The page starts: its pictures are queued, and no later pass has drawn them yet.
    DrawGridView();
    ASSERT_TRUE(GridPageDrawing());
    ASSERT_EQ(menu.entryCount, 8) << "., .. and six pictures";

    // The folder changes: fewer files, under other names.
    for (const SolidFile& file : before) ASSERT_TRUE(DeleteWhenFree(folder + "\\" + file.name)) << file.name;
    for (const SolidFile& file : after) WriteSolid(folder, file);
    menu.keyTable['R'] = 1;
    RunSecondKeyGroup();
    menu.keyTable['R'] = 0;
    ASSERT_EQ(menu.entryCount, 5) << "., .. and three pictures";

    DrawWholeGrid();
    std::set<int32_t> expectedIds;
    for (const SolidFile& file : after) {
        SCOPED_TRACE(file.name);
        const int32_t entry = EntryNumber(file.name);
        ASSERT_GT(entry, 0);
        expectedIds.insert(gridPickBase + entry);
        int32_t x, y;
        CellCorner(entry - 1, x, y);
        EXPECT_EQ(ColourAt(x + 70, y + 70), Packed(file.colour));
        EXPECT_EQ(IdAt(x + 70, y + 70), gridPickBase + entry);
    }
    std::set<int32_t> ids;
    for (int32_t i = 0; i < 960 * 540; ++i)
        if (menu.pickMap[i] != 0) ids.insert(menu.pickMap[i]);
    EXPECT_EQ(ids, expectedIds);
    // No frame where the entries of the old scan beyond the new one were: the middle
    // of each such cell's bottom edge, which no neighbour's frame reaches.
    for (int32_t k = 5; k < 8; ++k) {
        int32_t x, y;
        CellCorner(k, x, y);
        EXPECT_FALSE(WrittenAt(x + 70, y)) << "a frame in cell " << k;
    }
}

}  // namespace
