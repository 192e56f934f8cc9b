// A grid page of pictures and clips over a real folder, drawn as the main loop's passes
// draw it: the cells fill in page order, each clip with its frame's colour, an
// unreadable one empty; R while the page fills, over a folder whose pictures changed
// meanwhile, draws the new scan only, and ] the next page only, clips as pictures.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "canvas_probe.h"
#include "clip_readers_end.h"
#include "folder_listing.h"
#include "landing_deadline.h"
#include "menu/browser/pictures/picture_extensions.h"
#include "menu/browser/views/pick_ids.h"
#include "menu/browser/views/views.h"
#include "menu/shell/commands.h"
#include "prepared_menu.h"
#include "program_driver.h"

namespace {

const std::string folder = std::string(ORBIS_WORK_DIR) + "\\mixed_grid";
constexpr int32_t tolerance = 8;

// A BMP of one colour, or one of the clips that the build made (colour 0: unreadable).
struct CellFile {
    const char* name;
    const char* clip;  // the build's clip it is a copy of; null for a BMP
    uint32_t colour;
};

void Write(const CellFile& file)
{
    const std::string path = folder + "\\" + file.name;
    if (file.clip) {
        ASSERT_TRUE(CopyFileA(WindowsPath(ORBIS_CLIP_DIR "/" + std::string(file.clip)).c_str(), path.c_str(), FALSE))
            << file.name;
        return;
    }
    const Rgb colour{uint8_t(file.colour >> 16), uint8_t(file.colour >> 8), uint8_t(file.colour)};
    ASSERT_TRUE(WriteBytes(path, MakeBmp(40, 40, 24, false, [colour](int32_t, int32_t) { return colour; }))) << file.name;
}

// A worker, or a clip's reader, may still hold the file open; it goes once let go of.
bool DeleteWhenFree(const std::string& path)
{
    return WaitFor([&path] { return DeleteFileA(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND; }, 10000);
}

void CellCorner(int32_t k, int32_t& x, int32_t& y)
{
    x = 140 * (k % 6) + 10;
    y = 540 - 30 - 140 * (k / 6) - 140 - 1;
}

bool Near(uint32_t colour, uint32_t expected)
{
    for (int shift : {16, 8, 0})
        if (std::abs(int(colour >> shift & 0xFF) - int(expected >> shift & 0xFF)) > tolerance) return false;
    return true;
}

// Each file's cell on the page from entry `first`: its colour low in the cell, below
// the middle's cross and right of the corner's mark, with its pick id where it has a
// picture.
void ExpectCells(const std::vector<CellFile>& files, int32_t first = 1)
{
    for (const CellFile& file : files) {
        SCOPED_TRACE(file.name);
        const int32_t entry = EntryNumber(file.name);
        ASSERT_GE(entry, first);
        int32_t x, y;
        CellCorner(entry - first, x, y);
        EXPECT_TRUE(Near(ColourAt(x + 70, y + 40), file.colour)) << std::hex << ColourAt(x + 70, y + 40);
        EXPECT_EQ(IdAt(x + 70, y + 40), file.colour ? gridPickBase + entry : 0);
    }
}

void Reset(const std::vector<CellFile>& gone, const std::vector<CellFile>& made)
{
    for (const CellFile& file : gone) ASSERT_TRUE(DeleteWhenFree(folder + "\\" + file.name)) << file.name;
    for (const CellFile& file : made) ASSERT_NO_FATAL_FAILURE(Write(file));
}

// The folder holding these files alone.
void Start(const std::vector<CellFile>& files)
{
    CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const Listed& entry : Enumerate(folder)) {
        if (!entry.folder) {
            ASSERT_TRUE(DeleteWhenFree(folder + "\\" + entry.name)) << entry.name;
        }
    }
    ASSERT_NO_FATAL_FAILURE(Reset({}, files));
}

const std::vector<CellFile> page = {
    {"a1.bmp", nullptr, 0xC80000}, {"clip1.mp4", "solid.mp4", 0xC04020}, {"a2.bmp", nullptr, 0x00C800},
    {"clip2.mpg", "solid.mpg", 0x2080C0}, {"junk.mp4", "junk.mp4", 0}, {"clip3.mp4", "redblue.mp4", 0x0000FF},
};
// The pictures go and another comes while the page fills; the clips stay, at other
// places in the new scan. (A clip being read cannot be deleted under Wine until its
// reader lets go of it.)
const std::vector<CellFile> pictures = {page[0], page[2]};
const std::vector<CellFile> later = {{"b1.bmp", nullptr, 0x0A3C6E}, page[1], page[3], page[4], page[5]};

// At start-up, as the menu reads them: under Wine, the fallback list.
const bool mediaExtensions = [] {
    AddMediaExtensions();
    return true;
}();

TEST(MixedGrid, PicturesAndClipsFillInPageOrder)
{
    ASSERT_NO_FATAL_FAILURE(Start(page));
    PrepareMenu(960, 540, folder.c_str());
    menu.gridRedraw = 1;
    DrawGridView();
    ASSERT_EQ(menu.entryCount, 8) << "., .. and six files";
    // After every pass the framed cells are the page's first ones: the middle of each
    // cell's bottom edge, which no neighbour's frame reaches.
    LandingDeadline landing;
    for (;;) {
        int32_t framed = 0;
        while (framed < 8) {
            int32_t x, y;
            CellCorner(framed, x, y);
            if (!WrittenAt(x + 70, y)) break;
            ++framed;
        }
        for (int32_t k = framed; k < 8; ++k) {
            int32_t x, y;
            CellCorner(k, x, y);
            EXPECT_FALSE(WrittenAt(x + 70, y)) << "cell " << k << " framed before cell " << framed;
        }
        if (!GridPageDrawing()) break;
        ASSERT_TRUE(landing.Wait()) << "the page was still drawing a minute after it began";
        DrawGridView();
    }
    ExpectCells(page);
}

TEST(MixedGrid, RWhileThePageFillsInDrawsTheNewScanOnly)
{
    ASSERT_NO_FATAL_FAILURE(Start(page));
    PrepareMenu(960, 540, folder.c_str());
    menu.gridRedraw = 1;
    DrawGridView();
    ASSERT_TRUE(GridPageDrawing());
    ASSERT_NO_FATAL_FAILURE(Reset(pictures, {later[0]}));
    menu.keyTable['R'] = 1;
    RunSecondKeyGroup();
    menu.keyTable['R'] = 0;
    ASSERT_EQ(menu.entryCount, 7) << "., .. and five files";
    LandingDeadline landing;
    DrawGridView();
    while (GridPageDrawing()) {
        ASSERT_TRUE(landing.Wait()) << "the page was still drawing a minute after it began";
        DrawGridView();
    }
    ExpectCells(later);
    int32_t x, y;
    CellCorner(7, x, y);
    EXPECT_FALSE(WrittenAt(x + 70, y)) << "a frame in the old scan's last cell";
}

// ] while the first page fills: the next page draws, its clips and pictures each under
// its own name, and nothing of the first page is drawn over it.
TEST(MixedGrid, PagingWhileThePageFillsDrawsTheNextPageOnly)
{
    std::vector<std::string> names;
    std::vector<CellFile> files = page;
    for (int32_t i = 1; i <= 14; ++i) names.push_back("c" + std::to_string(i) + ".bmp");
    for (int32_t i = 0; i < 14; ++i)
        files.push_back({names[size_t(i)].c_str(), nullptr, uint32_t((16 + 16 * i) << 16 | (255 - 16 * i) << 8 | 128)});
    ASSERT_NO_FATAL_FAILURE(Start(files));
    PrepareMenu(960, 540, folder.c_str());
    menu.gridRedraw = 1;
    DrawGridView();
    ASSERT_TRUE(GridPageDrawing());
    ASSERT_EQ(menu.entryCount, 22) << "., .. and twenty files";
    PageGridForward();
    ASSERT_EQ(menu.firstGridEntry, 19);
    LandingDeadline landing;
    DrawGridView();
    while (GridPageDrawing()) {
        ASSERT_TRUE(landing.Wait()) << "the page was still drawing a minute after it began";
        DrawGridView();
    }
    std::vector<CellFile> second;
    for (const CellFile& file : files)
        if (EntryNumber(file.name) >= 19) second.push_back(file);
    ASSERT_EQ(second.size(), 4u);
    ExpectCells(second, 19);
    for (int32_t k = 4; k < 18; ++k) {
        int32_t x, y;
        CellCorner(k, x, y);
        EXPECT_FALSE(WrittenAt(x + 70, y)) << "a frame in cell " << k;
    }
}

}  // namespace
