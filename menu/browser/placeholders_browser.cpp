// Placeholders for the browser until it lands; each goes when its real file arrives.
#include "menu/browser/entry_list.h"
#include "menu/browser/texture_loader.h"
#include "menu/browser/views.h"
#include "menu/shell/menu_state.h"

TextureLoader pictureLoader;
Thumbnail thumbnail;

int32_t ScanFolder() { return menu.entryCount = 0; }
void HandleBrowserPick() {}
void OpenFolderEntry() {}
