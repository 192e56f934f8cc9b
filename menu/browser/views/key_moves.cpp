#include "menu/browser/views/key_moves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/pictures/picture_fit.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/grid_layout.h"
#include "menu/browser/views/view_switch.h"
#include "menu/browser/views/views.h"
#include "menu/state/cursor.h"
#include "menu/state/menu_state.h"

namespace {

// A list moved so far down that no line fits still shows one entry a column.
int32_t LinesPerColumn()
{
    return std::max(1, ListRowsPerColumn());
}

// The columns that fit whole right of the list's offset; at least the first.
int32_t WholeColumns()
{
    return std::max(1, (menu.canvasWidth - menu.uiOffsetX) / ListColumnPitch());
}

int32_t GridPageSize()
{
    return GridColumns() * GridRows();
}

}  // namespace

void KeepSelectionVisible()
{
    const int32_t selection = menu.currentEntry;
    if (!EntryInScan(selection)) return;
    const int32_t shown = LinesPerColumn() * WholeColumns();
    if (selection <= menu.listScroll) menu.listScroll = selection - 1;
    else if (selection > menu.listScroll + shown) menu.listScroll = selection - shown;
}

void MoveListSelection(ListMove move)
{
    if (menu.entryCount < 1) return;
    const int32_t from = std::clamp(menu.currentEntry, 1, menu.entryCount);
    const int32_t lines = LinesPerColumn();
    int32_t to = from;
    switch (move) {
    case ListMove::lineUp: to = from - 1; break;
    case ListMove::lineDown: to = from + 1; break;
    case ListMove::columnLeft:
    case ListMove::pageUp: to = from - lines; break;
    case ListMove::columnRight:
    case ListMove::pageDown: to = from + lines; break;
    case ListMove::first: to = 1; break;
    case ListMove::last: to = menu.entryCount; break;
    }
    to = std::clamp(to, 1, menu.entryCount);
    if (move == ListMove::pageUp || move == ListMove::pageDown)
        menu.listScroll = std::max(0, menu.listScroll + to - from);
    menu.currentEntry = to;
    KeepSelectionVisible();
}

bool GridFocusShown()
{
    const int32_t first = std::max(menu.firstGridEntry, 1);
    const int32_t last = std::min(first + GridPageSize() - 1, menu.entryCount);
    return menu.gridFocus >= first && menu.gridFocus <= last;
}

void MoveGridFocus(int32_t step)
{
    if (GridPageSize() <= 0 || menu.entryCount < 1) return;
    const int32_t first = std::max(menu.firstGridEntry, 1);
    const int32_t from = GridFocusShown() ? menu.gridFocus : first;
    const int32_t to = std::clamp(from + step, 1, menu.entryCount);
    if (to == from) return;
    menu.gridFocus = to;
    if (to >= first + GridPageSize()) {
        FocusGridOn(to);
        PageGridForward();
    } else if (to < first) {
        FocusGridOn(to);
        PageGridBack();
    }
}

void ShowGridAtPicture()
{
    const int32_t size = GridPageSize();
    const int32_t picture = menu.imageEntry;
    int32_t first = std::max(menu.firstGridEntry, 1);
    if (size > 0 && picture < first) first = std::max(1, first - (first - picture + size - 1) / size * size);
    else if (size > 0 && picture >= first + size) first += (picture - first) / size * size;
    menu.firstGridEntry = first;
    FocusGridOn(picture);
    ShowGrid();
}

namespace {

// imageScale of each step beyond fit, from half to eight times.
constexpr float zoomLadder[] = {4.0f, 2.0f, 1.0f, 0.5f, 0.25f};

// Canvas pixels a picture pixel at imageScale d.
float Magnification(float d)
{
    return 2.0f / d;
}

float FitMagnification()
{
    if (thumbnail.width <= 0) return 1.0f;
    return float(FitSize(thumbnail.width, thumbnail.height, menu.canvasWidth, menu.canvasHeight).width) /
           float(thumbnail.width);
}

float ShownMagnification()
{
    return pictureLoader.imageFit == 1 ? FitMagnification() : Magnification(pictureLoader.imageScale);
}

// The single image stands at this origin, still until the cursor moves.
void StandAt(int32_t x0, int32_t y0)
{
    menu.imagePanned = 1;
    menu.imageOriginX = x0;
    menu.imageOriginY = y0;
    menu.pannedCursorX = CursorX();
    menu.pannedCursorY = CursorY();
}

// The origin that keeps the picture's point at the canvas's middle there when one
// picture pixel goes from `from` to `to` canvas pixels.
int32_t ZoomedOrigin(int32_t origin, int32_t canvas, float from, float to)
{
    const double middle = canvas / 2.0;
    return int32_t(std::lround(middle - (middle - origin) / from * to));
}

}  // namespace

float ZoomedScale(float scale, bool fit, float fitMagnification, int32_t direction)
{
    const float shown = fit ? fitMagnification : Magnification(scale);
    if (direction > 0) {
        for (const float rung : zoomLadder)
            if (Magnification(rung) > shown && Magnification(rung) > fitMagnification) return rung;
        return fit ? 0.0f : scale;
    }
    if (fit) return 0.0f;
    for (int32_t i = int32_t(std::size(zoomLadder)) - 1; i >= 0; --i) {
        const float rung = zoomLadder[i];
        if (Magnification(rung) < shown) return Magnification(rung) > fitMagnification ? rung : 0.0f;
    }
    return 0.0f;
}

void ZoomImage(int32_t direction)
{
    const float to = ZoomedScale(pictureLoader.imageScale, pictureLoader.imageFit == 1, FitMagnification(), direction);
    int32_t x0 = 0, y0 = 0;
    ImageOrigin(x0, y0);
    const float from = ShownMagnification();
    if (to == 0.0f) {
        pictureLoader.imageFit = 1;
        menu.imagePanned = 0;
        return;
    }
    pictureLoader.imageFit = 0;
    pictureLoader.imageScale = to;
    StandAt(ZoomedOrigin(x0, menu.canvasWidth, from, Magnification(to)),
            ZoomedOrigin(y0, menu.canvasHeight, from, Magnification(to)));
    ImageOrigin(x0, y0);  // within the edges
    StandAt(x0, y0);
}

void PanImage(int32_t columns, int32_t rows)
{
    if (pictureLoader.imageFit == 1) return;
    int32_t x0 = 0, y0 = 0;
    ImageOrigin(x0, y0);
    StandAt(x0 - columns * (menu.canvasWidth / 4), y0 - rows * (menu.canvasHeight / 4));
    ImageOrigin(x0, y0);
    StandAt(x0, y0);
}

void ScaleLabel(float scale, bool fit, char* label, size_t size)
{
    // One picture pixel is 2 / scale canvas pixels.
    const double canvasPixels = 2.0 / double(scale);
    const double pictureRatio = double(scale) / 2.0;
    if (fit) std::snprintf(label, size, "fit");
    else if (canvasPixels >= 1.0 && canvasPixels == std::floor(canvasPixels))
        std::snprintf(label, size, "%.0f:1", canvasPixels);
    else if (pictureRatio == std::floor(pictureRatio)) std::snprintf(label, size, "1:%.0f", pictureRatio);
    else if (scale == std::floor(scale)) std::snprintf(label, size, "2:%.0f", double(scale));
    else std::snprintf(label, size, "%g:1", canvasPixels);
}
