// The software picture of the menu: three planes of canvasWidth x canvasHeight,
// row 0 at the bottom, and the primitives that every drawing ends in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

struct Canvas {
    int32_t canvasWidth = 0;
    int32_t canvasHeight = 0;
    uint8_t* canvas = nullptr;        // red, green, blue, alpha per pixel: what is presented
    uint8_t* viewSnapshot = nullptr;  // the last finished page of a view, same layout
    int32_t* pickMap = nullptr;       // the id of what was drawn at each pixel, 0 for nothing
    // Per row, which of the row bits below may be true of it. Every write to a canvas
    // row sets the first three, a pick id the last, so the whole-plane clear, copies
    // and compare of a pass visit only the rows drawn since they last did; a row with a
    // bit unset is known to be as the bit's name says it is not.
    uint8_t* rowMarks = nullptr;
};

constexpr uint8_t rowDiffersFromSnapshot = 1;   // the row of viewSnapshot may differ
constexpr uint8_t rowDiffersFromPresented = 2;  // the frame last presented may differ there
constexpr uint8_t rowMayHoldInk = 4;            // the row may hold a byte other than 0
constexpr uint8_t rowMayHoldIds = 8;            // its pick ids may hold other than 0
constexpr uint8_t rowDrawn = rowDiffersFromSnapshot | rowDiffersFromPresented | rowMayHoldInk;
constexpr uint8_t rowChanged = rowDrawn | rowMayHoldIds;

// Where the planes' memory, and the frame copy's, comes from: std::malloc, or in a
// test a stand-in that fails as a 32-bit process's memory can for a large screen. What
// it gives is released with std::free.
extern void* (*allocatePlaneMemory)(size_t bytes);

// A standard allocator over allocatePlaneMemory; a failure throws std::bad_alloc.
template <typename T>
struct PlaneAllocator {
    using value_type = T;
    PlaneAllocator() = default;
    template <typename U>
    PlaneAllocator(const PlaneAllocator<U>&)
    {
    }
    T* allocate(size_t count)
    {
        void* block = allocatePlaneMemory(count * sizeof(T));
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t) { std::free(block); }
    friend bool operator==(const PlaneAllocator&, const PlaneAllocator&) { return true; }
};

// Where pixel (x, y) is in every plane: its index in pickMap, a quarter of its byte
// offset in canvas and viewSnapshot.
inline size_t PixelIndex(const Canvas& canvas, int32_t x, int32_t y)
{
    return size_t(y) * size_t(canvas.canvasWidth) + size_t(x);
}

// Each primitive draws on the canvas it is given; nothing here reads a global.
// Whatever writes canvas bytes or pick ids other than through these primitives marks
// the rows it wrote, first to last, with MarkRowsChanged.
void MarkRowsChanged(Canvas& canvas, int32_t firstRow, int32_t lastRow);
// Cleared planes of the new size; false when their memory is not there, the canvas
// then as it was.
bool ResizeCanvas(Canvas& canvas, int32_t width, int32_t height);
void ReleaseCanvas(Canvas& canvas);
void ClearCanvas(Canvas& canvas);
// Inline: a picture or a text is drawn a pixel at a time.
inline void PutPixel(Canvas& canvas, int32_t x, int32_t y, int32_t red, int32_t green, int32_t blue)
{
    if (x < 0 || y < 0 || x >= canvas.canvasWidth || y >= canvas.canvasHeight) return;
    canvas.rowMarks[y] |= rowDrawn;
    uint8_t* pixel = canvas.canvas + 4 * PixelIndex(canvas, x, y);
    pixel[0] = uint8_t(red);
    pixel[1] = uint8_t(green);
    pixel[2] = uint8_t(blue);
    pixel[3] = 255;
}

inline void PutPickId(Canvas& canvas, int32_t x, int32_t y, int32_t id)
{
    if (x < 0 || y < 0 || x >= canvas.canvasWidth || y >= canvas.canvasHeight) return;
    canvas.rowMarks[y] |= rowMayHoldIds;
    canvas.pickMap[PixelIndex(canvas, x, y)] = id;
}
void DrawLine(Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t red, int32_t green,
              int32_t blue);
// The last step of every view: the finished page goes into viewSnapshot.
void SnapshotView(Canvas& canvas);
// The page back from viewSnapshot, under the overlay of every pass or the cells still
// to come.
void RestoreViewSnapshot(Canvas& canvas);
void DrawRectOutline(Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t red, int32_t green,
                     int32_t blue);
