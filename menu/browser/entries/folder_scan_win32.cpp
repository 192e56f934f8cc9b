#include <windows.h>

#include "menu/browser/entries/folder_scan.h"
#include "menu/state/entry_list.h"
#include "menu/state/menu_state.h"

// Lists the current folder in the order the file system enumerates it, each entry's
// kind from the attributes that the enumeration returns with it. A folder whose
// enumeration cannot start lists nothing; one whose entries do not all fit in memory
// lists those that do.
int32_t ScanFolder()
{
    ClearEntryList();
    // Large batches and no short names: the enumeration is most of a scan's cost.
    WIN32_FIND_DATAW found;
    HANDLE search =
        FindFirstFileExW(L"*.*", FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return 0;
    // Each wide name put into the ANSI code page: a name of 259 UTF-16 units takes up to
    // 777 bytes in UTF-8.
    char name[3 * MAX_PATH];
    do {
        const int bytes = WideCharToMultiByte(CP_ACP, 0, found.cFileName, -1, name, sizeof(name), nullptr, nullptr);
        if (bytes == 0) continue;
        const int32_t kind = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
        if (!AppendEntry(name, size_t(bytes - 1), kind)) break;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return menu.entryCount;
}
