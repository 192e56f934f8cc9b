// Which view is shown. The flags underneath are listView, imageView and gridRedraw:
// the list when listView is 1, the single image when imageView is 1, the grid when
// both are 0, drawn anew when gridRedraw is 1 (view_switch.cpp).
#pragma once

void ShowList();
// Drawn anew from firstGridEntry in the next pass.
void ShowGrid();
void ShowImage();
// The grid is the view shown: neither the list nor the single image. The toolbar, the
// keys, the screen modes and the grid's own pick ask it.
bool GridShown();
