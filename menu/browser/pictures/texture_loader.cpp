#include "menu/browser/pictures/texture_loader.h"

#include <cstring>
#include <vector>

#include "menu/browser/pictures/exif_orientation.h"
#include "menu/browser/pictures/picture_extensions.h"

TextureLoader pictureLoader;
Thumbnail thumbnail;

const char* FileExtension(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    return dot ? dot + 1 : name + std::strlen(name);
}

bool FitsImagePool(int32_t width, int32_t height)
{
    return width > 0 && height > 0 && int64_t(width) * int64_t(height) <= imagePoolPixels;
}

bool StoreShownPicture(int32_t width, int32_t height, int32_t orientation, const PictureRowReader& readRow,
                       uint8_t* pool)
{
    const size_t rowBytes = size_t(width) * 4;
    const OrientationMap map = MapShownToStored(orientation, width, height);
    // From the top row down, the order in which codecs deliver them.
    if (map.xStepX == 1 && map.yStepY == 1) {
        for (int32_t row = height - 1; row >= 0; --row)
            if (!readRow(row, pool + size_t(row) * rowBytes)) return false;
        return true;
    }
    // The map's steps are 1 or -1 in one place each, so its inverse is its transpose:
    // stored pixel (x, row) shows at (xStepX dx + yStepX dy, xStepY dx + yStepY dy),
    // with (dx, dy) its offset from the map's origin. Along a stored row the place in
    // the shown picture moves by a fixed number of pixels.
    const int64_t shownWidth = ShownSize(orientation, width, height).width;
    const int64_t stride = map.xStepX + int64_t(map.xStepY) * shownWidth;
    std::vector<uint8_t> stored(rowBytes);
    for (int32_t row = height - 1; row >= 0; --row) {
        if (!readRow(row, stored.data())) return false;
        const int64_t dx = -int64_t(map.originX);
        const int64_t dy = int64_t(row) - map.originY;
        int64_t at = (map.xStepY * dx + map.yStepY * dy) * shownWidth + map.xStepX * dx + map.yStepX * dy;
        for (int32_t x = 0; x < width; ++x, at += stride) std::memcpy(pool + 4 * at, stored.data() + 4 * size_t(x), 4);
    }
    return true;
}

int32_t TextureLoader::ClassifyPicture(const char* name)
{
    canDecode = IsPictureExtension(FileExtension(name)) ? 1 : 0;
    return 1;
}

bool TextureLoader::StorePixels(int32_t width, int32_t height, int32_t orientation, const PictureRowReader& readRow,
                                Thumbnail& picture, PicturePool pool)
{
    if (pool.pixels && int64_t(width) * int64_t(height) > pool.capacity) return false;
    if (!pool.pixels) ++imagePoolStores;
    if (!StoreShownPicture(width, height, orientation, readRow, pool.pixels ? pool.pixels : imagePool)) return false;
    const PictureSize shown = ShownSize(orientation, width, height);
    picture.width = shown.width;
    picture.height = shown.height;
    picture.bitsPerPixel = 32;
    picture.reduced = 0;
    if (!pool.pixels) {
        pictureWidth = shown.width;
        pictureHeight = shown.height;
    }
    return true;
}
