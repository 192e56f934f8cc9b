// Whether the grid is the view shown: the toolbar, the keys, the screen modes and the
// grid's own pick ask it.
#include "menu/browser/views/views.h"
#include "menu/shell/menu_state.h"

bool GridShown()
{
    return menu.listView == 0 && menu.imageView == 0;
}
