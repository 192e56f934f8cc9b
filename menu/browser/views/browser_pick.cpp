#include <cstring>

#include "menu/browser/entries/folder_path.h"
#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/browser_pick.h"
#include "menu/browser/views/pick_ids.h"
#include "menu/browser/views/view_switch.h"
#include "menu/browser/views/views.h"
#include "menu/shell/input.h"
#include "menu/shell/menu_state.h"
#include "menu/shell/platform.h"

namespace {

char nextDirectory[directoryBufferSize];
char openPath[directoryBufferSize];
int32_t openingEntry = 0;

// The S key over the grid: the next grid page starts with the entry under the
// cursor, or with the first entry over anything without a picture. A cell whose
// picture has not landed yet has no ids so far: it counts as its picture will. Over
// a toolbar button the key does nothing.
void StartGridPageUnderCursor()
{
    const int32_t id = PickIdUnderCursor();
    if (id != 0 && PickedEntry(id, gridPickBase) == 0) return;
    const int32_t awaited = id == 0 ? GridPictureOutstandingAt(CursorX(), CursorY()) : 0;
    // Over anything without a picture (id 0 and no picture to come) this is -4000 on
    // purpose: the grid raises it to 1 and shows its first page.
    menu.firstGridEntry = awaited != 0 ? awaited : id - gridPickBase;
    menu.gridRedraw = 1;
}

// A browse folder that can no longer be entered gives no picture, rather than a
// picture of the same name from the menu's own folder. The picture decodes on a
// worker; the view opens when it lands (LandOpenedPicture). The click is used up
// here, in its own pass: a click on a grid picture does nothing else anyway.
void OpenImageView(int32_t entry)
{
    if (!MakeFolderCurrent(menu.browseDirectory)) return;
    MakeFolderCurrent(menu.startDirectory);
    pictureLoader.ClassifyPicture(menu.entryNames[entry]);
    if (pictureLoader.canDecode != 1) return;
    if (FormPicturePath(menu.browseDirectory, menu.entryNames[entry], openPath, sizeof(openPath))) {
        QueuePictureOpen(openPath);
        openingEntry = entry;
        menu.rightButtonDown = 0;
    }
    pictureLoader.imagePanFactor = 3;
    pictureLoader.overlayVisible = 1;
}

void PickListLine(int32_t entry)
{
    if (entry != menu.currentEntry) {
        menu.currentEntry = entry;
        menu.rightButtonDown = 0;
    } else if (menu.entryKinds[entry] == 0) {
        OpenFolderEntry();
    }
}

}  // namespace

bool LandOpenedPicture()
{
    const DecodeState state = TakeOpenedPicture();
    if (state != DecodeState::decoded) return state == DecodeState::outstanding;
    ShowImage();
    menu.imageEntry = openingEntry;
    menu.uiOffsetX = 0;
    menu.uiOffsetY = 0;
    return false;
}

void HandleBrowserPick()
{
    // A click made while the picture decoded was made on the grid: it acts there
    // first (another picture, a page, the list), and the picture lands in a pass
    // without one, unless that click abandoned it.
    if (menu.rightButtonDown != 1) LandOpenedPicture();
    const bool gridShown = GridShown();
    if (menu.keyTable[gridPageStartKey] == 1 && gridShown) {
        StartGridPageUnderCursor();
        return;
    }
    if (menu.rightButtonDown != 1) return;
    const int32_t id = PickIdUnderCursor();
    if (id == 0) return;
    if (gridShown) {
        if (const int32_t entry = PickedEntry(id, gridPickBase); entry != 0) OpenImageView(entry);
    } else if (menu.listView == 1) {
        if (const int32_t entry = PickedEntry(id, listPickBase); entry != 0) PickListLine(entry);
    }
}

// Up or down from the browse folder. A folder that cannot be made current (it has
// vanished, or its path is too long for the platform) keeps the old one, so that
// browseDirectory and the EntryList always describe the same folder.
void OpenFolderEntry()
{
    if (!NextFolderPath(menu.browseDirectory, menu.entryNames[menu.currentEntry], nextDirectory,
                        sizeof(nextDirectory)))
        return;
    if (!MakeFolderCurrent(nextDirectory)) return;
    std::memcpy(menu.browseDirectory, nextDirectory, sizeof(nextDirectory));
    ScanFolder();
    MakeFolderCurrent(menu.startDirectory);
    menu.currentEntry = 1;
    ShowList();
    menu.rescanRequested = 1;
}
