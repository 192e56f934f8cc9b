// The command-visible fields of the menu, compared whole so that a command is
// seen to change what it should and nothing else.
#pragma once
#include <cstdint>
#include <ostream>

#include "menu/browser/pictures/texture_loader.h"
#include "menu/state/menu_state.h"

struct Snapshot {
    int32_t listView, imageView, gridRedraw, firstGridEntry, listScroll;
    int32_t thumbWidth, thumbHeight, longNames;
    int32_t uiOffsetX, uiOffsetY, savedUiOffsetX, savedUiOffsetY;
    int32_t quitRequested, rescanRequested, rightButtonDown;
    int32_t overlayVisible, imagePanFactor;
    float imageScale;
    int32_t imageFit, imagePanned;
    int32_t currentEntry, gridFocus, slideshow;
    bool operator==(const Snapshot&) const = default;
};

inline Snapshot TakeSnapshot()
{
    return {menu.listView,        menu.imageView,      menu.gridRedraw,      menu.firstGridEntry,
            menu.listScroll,      menu.thumbWidth,     menu.thumbHeight,     menu.longNames,
            menu.uiOffsetX,       menu.uiOffsetY,      menu.savedUiOffsetX,  menu.savedUiOffsetY,
            menu.quitRequested,   menu.rescanRequested, menu.rightButtonDown, pictureLoader.overlayVisible,
            pictureLoader.imagePanFactor, pictureLoader.imageScale, pictureLoader.imageFit, menu.imagePanned,
            menu.currentEntry, menu.gridFocus, menu.slideshow};
}

inline void PrintTo(const Snapshot& s, std::ostream* out)
{
    *out << "{list " << s.listView << " image " << s.imageView << " redraw " << s.gridRedraw << " firstGrid "
         << s.firstGridEntry << " scroll " << s.listScroll << " cell " << s.thumbWidth << "x" << s.thumbHeight
         << " long " << s.longNames << " offset " << s.uiOffsetX << "," << s.uiOffsetY << " saved "
         << s.savedUiOffsetX << "," << s.savedUiOffsetY << " quit " << s.quitRequested << " rescanRequested "
         << s.rescanRequested << " click " << s.rightButtonDown << " overlay " << s.overlayVisible << " pan "
         << s.imagePanFactor << " scale " << s.imageScale << " fit " << s.imageFit << " panned " << s.imagePanned << " selection " << s.currentEntry << " focus " << s.gridFocus
         << " slideshow " << s.slideshow << "}";
}

// Starting states and expected changes that the key and toolbar tables share.
inline void Nothing() {}
inline void NoChange(Snapshot&) {}
inline void ShowGridView()
{
    menu.listView = 0;
}
// A 4000 x 3000 photo, opened at fit.
inline void ShowImageView()
{
    menu.listView = 0;
    menu.imageView = 1;
    pictureLoader.imageFit = 1;
    thumbnail = Thumbnail{4000, 3000, 32};
}
// The same at half its size (scale 4), following the cursor.
inline void ShowImageAtHalf()
{
    ShowImageView();
    pictureLoader.imageFit = 0;
    pictureLoader.imageScale = 4.0f;
}
inline void MovedList()
{
    menu.uiOffsetX = 30;
    menu.uiOffsetY = -20;
}
