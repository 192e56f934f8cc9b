// The pick id drawn at a canvas point, and under the mouse cursor: what a click picks.
#include "menu/browser/views/pick_ids.h"

#include "menu/browser/entries/folder_scan.h"
#include "menu/display/canvas.h"
#include "menu/state/cursor.h"
#include "menu/state/menu_state.h"

int32_t PickIdAt(int32_t x, int32_t y)
{
    return menu.pickMap[PixelIndex(menu, x, y)];
}

int32_t PickIdUnderCursor()
{
    return PickIdAt(CursorX(), CursorY());
}

int32_t PickedEntry(int32_t id, int32_t pickBase)
{
    const int32_t entry = id - pickBase;
    return EntryInScan(entry) ? entry : 0;
}
