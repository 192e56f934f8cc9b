#include "menu/browser/pictures/picture_extensions.h"

#include <cstring>

#include "menu/display/ansi_text.h"

namespace {

const char* const alwaysPictures[] = {"bmp", "jpg", "jpeg"};

struct ExtensionTable {
    char names[maxPictureExtensions][longestPictureExtension + 1];
    size_t count = 0;
};

ExtensionTable pictures;
ExtensionTable clips;

bool InTable(const ExtensionTable& table, const char* extension)
{
    for (size_t i = 0; i < table.count; ++i)
        if (SameNameIgnoringCase(extension, table.names[i])) return true;
    return false;
}

void AddOne(ExtensionTable& table, const char* name, size_t length)
{
    if (length > 0 && name[0] == '.') {
        ++name;
        --length;
    }
    if (length == 0 || length > longestPictureExtension || table.count == maxPictureExtensions) return;
    char extension[longestPictureExtension + 1];
    std::memcpy(extension, name, length);
    extension[length] = '\0';
    if (IsPictureExtension(extension) || InTable(table, extension)) return;
    std::memcpy(table.names[table.count++], extension, length + 1);
}

void AddList(ExtensionTable& table, const char* list)
{
    while (*list != '\0') {
        const size_t length = std::strcspn(list, ",;");
        AddOne(table, list, length);
        list += length;
        if (*list != '\0') ++list;
    }
}

}  // namespace

void AddPictureExtensions(const char* list)
{
    AddList(pictures, list);
}

void AddClipExtensions(const char* list)
{
    AddList(clips, list);
}

bool IsPictureExtension(const char* extension)
{
    for (const char* always : alwaysPictures)
        if (SameNameIgnoringCase(extension, always)) return true;
    return InTable(pictures, extension);
}

bool IsClipExtension(const char* extension)
{
    return !IsPictureExtension(extension) && InTable(clips, extension);
}
