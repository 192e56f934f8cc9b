// The single-image view: the decoded picture, scaled by imageScale, following the cursor.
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

}  // namespace

void DrawImageView()
{
    ClearCanvas(menu);
    const float d = pictureLoader.imageScale;
    const int32_t f = pictureLoader.imagePanFactor;
    const float cx = float(CursorX());
    const float cy = float(CursorY());
    const float width = float(thumbnail.width);
    const float height = float(thumbnail.height);

    float x0, y0;
    if (f != 0) {
        x0 = float(f) * cx - float(menu.canvasWidth) - width / d;
        y0 = float(f) * cy - float(menu.canvasHeight) - height / d;
    } else {
        x0 = cx - width / d;
        y0 = cy - height / d;
    }
    const SourcePicture picture{pictureLoader.imagePool, thumbnail.width, thumbnail.height, thumbnail.bitsPerPixel / 8};
    DrawSampledPicture(menu, picture, TruncatedOrigin(x0), TruncatedOrigin(y0), d, 0);
    SnapshotView(menu);
}
