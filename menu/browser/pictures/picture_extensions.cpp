#include "menu/browser/pictures/picture_extensions.h"

#include <cstring>

#include "menu/display/ansi_text.h"

namespace {

const char* const alwaysPictures[] = {"bmp", "jpg", "jpeg"};

char addedExtensions[maxPictureExtensions][longestPictureExtension + 1];
size_t addedCount = 0;

void AddOne(const char* name, size_t length)
{
    if (length > 0 && name[0] == '.') {
        ++name;
        --length;
    }
    if (length == 0 || length > longestPictureExtension || addedCount == maxPictureExtensions) return;
    char extension[longestPictureExtension + 1];
    std::memcpy(extension, name, length);
    extension[length] = '\0';
    if (IsPictureExtension(extension)) return;
    std::memcpy(addedExtensions[addedCount++], extension, length + 1);
}

}  // namespace

void AddPictureExtensions(const char* list)
{
    while (*list != '\0') {
        const size_t length = std::strcspn(list, ",;");
        AddOne(list, length);
        list += length;
        if (*list != '\0') ++list;
    }
}

bool IsPictureExtension(const char* extension)
{
    for (const char* always : alwaysPictures)
        if (SameNameIgnoringCase(extension, always)) return true;
    for (size_t i = 0; i < addedCount; ++i)
        if (SameNameIgnoringCase(extension, addedExtensions[i])) return true;
    return false;
}
