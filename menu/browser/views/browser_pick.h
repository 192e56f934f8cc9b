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
// The selected entry's folder entered, or left for the parent folder for "..".
void OpenFolderEntry();
// Up to the parent folder, as the ".." entry leads; nothing from a drive root.
void OpenParentFolder();
// Into the folder `name` of the browse folder, or up for "..": the new folder is
// scanned and shown in the list from its first entry; up, from the folder just left,
// scrolled into view.
void EnterFolder(const char* name);

// A file of the current scan whose name is one of a picture.
bool IsPictureEntry(int32_t entry);
// The nearest picture entry after (direction 1) or before (-1) `from`; 0 when none.
int32_t PictureBeside(int32_t from, int32_t direction);
// Opens the grid's picture of the entry in the single image, as a click on it does.
void OpenGridPicture(int32_t entry);
// The single image goes on to the next picture of the folder that way (1 or -1),
// passing over entries without one, at the same scale and in the same follow mode.
// Asked before the picture of the last step is on the screen, the step waits for it.
void StepPicture(int32_t direction);
// The slideshow in the single image: the folder's next picture every
// slideshowInterval milliseconds from the one before on the screen, the first after
// the last, passing over what steps pass over. Started and stopped by the one key;
// leaving the single image stops it.
constexpr int32_t slideshowInterval = 5000;
void ToggleSlideshow();
// In every pass (HandleBrowserPick): the next picture once it is due.
void AdvanceSlideshow();
