// The single-image view: the decoded picture fitted whole to the canvas, or scaled by
// imageScale, following the cursor or standing where the keys put it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "menu/browser/pictures/picture_fit.h"
#include "menu/browser/pictures/picture_sampling.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/views.h"
#include "menu/display/canvas.h"
#include "menu/state/cursor.h"
#include "menu/state/menu_state.h"

namespace {

// Truncated towards zero. A tiny scale can put the origin beyond any int32, where
// nothing of the picture is on the canvas anyway.
int32_t TruncatedOrigin(float origin)
{
    constexpr float farOff = 1073741824.0f;  // 2^30
    if (!(origin > -farOff)) return -int32_t(farOff);
    if (origin > farOff) return int32_t(farOff);
    return int32_t(origin);
}

// The fitted picture's rows copied whole, centred on the canvas; nothing while it is
// fitted for another canvas.
void CopyFittedPicture()
{
    const FittedPicture& fitted = fittedPicture;
    if (fitted.canvasWidth != menu.canvasWidth || fitted.canvasHeight != menu.canvasHeight) return;
    const int32_t x0 = (menu.canvasWidth - fitted.width) / 2;
    const int32_t y0 = (menu.canvasHeight - fitted.height) / 2;
    if (fitted.width <= 0 || fitted.height <= 0 || x0 < 0 || y0 < 0) return;
    const size_t rowBytes = size_t(fitted.width) * 4;
    for (int32_t y = 0; y < fitted.height; ++y)
        std::memcpy(menu.canvas + 4 * PixelIndex(menu, x0, y0 + y), fitted.pixels.data() + size_t(y) * rowBytes,
                    rowBytes);
    MarkRowsChanged(menu, y0, y0 + fitted.height - 1);
}

// What the single image at fit last put into viewSnapshot, and in which pass. While
// it stays the same from pass to pass, the snapshot holds it and a pass draws
// nothing, as the grid's passes do: an idle picture at fit costs what an idle grid does.
struct FitDrawn {
    const uint8_t* pixels = nullptr;
    int32_t fitCanvasWidth = 0;  // the canvas the picture was fitted to
    int32_t fitCanvasHeight = 0;
    const uint8_t* snapshot = nullptr;
    int32_t canvasWidth = 0;
    int32_t canvasHeight = 0;
    bool operator==(const FitDrawn&) const = default;
};
FitDrawn fitDrawn;
int32_t fitDrawnPass = -2;

}  // namespace

int32_t ScaledExtent(int32_t size, float scale)
{
    if (!(scale > 0.0f)) return 0;
    return int32_t(std::min(2.0 * std::ceil(double(size) / double(scale)), 1073741824.0));
}

int32_t PannedOrigin(int32_t origin, int32_t extent, int32_t canvas)
{
    if (extent <= canvas) return (canvas - extent) / 2;
    return std::clamp(origin, canvas - extent, 0);
}

void ImageOrigin(int32_t& x0, int32_t& y0)
{
    const float d = pictureLoader.imageScale;
    if (pictureLoader.imageFit == 1) {
        const PictureSize fit = FitSize(thumbnail.width, thumbnail.height, menu.canvasWidth, menu.canvasHeight);
        x0 = (menu.canvasWidth - fit.width) / 2;
        y0 = (menu.canvasHeight - fit.height) / 2;
        return;
    }
    if (menu.imagePanned == 1) {
        x0 = PannedOrigin(menu.imageOriginX, ScaledExtent(thumbnail.width, d), menu.canvasWidth);
        y0 = PannedOrigin(menu.imageOriginY, ScaledExtent(thumbnail.height, d), menu.canvasHeight);
        return;
    }
    const int32_t f = pictureLoader.imagePanFactor;
    const float cx = float(CursorX());
    const float cy = float(CursorY());
    const float width = float(thumbnail.width);
    const float height = float(thumbnail.height);
    if (f != 0) {
        x0 = TruncatedOrigin(float(f) * cx - float(menu.canvasWidth) - width / d);
        y0 = TruncatedOrigin(float(f) * cy - float(menu.canvasHeight) - height / d);
    } else {
        x0 = TruncatedOrigin(cx - width / d);
        y0 = TruncatedOrigin(cy - height / d);
    }
}

void DrawImageView()
{
    if (menu.imagePanned == 1 && (CursorX() != menu.pannedCursorX || CursorY() != menu.pannedCursorY))
        menu.imagePanned = 0;
    if (pictureLoader.imageFit == 1) {
        const FitDrawn now{fittedPicture.pixels.data(), fittedPicture.canvasWidth, fittedPicture.canvasHeight,
                           menu.viewSnapshot,           menu.canvasWidth,         menu.canvasHeight};
        const bool kept = now == fitDrawn && fitDrawnPass == menu.passCount - 1;
        fitDrawn = now;
        fitDrawnPass = menu.passCount;
        if (kept) return;
        ClearCanvas(menu);
        CopyFittedPicture();
    } else {
        fitDrawnPass = -2;
        // Held only as far as its fit needed: the fit drawn stays until the picture,
        // opened again (HandleBrowserPick), lands whole.
        if (thumbnail.reduced == 1) return;
        ClearCanvas(menu);
        int32_t x0 = 0, y0 = 0;
        ImageOrigin(x0, y0);
        const SourcePicture picture{pictureLoader.imagePool, thumbnail.width, thumbnail.height,
                                    thumbnail.bitsPerPixel / 8};
        DrawSampledPicture(menu, picture, x0, y0, pictureLoader.imageScale, 0);
    }
    SnapshotView(menu);
}
