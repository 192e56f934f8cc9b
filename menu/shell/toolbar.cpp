// The toolbar's buttons and the dispatch of a click through the pick map.
#include "menu/shell/toolbar.h"

#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/launch/player_launch.h"
#include "menu/browser/views/browser_pick.h"
#include "menu/browser/views/grid_layout.h"
#include "menu/browser/views/pick_ids.h"
#include "menu/browser/views/view_switch.h"
#include "menu/browser/views/views.h"
#include "menu/shell/commands.h"
#include "menu/state/cursor.h"
#include "menu/state/menu_state.h"
#include "menu/state/platform.h"

namespace {

void Quit()
{
    menu.quitRequested = 1;
}

void ToggleLongNames()
{
    menu.longNames = !menu.longNames;
}

// With a rescan, unlike the T key.
void SwitchListAndGrid()
{
    if (GridShown()) {
        ShowList();
        RescanFolder();
        menu.firstGridEntry = menu.currentEntry;
        RestoreListOffset();
    } else {
        ShowGrid();
        RescanFolder();
        menu.firstGridEntry = menu.currentEntry;
        KeepListOffset();
    }
}

void LeaveListForPaging()
{
    if (menu.listView == 1) {
        KeepListOffset();
        SleepMilliseconds(listGridPause);
    }
}

void PageBack()
{
    LeaveListForPaging();
    PageGridBack();
}

void PageForward()
{
    LeaveListForPaging();
    PageGridForward();
}

void CentreList()
{
    menu.savedUiOffsetX = menu.uiOffsetX;
    menu.savedUiOffsetY = menu.uiOffsetY;
    menu.uiOffsetX = menu.canvasWidth / 3;
    menu.uiOffsetY = -(menu.canvasHeight / 3);
}

template <int32_t size>
void SetCellSize()
{
    menu.thumbWidth = size;
    menu.thumbHeight = size;
    menu.gridRedraw = 1;
}

template <int32_t mode>
void SwitchToMode()
{
    SwitchScreenMode(mode);
}

}  // namespace

void ReturnToList()
{
    RestoreListOffset();
    ShowList();
    RescanFolder();
}

void OpenGridCell(int32_t pictureEntry)
{
    if (pictureEntry != 0) OpenGridPicture(pictureEntry);
    else ReturnToList();
}

// A refused launch places nothing: an older player's window stays where it is.
void LaunchSelectedFile()
{
    if (LaunchPlayer()) PlacePlayerWindow();
}

void PlayGridClip(int32_t clipEntry)
{
    menu.currentEntry = clipEntry;
    LaunchSelectedFile();
}

const ToolbarButton toolbarButtons[toolbarButtonCount] = {
    {"ESC", toolbarPickBase + 15, 228, 228, ButtonView::NotImage, Quit, 0},
    {"LF", toolbarPickBase + 14, 251, 251, ButtonView::NotImage, ToggleLongNames, longNamesPause},
    {"THUMBNAILS", toolbarPickBase + 0, 268, 268, ButtonView::NotImage, SwitchListAndGrid, 0},
    {"BRACKETL", toolbarPickBase + 1, 320, 320, ButtonView::NotImage, PageBack, pageButtonPause},
    {"BRACKETR", toolbarPickBase + 2, 360, 360, ButtonView::NotImage, PageForward, pageButtonPause},
    {"CENTERCENTER", toolbarPickBase + 3, 402, 402, ButtonView::List, CentreList, 0},
    {"60x60", toolbarPickBase + 4, 410, 410, ButtonView::Grid, SetCellSize<60>, 0},
    {"100x100", toolbarPickBase + 5, 440, 440, ButtonView::Grid, SetCellSize<100>, 0},
    {"160x160", toolbarPickBase + 6, 475, 475, ButtonView::Grid, SetCellSize<160>, 0},
    {"200x200", toolbarPickBase + 7, 510, 510, ButtonView::Grid, SetCellSize<200>, 0},
    {"300x300", toolbarPickBase + 8, 545, 545, ButtonView::Grid, SetCellSize<300>, 0},
    {"400x400", toolbarPickBase + 9, 580, 580, ButtonView::Grid, SetCellSize<400>, 0},
    {"F5", toolbarPickBase + 10, 622, 464, ButtonView::ListOrGrid, SwitchToMode<1>, 0},
    {"F6", toolbarPickBase + 11, 637, 479, ButtonView::ListOrGrid, SwitchToMode<0>, 0},
    {"F7", toolbarPickBase + 12, 653, 494, ButtonView::ListOrGrid, OpenFolderInExplorer, 0},
    {"F8", toolbarPickBase + 13, 670, 509, ButtonView::ListOrGrid, SwitchToMode<2>, 0},
};

bool ButtonShown(const ToolbarButton& button)
{
    switch (button.shownIn) {
    case ButtonView::NotImage: return menu.imageView == 0;
    case ButtonView::List: return menu.listView == 1;
    case ButtonView::Grid: return GridShown();
    case ButtonView::ListOrGrid: return menu.listView == 1 || GridShown();
    }
    return false;
}

int32_t ButtonOffset(const ToolbarButton& button)
{
    return menu.listView == 1 ? button.listOffset : button.gridOffset;
}

const ToolbarButton* FindToolbarButton(int32_t id)
{
    for (const ToolbarButton& button : toolbarButtons)
        if (button.id == id) return &button;
    return nullptr;
}

void KeepListOffset()
{
    menu.savedUiOffsetX = menu.uiOffsetX;
    menu.savedUiOffsetY = menu.uiOffsetY;
    menu.uiOffsetX = 0;
    menu.uiOffsetY = 0;
}

void RestoreListOffset()
{
    menu.uiOffsetX = menu.savedUiOffsetX;
    menu.uiOffsetY = menu.savedUiOffsetY;
}

// The click flag stays set: the main loop clears it at the end of the pass.
void DispatchClick()
{
    if (menu.rightButtonDown == 1 && menu.imageView == 0) {
        const int32_t x = CursorX();
        const int32_t y = CursorY();
        const int32_t id = PickIdAt(x, y);
        const int32_t clip = GridShown() ? GridClipAt(x, y) : 0;
        if (clip != 0) {
            PlayGridClip(clip);
        } else if (id == 0) {
            // Empty canvas, or a cell whose picture has not landed yet: drawn, a
            // picture has ids, and the click on it opened it before this.
            if (y < menu.canvasHeight - overlayStripRows) OpenGridCell(GridPictureOutstandingAt(x, y));
        } else if (const ToolbarButton* button = FindToolbarButton(id)) {
            button->action();
            if (button->sleepAfter > 0) SleepMilliseconds(button->sleepAfter);
        }
    }
    if (menu.rightButtonDown == 1 && menu.imageView == 1) {
        ShowGrid();
        RescanFolder();
        // The keys' focus stays on the picture when the page shows it.
        FocusGridOn(menu.imageEntry);
    }
}
