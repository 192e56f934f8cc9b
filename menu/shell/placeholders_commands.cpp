// Placeholders for the toolbar, keys and player launch until they land.
#include "menu/browser/player_launch.h"
#include "menu/shell/commands.h"
#include "menu/shell/menu_state.h"

void LaunchOnPick() {}
void LaunchPlayer() {}
void PlacePlayerWindow() {}
int32_t RunProgram(const char*, const char*) { return 0; }
void DrawOverlay() {}
void DispatchClick() {}
void RunFirstKeyGroup() {}
void RunSecondKeyGroup()
{
    if (menu.keyTable[27]) menu.quitRequested = 1;
}
void SwitchScreenMode(int32_t) {}
void OpenFolderInExplorer() {}
void MoveWindowToCursor() {}
