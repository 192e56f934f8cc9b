// Starting the player for the selected file and placing its window over the list:
// the rules for both in player_launch.cpp, the system's part in
// player_launch_win32.cpp, the launch by a click in launch_on_pick.cpp.
#pragma once
#include <cstdint>

#include "menu/state/menu_state.h"
#include "player/launch_token.h"

// The most bytes a path of playerWordLength units takes in the ANSI code page: three a unit
// in UTF-8 (a character beyond U+FFFF takes four for its two units).
constexpr int32_t longestMediaPathBytes = 3 * playerWordLength;
// The player window's width and height on the screen.
constexpr int32_t playerWindowSize = 600;

struct PlayerCommandLine {
    char program[directoryBufferSize + 16];
    char parameters[sizeof(launchToken) + longestMediaPathBytes + 8];
};

struct ScreenPoint {
    int32_t x;
    int32_t y;
};

// player_launch.cpp
// The list view shows a file of the current scan as the selected entry.
bool FileSelectedInList();
// The command line for the selected entry; false when the entry is not one of
// the current scan or its path would not reach the player whole.
bool FormPlayerCommandLine(PlayerCommandLine& line);
// Where the player window's top-left corner goes on the screen.
ScreenPoint PlayerWindowOrigin();

// player_launch_win32.cpp
// Returns whether the player was started.
bool LaunchPlayer();
void PlacePlayerWindow();
// Whether the window in front is a player's, by its title; closing it ends that player.
bool PlayerWindowInFront();
void ClosePlayerWindowInFront();

// launch_on_pick.cpp
// A second click on the selected file's list line starts the player.
void LaunchOnPick();
