// The overlay drawn over the view in every pass: cursor cross, title, toolbar,
// status lines and credit lines.
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/key_moves.h"
#include "menu/browser/views/views.h"
#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu/shell/commands.h"
#include "menu/state/cursor.h"
#include "menu/state/menu_state.h"
#include "menu/shell/toolbar.h"

namespace {

const char creditFirstLine[] = "ORBISHALL MEDIA MENU";
const char creditSecondLine[] = "WRITTEN BY THE ORBISHALL DEVELOPERS";
// Where the toolbar's first button starts in the other views.
constexpr int32_t imagePlaceX = 228;

void WriteYellow(int32_t x, int32_t y)
{
    WriteText(menu, menu.textBuffer, x, y, 255, 255, 0);
}

void DrawCursorCross()
{
    const int32_t cx = CursorX();
    const int32_t cy = CursorY();
    DrawLine(menu, cx, cy, cx + 5, cy, 255, 255, 255);
    DrawLine(menu, cx, cy, cx, cy + 5, 255, 255, 255);
    DrawLine(menu, cx, cy, cx - 5, cy, 255, 255, 255);
    DrawLine(menu, cx, cy, cx, cy - 5, 255, 255, 255);
}

void DrawToolbar()
{
    const int32_t y = menu.uiOffsetY + menu.canvasHeight - 11;
    for (const ToolbarButton& button : toolbarButtons) {
        if (!ButtonShown(button)) continue;
        FormatText(menu, "%s", button.label);
        WriteTextPickable(menu, menu.textBuffer, menu.uiOffsetX + ButtonOffset(button), y, 255, 255, 0, button.id);
    }
}

// Beside the title, where the other views have their toolbar: the picture's place
// among the folder's pictures and its scale.
void DrawImagePlace()
{
    char scale[16];
    ScaleLabel(pictureLoader.imageScale, pictureLoader.imageFit == 1, scale, sizeof(scale));
    FormatText(menu, "%d of %d  %s%s", menu.imagePlace, menu.imagePictures, scale,
               menu.slideshow == 1 ? "  slideshow" : "");
    WriteYellow(imagePlaceX, menu.canvasHeight - 11);
}

// The image lines stay put whatever the offset. A folder that did not fit in memory
// says so ahead of its path, where no long path can push it off the line.
void DrawStatusLines()
{
    if (menu.imageView == 0) {
        if (menu.entriesCut == 1)
            FormatText(menu, "Only the first %d entries are listed: no room for more  %s", menu.entryCount,
                       menu.browseDirectory);
        else
            FormatText(menu, "%s", menu.browseDirectory);
        WriteYellow(menu.uiOffsetX + 12, menu.uiOffsetY + menu.canvasHeight - 21);
    } else {
        FormatText(menu, "%s", EntryName(menu.imageEntry));
        WriteYellow(12, menu.canvasHeight - 22);
        FormatText(menu, "%dx%d", thumbnail.width, thumbnail.height);
        WriteYellow(12, menu.canvasHeight - 30);
        DrawImagePlace();
    }
}

// Raised by as much as the window reaches below the screen, so they stay visible.
void DrawCreditLines()
{
    const int32_t overhang = menu.canvasHeight * menu.zoom + menu.windowY - menu.screenHeight;
    const int32_t raise = overhang > 0 ? overhang / menu.zoom : 0;
    FormatText(menu, "%s", creditFirstLine);
    WriteYellow(12, 28 + raise);
    FormatText(menu, "%s", creditSecondLine);
    WriteYellow(12, 16 + raise);
}

}  // namespace

// The grid's focus frame is part of it, so that moving the focus leaves the page as
// it was drawn.
void DrawOverlay()
{
    DrawGridFocus();
    DrawCursorCross();
    FormatText(menu, "ORBISHALL");
    WriteYellow(menu.uiOffsetX + 12, menu.uiOffsetY + menu.canvasHeight - 11);
    DrawToolbar();
    DrawStatusLines();
    DrawCreditLines();
}
