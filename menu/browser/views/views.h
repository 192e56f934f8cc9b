// The list, grid and single-image views, and the grid's paging: list_view.cpp,
// grid_view.cpp, image_view.cpp and grid_paging.cpp, in the order declared here.
#pragma once
#include <cstdint>

void DrawListView();
// Called in every pass: starts a page when gridRedraw is 1, and draws the cells of
// the page being drawn whose pictures have landed.
void DrawGridView();
// True while cells of the page are still to be drawn.
bool GridPageDrawing();
// True where a cell of the page being drawn still waits for its picture.
bool GridCellOutstandingAt(int32_t x, int32_t y);
// The entry whose picture is still to be drawn in the cell at a canvas point; 0
// where no picture is awaited.
int32_t GridPictureOutstandingAt(int32_t x, int32_t y);
void DrawImageView();
void PageGridForward();
void PageGridBack();
