// Reading a picture file's opening bytes and length for the BMP header check.
#include <windows.h>

#include "menu/browser/pictures/bmp_header_check.h"
#include "menu/browser/pictures/holders_win32.h"

// A file that cannot be opened, measured or read counts as not fitting, and the check itself
// judges the rest.
bool PictureFileFitsItsHeader(const wchar_t* path)
{
    FileHolder opened{CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (opened.file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(opened.file, &size)) return false;
    uint8_t head[bmpCheckedHeadBytes];
    DWORD read = 0;
    if (!ReadFile(opened.file, head, sizeof(head), &read, nullptr)) return false;
    // A file shorter than head still reads successfully, so read carries the true count: 20 for a
    // 20-byte file.
    return BmpHeaderFitsFile(head, read, uint64_t(size.QuadPart));
}
