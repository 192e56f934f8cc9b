// The pick ids that the views and the toolbar write into the pickMap under what they
// draw, and what a click reads back (pick_ids.cpp). 0 is nothing.
#pragma once
#include <cstdint>

#include "menu/state/entry_list.h"

// gridPickBase + i: a pixel of the picture of entry i in the grid.
constexpr int32_t gridPickBase = 4000;
// listPickBase + i: the list line of entry i.
constexpr int32_t listPickBase = 12000;
// toolbarPickBase + n: toolbar button n. The grid's and the list's ids of the most
// entries a folder lists stay below it (the two views never share a pick map).
constexpr int32_t toolbarPickBase = 1200000;
static_assert(int64_t(listPickBase) + maxEntryCount < toolbarPickBase);

// The pick id drawn at a canvas point, and under the mouse cursor.
int32_t PickIdAt(int32_t x, int32_t y);
int32_t PickIdUnderCursor();

// The entry that `id` marks in the range starting at pickBase (gridPickBase or
// listPickBase), when it names an entry of the current scan; else 0. Ids of a stale
// pick map can name slots of an earlier, larger folder, which are never used.
int32_t PickedEntry(int32_t id, int32_t pickBase);
