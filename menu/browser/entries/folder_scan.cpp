#include "menu/browser/entries/folder_scan.h"

#include "menu/state/entry_list.h"
#include "menu/state/menu_state.h"
#include "menu/state/platform.h"

void RescanFolder()
{
    // A browse folder that cannot be entered (it has vanished) lists nothing, never
    // the menu's own folder under its name.
    if (MakeFolderCurrent(menu.browseDirectory)) ScanFolder();
    else ClearEntryList();
    MakeFolderCurrent(menu.startDirectory);
}
