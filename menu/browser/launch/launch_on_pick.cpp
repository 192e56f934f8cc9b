// The launch by a second click on the selected file's list line.
#include "menu/browser/launch/player_launch.h"
#include "menu/browser/views/pick_ids.h"

// The selected file's own line clicked again; the click is used up.
void LaunchOnPick()
{
    if (menu.rightButtonDown != 1 || !FileSelectedInList()) return;
    if (PickedEntry(PickIdUnderCursor(), listPickBase) != menu.currentEntry) return;
    if (LaunchPlayer()) PlacePlayerWindow();
    menu.rightButtonDown = 0;
}
