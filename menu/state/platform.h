// The few system services that the portable menu code asks for.
#pragma once
#include <cstdint>

void SleepMilliseconds(int32_t milliseconds);
// A clock that only runs forward, in milliseconds from an arbitrary start: the passes
// are paced to the display, so time is counted by it, not by passes.
int64_t MillisecondsNow();

// How long the commands sleep after they act, in milliseconds. A key acts in every
// pass while it is held: the pauses pace the commands.
constexpr int32_t listScrollPause = 30;     // the , . and Shift keys
constexpr int32_t longNamesPause = 150;     // the F key and the LF button
constexpr int32_t gridPagePause = 150;      // every page forward or back
constexpr int32_t listGridPause = 180;      // the T key; a bracket button that leaves the list
constexpr int32_t playerWindowPause = 340;  // the player opening its window before it is looked up
constexpr int32_t overlayPause = 450;       // the 0 key
constexpr int32_t explorerPause = 450;      // the F7 key and button
constexpr int32_t pageButtonPause = 480;    // the bracket buttons, after their page
int32_t ScreenWidthNow();
int32_t ScreenHeightNow();
// Makes folder the process's current directory; false when the system refuses it.
bool MakeFolderCurrent(const char* folder);
// The process's current directory into buffer, "" when it does not fit.
void ReadCurrentFolder(char* buffer, int32_t size);
// Starts the program through the shell, in the current directory; the shell's result.
int32_t RunProgram(const char* program, const char* parameters);
// Whether the ANSI code page, in which names travel, is UTF-8.
bool AnsiCodePageIsUtf8();
// Whether the menu's window is the foreground window: the hooks see keys typed into
// any program, and the keys that open and leave things act only on the menu's own.
bool MenuWindowInFront();
