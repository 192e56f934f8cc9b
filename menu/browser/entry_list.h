// The entries of the browse folder, picking them, and moving between folders.
#pragma once
#include <cstdint>

int32_t ScanFolder();
void HandleBrowserPick();
void OpenFolderEntry();
