// The browser's share of every pass: the S key and the clicks on grid pictures and
// list lines, and the folder change that a click on a folder's line makes
// (browser_pick.cpp).
#pragma once
#include <cstdint>

// The key that, in the grid, makes the picture under the cursor the first of the page.
constexpr int32_t gridPageStartKey = 'S';

void HandleBrowserPick();
// The picture that a click on the grid opened: when it has landed, the single-image
// view shows it. HandleBrowserPick runs it first in every pass without a click. True
// while the picture is still decoding.
bool LandOpenedPicture();
void OpenFolderEntry();
