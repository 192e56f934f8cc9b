#include "menu/browser/views/view_switch.h"

#include "menu/state/menu_state.h"

void ShowList()
{
    menu.listView = 1;
    menu.imageView = 0;
    menu.slideshow = 0;  // it runs only in the single image
    menu.gridRedraw = 0;
}

void ShowGrid()
{
    menu.listView = 0;
    menu.imageView = 0;
    menu.slideshow = 0;  // it runs only in the single image
    menu.gridRedraw = 1;
}

void ShowImage()
{
    menu.listView = 0;
    menu.imageView = 1;
    menu.gridRedraw = 0;
}

bool GridShown()
{
    return menu.listView == 0 && menu.imageView == 0;
}
