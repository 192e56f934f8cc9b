#include "fake_seams.h"

#include "entry_list_fill.h"

#include <cstdio>
#include <cstring>

#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/launch/player_launch.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/views.h"
#include "menu/shell/commands.h"
#include "menu/state/cursor.h"
#include "menu/shell/main_loop.h"
#include "menu/shell/menu_defaults.h"
#include "menu/state/menu_state.h"
#include "menu/state/platform.h"

std::vector<std::string> recordedCalls;
int32_t fakeCursorX = 0;
int32_t fakeCursorY = 0;
bool fakeLaunchStarts = true;
int32_t fakePictureAwaited = 0;
int32_t fakeFailedCell = 0;
int32_t fakeClipAt = 0;
bool fakePageDrawing = false;
int32_t fakeScreenWidth = 1920;
int32_t fakeScreenHeight = 1080;
std::string fakeCurrentFolder = "D:\\menu";
bool fakeUtf8CodePage = false;
bool fakeMenuInFront = true;
bool fakePlayerInFront = false;
int32_t fakeFocusAsked = 0;

// Weak: the real objects win once the loader's portable part is linked in.
__attribute__((weak)) TextureLoader pictureLoader;
__attribute__((weak)) Thumbnail thumbnail;

namespace {

void Record(const std::string& call)
{
    recordedCalls.push_back(call);
}

}  // namespace

void SleepMilliseconds(int32_t milliseconds)
{
    Record("sleep " + std::to_string(milliseconds));
}
int32_t ScreenWidthNow() { return fakeScreenWidth; }
int32_t ScreenHeightNow() { return fakeScreenHeight; }
void ReadCurrentFolder(char* buffer, int32_t size)
{
    std::snprintf(buffer, size_t(size), "%s", fakeCurrentFolder.c_str());
}
bool AnsiCodePageIsUtf8() { return fakeUtf8CodePage; }
int32_t CursorX() { return fakeCursorX; }
int32_t CursorY() { return fakeCursorY; }
void RescanFolder() { Record("rescan"); }
void PageGridForward() { Record("page forward"); }
void PageGridBack() { Record("page back"); }
int32_t GridPictureOutstandingAt(int32_t, int32_t) { return fakePictureAwaited; }
bool GridPageDrawing() { return fakePageDrawing; }
void SwitchScreenMode(int32_t mode) { Record("screen mode " + std::to_string(mode)); }
void OpenFolderInExplorer() { Record("explorer"); }
void MoveWindowToCursor() { Record("move window"); }
void MinimiseMenuWindow() { Record("minimise"); }
bool LaunchPlayer()
{
    Record("launch");
    return fakeLaunchStarts;
}
void PlacePlayerWindow() { Record("place"); }
bool MenuWindowInFront() { return fakeMenuInFront; }
bool PlayerWindowInFront() { return fakePlayerInFront; }
void ClosePlayerWindowInFront() { Record("close player"); }
void FocusGridOn(int32_t entry) { fakeFocusAsked = entry; }
void DrawGridFocus() {}
void OpenFolderEntry() { Record("open folder " + std::to_string(menu.currentEntry)); }
void OpenParentFolder() { Record("open parent"); }
// Files named *.jpg are pictures.
bool IsPictureEntry(int32_t entry)
{
    const std::string name = EntryName(entry);
    return EntryKind(entry) == 1 && name.size() > 4 && name.substr(name.size() - 4) == ".jpg";
}
// Files named *.jpg have pictures, but for entry fakeFailedCell.
int32_t GridCellPicture(int32_t entry) { return entry != fakeFailedCell && IsPictureEntry(entry) ? entry : 0; }
// Files named *.mp4 are clips, their cells whatever their frames' state.
int32_t GridCellClip(int32_t entry)
{
    const std::string name = EntryName(entry);
    return EntryKind(entry) == 1 && name.size() > 4 && name.substr(name.size() - 4) == ".mp4" ? entry : 0;
}
int32_t GridClipAt(int32_t, int32_t) { return fakeClipAt; }
void ToggleSlideshow() { Record("slideshow"); }
void OpenGridPicture(int32_t entry) { Record("open picture " + std::to_string(entry)); }
void StepPicture(int32_t direction) { Record("step " + std::to_string(direction)); }

void ResetMenu()
{
    recordedCalls.clear();
    fakeCursorX = 0;
    fakeCursorY = 0;
    fakePictureAwaited = 0;
    fakeFailedCell = 0;
    fakeClipAt = 0;
    fakePageDrawing = false;
    fakeLaunchStarts = true;
    fakeScreenWidth = 1920;
    fakeScreenHeight = 1080;
    fakeCurrentFolder = "D:\\menu";
    fakeUtf8CodePage = false;
    fakeMenuInFront = true;
    fakePlayerInFront = false;
    fakeFocusAsked = 0;
    ReleaseCanvas(menu);
    menu = MenuState();
    ResetMenuDefaults();
    ClearCanvas(menu);
    std::memcpy(menu.viewSnapshot, menu.canvas, size_t(960) * 540 * 4);
    std::strcpy(menu.browseDirectory, "D:\\media");
    EntryPairs entries = {{"..", 0}};
    for (int32_t i = 2; i <= 10; ++i) entries.emplace_back("clip" + std::to_string(i) + ".avi", 1);
    ListEntries(entries);
    pictureLoader.imagePanFactor = 0;
    thumbnail = Thumbnail();
}
