#include "menu/browser/views/key_moves.h"

#include <algorithm>

#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/views/grid_layout.h"
#include "menu/browser/views/view_switch.h"
#include "menu/browser/views/views.h"
#include "menu/state/menu_state.h"

namespace {

// A list moved so far down that no line fits still shows one entry a column.
int32_t LinesPerColumn()
{
    return std::max(1, ListRowsPerColumn());
}

// The columns that fit whole right of the list's offset; at least the first.
int32_t WholeColumns()
{
    return std::max(1, (menu.canvasWidth - menu.uiOffsetX) / ListColumnPitch());
}

int32_t GridPageSize()
{
    return GridColumns() * GridRows();
}

}  // namespace

void KeepSelectionVisible()
{
    const int32_t selection = menu.currentEntry;
    if (!EntryInScan(selection)) return;
    const int32_t shown = LinesPerColumn() * WholeColumns();
    if (selection <= menu.listScroll) menu.listScroll = selection - 1;
    else if (selection > menu.listScroll + shown) menu.listScroll = selection - shown;
}

void MoveListSelection(ListMove move)
{
    if (menu.entryCount < 1) return;
    const int32_t from = std::clamp(menu.currentEntry, 1, menu.entryCount);
    const int32_t lines = LinesPerColumn();
    int32_t to = from;
    switch (move) {
    case ListMove::lineUp: to = from - 1; break;
    case ListMove::lineDown: to = from + 1; break;
    case ListMove::columnLeft:
    case ListMove::pageUp: to = from - lines; break;
    case ListMove::columnRight:
    case ListMove::pageDown: to = from + lines; break;
    case ListMove::first: to = 1; break;
    case ListMove::last: to = menu.entryCount; break;
    }
    to = std::clamp(to, 1, menu.entryCount);
    if (move == ListMove::pageUp || move == ListMove::pageDown)
        menu.listScroll = std::max(0, menu.listScroll + to - from);
    menu.currentEntry = to;
    KeepSelectionVisible();
}

bool GridFocusShown()
{
    const int32_t first = std::max(menu.firstGridEntry, 1);
    const int32_t last = std::min(first + GridPageSize() - 1, menu.entryCount);
    return menu.gridFocus >= first && menu.gridFocus <= last;
}

void MoveGridFocus(int32_t step)
{
    if (GridPageSize() <= 0 || menu.entryCount < 1) return;
    const int32_t first = std::max(menu.firstGridEntry, 1);
    const int32_t from = GridFocusShown() ? menu.gridFocus : first;
    const int32_t to = std::clamp(from + step, 1, menu.entryCount);
    if (to == from) return;
    menu.gridFocus = to;
    if (to >= first + GridPageSize()) {
        FocusGridOn(to);
        PageGridForward();
    } else if (to < first) {
        FocusGridOn(to);
        PageGridBack();
    }
}

void ShowGridAtPicture()
{
    const int32_t size = GridPageSize();
    const int32_t picture = menu.imageEntry;
    int32_t first = std::max(menu.firstGridEntry, 1);
    if (size > 0 && picture < first) first = std::max(1, first - (first - picture + size - 1) / size * size);
    else if (size > 0 && picture >= first + size) first += (picture - first) / size * size;
    menu.firstGridEntry = first;
    FocusGridOn(picture);
    ShowGrid();
}
