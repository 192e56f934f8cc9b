// Classifying names by extension and decoding pictures into the image pool. The
// classification and the store are portable (texture_loader.cpp); the decodes are the
// platform's (picture_decode_win32.cpp).
#pragma once
#include <cstdint>
#include <functional>

#include "menu/browser/pictures/cell_picture.h"

struct Thumbnail {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    // 1 when imagePool holds the picture only as far as its fit needed, decoded at a
    // reduced scale for the single image at fit: any other scale needs it opened again.
    int32_t reduced = 0;
};

// imagePool holds 400,000,000 bytes: this many pixels of 4 bytes.
constexpr int64_t imagePoolPixels = 100000000;

// Memory of its own that a picture is decoded into instead of imagePool (the decode
// queue's pictures decoded ahead): `capacity` pixels of 4 bytes in imagePool's layout.
struct PicturePool {
    uint8_t* pixels = nullptr;  // null: imagePool
    int64_t capacity = 0;
};

class TextureLoader {
public:
    virtual ~TextureLoader() = default;

    // texture_loader.cpp
    int32_t ClassifyPicture(const char* name);
    // Reads the width x height picture as stored into imagePool as it is shown, turned
    // by its Exif orientation (StoreShownPicture), and then fills `picture`,
    // pictureWidth and pictureHeight with the shown size. False when a row cannot be
    // read; nothing is then taken as decoded. Into a pool of its own instead, when one
    // is given, the picture's size goes only into `picture`, and a picture larger than
    // the pool is refused.
    bool StorePixels(int32_t width, int32_t height, int32_t orientation, const PictureRowReader& readRow,
                     Thumbnail& picture, PicturePool pool = {});

    // picture_decode_win32.cpp
    int32_t LoadPicture(const char* name, Thumbnail& picture);
    // Shows the picture as it is turned by its orientation. stillWanted is asked
    // between rows: once it answers false the decode stops and fails, leaving
    // thumbnail as it was though rows of imagePool may be written. With a pool given,
    // into that pool, leaving imagePool, pictureWidth and pictureHeight alone, so that
    // it may run beside a decode into imagePool.
    int32_t DecodePicture(const char* path, Thumbnail& picture,
                          const std::function<bool()>& stillWanted = [] { return true; }, PicturePool pool = {});
    // The OLE picture loader's decode alone, the picture as stored: what DecodePicture
    // falls back to when the codec cannot decode a file that has no orientation to apply.
    int32_t DecodeWithOleLoader(const wchar_t* widePath, Thumbnail& picture);

    int32_t canDecode = 0;
    uint8_t* imagePool = nullptr;
    int32_t pictureWidth = 0;
    int32_t pictureHeight = 0;
    float imageScale = 0.0f;
    // 1 while the single image shows the whole picture fitted to the canvas, in place
    // of imageScale: a picture opens so, and a scale chosen ends it.
    int32_t imageFit = 0;
    int32_t imagePanFactor = 0;
    int32_t overlayVisible = 0;
    // Decodes that began writing rows into imagePool: one that then failed has left
    // part of another picture there.
    uint64_t imagePoolStores = 0;
};

// The text after the last '.' of name; empty when there is none.
const char* FileExtension(const char* name);

// Reads the width x height picture as stored, every row once through readRow, into
// `pool` as it is shown: turned or mirrored by its Exif orientation (1 to 8; any other
// value stores it as it is), ShownSize(orientation, width, height) pixels in the
// layout of imagePool. False when a read fails; `pool` may then hold part of it.
bool StoreShownPicture(int32_t width, int32_t height, int32_t orientation, const PictureRowReader& readRow,
                       uint8_t* pool);

// True when a picture of this size is not empty and fits imagePool.
bool FitsImagePool(int32_t width, int32_t height);

extern TextureLoader pictureLoader;
extern Thumbnail thumbnail;
