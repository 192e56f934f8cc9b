#include <windows.h>

#include "menu/browser/entries/folder_scan.h"
#include "menu/state/menu_state.h"

// Lists the current folder in the order the file system enumerates it. A folder
// whose enumeration cannot start lists nothing.
int32_t ScanFolder()
{
    int32_t stored = 0;
    // The wide enumeration, each name then put into the ANSI code page: the ANSI
    // record holds 259 bytes of a name, and a name of 255 UTF-16 units takes up to
    // 765 in UTF-8, which the name buffers hold whole.
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(L"*.*", &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const int32_t i = stored + 1;
            if (WideCharToMultiByte(CP_ACP, 0, found.cFileName, -1, menu.entryNames[i], nameBufferSize, nullptr,
                                    nullptr) == 0)
                continue;
            // A name the code page cannot hold comes back with '?' or a look-alike
            // letter, and the query by that name finds nothing; the enumeration's own
            // attributes then tell a file from a folder.
            DWORD attributes = GetFileAttributesA(menu.entryNames[i]);
            if (attributes == INVALID_FILE_ATTRIBUTES) attributes = found.dwFileAttributes;
            menu.entryKinds[i] = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
            stored = i;
        } while (stored < maxEntryCount && FindNextFileW(search, &found));
        FindClose(search);
    }
    menu.entryCount = stored;
    return stored;
}
