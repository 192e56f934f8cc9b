// The list, grid and single-image views, and the grid's paging.
#pragma once
#include <cstdint>

constexpr int32_t gridPickBase = 4000;
constexpr int32_t listPickBase = 12000;

// The grid is the view shown: neither the list nor the single image.
bool GridShown();
// The pick id drawn at a canvas point, and under the mouse cursor.
int32_t PickIdAt(int32_t x, int32_t y);
int32_t PickIdUnderCursor();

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
