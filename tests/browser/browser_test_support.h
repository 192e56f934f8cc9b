// Real folders and files for the browser tests, and the menu's buffers as start-up
// allocates them (without the window).
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "folder_listing.h"
#include "menu/browser/texture_loader.h"
#include "menu/shell/menu_state.h"

// ORBIS_WORK_DIR with backslashes, as the menu's own paths are written.
inline std::string WorkPath(const std::string& name)
{
    std::string path = ORBIS_WORK_DIR "/browser/" + name;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// The \\?\ form of an ASCII path, which the wide functions take beyond 259 characters.
inline std::wstring LongPath(const std::string& path)
{
    return std::wstring(L"\\\\?\\").append(path.begin(), path.end());
}

inline void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((LongPath(path) + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::string child = path + "\\" + std::string(name.begin(), name.end());
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                SetFileAttributesW(LongPath(child).c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(LongPath(child).c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(LongPath(path).c_str());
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

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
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
    for (int32_t i = 1; i <= menu.entryCount; ++i) entries.push_back({menu.entryNames[i], menu.entryKinds[i]});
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

// Steps 1, 6 and 7 of the start-up: the folders, COM, the image pool and the entry
// storage, plus a small canvas for the pick map.
inline void PrepareMenu()
{
    static bool prepared = false;
    if (!prepared) {
        CoInitialize(nullptr);
        pictureLoader.imagePool = static_cast<uint8_t*>(
            VirtualAlloc(nullptr, size_t(imagePoolPixels) * 4, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        char* names = static_cast<char*>(
            VirtualAlloc(nullptr, size_t(entrySlots) * nameBufferSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        for (int32_t i = 0; i < entrySlots; ++i) menu.entryNames[i] = names + size_t(i) * nameBufferSize;
        menu.entryKinds = new int32_t[entrySlots]();
        ResizeCanvas(64, 48);
        GetCurrentDirectoryA(260, menu.startDirectory);
        prepared = true;
    }
    SetCurrentDirectoryA(menu.startDirectory);
    std::snprintf(menu.browseDirectory, sizeof(menu.browseDirectory), "%s", menu.startDirectory);
}

// Every pixel of the pick map holds id, so whatever the cursor, that is the id under it.
inline void FillPickMap(int32_t id)
{
    for (int32_t i = 0; i < menu.canvasWidth * menu.canvasHeight; ++i) menu.pickMap[i] = id;
}

inline int32_t EntryNumber(const std::string& name)
{
    for (int32_t i = 1; i <= menu.entryCount; ++i)
        if (name == menu.entryNames[i]) return i;
    return 0;
}

struct Rgb {
    uint8_t red, green, blue;
};

// A BMP file of bitsPerPixel 8, 24 or 32, bottom-up or top-down, whose pixel (x, y),
// y = 0 the bottom row, is colour(x, y). 8-bit files get a palette of the colours used.
template <typename Colour>
std::vector<uint8_t> MakeBmp(int32_t width, int32_t height, int32_t bitsPerPixel, bool topDown, Colour colour)
{
    std::vector<Rgb> palette;
    std::vector<uint8_t> rows;
    const size_t stride = (size_t(width) * bitsPerPixel / 8 + 3) / 4 * 4;
    rows.resize(stride * height);
    for (int32_t fileRow = 0; fileRow < height; ++fileRow) {
        const int32_t y = topDown ? height - 1 - fileRow : fileRow;
        uint8_t* out = rows.data() + stride * fileRow;
        for (int32_t x = 0; x < width; ++x) {
            const Rgb c = colour(x, y);
            if (bitsPerPixel == 8) {
                size_t index = 0;
                while (index < palette.size() &&
                       !(palette[index].red == c.red && palette[index].green == c.green && palette[index].blue == c.blue))
                    ++index;
                if (index == palette.size()) palette.push_back(c);
                out[x] = uint8_t(index);
            } else {
                uint8_t* p = out + size_t(x) * bitsPerPixel / 8;
                p[0] = c.blue;
                p[1] = c.green;
                p[2] = c.red;
                if (bitsPerPixel == 32) p[3] = 0;
            }
        }
    }
    const uint32_t paletteBytes = bitsPerPixel == 8 ? 256 * 4 : 0;
    const uint32_t offset = 14 + 40 + paletteBytes;
    std::vector<uint8_t> file(offset);
    auto put32 = [&file](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, offset + uint32_t(rows.size()));
    put32(10, offset);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(topDown ? -height : height));
    file[26] = 1;
    file[28] = uint8_t(bitsPerPixel);
    put32(34, uint32_t(rows.size()));
    for (size_t i = 0; i < palette.size(); ++i) {
        file[54 + 4 * i] = palette[i].blue;
        file[54 + 4 * i + 1] = palette[i].green;
        file[54 + 4 * i + 2] = palette[i].red;
    }
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}
