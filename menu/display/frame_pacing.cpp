#include "menu/display/frame_pacing.h"

#include <cstring>

bool FrameDue(PresentedFrame& frame, const Canvas& canvas, int32_t zoom)
{
    const size_t bytes = size_t(canvas.canvasWidth) * size_t(canvas.canvasHeight) * 4;
    const bool sameFrame = frame.repaintDue == 0 && frame.presentedWidth == canvas.canvasWidth &&
                           frame.presentedHeight == canvas.canvasHeight && frame.presentedZoom == zoom &&
                           (bytes == 0 || std::memcmp(frame.presentedPixels.data(), canvas.canvas, bytes) == 0);
    if (sameFrame) return false;
    // Resized only when the canvas is: at start-up and at the screen-mode changes.
    frame.presentedPixels.resize(bytes);
    std::memcpy(frame.presentedPixels.data(), canvas.canvas, bytes);
    frame.presentedWidth = canvas.canvasWidth;
    frame.presentedHeight = canvas.canvasHeight;
    frame.presentedZoom = zoom;
    frame.repaintDue = 0;
    ++frame.presentCount;
    return true;
}

int32_t PacingRate(int32_t reportedHertz)
{
    return reportedHertz > 1 ? reportedHertz : 60;
}

int32_t FrameWaitMilliseconds(int64_t elapsedMicroseconds, int32_t hertz)
{
    const int64_t left = 1000000 / hertz - elapsedMicroseconds;
    return left < 1000 ? 0 : int32_t(left / 1000);
}
