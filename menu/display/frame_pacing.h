// When a pass's canvas goes to the screen, and how long a pass waits for the display,
// where the buffer swap does not wait for it (software GL, virtual machines, drivers
// set to no vertical sync): there an idle menu would otherwise present the same frame
// as fast as the machine allows.
#pragma once
#include <cstdint>
#include <vector>

#include "menu/display/canvas.h"

// The frame last put on the screen.
struct PresentedFrame {
    std::vector<uint8_t, PlaneAllocator<uint8_t>> presentedPixels;  // the canvas bytes as last presented
    int32_t presentedWidth = 0;
    int32_t presentedHeight = 0;
    int32_t presentedZoom = 0;
    // The screen may no longer show the frame (the window was made, shown, restored,
    // moved, uncovered or asked to paint): the next pass presents whatever it holds.
    int32_t repaintDue = 1;
    int32_t presentCount = 0;  // frames presented so far
};

// True when the canvas has to be presented: a repaint is due, or its size, its
// bytes or the zoom differ from the last frame presented. It then becomes that frame
// and is counted. Only the rows marked rowDiffersFromPresented are compared.
bool FrameDue(PresentedFrame& frame, Canvas& canvas, int32_t zoom);

// Makes room in the frame copy for a canvas of that size ahead of its first frame, so
// that the frame needs no memory of its own; false when the memory is not there, the
// copy then as it was.
bool SizeFrameCopy(PresentedFrame& frame, int32_t width, int32_t height);

// The display's refresh rate as reported, or 60 where the report says nothing useful
// (0 and 1 stand for the hardware's default).
int32_t PacingRate(int32_t reportedHertz);

// Whole milliseconds that a pass begun `elapsedMicroseconds` ago still waits, so that
// passes come no faster than `hertz` a second. 0 when less than a millisecond is left:
// a swap that waits for the display has used up the frame already.
int32_t FrameWaitMilliseconds(int64_t elapsedMicroseconds, int32_t hertz);
