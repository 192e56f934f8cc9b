// The list, grid and single-image views, and the grid's paging: list_view.cpp,
// grid_view.cpp, image_view.cpp and grid_paging.cpp, in the order declared here.
#pragma once
#include <cstdint>

void DrawListView();
// The list's column pitch and lines a column, as it is drawn now; the lines may be
// 0 or fewer on a list moved far down, and then every entry has a column of its own.
int32_t ListColumnPitch();
int32_t ListRowsPerColumn();
// Called in every pass: starts a page when gridRedraw is 1, and draws the cells of
// the page being drawn whose pictures have landed.
void DrawGridView();
// True while cells of the page are still to be drawn.
bool GridPageDrawing();
// True where a cell of the page being drawn still waits for its picture; a cell with
// no picture to come is empty canvas.
bool GridCellOutstandingAt(int32_t x, int32_t y);
// The entry whose picture is still to be drawn in the cell at a canvas point; 0
// where no picture is awaited.
int32_t GridPictureOutstandingAt(int32_t x, int32_t y);
// The grid page that starts next puts the keys' focus on the entry when it holds it,
// else on its first cell.
void FocusGridOn(int32_t entry);
// The frame of the focused cell, drawn with the overlay over the page once the keys
// have been used (focusShown).
void DrawGridFocus();
void DrawImageView();
void PageGridForward();
void PageGridBack();
