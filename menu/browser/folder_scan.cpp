#include <windows.h>

#include <cstdio>

#include "menu/browser/entry_list.h"
#include "menu/shell/menu_state.h"

// Lists the current folder in the order the file system enumerates it. A folder
// whose enumeration cannot start lists nothing.
int32_t ScanFolder()
{
    int32_t stored = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("*.*", &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // A name the ANSI code page cannot hold comes back with '?' or a look-alike
            // letter, and the query by that name finds nothing; the enumeration's own
            // attributes then tell a file from a folder.
            DWORD attributes = GetFileAttributesA(found.cFileName);
            if (attributes == INVALID_FILE_ATTRIBUTES) attributes = found.dwFileAttributes;
            const int32_t i = stored + 1;
            std::snprintf(menu.entryNames[i], nameBufferSize, "%s", found.cFileName);
            menu.entryKinds[i] = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
            stored = i;
        } while (stored < maxEntryCount && FindNextFileA(search, &found));
        FindClose(search);
    }
    menu.entryCount = stored;
    return stored;
}
