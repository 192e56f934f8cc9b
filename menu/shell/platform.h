// The few system services that the portable menu code asks for.
#pragma once
#include <cstdint>

void SleepMilliseconds(int32_t milliseconds);
int32_t ScreenHeightNow();
