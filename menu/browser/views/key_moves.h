// What the keyboard's and the remote's keys do in the views: the list's selection
// and scroll, the grid's focus and pages, the single image's zoom, pan and way back to
// its page (key_moves.cpp). The key table says which key does which.
#pragma once
#include <cstddef>
#include <cstdint>

enum class ListMove : int32_t { lineUp, lineDown, columnLeft, columnRight, first, last, pageUp, pageDown };

// Moves the selection (currentEntry) within the entries, and the scroll with it as far
// as it must, to keep the selection on the canvas; a page move scrolls by as much as
// the selection moves.
void MoveListSelection(ListMove move);
// Scrolls the list as little as shows the selection on the canvas, in the columns
// that fit whole.
void KeepSelectionVisible();

// Moves the grid's focus by `step` entries (1 or a row's worth, either way), never
// past the first or the last entry; past the page's edge the page turns as ] and [
// turn it, with the focus on the entry moved to.
void MoveGridFocus(int32_t step);
// True when the focused cell is on the page shown.
bool GridFocusShown();

// The grid, from the single image, at the page that holds the picture shown, as ] and
// [ page from the page last shown, with the focus on the picture.
void ShowGridAtPicture();

// The zoom of Up and Down runs along fit, then imageScale 4 (half), 2 (own size), 1
// (twice), 0.5 (four times) and 0.25 (eight times). The scale one step that way (1 in,
// -1 out) from `scale`, or from fit when `fit`; 0 for fit. Steps that would show the
// picture no larger than at fit (fitMagnification canvas pixels a picture pixel) are
// passed over, and from a scale off the ladder (3, two thirds) the step goes to the
// nearest one beyond it. At either end it stays.
float ZoomedScale(float scale, bool fit, float fitMagnification, int32_t direction);

// The single image zoomed one step of the ladder in (1) or out (-1), about the middle
// of the canvas; it then stands still until the cursor moves.
void ZoomImage(int32_t direction);
// The single image moved by a quarter of the canvas: columns -1 shows more of its left
// side, 1 of its right; rows -1 of its bottom, 1 of its top. Never past its edges.
void PanImage(int32_t columns, int32_t rows);
// The scale as the status line names it: "fit", or canvas pixels to picture pixels
// ("1:2" half, "1:1" own size, "2:1" twice, "2:3" two thirds, ...).
void ScaleLabel(float scale, bool fit, char* label, size_t size);
