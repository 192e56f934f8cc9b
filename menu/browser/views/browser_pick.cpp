#include <cstring>

#include "menu/browser/entries/folder_path.h"
#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/browser_pick.h"
#include "menu/browser/views/key_moves.h"
#include "menu/browser/views/pick_ids.h"
#include "menu/browser/views/view_switch.h"
#include "menu/browser/views/views.h"
#include "menu/display/ansi_text.h"
#include "menu/state/cursor.h"
#include "menu/state/menu_state.h"
#include "menu/state/platform.h"

namespace {

char nextDirectory[directoryBufferSize];
char folderLeft[directoryBufferSize];
char openPath[directoryBufferSize];
char aheadPaths[2][directoryBufferSize];
int32_t openingEntry = 0;
// The way a step from picture to picture went while its picture opens; 0 for a click.
int32_t stepDirection = 0;
// The pass in which the last picture landed: the passes after it draw it before
// their keys, and present it after them.
int32_t landedPass = -1;
// A step asked for before the picture stepped to was on the screen, taken once it is:
// a held key's repeats then run through the pictures one shown picture at a time.
int32_t waitingStep = 0;
// The open under way is the picture shown, opened again for a scale or a canvas that
// its reduced picture falls short of; and whether such an open failed since the last
// picture landed, so that it is not tried again in every pass.
bool reopening = false;
bool reopenFailed = false;

bool PictureOnScreen()
{
    return !PictureOpenOutstanding() && landedPass != menu.passCount;
}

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
// picture of the same name from the menu's own folder.
bool PictureInBrowseFolder(int32_t entry)
{
    if (!MakeFolderCurrent(menu.browseDirectory)) return false;
    MakeFolderCurrent(menu.startDirectory);
    pictureLoader.ClassifyPicture(EntryName(entry));
    return pictureLoader.canDecode == 1;
}

// The picture decodes on a worker; the view opens when it lands (LandOpenedPicture).
// At fit only as far as the fit needs.
bool QueueOpen(int32_t entry, int32_t direction)
{
    reopening = false;
    if (!FormPicturePath(menu.browseDirectory, EntryName(entry), openPath, sizeof(openPath))) return false;
    FitOpensTo(menu.canvasWidth, menu.canvasHeight);
    QueuePictureOpen(openPath, pictureLoader.imageFit == 1);
    openingEntry = entry;
    stepDirection = direction;
    return true;
}

// The click is used up here, in its own pass: a click on a grid picture does nothing
// else anyway. The keys' focus goes to the clicked cell. The picture opens whole.
void OpenImageView(int32_t entry)
{
    menu.gridFocus = entry;
    waitingStep = 0;
    if (!PictureInBrowseFolder(entry)) return;
    pictureLoader.imagePanFactor = 3;
    pictureLoader.overlayVisible = 1;
    pictureLoader.imageFit = 1;
    menu.imagePanned = 0;
    if (QueueOpen(entry, 0)) menu.rightButtonDown = 0;
}

// The picture's place among the folder's pictures, for the status line.
void CountPicturePlace()
{
    menu.imagePlace = 0;
    menu.imagePictures = 0;
    for (int32_t entry = 1; entry <= menu.entryCount; ++entry)
        if (IsPictureEntry(entry)) {
            ++menu.imagePictures;
            if (entry == menu.imageEntry) menu.imagePlace = menu.imagePictures;
        }
}

// The full path of the entry into `path`; "" for entry 0 or a path that does not fit.
void FormAheadPath(int32_t entry, char* path)
{
    if (entry == 0 || !FormPicturePath(menu.browseDirectory, EntryName(entry), path, directoryBufferSize))
        path[0] = '\0';
}

// The slideshow's next picture: after the last, the first.
int32_t SlideshowNext(int32_t from)
{
    const int32_t next = PictureBeside(from, 1);
    return next != 0 ? next : PictureBeside(0, 1);
}

// The pictures on either side of the one shown, so that a step to either is as quick
// as showing the picture again; in the slideshow, the first after the last.
void DecodeNeighboursAhead()
{
    FormAheadPath(PictureBeside(menu.imageEntry, -1), aheadPaths[0]);
    FormAheadPath(menu.slideshow == 1 ? SlideshowNext(menu.imageEntry) : PictureBeside(menu.imageEntry, 1),
                  aheadPaths[1]);
    QueuePicturesAhead(aheadPaths[0], aheadPaths[1]);
}

// A picture that cannot be decoded is passed over as an entry without one. With
// none left that way, the picture shown stays; it is opened again only when a decode
// since it landed wrote rows over it.
void ContinueStep()
{
    const int32_t next = menu.slideshow == 1 ? SlideshowNext(openingEntry) : PictureBeside(openingEntry, stepDirection);
    if (next != 0 && QueueOpen(next, stepDirection)) return;
    stepDirection = 0;
    if (!ImagePoolHoldsLastOpened()) QueueOpen(menu.imageEntry, 0);
}

// A picture shown from a reduced decode is opened again from its file once the view
// needs more of it: whole at a scale, fitted anew for another canvas. Once it fails
// (the file is gone or changed), the view stays at the fit it has.
void ReopenShownWhenShort()
{
    if (menu.imageView != 1 || thumbnail.reduced == 0 || reopenFailed) return;
    if (pictureLoader.imageFit == 1 && fittedPicture.canvasWidth == menu.canvasWidth &&
        fittedPicture.canvasHeight == menu.canvasHeight)
        return;
    if (QueueOpen(menu.imageEntry, 0)) reopening = true;
}

// Up a folder, the folder just left is selected, so that the way down goes on from
// there; otherwise, and when it is not listed, the first entry.
int32_t EntryOfFolderLeft()
{
    for (int32_t entry = 1; entry <= menu.entryCount; ++entry)
        if (EntryKind(entry) == 0 && SameNameIgnoringCase(EntryName(entry), folderLeft)) return entry;
    return 1;
}

void PickListLine(int32_t entry)
{
    if (entry != menu.currentEntry) {
        menu.currentEntry = entry;
        menu.rightButtonDown = 0;
    } else if (EntryKind(entry) == 0) {
        OpenFolderEntry();
    }
}

}  // namespace

bool LandOpenedPicture()
{
    const DecodeState state = TakeOpenedPicture();
    if (state == DecodeState::failed && stepDirection != 0) {
        ContinueStep();
        return true;
    }
    if (state == DecodeState::failed && reopening) {
        reopening = false;
        reopenFailed = true;
        pictureLoader.imageFit = 1;
    }
    if (state != DecodeState::decoded) return state == DecodeState::outstanding;
    reopening = false;
    reopenFailed = false;
    ShowImage();
    landedPass = menu.passCount;
    menu.slideshowDue = MillisecondsNow() + slideshowInterval;
    menu.imageEntry = openingEntry;
    menu.uiOffsetX = 0;
    menu.uiOffsetY = 0;
    stepDirection = 0;
    CountPicturePlace();
    // Zoomed in, the next picture stands centred as the last one did at first.
    menu.imageOriginX = (menu.canvasWidth - ScaledExtent(thumbnail.width, pictureLoader.imageScale)) / 2;
    menu.imageOriginY = (menu.canvasHeight - ScaledExtent(thumbnail.height, pictureLoader.imageScale)) / 2;
    DecodeNeighboursAhead();
    return false;
}

void HandleBrowserPick()
{
    // A click made while the picture decoded was made on the grid: it acts there
    // first (another picture, a page, the list), and the picture lands in a pass
    // without one, unless that click abandoned it.
    if (menu.rightButtonDown != 1 && !LandOpenedPicture()) ReopenShownWhenShort();
    if (waitingStep != 0 && menu.imageView == 1 && PictureOnScreen()) StepPicture(waitingStep);
    AdvanceSlideshow();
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

bool IsPictureEntry(int32_t entry)
{
    if (!EntryInScan(entry) || EntryKind(entry) != 1) return false;
    // Asked on the side: canDecode stays as the last drawing or open left it.
    const int32_t kept = pictureLoader.canDecode;
    pictureLoader.ClassifyPicture(EntryName(entry));
    const bool picture = pictureLoader.canDecode == 1;
    pictureLoader.canDecode = kept;
    return picture;
}

int32_t PictureBeside(int32_t from, int32_t direction)
{
    for (int32_t entry = from + direction; entry >= 1 && entry <= menu.entryCount; entry += direction)
        if (IsPictureEntry(entry)) return entry;
    return 0;
}

void OpenGridPicture(int32_t entry)
{
    OpenImageView(entry);
}

// A step made before the last one's picture is on the screen waits for it, so that
// no picture is passed over unseen however fast the key repeats.
void StepPicture(int32_t direction)
{
    waitingStep = PictureOnScreen() ? 0 : direction;
    if (waitingStep != 0) return;
    const int32_t next = PictureBeside(menu.imageEntry, direction);
    if (next != 0 && PictureInBrowseFolder(next)) QueueOpen(next, direction);
}

void ToggleSlideshow()
{
    menu.slideshow = !menu.slideshow;
    menu.slideshowDue = MillisecondsNow() + slideshowInterval;
    if (menu.slideshow == 1) DecodeNeighboursAhead();
}

// Timed from the picture on the screen.
void AdvanceSlideshow()
{
    if (menu.slideshow != 1 || !PictureOnScreen() || MillisecondsNow() < menu.slideshowDue) return;
    const int32_t next = SlideshowNext(menu.imageEntry);
    if (next != 0 && next != menu.imageEntry && PictureInBrowseFolder(next)) QueueOpen(next, 1);
    else menu.slideshowDue = MillisecondsNow() + slideshowInterval;
}

void OpenFolderEntry()
{
    EnterFolder(EntryName(menu.currentEntry));
}

void OpenParentFolder()
{
    EnterFolder("..");
}

// A folder that cannot be made current (it has vanished, or its path is too long for
// the platform) keeps the old one, so that browseDirectory and the EntryList always
// describe the same folder.
void EnterFolder(const char* name)
{
    if (!NextFolderPath(menu.browseDirectory, name, nextDirectory, sizeof(nextDirectory))) return;
    if (!MakeFolderCurrent(nextDirectory)) return;
    LeafBeyond(menu.browseDirectory, nextDirectory, folderLeft, sizeof(folderLeft));
    std::memcpy(menu.browseDirectory, nextDirectory, sizeof(nextDirectory));
    ScanFolder();
    MakeFolderCurrent(menu.startDirectory);
    menu.currentEntry = EntryOfFolderLeft();
    if (menu.currentEntry != 1) KeepSelectionVisible();  // the scroll otherwise stays, as a change of folder leaves it
    ShowList();
    menu.rescanRequested = 1;
}
