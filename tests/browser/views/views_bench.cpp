// Benchmark, not a test: one pass of the single-image view of a 4000 x 3000 picture
// at fit and at scales 4, 1 and 0.25, beside the least a pass of any view costs
// (clearing the canvas and copying it into the snapshot), and the averaging that fits
// it once, on its decode worker. Prints milliseconds and ratios.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "menu/browser/pictures/picture_fit.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/views.h"
#include "menu/display/canvas.h"
#include "menu/state/cursor.h"
#include "menu/state/menu_state.h"

// The cursor in the middle of the canvas: the picture covers all of it at every scale.
int32_t CursorX() { return menu.canvasWidth / 2; }
int32_t CursorY() { return menu.canvasHeight / 2; }

namespace {

template <typename Pass>
double MillisecondsPerPass(Pass pass)
{
    using Clock = std::chrono::steady_clock;
    pass();
    int32_t passes = 0;
    const Clock::time_point start = Clock::now();
    Clock::time_point now = start;
    while (now - start < std::chrono::milliseconds(1500)) {
        pass();
        ++passes;
        now = Clock::now();
    }
    return std::chrono::duration<double, std::milli>(now - start).count() / passes;
}

}  // namespace

int main()
{
    ResizeCanvas(menu, 960, 540);
    std::vector<uint8_t> pixels(size_t(4000) * 3000 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7 >> 3);
    pictureLoader.imagePool = pixels.data();
    thumbnail = Thumbnail{4000, 3000, 32};
    pictureLoader.imagePanFactor = 0;

    const double baseline = MillisecondsPerPass([] {
        ClearCanvas(menu);
        std::memcpy(menu.viewSnapshot, menu.canvas, size_t(menu.canvasWidth) * menu.canvasHeight * 4);
    });
    std::printf("clear canvas + snapshot copy (960 x 540): %.3f ms\n", baseline);
    // The fit made once, as the worker that decodes the picture makes it.
    fittedPicture.pixels.resize(size_t(720) * 540 * 4);
    const auto fitStart = std::chrono::steady_clock::now();
    AveragePicture({pixels.data(), 4000, 3000, 4}, 720, 540, fittedPicture.pixels.data());
    const double averaging =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - fitStart).count();
    fittedPicture.canvasWidth = 960;
    fittedPicture.canvasHeight = 540;
    fittedPicture.width = 720;
    fittedPicture.height = 540;
    std::printf("averaging 4000 x 3000 to 720 x 540, once a picture: %.3f ms\n", averaging);
    pictureLoader.imageFit = 1;
    const double fit = MillisecondsPerPass(DrawImageView);
    std::printf("single-image view at fit (a copy): %.3f ms, ratio %.2f\n", fit, fit / baseline);
    pictureLoader.imageFit = 0;
    for (const float scale : {4.0f, 1.0f, 0.25f}) {
        pictureLoader.imageScale = scale;
        const double view = MillisecondsPerPass(DrawImageView);
        std::printf("single-image view, 4000 x 3000 at scale %.2f: %.3f ms, ratio %.2f (goal <= 3)\n", scale, view,
                    view / baseline);
    }
    return 0;
}
