// The player's command line and where the player's window goes.
#include "menu/browser/launch/player_launch.h"

#include <cstdio>

#include "menu/browser/entries/folder_scan.h"
#include "menu/display/ansi_text.h"

bool FileSelectedInList()
{
    return menu.listView == 1 && EntryInScan(menu.currentEntry) && EntryKind(menu.currentEntry) == 1;
}

bool FormPlayerCommandLine(PlayerCommandLine& line)
{
    if (!EntryInScan(menu.currentEntry)) return false;

    // After a folder change browseDirectory ends in a backslash, and the path then holds
    // two in a row, which the platform and the player accept: it is passed that way.
    // Spaces travel as asterisks, which no file name holds; the player turns them back.
    // No byte of a multi-byte UTF-8 character is a space or an asterisk.
    char mediaPath[longestMediaPathBytes + 1];
    const int32_t pathLength = std::snprintf(mediaPath, sizeof(mediaPath), "%.*s\\%.*s", directoryBufferSize - 1,
                                             menu.browseDirectory, nameBufferSize - 1,
                                             EntryName(menu.currentEntry));
    if (pathLength < 0 || pathLength > longestMediaPathBytes) return false;
    // The player would cut a longer path to another file's name.
    if (Utf16Length(mediaPath, menu.utf8CodePage == 1) > size_t(playerWordLength)) return false;
    for (char* c = mediaPath; *c; ++c)
        if (*c == ' ') *c = '*';

    const int32_t programLength = std::snprintf(line.program, sizeof(line.program), "%.*s\\norvo.exe",
                                                directoryBufferSize - 1, menu.startDirectory);
    if (programLength < 0 || size_t(programLength) >= sizeof(line.program)) return false;
    std::snprintf(line.parameters, sizeof(line.parameters), " %s %s 0 ", launchToken, mediaPath);
    return true;
}

ScreenPoint PlayerWindowOrigin()
{
    int32_t y = -menu.uiOffsetY * menu.zoom;
    if (menu.canvasWidth != fixedCanvasWidth) {
        // The player's bottom stays within the menu window's height.
        const int32_t windowHeight = menu.canvasHeight * menu.zoom;
        if (y + playerWindowSize > windowHeight) y = windowHeight - playerWindowSize;
    } else {
        // The moveable 1280-wide window: the player's bottom stays on the screen.
        if (y + menu.windowY + playerWindowSize > menu.screenHeight)
            y = menu.screenHeight - menu.windowY - playerWindowSize;
    }
    return {(menu.uiOffsetX + menu.windowX) * menu.zoom, y + menu.windowY};
}
