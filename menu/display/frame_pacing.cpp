#include "menu/display/frame_pacing.h"

#include <cstring>
#include <new>

namespace {

// Brings the rows marked as possibly changed up to date in the frame's copy; true when
// any of them did change.
bool TakeChangedRows(PresentedFrame& frame, Canvas& canvas)
{
    const size_t rowBytes = size_t(canvas.canvasWidth) * 4;
    bool changed = false;
    for (int32_t y = 0; y < canvas.canvasHeight; ++y) {
        if (!(canvas.rowMarks[y] & rowDiffersFromPresented)) continue;
        canvas.rowMarks[y] &= uint8_t(~rowDiffersFromPresented);
        uint8_t* presented = frame.presentedPixels.data() + size_t(y) * rowBytes;
        const uint8_t* row = canvas.canvas + size_t(y) * rowBytes;
        if (std::memcmp(presented, row, rowBytes) == 0) continue;
        std::memcpy(presented, row, rowBytes);
        changed = true;
    }
    return changed;
}

}  // namespace

bool FrameDue(PresentedFrame& frame, Canvas& canvas, int32_t zoom)
{
    const bool sameLayout = frame.presentedWidth == canvas.canvasWidth &&
                            frame.presentedHeight == canvas.canvasHeight && frame.presentedZoom == zoom;
    if (sameLayout) {
        if (!TakeChangedRows(frame, canvas) && frame.repaintDue == 0) return false;
    } else {
        const size_t bytes = size_t(canvas.canvasWidth) * size_t(canvas.canvasHeight) * 4;
        // Resized only when the canvas is: at start-up and at the screen-mode changes.
        frame.presentedPixels.resize(bytes);
        std::memcpy(frame.presentedPixels.data(), canvas.canvas, bytes);
        for (int32_t y = 0; y < canvas.canvasHeight; ++y) canvas.rowMarks[y] &= uint8_t(~rowDiffersFromPresented);
    }
    frame.presentedWidth = canvas.canvasWidth;
    frame.presentedHeight = canvas.canvasHeight;
    frame.presentedZoom = zoom;
    frame.repaintDue = 0;
    ++frame.presentCount;
    return true;
}

// Only grown: the canvas stays at its old size when its own memory is not there, and
// the next frame sizes the copy to the canvas it shows.
bool SizeFrameCopy(PresentedFrame& frame, int32_t width, int32_t height)
{
    const size_t bytes = size_t(width > 0 ? width : 0) * size_t(height > 0 ? height : 0) * 4;
    try {
        if (bytes > frame.presentedPixels.size()) frame.presentedPixels.resize(bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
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
