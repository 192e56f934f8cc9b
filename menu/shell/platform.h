// The few system services that the portable menu code asks for.
#pragma once
#include <cstdint>

void SleepMilliseconds(int32_t milliseconds);
int32_t ScreenWidthNow();
int32_t ScreenHeightNow();
// Makes folder the process's current directory; false when the system refuses it.
bool MakeFolderCurrent(const char* folder);
// The process's current directory into buffer, "" when it does not fit.
void ReadCurrentFolder(char* buffer, int32_t size);
// Whether the ANSI code page, in which names travel, is UTF-8.
bool AnsiCodePageIsUtf8();
// Closes the menu's window and opens it again at the canvas's size times the zoom.
void ReopenMenuWindow();
