// The menu's defaults and buffers as its start-up makes them, without a window and
// with no view shown: for tests and benchmarks of the views with the real folder scan
// and picture decoder.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "menu/browser/pictures/texture_loader.h"
#include "menu/shell/menu_defaults.h"
#include "menu/shell/menu_state.h"

inline void PrepareMenu(int32_t canvasWidth, int32_t canvasHeight, const char* browseFolder)
{
    static bool allocated = false;
    if (!allocated) {
        CoInitialize(nullptr);
        // Reserved and committed untouched, as the start-up does.
        pictureLoader.imagePool = static_cast<uint8_t*>(
            VirtualAlloc(nullptr, 400000000, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        static char names[entrySlots][nameBufferSize];
        static int32_t kinds[entrySlots];
        for (int32_t i = 0; i < entrySlots; ++i) menu.entryNames[i] = names[i];
        menu.entryKinds = kinds;
        allocated = true;
    }
    ResetMenuDefaults();
    ResizeCanvas(menu, canvasWidth, canvasHeight);
    ClearCanvas(menu);
    std::strcpy(menu.browseDirectory, browseFolder);
    menu.listView = 0;
}

// The index of the entry of that name in the scanned list, 0 when it is not listed.
inline int32_t EntryIndex(const char* name)
{
    for (int32_t i = 1; i <= menu.entryCount; ++i)
        if (std::strcmp(menu.entryNames[i], name) == 0) return i;
    return 0;
}
