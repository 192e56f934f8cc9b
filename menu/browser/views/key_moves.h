// What the keyboard's and the remote's keys do in the views: the list's selection
// and scroll, the grid's focus and pages, the single image's way back to its page
// (key_moves.cpp). The key table says which key does which.
#pragma once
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
