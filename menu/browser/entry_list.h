// The entries of the browse folder, picking them, and moving between folders.
#pragma once
#include <cstdint>

// The key that, in the grid, makes the picture under the cursor the first of the page.
constexpr int32_t gridPageStartKey = 'S';

int32_t ScanFolder();
void HandleBrowserPick();
// The picture that a click on the grid opened: when it has landed, the single-image
// view shows it. HandleBrowserPick runs it first in every pass without a click. True
// while the picture is still decoding.
bool LandOpenedPicture();
void OpenFolderEntry();
