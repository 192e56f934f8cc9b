// The built-in bitmap font and the four text writers. A caller formats its text
// into menu.textBuffer and then writes it with one call.
#pragma once
#include <cstdint>

// Formats printf-style into menu.textBuffer; a longer text is cut to its 255 characters.
void FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

void WriteText(int32_t x, int32_t y, int32_t red, int32_t green, int32_t blue);
void WriteTextClipped(int32_t x, int32_t y, int32_t red, int32_t green, int32_t blue, int32_t limitX);
void WriteTextPickable(int32_t x, int32_t y, int32_t red, int32_t green, int32_t blue, int32_t id);
void WriteTextPickableClipped(int32_t x, int32_t y, int32_t red, int32_t green, int32_t blue, int32_t id,
                              int32_t limitX);
