#include "menu/browser/pictures/texture_loader.h"

#include <cstring>

#include "menu/display/ansi_text.h"

TextureLoader pictureLoader;
Thumbnail thumbnail;

namespace {

const char* const decodableExtensions[] = {"bmp", "jpg", "jpeg"};

}  // namespace

const char* FileExtension(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    return dot ? dot + 1 : name + std::strlen(name);
}

bool FitsImagePool(int32_t width, int32_t height)
{
    return width > 0 && height > 0 && int64_t(width) * int64_t(height) <= imagePoolPixels;
}

int32_t TextureLoader::ClassifyPicture(const char* name)
{
    canDecode = 0;
    for (const char* extension : decodableExtensions)
        if (SameNameIgnoringCase(FileExtension(name), extension)) canDecode = 1;
    return 1;
}

bool TextureLoader::StorePixels(int32_t width, int32_t height, const PictureRowReader& readRow, Thumbnail& picture)
{
    for (int32_t row = height - 1; row >= 0; --row)
        if (!readRow(row, imagePool + size_t(row) * size_t(width) * 4)) return false;
    pictureWidth = picture.width = width;
    pictureHeight = picture.height = height;
    picture.bitsPerPixel = 32;
    return true;
}
