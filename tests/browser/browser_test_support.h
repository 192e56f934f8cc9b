// Real folders and files for the browser tests, and the menu's buffers as start-up
// allocates them (without the window).
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "folder_listing.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/shell/menu_defaults.h"
#include "menu/state/menu_state.h"
#include "prepared_menu.h"
#include "program_driver.h"
#include "turned_picture.h"

// imagePool's picture of that size, rows top first.
inline TurnedPicture ImagePoolPicture(const Thumbnail& picture)
{
    TurnedPicture shown{picture.width, picture.height, {}};
    for (int32_t top = 0; top < picture.height; ++top)
        for (int32_t x = 0; x < picture.width; ++x) {
            const uint8_t* p =
                pictureLoader.imagePool + 4 * (size_t(picture.height - 1 - top) * size_t(picture.width) + size_t(x));
            shown.pixels.push_back(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    return shown;
}

// ORBIS_WORK_DIR with backslashes, as the menu's own paths are written.
inline std::string WorkPath(const std::string& name)
{
    return WindowsPath(ORBIS_WORK_DIR "/browser/" + name);
}

// The \\?\ form of a path in the ANSI code page, which the wide functions take
// beyond 259 characters.
inline std::wstring LongPath(const std::string& path)
{
    std::wstring wide(path.size(), L'\0');
    wide.resize(size_t(MultiByteToWideChar(CP_ACP, 0, path.data(), int(path.size()), wide.data(), int(wide.size()))));
    return L"\\\\?\\" + wide;
}

// Wide names throughout, so that names of any script go as well.
inline void RemoveWideTree(const std::wstring& path)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring child = path + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveWideTree(child);
            } else {
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

inline void RemoveTree(const std::string& path)
{
    RemoveWideTree(LongPath(path));
}

// A fresh, empty folder under the work folder.
inline std::string FreshFolder(const std::string& name)
{
    CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
    CreateDirectoryA(WorkPath("").c_str(), nullptr);
    const std::string path = WorkPath(name);
    RemoveTree(path);
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD got = 0;
    ReadFile(file, bytes.data(), DWORD(bytes.size()), &got, nullptr);
    bytes.resize(got);
    CloseHandle(file);
    return bytes;
}

// An entry as the menu's list holds it: kind 0 for a folder, 1 for anything else.
struct ListEntry {
    std::string name;
    int32_t kind;
};

// What the file system enumerates in a folder, in its order, with kinds from the
// enumeration's own attributes.
inline std::vector<ListEntry> ListFolder(const std::string& folder)
{
    std::vector<ListEntry> entries;
    for (const Listed& listed : Enumerate(folder)) entries.push_back({listed.name, listed.folder ? 0 : 1});
    return entries;
}

inline std::vector<ListEntry> EntryListNow()
{
    std::vector<ListEntry> entries;
    for (int32_t i = 1; i <= menu.entryCount; ++i) entries.push_back({EntryName(i), EntryKind(i)});
    return entries;
}

inline bool operator==(const ListEntry& a, const ListEntry& b)
{
    return a.name == b.name && a.kind == b.kind;
}

inline std::string CurrentDirectory()
{
    char path[MAX_PATH + 1] = {};
    GetCurrentDirectoryA(sizeof(path), path);
    return path;
}

// Every pixel of the pick map holds id, so whatever the cursor, that is the id under it.
inline void FillPickMap(int32_t id)
{
    for (int32_t i = 0; i < menu.canvasWidth * menu.canvasHeight; ++i) menu.pickMap[i] = id;
    MarkRowsChanged(menu, 0, menu.canvasHeight - 1);
}


