// What the menu's start-up makes before its window, for the tests and benchmarks of the
// browser and the views with the real folder scan and picture decoder: COM, the image
// pool (once), and the defaults in the start folder.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "menu/browser/pictures/texture_loader.h"
#include "menu/shell/menu_defaults.h"
#include "menu/state/menu_state.h"

// A canvas of that size (small by default, for the pick map); with `browseFolder`, that
// folder to browse and no view shown.
inline void PrepareMenu(int32_t canvasWidth = 64, int32_t canvasHeight = 48, const char* browseFolder = nullptr)
{
    static bool prepared = false;
    if (!prepared) {
        CoInitialize(nullptr);
        // Reserved and committed untouched, as the start-up does.
        pictureLoader.imagePool = static_cast<uint8_t*>(
            VirtualAlloc(nullptr, size_t(imagePoolPixels) * 4, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        GetCurrentDirectoryA(260, menu.startDirectory);
        prepared = true;
    }
    SetCurrentDirectoryA(menu.startDirectory);
    ResetMenuDefaults();
    ResizeCanvas(menu, canvasWidth, canvasHeight);
    ClearCanvas(menu);
    if (browseFolder) {
        std::snprintf(menu.browseDirectory, sizeof(menu.browseDirectory), "%s", browseFolder);
        menu.listView = 0;
    }
}

// The number of the entry of that name in the scanned list, 0 when it is not listed.
inline int32_t EntryNumber(const std::string& name)
{
    for (int32_t i = 1; i <= menu.entryCount; ++i)
        if (name == EntryName(i)) return i;
    return 0;
}
