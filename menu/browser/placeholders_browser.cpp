// Placeholders for the browser until it lands; each goes when its real file arrives.
#include "menu/browser/entry_list.h"
#include "menu/browser/texture_loader.h"
#include "menu/browser/views.h"
#include "menu/shell/menu_state.h"

#include <cstring>

TextureLoader pictureLoader;
Thumbnail thumbnail;

int32_t ScanFolder() { return menu.entryCount = 0; }
void HandleBrowserPick() {}
void OpenFolderEntry() {}
void DrawListView()
{
    ClearCanvas();
    for (int32_t y = 0; y < menu.canvasHeight; ++y)
        for (int32_t x = 0; x < menu.canvasWidth; ++x) PutPixel(x, y, x, y, 0);
    std::memcpy(menu.viewSnapshot, menu.canvas, size_t(menu.canvasWidth) * size_t(menu.canvasHeight) * 4);
}
void DrawGridView() {}
void DrawImageView() {}
void PageGridForward() {}
void PageGridBack() {}
