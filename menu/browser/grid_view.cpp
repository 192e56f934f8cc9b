// The thumbnail grid: one framed cell per entry of the page, with the picture of
// every decodable file and the name as a caption.
#include <algorithm>

#include "menu/browser/grid_layout.h"
#include "menu/browser/picture_sampling.h"
#include "menu/browser/texture_loader.h"
#include "menu/browser/view_snapshot.h"
#include "menu/browser/views.h"
#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu/shell/main_loop.h"
#include "menu/shell/menu_state.h"
#include "menu/shell/platform.h"

namespace {

// The longer side spans about thumbWidth canvas pixels: every 2 m / thumbWidth source
// pixels, one 2 x 2 block, from the cell's bottom-left corner.
void DrawCellPicture(int32_t entry, int32_t x, int32_t y)
{
    const float m = float(std::max(thumbnail.width, thumbnail.height));
    const float s = 0.5f / (m / float(menu.thumbWidth));
    const float step = 1.0f / s;
    DrawSampledPicture(x, y, step, gridPickBase + entry);
}

void DrawCell(int32_t entry, int32_t x, int32_t y)
{
    const char* name = menu.entryNames[entry];
    MakeFolderCurrent(menu.browseDirectory);
    pictureLoader.ClassifyPicture(name);
    MakeFolderCurrent(menu.startDirectory);

    if (pictureLoader.canDecode == 1) {
        // A browse folder that can no longer be entered gives no picture, rather than
        // a picture of the same name from the menu's own folder.
        int32_t loaded = 0;
        if (MakeFolderCurrent(menu.browseDirectory)) loaded = pictureLoader.LoadPicture(name, thumbnail);
        MakeFolderCurrent(menu.startDirectory);
        pictureLoader.imagePanFactor = 3;
        pictureLoader.overlayVisible = 1;
        if (loaded == 1) DrawCellPicture(entry, x, y);
    }

    DrawRectOutline(menu, x, y, x + menu.thumbWidth + 1, y + menu.thumbHeight + 1, 255, 255, 255);
    DrawRectOutline(menu, x + 1, y + 1, x + menu.thumbWidth, y + menu.thumbHeight, 255, 255, 255);
    if (menu.thumbWidth != 60) {
        FormatText(menu, "%s", name);
        WriteTextClipped(menu, menu.textBuffer, x + 6, y + menu.thumbHeight - 4, 255, 255, 255,
                         x + menu.thumbWidth - 6);
    }
}

}  // namespace

void DrawGridView()
{
    if (menu.gridRedraw != 1) return;
    menu.gridRedraw = 0;
    ClearCanvas(menu);
    const int32_t columns = GridColumns();
    const int32_t rows = GridRows();
    RescanFolder();

    if (menu.firstGridEntry < 1) menu.firstGridEntry = 1;
    const int32_t lastEntry = int32_t(std::min<int64_t>(
        {int64_t(menu.firstGridEntry) + int64_t(columns) * rows - 1, menu.entryCount, maxEntryCount}));

    int32_t c = 0;
    int32_t n = 0;
    for (int32_t i = menu.firstGridEntry; i <= lastEntry; ++i) {
        const int32_t x = menu.thumbWidth * c + 10;
        const int32_t y = menu.canvasHeight - 30 - menu.thumbHeight * n - menu.thumbHeight - 1;
        if (c < columns - 1) {
            ++c;
        } else {
            c = 0;
            if (n < rows - 1) ++n;
        }
        DrawCell(i, x, y);
    }

    SnapshotView();
    menu.currentEntry = menu.firstGridEntry;
}
