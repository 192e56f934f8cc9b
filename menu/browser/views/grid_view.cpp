// The thumbnail grid: one framed cell per entry of the page, with the picture of
// every decodable file (a clip's frame), its marks and the name as a caption. The pictures decode on worker
// threads; each pass draws, in page order, the cells whose pictures have landed, so
// that the finished page is the one a single drawing would give.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "menu/browser/entries/folder_path.h"
#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/pictures/picture_extensions.h"
#include "menu/browser/pictures/picture_sampling.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/grid_layout.h"
#include "menu/browser/views/pick_ids.h"
#include "menu/browser/views/view_switch.h"
#include "menu/browser/views/views.h"
#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu/state/menu_state.h"
#include "menu/state/platform.h"

namespace {

// The page being drawn: its cells from nextCell on are still to be drawn.
struct GridPage {
    bool open = false;
    int32_t firstEntry = 0;
    int32_t cellCount = 0;
    int32_t nextCell = 0;
    int32_t columns = 0;
    int32_t cellSize = 0;
    int32_t canvasWidth = 0;
    int32_t canvasHeight = 0;
    std::vector<uint8_t> pictureQueued;  // per cell: its CellKind while its picture is decoding or drawn
    bool prefetchDue = false;            // complete, and the next page not yet queued
};

// What a cell's picture is of: a picture file's own, or a clip's frame.
enum CellKind : uint8_t { noPicture, pictureCell, clipCell };

// The kind of picture that the entry's cell shows; a folder's none, whatever its name.
CellKind KindOfCell(int32_t entry)
{
    if (EntryKind(entry) == 0) return noPicture;
    const char* name = EntryName(entry);
    pictureLoader.ClassifyPicture(name);
    if (pictureLoader.canDecode == 1) return pictureCell;
    return IsClipExtension(FileExtension(name)) ? clipCell : noPicture;
}

GridPage page;
CellPicture landed;
// The entry that the keys' focus goes to when the next page holds it; 0 for none.
int32_t focusAsked = 0;
char picturePath[directoryBufferSize];

// Bottom-left corner of cell k: left to right, then top to bottom.
void CellCorner(int32_t k, int32_t& x, int32_t& y)
{
    x = page.cellSize * (k % page.columns) + gridLeftMargin;
    y = page.canvasHeight - overlayStripRows - page.cellSize * (k / page.columns) - page.cellSize - 1;
}

// The caption starts this far right of the cell's corner and is cut as far before its
// right edge, on the pen row this far below its top.
constexpr int32_t captionInset = 6;
constexpr int32_t captionDrop = 4;
// The smallest cells have no room for a caption.
constexpr int32_t uncaptionedCellSize = 60;

// The frame and, unless the cell is 60, the name as a caption along its top.
void DrawFrameAndCaption(int32_t entry, int32_t x, int32_t y)
{
    DrawRectOutline(menu, x, y, x + menu.thumbWidth + 1, y + menu.thumbHeight + 1, 255, 255, 255);
    DrawRectOutline(menu, x + 1, y + 1, x + menu.thumbWidth, y + menu.thumbHeight, 255, 255, 255);
    if (menu.thumbWidth != uncaptionedCellSize) {
        FormatText(menu, "%s", EntryName(entry));
        WriteTextClipped(menu, menu.textBuffer, x + captionInset, y + menu.thumbHeight - captionDrop, 255, 255, 255,
                         x + menu.thumbWidth - captionInset);
    }
}

// A play mark: a triangle pointing right, its left side `size` high.
void DrawPlayMark(int32_t x, int32_t y, int32_t size)
{
    for (int32_t dy = 0; dy < size; ++dy)
        for (int32_t dx = 0; dx <= std::min(dy, size - 1 - dy); ++dx) PutPixel(menu, x + dx, y + dy, 255, 255, 255);
}

// A folder as the list colours it, yellow: a body with a tab on its top left.
void DrawFolderMark(int32_t x, int32_t y, int32_t size)
{
    const int32_t body = size * 2 / 3;
    for (int32_t dy = 0; dy < body + size / 6; ++dy)
        for (int32_t dx = 0; dx < (dy < body ? size : size / 2); ++dx) PutPixel(menu, x + dx, y + dy, 255, 255, 0);
}

// Two strokes of 2 pixels, `size` across, centred on (x, y).
void DrawCross(int32_t x, int32_t y, int32_t size)
{
    const int32_t half = size / 2;
    for (int32_t offset = 0; offset < 2; ++offset) {
        DrawLine(menu, x - half + offset, y - half, x + half + offset, y + half, 255, 0, 0);
        DrawLine(menu, x - half + offset, y + half, x + half + offset, y - half, 255, 0, 0);
    }
}

// Drawn over the cell's own area on the canvas alone, never its pick ids: a clip's play
// mark and a folder's mark in its bottom left corner, and a cross in the middle of a
// file whose decode has failed.
void DrawCellMarks(int32_t entry, CellKind kind, bool failed, int32_t x, int32_t y)
{
    // An eighth of the cell, and legible in the smallest.
    const int32_t size = std::max(7, page.cellSize / 8);
    if (kind == clipCell) DrawPlayMark(x + captionInset, y + captionInset, size);
    if (EntryKind(entry) == 0) DrawFolderMark(x + captionInset, y + captionInset, size);
    if (failed) DrawCross(x + page.cellSize / 2 + 1, y + page.cellSize / 2 + 1, size);
}

// Draws the cells that can be drawn now, in page order; true when it drew any.
bool DrawLandedCells()
{
    const int32_t firstCell = page.nextCell;
    for (; page.nextCell < page.cellCount; ++page.nextCell) {
        const int32_t k = page.nextCell;
        int32_t x, y;
        CellCorner(k, x, y);
        const CellKind kind = CellKind(page.pictureQueued[size_t(k)]);
        bool failed = false;
        if (kind != noPicture) {
            const DecodeState state = TakeLandedCell(k, landed);
            if (state == DecodeState::outstanding) break;
            failed = state == DecodeState::failed;
            // A failed picture's cell is empty space; a clip's still plays its clip.
            if (failed && kind == pictureCell) page.pictureQueued[size_t(k)] = noPicture;
            // The cell's samples, one each: a step of 1 draws every one as its block.
            if (state == DecodeState::decoded)
                DrawSampledPicture(menu, {landed.pixels.data(), landed.columns, landed.rows, 4}, x, y, 1.0f,
                                   gridPickBase + page.firstEntry + k);
        }
        DrawCellMarks(page.firstEntry + k, kind, failed, x, y);
        DrawFrameAndCaption(page.firstEntry + k, x, y);
    }
    if (page.nextCell == page.cellCount) {
        page.open = false;
        page.prefetchDue = true;
    }
    return page.nextCell != firstCell;
}

// Clears the canvas, rescans, makes the page's state changes at once and queues the
// pictures of its decodable names.
void StartPage()
{
    menu.gridRedraw = 0;
    ClearCanvas(menu);
    const int32_t columns = GridColumns();
    const int32_t rows = GridRows();
    RescanFolder();

    if (menu.firstGridEntry < 1) menu.firstGridEntry = 1;
    const int32_t lastEntry =
        int32_t(std::min<int64_t>(int64_t(menu.firstGridEntry) + int64_t(columns) * rows - 1, menu.entryCount));
    page.open = true;
    page.firstEntry = menu.firstGridEntry;
    page.cellCount = std::max(0, lastEntry - menu.firstGridEntry + 1);
    page.nextCell = 0;
    page.columns = columns;
    page.cellSize = menu.thumbWidth;
    page.canvasWidth = menu.canvasWidth;
    page.canvasHeight = menu.canvasHeight;
    page.pictureQueued.assign(size_t(page.cellCount), 0);
    StartGridDecodes(page.cellCount);

    // A browse folder that can no longer be entered gives no pictures, rather than
    // pictures of the same names from the menu's own folder.
    const bool folderOpen = MakeFolderCurrent(menu.browseDirectory);
    MakeFolderCurrent(menu.startDirectory);
    for (int32_t k = 0; k < page.cellCount; ++k) {
        const char* name = EntryName(page.firstEntry + k);
        const CellKind kind = KindOfCell(page.firstEntry + k);
        if (kind == noPicture) continue;
        pictureLoader.imagePanFactor = 3;
        pictureLoader.overlayVisible = 1;
        if (folderOpen && FormPicturePath(menu.browseDirectory, name, picturePath, sizeof(picturePath))) {
            page.pictureQueued[size_t(k)] = kind;
            QueueCellDecode(k, picturePath, page.cellSize);
        }
    }
    menu.currentEntry = menu.firstGridEntry;
    const bool focusOnPage = focusAsked >= page.firstEntry && focusAsked < page.firstEntry + page.cellCount;
    menu.gridFocus = focusOnPage ? focusAsked : page.firstEntry;
    focusAsked = 0;
    DrawLandedCells();
    SnapshotView(menu);
}

// The page that ] shows next, decoded into the cache in the pass after this one
// completed, so that it draws as quickly as a page seen before. The classification
// it needs leaves canDecode as the page left it.
void PrefetchNextPage()
{
    page.prefetchDue = false;
    const int64_t first = int64_t(page.firstEntry) + int64_t(page.columns) * GridRows();
    if (first > menu.entryCount) return;
    const int64_t last = std::min<int64_t>(first + int64_t(page.columns) * GridRows() - 1, menu.entryCount);
    const int32_t pageCanDecode = pictureLoader.canDecode;
    for (int64_t entry = first; entry <= last; ++entry) {
        const char* name = EntryName(int32_t(entry));
        if (KindOfCell(int32_t(entry)) != noPicture &&
            FormPicturePath(menu.browseDirectory, name, picturePath, sizeof(picturePath)))
            QueueCellPrefetch(picturePath, page.cellSize);
    }
    pictureLoader.canDecode = pageCanDecode;
}

// Another view, another page (or the same again), another cell size or canvas.
bool PageLeft()
{
    return menu.listView == 1 || menu.imageView == 1 || menu.gridRedraw == 1 || menu.thumbWidth != page.cellSize ||
           menu.canvasWidth != page.canvasWidth || menu.canvasHeight != page.canvasHeight;
}

}  // namespace

void DrawGridView()
{
    if (PageLeft()) {
        if (page.open) StartGridDecodes(0);
        page.open = false;
        page.prefetchDue = false;
        // The picture a click on this page was opening is not wanted any more either,
        // unless the single image that it opens is shown (the next picture of a step);
        // nor are the pictures decoded ahead for steps, which would hold up this page.
        if (menu.imageView == 0) {
            AbandonPictureOpen();
            DropPicturesAhead();
        }
    }
    if (menu.gridRedraw == 1) {
        StartPage();
        return;
    }
    if (page.prefetchDue) PrefetchNextPage();
    if (!page.open) return;
    // The canvas holds the last pass's overlay: the page so far is in the snapshot.
    RestoreViewSnapshot(menu);
    if (DrawLandedCells()) SnapshotView(menu);
}

bool GridPageDrawing()
{
    return page.open;
}

namespace {

// The cell from firstCell on at a canvas point; -1 where there is none.
int32_t CellAt(int32_t x, int32_t y, int32_t firstCell)
{
    for (int32_t k = firstCell; k < page.cellCount; ++k) {
        int32_t cellX, cellY;
        CellCorner(k, cellX, cellY);
        if (x >= cellX && x <= cellX + page.cellSize + 1 && y >= cellY && y <= cellY + page.cellSize + 1) return k;
    }
    return -1;
}

// The cell of the page being drawn that is still to be drawn at a canvas point; -1
// where there is none.
int32_t OutstandingCellAt(int32_t x, int32_t y)
{
    return page.open ? CellAt(x, y, page.nextCell) : -1;
}

}  // namespace

int32_t GridPictureOutstandingAt(int32_t x, int32_t y)
{
    const int32_t k = OutstandingCellAt(x, y);
    return k >= 0 && page.pictureQueued[size_t(k)] == pictureCell ? page.firstEntry + k : 0;
}

int32_t GridCellPicture(int32_t entry)
{
    const int64_t k = int64_t(entry) - page.firstEntry;
    return k >= 0 && k < page.cellCount && page.pictureQueued[size_t(k)] == pictureCell ? entry : 0;
}

int32_t GridClipAt(int32_t x, int32_t y)
{
    const int32_t k = CellAt(x, y, 0);
    return k >= 0 && page.pictureQueued[size_t(k)] == clipCell ? page.firstEntry + k : 0;
}

int32_t GridCellClip(int32_t entry)
{
    const int64_t k = int64_t(entry) - page.firstEntry;
    return k >= 0 && k < page.cellCount && page.pictureQueued[size_t(k)] == clipCell ? entry : 0;
}

void FocusGridOn(int32_t entry)
{
    focusAsked = entry;
}

// Over the cell's own frame, in the list's selection colour.
void DrawGridFocus()
{
    if (menu.focusShown != 1 || !GridShown() || menu.gridFocus < page.firstEntry || menu.gridFocus >= page.firstEntry + page.cellCount) return;
    int32_t x, y;
    CellCorner(menu.gridFocus - page.firstEntry, x, y);
    DrawRectOutline(menu, x, y, x + page.cellSize + 1, y + page.cellSize + 1, 255, 0, 0);
    DrawRectOutline(menu, x + 1, y + 1, x + page.cellSize, y + page.cellSize, 255, 0, 0);
}
