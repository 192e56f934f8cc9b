#include "menu/display/font.h"

#include <cstdarg>
#include <cstdio>

#include "menu/shell/menu_state.h"

void FormatText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(menu.textBuffer, sizeof(menu.textBuffer), format, arguments);
    va_end(arguments);
    // Some C runtimes leave a cut text unterminated.
    menu.textBuffer[sizeof(menu.textBuffer) - 1] = '\0';
}

// Placeholder until the font lands: text draws nothing yet.
void WriteText(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void WriteTextClipped(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void WriteTextPickable(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void WriteTextPickableClipped(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
