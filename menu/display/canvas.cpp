#include "menu/display/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

void* (*allocatePlaneMemory)(size_t bytes) = std::malloc;

namespace {

void* AllocatePlane(size_t bytes)
{
    return allocatePlaneMemory(bytes == 0 ? 1 : bytes);
}

}  // namespace

// The new planes are all taken before the old ones go, so that a canvas whose memory
// is not there leaves the one that was.
bool ResizeCanvas(Canvas& canvas, int32_t width, int32_t height)
{
    const size_t pixels = size_t(width > 0 ? width : 0) * size_t(height > 0 ? height : 0);
    const size_t rows = size_t(height > 0 ? height : 0);
    Canvas fresh;
    fresh.canvas = static_cast<uint8_t*>(AllocatePlane(pixels * 4));
    fresh.viewSnapshot = static_cast<uint8_t*>(AllocatePlane(pixels * 4));
    fresh.pickMap = static_cast<int32_t*>(AllocatePlane(pixels * sizeof(int32_t)));
    fresh.rowMarks = static_cast<uint8_t*>(AllocatePlane(rows));
    if (!fresh.canvas || !fresh.viewSnapshot || !fresh.pickMap || !fresh.rowMarks) {
        ReleaseCanvas(fresh);
        return false;
    }
    ReleaseCanvas(canvas);
    canvas.canvasWidth = width;
    canvas.canvasHeight = height;
    canvas.canvas = fresh.canvas;
    canvas.viewSnapshot = fresh.viewSnapshot;
    canvas.pickMap = fresh.pickMap;
    canvas.rowMarks = fresh.rowMarks;
    // Cleared: a view that draws nothing until its picture lands (a step under way)
    // shows empty canvas rather than whatever the memory held.
    std::memset(canvas.canvas, 0, pixels * 4);
    std::memset(canvas.viewSnapshot, 0, pixels * 4);
    std::memset(canvas.pickMap, 0, pixels * sizeof(int32_t));
    std::memset(canvas.rowMarks, rowChanged, rows);
    return true;
}

void ReleaseCanvas(Canvas& canvas)
{
    std::free(canvas.canvas);
    std::free(canvas.viewSnapshot);
    std::free(canvas.pickMap);
    std::free(canvas.rowMarks);
    canvas.canvas = nullptr;
    canvas.viewSnapshot = nullptr;
    canvas.pickMap = nullptr;
    canvas.rowMarks = nullptr;
}

void MarkRowsChanged(Canvas& canvas, int32_t firstRow, int32_t lastRow)
{
    for (int32_t y = std::max(firstRow, 0); y <= lastRow && y < canvas.canvasHeight; ++y)
        canvas.rowMarks[y] = rowChanged;
}

void ClearCanvas(Canvas& canvas)
{
    const size_t width = size_t(canvas.canvasWidth);
    for (int32_t y = 0; y < canvas.canvasHeight; ++y) {
        const uint8_t marks = canvas.rowMarks[y];
        if (marks & rowMayHoldIds) std::memset(canvas.pickMap + size_t(y) * width, 0, width * sizeof(int32_t));
        if (marks & rowMayHoldInk) {
            std::memset(canvas.canvas + size_t(y) * width * 4, 0, width * 4);
            canvas.rowMarks[y] = rowDiffersFromSnapshot | rowDiffersFromPresented;
        } else {
            canvas.rowMarks[y] = marks & uint8_t(~rowMayHoldIds);
        }
    }
}

void SnapshotView(Canvas& canvas)
{
    const size_t rowBytes = size_t(canvas.canvasWidth) * 4;
    for (int32_t y = 0; y < canvas.canvasHeight; ++y) {
        if (!(canvas.rowMarks[y] & rowDiffersFromSnapshot)) continue;
        std::memcpy(canvas.viewSnapshot + size_t(y) * rowBytes, canvas.canvas + size_t(y) * rowBytes, rowBytes);
        canvas.rowMarks[y] &= uint8_t(~rowDiffersFromSnapshot);
    }
}

void RestoreViewSnapshot(Canvas& canvas)
{
    const size_t rowBytes = size_t(canvas.canvasWidth) * 4;
    for (int32_t y = 0; y < canvas.canvasHeight; ++y) {
        if (!(canvas.rowMarks[y] & rowDiffersFromSnapshot)) continue;
        std::memcpy(canvas.canvas + size_t(y) * rowBytes, canvas.viewSnapshot + size_t(y) * rowBytes, rowBytes);
        canvas.rowMarks[y] = uint8_t((canvas.rowMarks[y] & rowMayHoldIds) | rowDiffersFromPresented | rowMayHoldInk);
    }
}

// The error term starts at the smaller delta and the test is strict, so the
// minor coordinate steps late; the line still ends exactly on (x2, y2).
void DrawLine(Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t red, int32_t green,
              int32_t blue)
{
    const int64_t dx = x2 > x1 ? int64_t(x2) - x1 : int64_t(x1) - x2;
    const int64_t dy = y2 > y1 ? int64_t(y2) - y1 : int64_t(y1) - y2;
    const int32_t sx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
    const int32_t sy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
    int32_t x = x1;
    int32_t y = y1;
    PutPixel(canvas, x, y, red, green, blue);
    if (dx > dy) {
        int64_t err = dy;
        for (int64_t step = 0; step < dx; ++step) {
            err += dy;
            if (err > dx) {
                err -= dx;
                y += sy;
            }
            x += sx;
            PutPixel(canvas, x, y, red, green, blue);
        }
    } else {
        int64_t err = dx;
        for (int64_t step = 0; step < dy; ++step) {
            err += dx;
            if (err > dy) {
                err -= dy;
                x += sx;
            }
            y += sy;
            PutPixel(canvas, x, y, red, green, blue);
        }
    }
}

void DrawRectOutline(Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t red, int32_t green,
                     int32_t blue)
{
    DrawLine(canvas, x1, y1, x2, y1, red, green, blue);
    DrawLine(canvas, x2, y1, x2, y2, red, green, blue);
    DrawLine(canvas, x1, y1, x1, y2, red, green, blue);
    DrawLine(canvas, x1, y2, x2, y2, red, green, blue);
}
