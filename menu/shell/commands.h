// The overlay, the click dispatch and the commands that keys and buttons share, by
// the file that defines them.
#pragma once
#include <cstdint>

// overlay.cpp
void DrawOverlay();

// toolbar.cpp
void DispatchClick();

// key_commands.cpp
void RunFirstKeyGroup();
void RunSecondKeyGroup();

// screen_mode.cpp
void SwitchScreenMode(int32_t mode);
void OpenFolderInExplorer();

// menu_window_win32.cpp
// Closes the menu's window and opens it again at the canvas's size times the zoom.
void ReopenMenuWindow();
void MoveWindowToCursor();
void MinimiseMenuWindow();
