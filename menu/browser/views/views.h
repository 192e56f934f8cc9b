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
// The entry whose picture is still to be drawn in the cell at a canvas point; 0
// where no picture is awaited.
int32_t GridPictureOutstandingAt(int32_t x, int32_t y);
// The entry when its cell on the page shows its picture or still awaits it; 0 for a
// cell without one (a folder, another file, a picture that failed to decode) and for
// an entry off the page.
int32_t GridCellPicture(int32_t entry);
// The clip entry whose cell on the page shown is at a canvas point, with its frame,
// still loading or unreadable; 0 where there is none.
int32_t GridClipAt(int32_t x, int32_t y);
// The entry when its cell on the page shown is a clip's; 0 otherwise.
int32_t GridCellClip(int32_t entry);
// The grid page that starts next puts the keys' focus on the entry when it holds it,
// else on its first cell.
void FocusGridOn(int32_t entry);
// The frame of the focused cell, drawn with the overlay over the page once the keys
// have been used (focusShown).
void DrawGridFocus();
// At fit it shows fittedPicture once that is fitted to the canvas (FitShownPicture).
void DrawImageView();
// Where the single image puts its picture's bottom-left corner now, in canvas pixels:
// centred at fit, where the keys left it, or following the cursor.
void ImageOrigin(int32_t& x0, int32_t& y0);
// How many canvas pixels a side of `size` picture pixels takes at imageScale `scale`:
// two for each sample.
int32_t ScaledExtent(int32_t size, float scale);
// The origin of a picture side of `extent` canvas pixels on a canvas side of `canvas`:
// within the edges (from canvas - extent to 0) when it is larger, else centred.
int32_t PannedOrigin(int32_t origin, int32_t extent, int32_t canvas);
void PageGridForward();
void PageGridBack();
