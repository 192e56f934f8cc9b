// Moving the grid a page forward or back; the grid is shown from whatever view was.
#include "menu/browser/views/grid_layout.h"
#include "menu/browser/views/view_switch.h"
#include "menu/browser/views/views.h"
#include "menu/state/menu_state.h"
#include "menu/state/platform.h"

void PageGridForward()
{
    ShowGrid();
    menu.firstGridEntry += GridColumns() * GridRows();
    if (menu.firstGridEntry > menu.entryCount) menu.firstGridEntry = menu.entryCount;
    SleepMilliseconds(gridPagePause);
}

void PageGridBack()
{
    ShowGrid();
    menu.firstGridEntry -= GridColumns() * GridRows();
    if (menu.firstGridEntry < 1) menu.firstGridEntry = 1;
    SleepMilliseconds(gridPagePause);
}
