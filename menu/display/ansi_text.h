// Text in the ANSI code page: names, paths and the text buffer. The programs ask for
// UTF-8 as that code page; older systems ignore the request and keep a legacy code
// page, in which no character takes more than one UTF-16 unit per byte.
#pragma once
#include <cstddef>
#include <cstdint>

// The menu's buffers for one name and for one folder path.
constexpr int32_t nameBufferSize = 3000;
constexpr int32_t directoryBufferSize = 3000;

// Equal when a and b differ only in the letter case of ASCII letters.
bool SameNameIgnoringCase(const char* a, const char* b);

// The UTF-16 units the platform makes of `text`: in UTF-8 one per character, two for
// a character beyond U+FFFF, and one for each byte of a broken sequence; in a legacy
// code page one per byte, which its double-byte characters never fall short of.
size_t Utf16Length(const char* text, bool utf8);

// `length` bytes of `text` without a UTF-8 character that they end in the middle of:
// the length up to that character's first byte, else `length` itself.
size_t WholeCharacterLength(const char* text, size_t length);

struct Utf8Character {
    uint32_t codePoint = 0;
    size_t length = 0;  // its bytes; 0 for a byte that starts no well-formed character
};

// The character at the start of `text`, of which at most `available` bytes are read
// (at least 1): a well-formed UTF-8 sequence, or else its first byte alone with length
// 0 (a lone continuation byte, an overlong form, a surrogate, a sequence cut short by
// `available` or by the terminating zero). Never reads past the terminating zero.
Utf8Character DecodeCharacter(const char* text, size_t available);
