// The few system services that the portable menu code asks for.
#pragma once
#include <cstdint>

void SleepMilliseconds(int32_t milliseconds);
int32_t ScreenHeightNow();
// Makes folder the process's current directory; false when the system refuses it.
bool MakeFolderCurrent(const char* folder);
