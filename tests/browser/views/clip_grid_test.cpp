// The running menu's grid over a folder of clips made by the build: each readable
// clip's cell shows its frame's colour, the unreadable ones (noise, cut, sound alone,
// and the one whose reader never returns) keep the empty frame with a cross, once
// they failed; every clip has its play mark and the folders theirs; the page
// completes, and the menu then ends well.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "folder_listing.h"
#include "menu_end_check.h"
#include "menu_screen.h"

namespace {

const std::string folder = WindowsPath(ORBIS_CLIP_DIR);
// The start's cells of 140: 6 to a row under the 30-row toolbar strip.
constexpr int32_t cell = 140;
constexpr int32_t tolerance = 8;
// The marks: an eighth of the cell, 6 pixels in from its bottom left corner; the
// cross's strokes meet in the cell's middle.
constexpr int32_t markSize = cell / 8;
constexpr int32_t markInset = 6;
constexpr int32_t middle = cell / 2 + 1;
constexpr uint32_t red = 0xFF0000;

// Bottom-left corner of cell k, as the grid lays them out.
POINT CellCorner(int32_t k)
{
    return {cell * (k % 6) + 10, canvasHeight - 30 - cell * (k / 6) - cell - 1};
}

bool Near(uint32_t colour, uint32_t expected)
{
    for (int shift : {16, 8, 0})
        if (std::abs(int(colour >> shift & 0xFF) - int(expected >> shift & 0xFF)) > tolerance) return false;
    return true;
}

TEST(ClipGrid, EachCellShowsItsFrameOrItsCrossAndItsMark)
{
    const std::vector<Listed> listed = Enumerate(folder);
    ASSERT_LE(listed.size(), 18u) << "the clips fill more than the first page";
    const struct {
        const char* name;
        uint32_t colour;  // 0: the empty frame's black
    } rows[] = {
        {"solid.mpg", 0x2080C0}, {"solid.mp4", 0xC04020}, {"redblue.mp4", 0x0000FF}, {"redblue.mpg", 0xFF0000},
        {"junk.mp4", 0},         {"cut.mp4", 0},          {"cut-early.mp4", 0},      {"audio.mp4", 0},
        {"sealed-early.mp4", 0},
    };
    SetCursorPos(1915, 5);
    ProgramProcess started;
    const HWND window = StartMenu(ORBIS_BIN_DIR "\\orbishall.exe", folder, started);
    ASSERT_NE(window, nullptr) << "the menu's window did not appear and answer";
    const DWORD pressed = GetTickCount();
    PressKey(window, 'T');
    // Cells are framed in page order as they land: the last one's frame ends the page.
    // The clip whose reader never returns holds it for the reader's 5 s deadline, and
    // no longer: the other clips take a tenth of a second each.
    const POINT last = CellCorner(int32_t(listed.size()) - 1);
    const POINT stuck = CellCorner(EntryOf(listed, "sealed-early.mp4") - 1);
    ScreenCapture shot;
    bool crossedEarly = false;
    EXPECT_TRUE(WaitFor(
        [&] {
            shot = CaptureScreen();
            crossedEarly |= GetTickCount() - pressed < 4500 && ScreenAt(shot, stuck.x + middle, stuck.y + middle) == red;
            return ScreenAt(shot, last.x + cell / 2, last.y) == 0xFFFFFF;
        },
        30000))
        << "the page did not complete";
    EXPECT_FALSE(crossedEarly) << "the stuck clip's cell showed its cross before its reader's deadline";
    EXPECT_LE(GetTickCount() - pressed, 9000u) << "the page waited past the stuck reader's deadline";
    for (const auto& row : rows) {
        const int32_t entry = EntryOf(listed, row.name);
        ASSERT_NE(entry, 0) << row.name << " is not in the folder";
        const POINT corner = CellCorner(entry - 1);
        // Well inside the frame and below the caption.
        const uint32_t colour = ScreenAt(shot, corner.x + 40, corner.y + 30);
        EXPECT_TRUE(Near(colour, row.colour)) << row.name << ": " << std::hex << colour;
        // Every clip's play mark; a cross on the clips that failed, over the empty frame.
        EXPECT_EQ(ScreenAt(shot, corner.x + markInset + 2, corner.y + markInset + markSize / 2), 0xFFFFFFu)
            << row.name << ": no play mark";
        EXPECT_EQ(ScreenAt(shot, corner.x + middle, corner.y + middle) == red, row.colour == 0)
            << row.name << ": a cross where it failed, none elsewhere";
    }
    // "." and "..", folders, show the folder mark, in the list's folder colour.
    for (const char* name : {".", ".."}) {
        const POINT corner = CellCorner(EntryOf(listed, name) - 1);
        EXPECT_EQ(ScreenAt(shot, corner.x + markInset + 2, corner.y + markInset + 2), 0xFFFF00u) << name;
    }
    EXPECT_TRUE(EndMenu(window, started.hProcess));
}

}  // namespace
