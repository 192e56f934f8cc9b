// A folder as the menu's scan sees it: the same enumeration ("*.*" through the ANSI
// entry points), in its order, so that a test knows on which list line an entry
// stands without assuming any sort order of the file system.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct Listed {
    std::string name;
    bool folder;
};

inline std::vector<Listed> Enumerate(const std::string& folder)
{
    std::vector<Listed> listed;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return listed;
    do listed.push_back({found.cFileName, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    while (FindNextFileA(search, &found));
    FindClose(search);
    return listed;
}

// The entry's number, counted from 1 as the list counts it; 0 when it is not there.
inline int32_t EntryOf(const std::vector<Listed>& listed, const std::string& name)
{
    for (size_t i = 0; i < listed.size(); ++i)
        if (listed[i].name == name) return int32_t(i + 1);
    return 0;
}
