// The built-in bitmap font and the four text writers. A caller formats its text
// into a TextLine and then writes it onto a canvas with one call. Text is read as
// UTF-8: each character takes one glyph, each byte of a broken sequence the blank one.
#pragma once
#include <cstdint>

#include "menu/display/canvas.h"

constexpr int32_t textBufferSize = 256;

// The line of text that FormatText fills, and the code page its bytes are in.
struct TextLine {
    int32_t utf8CodePage = 0;  // 1 when the ANSI code page, in which names travel, is UTF-8
    char textBuffer[textBufferSize] = {};
};

// Formats printf-style into line.textBuffer; a longer text is cut to its 255 characters.
void FormatText(TextLine& line, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Each writer draws the text of at most 255 bytes onto the canvas it is given.
void WriteText(Canvas& canvas, const char* text, int32_t x, int32_t y, int32_t red, int32_t green, int32_t blue);
void WriteTextClipped(Canvas& canvas, const char* text, int32_t x, int32_t y, int32_t red, int32_t green,
                      int32_t blue, int32_t limitX);
void WriteTextPickable(Canvas& canvas, const char* text, int32_t x, int32_t y, int32_t red, int32_t green,
                       int32_t blue, int32_t id);
void WriteTextPickableClipped(Canvas& canvas, const char* text, int32_t x, int32_t y, int32_t red, int32_t green,
                              int32_t blue, int32_t id, int32_t limitX);
