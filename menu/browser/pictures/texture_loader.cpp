#include "menu/browser/pictures/texture_loader.h"

#include <cstring>

#include "menu/browser/entries/folder_path.h"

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

void TextureLoader::StorePixels(const Thumbnail& picture, const uint8_t* pixels)
{
    std::memcpy(imagePool, pixels, size_t(picture.width) * size_t(picture.height) * size_t(picture.bitsPerPixel / 8));
}
