#include "menu/browser/entries/folder_path.h"

#include <cstdio>
#include <cstring>

#include "menu/display/ansi_text.h"
#include "menu/state/menu_state.h"

namespace {

bool WithinFolderPathLimit(const char* path)
{
    return Utf16Length(path, menu.utf8CodePage == 1) <= longestFolderPath;
}

// Up: drop the last character, then drop characters until a backslash ends the
// path, but never touch the first three, which hold a drive root such as D:\ .
// Byte by byte: no byte of a multi-byte UTF-8 character is a backslash, so the
// path still ends on a whole character.
bool ParentPath(const char* folder, char* next, size_t size)
{
    size_t length = std::strlen(folder);
    if (length <= 3) return false;
    --length;
    while (length > 3 && folder[length - 1] != '\\') --length;
    if (length >= size) return false;
    std::memcpy(next, folder, length);
    next[length] = '\0';
    return WithinFolderPathLimit(next);
}

// Down: the folder without its trailing backslash, a backslash, the name, a backslash.
bool ChildPath(const char* folder, const char* name, char* next, size_t size)
{
    int length = int(std::strlen(folder));
    if (length > 0 && folder[length - 1] == '\\') --length;
    const int written = std::snprintf(next, size, "%.*s\\%s\\", length, folder, name);
    return written >= 0 && size_t(written) < size && WithinFolderPathLimit(next);
}

}  // namespace

bool NextFolderPath(const char* folder, const char* name, char* next, size_t size)
{
    if (SameNameIgnoringCase(name, "..")) return ParentPath(folder, next, size);
    if (SameNameIgnoringCase(name, ".")) return false;
    return ChildPath(folder, name, next, size);
}

bool FormPicturePath(const char* folder, const char* name, char* path, size_t size)
{
    const size_t length = std::strlen(folder);
    const char* separator = (length > 0 && folder[length - 1] == '\\') ? "" : "\\";
    const int written = std::snprintf(path, size, "%s%s%s", folder, separator, name);
    return written >= 0 && size_t(written) < size;
}

void LeafBeyond(const char* folder, const char* parent, char* name, size_t size)
{
    const size_t length = std::strlen(parent);
    name[0] = '\0';
    if (std::strncmp(folder, parent, length) != 0) return;
    const char* leaf = folder + length;
    size_t leafLength = std::strlen(leaf);
    if (leafLength > 0 && leaf[leafLength - 1] == '\\') --leafLength;
    if (leafLength >= size || std::memchr(leaf, '\\', leafLength) != nullptr) return;
    std::memcpy(name, leaf, leafLength);
    name[leafLength] = '\0';
}
