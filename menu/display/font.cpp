#include "menu/display/font.h"

// Placeholder until the font lands: text draws nothing yet.
void WriteText(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void WriteTextClipped(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void WriteTextPickable(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void WriteTextPickableClipped(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
