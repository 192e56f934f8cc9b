// The scan that fills the EntryList from the browse folder.
#pragma once
#include <cstdint>

#include "menu/state/menu_state.h"

// Lists the current folder into the EntryList and returns entryCount
// (folder_scan_win32.cpp).
int32_t ScanFolder();
// Makes browseDirectory current, scans it and makes startDirectory current again
// (folder_scan.cpp).
void RescanFolder();

// The entry is one of the current scan's: 1 to entryCount.
inline bool EntryInScan(int32_t entry)
{
    return entry >= 1 && entry <= menu.entryCount;
}
