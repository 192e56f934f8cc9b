// The last step of every view: the finished page goes into viewSnapshot, from which
// the main loop restores it under the overlay in every pass.
#pragma once
#include <cstring>

#include "menu/shell/menu_state.h"

inline void SnapshotView()
{
    std::memcpy(menu.viewSnapshot, menu.canvas, size_t(menu.canvasWidth) * size_t(menu.canvasHeight) * 4);
}
