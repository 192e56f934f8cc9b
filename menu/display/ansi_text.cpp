#include "menu/display/ansi_text.h"

#include <cstdint>

namespace {

char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool IsContinuation(uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

// Bytes of the character that a lead byte announces; 0 for a byte no character starts with.
size_t AnnouncedLength(uint8_t lead)
{
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Length of the well-formed UTF-8 character at `p`, or 0: no overlong forms, no
// surrogates, nothing beyond U+10FFFF. Reads no further than `available` bytes and
// stops at the terminating zero.
size_t CharacterLength(const uint8_t* p, size_t available)
{
    const size_t length = AnnouncedLength(p[0]);
    if (length <= 1) return length;
    if (length > available) return 0;
    uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
    if (p[0] == 0xE0) low = 0xA0;
    if (p[0] == 0xED) high = 0x9F;
    if (p[0] == 0xF0) low = 0x90;
    if (p[0] == 0xF4) high = 0x8F;
    if (p[1] < low || p[1] > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (!IsContinuation(p[i])) return 0;
    return length;
}

}  // namespace

bool SameNameIgnoringCase(const char* a, const char* b)
{
    for (; *a && FoldCase(*a) == FoldCase(*b); ++a, ++b) {
    }
    return FoldCase(*a) == FoldCase(*b);
}

size_t Utf16Length(const char* text, bool utf8)
{
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    size_t units = 0;
    while (*p != 0) {
        const size_t length = utf8 ? CharacterLength(p, SIZE_MAX) : 1;
        units += length == 4 ? 2 : 1;
        p += length == 0 ? 1 : length;
    }
    return units;
}

size_t WholeCharacterLength(const char* text, size_t length)
{
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    size_t start = length;
    while (start > 0 && length - start < 3 && IsContinuation(p[start - 1])) --start;
    if (start == 0) return length;
    const size_t lead = start - 1;
    const size_t announced = AnnouncedLength(p[lead]);
    return announced > length - lead ? lead : length;
}

Utf8Character DecodeCharacter(const char* text, size_t available)
{
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    const size_t length = CharacterLength(p, available);
    if (length <= 1) return {p[0], length};
    // The lead byte keeps 7 - length bits of the code point, each further byte 6.
    uint32_t codePoint = p[0] & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) codePoint = (codePoint << 6) | (p[i] & 0x3F);
    return {codePoint, length};
}
