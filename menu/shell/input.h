// Keyboard and mouse capture, the message pump and the cursor in canvas pixels.
#pragma once
#include <cstdint>

void InstallHooks();
bool PumpOneMessage();
int32_t CursorX();
int32_t CursorY();

// One axis of the cursor mapping: where `position` falls between `low` and `high`
// of the window rectangle, scaled to `size` canvas pixels and clamped to it.
int32_t MapCursorAxis(int32_t offset, int32_t extent, int32_t size);
