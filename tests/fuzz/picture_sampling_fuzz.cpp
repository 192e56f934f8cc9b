// Arbitrary pictures (up to 4 M pixels, down to 1 x 100000 and 100000 x 1), steps,
// places, cell sizes, scales, pan factors, cursors and the cells' orientations through
// the picture sampling, the grid and the single-image view. The picture lies in a
// buffer of exactly its size and the canvas planes are exactly theirs, so any read
// outside the picture or write outside the canvas is seen; libFuzzer's -timeout sees
// unbounded work. Where the plain loop over every sample is cheap, the sampling must
// also match it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/pictures/picture_sampling.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/pick_ids.h"
#include "menu/browser/views/views.h"
#include "menu/display/canvas.h"
#include "menu/state/cursor.h"
#include "menu/shell/main_loop.h"
#include "menu/state/menu_state.h"
#include "menu/state/platform.h"
#include "tests/browser/pictures/reference_sampling.h"
#include "tests/browser/views/whole_grid.h"

namespace {

constexpr int64_t largestPicture = 4 * 1024 * 1024;  // pixels
constexpr int32_t longestSide = 100000;

struct Input {
    const uint8_t* data;
    size_t size;

    uint32_t Take()
    {
        uint32_t value = 0;
        const size_t n = std::min(size, sizeof(value));
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }

    // Any int32, or one near the canvas, as a low bit chooses.
    int32_t Place(int32_t span)
    {
        const uint32_t raw = Take();
        return raw & 1 ? int32_t(raw) : int32_t((raw >> 1) % uint32_t(3 * span)) - span;
    }

    // Any float32 bit pattern (zeros, negatives, subnormals, infinities, NaN), or a
    // sensible scale in steps of 1/64, as a low bit chooses.
    float Scale()
    {
        const uint32_t raw = Take();
        if (raw & 1) return float((raw >> 1) % 1024) / 64.0f;
        float value;
        std::memcpy(&value, &raw, sizeof(value));
        return value;
    }
};

std::unique_ptr<uint8_t[]> pixels;
Thumbnail picture;
int32_t cellOrientation = 1;  // the grid's cells show the picture turned by this
int32_t cursorX = 0;
int32_t cursorY = 0;
// Entry counts up to this many: inputs written before keep their meaning.
constexpr int32_t mostEntries = 2999;

// Sides up to 100000, or as a low bit chooses, up to 1000: the large buffers cost page
// faults that would otherwise take most of the run.
void MakePicture(uint32_t rawWidth, uint32_t rawHeight)
{
    const uint32_t side = rawWidth & 1 ? longestSide : 1000;
    picture.width = int32_t(1 + (rawWidth >> 1) % side);
    picture.height = int32_t(1 + rawHeight % side);
    picture.height = int32_t(std::min<int64_t>(picture.height, largestPicture / picture.width));
    picture.bitsPerPixel = 32;
    const size_t bytes = size_t(picture.width) * size_t(picture.height) * 4;
    pixels.reset(new uint8_t[bytes]);  // not cleared: a 16 MB clear would dominate every run
    for (size_t i = 0; i < std::min<size_t>(bytes, 4096); ++i) pixels[i] = uint8_t(i * 31);
    pictureLoader.imagePool = pixels.get();
    thumbnail = picture;
}

struct Planes {
    std::vector<uint8_t> colours;
    std::vector<int32_t> ids;
};

Planes Read()
{
    const size_t count = size_t(menu.canvasWidth) * size_t(menu.canvasHeight);
    return {std::vector<uint8_t>(menu.canvas, menu.canvas + 4 * count),
            std::vector<int32_t>(menu.pickMap, menu.pickMap + count)};
}

// The sampling from (x0, y0), and where the plain loop takes few samples and stays in
// int32, the same canvas from it.
void CheckSampling(int32_t x0, int32_t y0, float step, int32_t pickId)
{
    ClearCanvas(menu);
    DrawSampledPicture(menu, {pictureLoader.imagePool, thumbnail.width, thumbnail.height, 4}, x0, y0, step, pickId);
    const double samples = (picture.width / double(step) + 1) * (picture.height / double(step) + 1);
    // An infinite step takes the one sample at the origin in the plain loop; the
    // sampling refuses it as it refuses every step no scale can give.
    if (!(step > 0.0f) || !std::isfinite(step) || !(samples <= 65536) || std::abs(int64_t(x0)) > 100000 || std::abs(int64_t(y0)) > 100000)
        return;
    const Planes fast = Read();
    ClearCanvas(menu);
    DrawEverySample(x0, y0, step, pickId);
    const Planes plain = Read();
    if (fast.colours != plain.colours || fast.ids != plain.ids) std::abort();
}

void CheckImageView(float scale, int32_t pan)
{
    pictureLoader.imageScale = scale;
    pictureLoader.imagePanFactor = pan;
    menu.imageView = 1;
    DrawImageView();
    const Planes drawn = Read();
    if (std::any_of(drawn.ids.begin(), drawn.ids.end(), [](int32_t id) { return id != 0; })) std::abort();
}

void CheckGridView(int32_t cellSize, int32_t entryCount, int32_t firstEntry, uint32_t decodable)
{
    menu.thumbWidth = menu.thumbHeight = cellSize;
    ClearEntryList();
    for (int32_t i = 1; i <= entryCount; ++i) {
        const bool isPicture = (decodable >> (i % 32)) & 1;
        if (isPicture) AppendEntry("p.bmp", 5, 1);
        else AppendEntry("clips", 5, 0);
    }
    menu.firstGridEntry = firstEntry;
    menu.listView = menu.imageView = 0;
    menu.gridRedraw = 1;
    DrawWholeGrid();
    // Only pictures of listed entries carry ids.
    for (const int32_t id : Read().ids)
        if (id != 0 && (id < gridPickBase + 1 || id > gridPickBase + entryCount)) std::abort();
}

}  // namespace

// The seams of the views: a cursor, a folder switch and a rescan that do nothing, and a
// decoder that hands out the one picture of this input.
int32_t CursorX() { return cursorX; }
int32_t CursorY() { return cursorY; }
int32_t ScreenHeightNow() { return 1080; }
void SleepMilliseconds(int32_t) {}
void RescanFolder() {}
bool MakeFolderCurrent(const char*) { return true; }

void EnterDecodeApartment() {}

// Every input is another picture under the same name: none is kept.
bool ReadFileStamp(const char*, FileStamp&) { return false; }

bool ReadPictureSize(const char*, int32_t& width, int32_t& height)
{
    width = picture.width;
    height = picture.height;
    return true;
}

bool DecodeClipCell(const char*, int32_t, CellPicture&, const std::function<bool()>&)
{
    return false;
}

bool DecodeCellPicture(const char*, int32_t cellSize, CellPicture& cell)
{
    return SampleCell(picture.width, picture.height, cellOrientation, cellSize,
                      [](int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx) {
                          if (row < 0 || row >= picture.height) std::abort();
                          for (const int32_t column : columns) {
                              if (column < 0 || column >= picture.width) std::abort();
                              std::memcpy(rgbx, pixels.get() + (size_t(row) * size_t(picture.width) + size_t(column)) * 4, 4);
                              rgbx += 4;
                          }
                          return true;
                      },
                      cell);
}

// The picture is no JPEG: an open at fit decodes it whole as well.
JpegCellDecode DecodeReducedPicture(const char*, int32_t, int32_t, Thumbnail&, PictureSize&)
{
    return JpegCellDecode::platformDecides;
}

// Only the single image's decode into imagePool; nothing is decoded ahead here.
int32_t TextureLoader::DecodePicture(const char*, Thumbnail& loaded, const std::function<bool()>&, PicturePool pool)
{
    if (pool.pixels) return 0;
    thumbnail = loaded = picture;
    imagePool = pixels.get();
    return 1;
}

void TakeIntoImagePool(const uint8_t*, const Thumbnail&)
{
    std::abort();  // nothing is decoded ahead here, so nothing is taken
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in{data, size};
    const int32_t canvasWidth = int32_t(2 + in.Take() % 320);
    const int32_t canvasHeight = int32_t(62 + in.Take() % 240);
    if (menu.canvasWidth != canvasWidth || menu.canvasHeight != canvasHeight) ResizeCanvas(menu, canvasWidth, canvasHeight);
    const uint32_t rawWidth = in.Take();
    MakePicture(rawWidth, in.Take());

    const int32_t x0 = in.Place(canvasWidth);
    const int32_t y0 = in.Place(canvasHeight);
    const float step = in.Scale();
    CheckSampling(x0, y0, step, int32_t(in.Take()));

    cursorX = in.Place(canvasWidth);
    cursorY = in.Place(canvasHeight);
    const float scale = in.Scale();
    const uint32_t rawPan = in.Take();
    constexpr int32_t keyPans[] = {0, 3, 9};
    const int32_t pan = rawPan & 1 ? int32_t(rawPan) : keyPans[(rawPan >> 1) % 3];
    CheckImageView(scale, pan);

    const uint32_t rawCell = in.Take();
    const int32_t cellSize = rawCell & 1 ? int32_t(std::max<uint32_t>(1, rawCell >> 1)) : int32_t(1 + (rawCell >> 1) % 500);
    const int32_t entryCount = int32_t(in.Take() % uint32_t(mostEntries + 1));
    const int32_t firstEntry = in.Place(entryCount + 1);
    const uint32_t decodable = in.Take();
    // Last, so that inputs written before keep their meaning: 0 and 9 show as stored.
    cellOrientation = int32_t(in.Take() % 10);
    CheckGridView(cellSize, entryCount, firstEntry, decodable);
    return 0;
}
