// The list view: the entry names in columns, coloured by kind, the selected one red.
#include "menu/browser/views/pick_ids.h"
#include "menu/browser/views/views.h"
#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu/state/menu_state.h"
#include "menu/state/platform.h"

namespace {

// The column unit: five of them make a column's pitch, twice that with long names.
constexpr int32_t columnUnitFullScreen = 64;  // screen mode 2
constexpr int32_t columnUnitOtherwise = 36;
constexpr int32_t unitsPerColumn = 5;
// A line is 8 rows high; the first one's pen row is listTopRows + 8 below the top.
constexpr int32_t lineRows = 8;
constexpr int32_t listTopRows = 26;
// Of the usable height, what the lines of a column may not take.
constexpr int32_t listSpareHeight = 67;
// Every column's names start this far right of the column's left edge, and are cut
// as far before the next column.
constexpr int32_t listLeftMargin = 10;

// On the fixed 1280-wide canvas the window may have been moved down: the list then
// ends higher, so that it stays above the bottom edge of the screen.
int32_t UsableListHeight()
{
    if (menu.canvasWidth != fixedCanvasWidth) return menu.canvasHeight + menu.uiOffsetY;
    int32_t height = menu.canvasHeight + menu.uiOffsetY - menu.windowY * menu.zoom + menu.windowY / menu.zoom;
    const int32_t belowScreen = menu.canvasHeight * menu.zoom + menu.windowY - ScreenHeightNow();
    if (belowScreen > 0) height -= belowScreen;
    return height;
}

}  // namespace

int32_t ListColumnPitch()
{
    const int32_t columnUnit = menu.screenMode == 2 ? columnUnitFullScreen : columnUnitOtherwise;
    return unitsPerColumn * columnUnit * (menu.longNames == 1 ? 2 : 1);
}

int32_t ListRowsPerColumn()
{
    return (UsableListHeight() - listSpareHeight) / lineRows;
}

void DrawListView()
{
    ClearCanvas(menu);
    const int32_t pitch = ListColumnPitch();
    const int32_t rowsPerColumn = ListRowsPerColumn();

    int32_t row = 1;
    int32_t column = 0;
    for (int32_t k = menu.listScroll + 1; k <= menu.entryCount; ++k) {
        if (row > rowsPerColumn) {
            ++column;
            row = 1;
        }
        const int32_t x = menu.uiOffsetX + column * pitch + listLeftMargin;
        // A column that starts at the right edge or beyond shows nothing, nor do the
        // ones after it: a pass draws only what can show, however long the folder.
        if (x >= menu.canvasWidth) break;
        const int32_t y = menu.uiOffsetY + menu.canvasHeight - listTopRows - lineRows * row;
        int32_t red = 0, green = 255, blue = 0;  // a file
        if (k == menu.currentEntry) red = 255, green = 0;
        else if (EntryKind(k) == 0) red = 255;  // a folder: yellow
        const int32_t limitX = (column == 0 && menu.longNames == 1) ? 2 * menu.canvasWidth : x + pitch - listLeftMargin;
        FormatText(menu, "%s", EntryName(k));
        WriteTextPickableClipped(menu, menu.textBuffer, x, y, red, green, blue, listPickBase + k, limitX);
        ++row;
    }
    SnapshotView(menu);
}
