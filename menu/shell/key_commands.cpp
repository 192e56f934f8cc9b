// The key commands, in the two groups and the order in which the main loop
// tests them. A key acts in a pass when its keyTable entry is 1.
#include <algorithm>
#include <iterator>
#include <span>

#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/launch/player_launch.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/browser_pick.h"
#include "menu/browser/views/grid_layout.h"
#include "menu/browser/views/key_moves.h"
#include "menu/browser/views/view_switch.h"
#include "menu/browser/views/views.h"
#include "menu/shell/commands.h"
#include "menu/state/cursor.h"
#include "menu/shell/key_codes.h"
#include "menu/shell/key_commands.h"
#include "menu/state/menu_state.h"
#include "menu/state/platform.h"
#include "menu/shell/toolbar.h"

namespace {

// Without keeping the offset, unlike the bracket buttons; the page operation sleeps.
void PageForwardByKey()
{
    menu.uiOffsetX = 0;
    menu.uiOffsetY = 0;
    PageGridForward();
}

void PageBackByKey()
{
    menu.uiOffsetX = 0;
    menu.uiOffsetY = 0;
    PageGridBack();
}

// The cells of a grid page still filling in were queued with the old scan's files:
// the page starts again from the new scan, so that no picture shows under another
// file's name.
void RescanByKey()
{
    RescanFolder();
    menu.rescanRequested = 0;
    if (GridShown() && GridPageDrawing()) menu.gridRedraw = 1;
}

// Without a rescan, unlike the THUMBNAILS button; sleeps only when the view changed.
void ToggleListAndGrid()
{
    if (menu.listView == 1) {
        ShowGrid();
        KeepListOffset();
        SleepMilliseconds(listGridPause);
    } else if (menu.imageView == 0) {
        ShowList();
        RestoreListOffset();
        SleepMilliseconds(listGridPause);
    }
    menu.firstGridEntry = menu.currentEntry;
}

// The keys of the keyboard and the remote: only while the menu's window is in front,
// since the hooks also see what is typed into other programs.
bool ListInFront()
{
    return menu.listView == 1 && MenuWindowInFront();
}

bool GridInFront()
{
    return GridShown() && MenuWindowInFront();
}

bool ImageInFront()
{
    return menu.imageView == 1 && MenuWindowInFront();
}

// Every action of these keys: from the first on, the grid shows its focus.
template <void (*action)()>
void ByKey()
{
    menu.focusShown = 1;
    action();
}

template <ListMove move>
void MoveSelection()
{
    MoveListSelection(move);
}

template <int32_t rows, int32_t columns>
void MoveFocus()
{
    MoveGridFocus(rows * GridColumns() + columns);
}

// Every step key ends the slideshow.
template <int32_t direction>
void Step()
{
    menu.slideshow = 0;
    StepPicture(direction);
}

template <int32_t direction>
void Zoom()
{
    ZoomImage(direction);
}

// At fit these keys go from picture to picture; zoomed in they move over the picture.
template <int32_t direction, int32_t columns, int32_t rows>
void StepOrPan()
{
    menu.slideshow = 0;
    if (pictureLoader.imageFit == 1) StepPicture(direction);
    else PanImage(columns, rows);
}

// A scale or a follow mode chosen by its key: the picture follows the cursor again.
template <int32_t scaleTimesFour>
void ChooseScale()
{
    pictureLoader.imageScale = float(scaleTimesFour) / 4.0f;
    pictureLoader.imageFit = 0;
    menu.imagePanned = 0;
}

template <int32_t factor>
void ChooseFollowMode()
{
    pictureLoader.imagePanFactor = factor;
    menu.imagePanned = 0;
}

// As the second click on the selected line: a folder is entered, a file plays. The
// folder's first entry, selected, is scrolled into view.
void OpenSelectedEntry()
{
    if (!EntryInScan(menu.currentEntry)) return;
    if (EntryKind(menu.currentEntry) == 1) {
        LaunchSelectedFile();
        return;
    }
    OpenFolderEntry();
    KeepSelectionVisible();
}

void GoUp()
{
    OpenParentFolder();
    KeepSelectionVisible();
}

// As a right-click on the cell.
void OpenFocusedCell()
{
    if (!GridFocusShown()) return;
    if (const int32_t clip = GridCellClip(menu.gridFocus)) PlayGridClip(clip);
    else OpenGridCell(GridCellPicture(menu.gridFocus));
}

// As T from the grid, with the focused cell's entry selected in the list.
void LeaveGridForList()
{
    ShowList();
    RestoreListOffset();
    if (EntryInScan(menu.gridFocus)) menu.currentEntry = menu.gridFocus;
    KeepSelectionVisible();
}

// Esc with the menu's player in front means the player: it closes, the menu goes on.
void EndMenuOrPlayer()
{
    if (PlayerWindowInFront()) ClosePlayerWindowInFront();
    else menu.quitRequested = 1;
}

}  // namespace

const KeyCommand firstKeyGroup[] = {
    {keyRightBracket, nullptr, PageForwardByKey, 0},
    {keyLeftBracket, nullptr, PageBackByKey, 0},
    {'P', FileSelectedInList, LaunchSelectedFile, 0},
    {'D', nullptr, MinimiseMenuWindow, 0},
    {'F', nullptr, [] { menu.longNames = !menu.longNames; }, longNamesPause},
    {'T', nullptr, ToggleListAndGrid, 0},
    // The list, then the grid, then the single image: a key that leaves a view is
    // not seen again by the one it shows, further down.
    {keyUp, ListInFront, ByKey<MoveSelection<ListMove::lineUp>>, listScrollPause},
    {keyDown, ListInFront, ByKey<MoveSelection<ListMove::lineDown>>, listScrollPause},
    {keyLeft, ListInFront, ByKey<MoveSelection<ListMove::columnLeft>>, listScrollPause},
    {keyRight, ListInFront, ByKey<MoveSelection<ListMove::columnRight>>, listScrollPause},
    {keyHome, ListInFront, ByKey<MoveSelection<ListMove::first>>, listScrollPause},
    {keyEnd, ListInFront, ByKey<MoveSelection<ListMove::last>>, listScrollPause},
    {keyPageUp, ListInFront, ByKey<MoveSelection<ListMove::pageUp>>, listScrollPause},
    {keyPageDown, ListInFront, ByKey<MoveSelection<ListMove::pageDown>>, listScrollPause},
    // Once per press: a held Enter would start a player, or enter a folder, at each repeat.
    {keyEnter, ListInFront, ByKey<OpenSelectedEntry>, 0, nullptr, 1},
    {keyBackspace, ListInFront, ByKey<GoUp>, 0},
    {keyBrowserBack, ListInFront, ByKey<GoUp>, 0},
    {keyUp, GridInFront, ByKey<MoveFocus<-1, 0>>, listScrollPause},
    {keyDown, GridInFront, ByKey<MoveFocus<1, 0>>, listScrollPause},
    {keyLeft, GridInFront, ByKey<MoveFocus<0, -1>>, listScrollPause},
    {keyRight, GridInFront, ByKey<MoveFocus<0, 1>>, listScrollPause},
    {keyEnter, GridInFront, ByKey<OpenFocusedCell>, 0, nullptr, 1},
    {keyBackspace, GridInFront, ByKey<LeaveGridForList>, 0},
    {keyBrowserBack, GridInFront, ByKey<LeaveGridForList>, 0},
    {keyUp, ImageInFront, ByKey<Zoom<1>>, 0},
    {keyDown, ImageInFront, ByKey<Zoom<-1>>, 0},
    {keyRight, ImageInFront, ByKey<StepOrPan<1, 1, 0>>, 0},
    {keyPageDown, ImageInFront, ByKey<StepOrPan<1, 0, -1>>, 0},
    {keyNextTrack, ImageInFront, ByKey<Step<1>>, 0},
    {keyLeft, ImageInFront, ByKey<StepOrPan<-1, -1, 0>>, 0},
    {keyPageUp, ImageInFront, ByKey<StepOrPan<-1, 0, 1>>, 0},
    {keyPreviousTrack, ImageInFront, ByKey<Step<-1>>, 0},
    // Once per press: a held key starts or stops the slideshow once.
    {keyPlayPause, ImageInFront, ByKey<ToggleSlideshow>, 0, nullptr, 1},
    {keySpace, ImageInFront, ByKey<ToggleSlideshow>, 0, nullptr, 1},
    {keyBackspace, ImageInFront, ByKey<ShowGridAtPicture>, 0},
    {keyBrowserBack, ImageInFront, ByKey<ShowGridAtPicture>, 0},
};

const KeyCommand secondKeyGroup[] = {
    {'M', [] { return menu.canvasWidth == fixedCanvasWidth; }, MoveWindowToCursor, 0},
    // Once per press: the repeats of an Esc that closed the player would end the menu.
    {keyEscape, nullptr, EndMenuOrPlayer, 0, nullptr, 1},
    {'R', nullptr, RescanByKey, 0, &MenuState::rescanRequested},
    {'N', [] { return menu.listView == 1; },
     [] {
         menu.uiOffsetX = CursorX();
         menu.uiOffsetY = CursorY() - menu.canvasHeight;
     },
     0},
    {keyF5, nullptr, [] { SwitchScreenMode(1); }, 0},
    {keyF6, nullptr, [] { SwitchScreenMode(0); }, 0},
    {keyF8, nullptr, [] { SwitchScreenMode(2); }, 0},
    {keyF7, nullptr, OpenFolderInExplorer, 0},  // sleeps by itself
    {keyComma, nullptr, [] { if (menu.listScroll > 0) --menu.listScroll; }, listScrollPause},
    // Up to the last entry on the first line, as right Shift.
    {keyPeriod, nullptr, [] { if (menu.listScroll < menu.entryCount - 1) ++menu.listScroll; }, listScrollPause},
    {keyLeftShift, nullptr, [] { menu.listScroll = std::max(menu.listScroll - 24, 0); }, listScrollPause},
    // Never past the last entry, and never below the first with an empty folder.
    {keyRightShift, nullptr,
     [] { menu.listScroll = std::max(std::min(menu.listScroll + 24, menu.entryCount - 1), 0); }, listScrollPause},
    {'1', nullptr, ChooseScale<4>, 0},
    {'2', nullptr, ChooseScale<8>, 0},
    {'3', nullptr, ChooseScale<12>, 0},
    {'4', nullptr, ChooseScale<16>, 0},
    {'5', nullptr, ChooseScale<2>, 0},
    {'6', nullptr, ChooseScale<1>, 0},
    {'7', nullptr, ChooseFollowMode<0>, 0},
    {'8', nullptr, ChooseFollowMode<3>, 0},
    {'9', nullptr, ChooseFollowMode<9>, 0},
    {'0', nullptr, [] { pictureLoader.overlayVisible = !pictureLoader.overlayVisible; }, overlayPause},
};

const int32_t firstKeyGroupSize = int32_t(std::size(firstKeyGroup));
const int32_t secondKeyGroupSize = int32_t(std::size(secondKeyGroup));

namespace {

void RunKeyGroup(const KeyCommand* group, int32_t size)
{
    for (const KeyCommand& command : std::span(group, size_t(size))) {
        const KeyTable& keys = command.oncePerPress == 1 ? menu.keyPressTable : menu.keyTable;
        const bool triggered = keys[command.key] == 1 || (command.alsoWhen && menu.*command.alsoWhen == 1);
        if (!triggered || (command.condition && !command.condition())) continue;
        command.action();
        if (command.sleepAfter > 0) SleepMilliseconds(command.sleepAfter);
    }
}

}  // namespace

void RunFirstKeyGroup()
{
    RunKeyGroup(firstKeyGroup, firstKeyGroupSize);
}

void RunSecondKeyGroup()
{
    RunKeyGroup(secondKeyGroup, secondKeyGroupSize);
}
