// Names in the ANSI code page: their length as the platform counts it, in UTF-8 and
// in a legacy code page, and cuts that never end inside a UTF-8 character.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menu/display/font.h"
#include "menu/display/ansi_text.h"
#include "menu/state/menu_state.h"

namespace {

struct LengthCase {
    std::string text;
    size_t utf8Units;
};

// U+00E9, U+0416, U+65E5, U+1F3AC: 2, 2, 3 and 4 bytes; 1, 1, 1 and 2 units.
const std::string e = "\xC3\xA9", zhe = "\xD0\x96", sun = "\xE6\x97\xA5", clapper = "\xF0\x9F\x8E\xAC";

TEST(AnsiText, Utf16LengthCountsUnitsAsThePlatformDoes)
{
    std::string longestCjk;  // 255 units, 765 bytes
    for (int i = 0; i < 255; ++i) longestCjk += sun;
    const LengthCase rows[] = {
        {"", 0},
        {"clip.avi", 8},
        {"caf" + e + ".jpg", 8},
        {zhe + zhe + ".txt", 6},
        {sun + sun, 2},
        {clapper + ".mp4", 6},
        {"D:\\" + longestCjk, 258},
        // Broken sequences count a unit a byte, never less than the platform makes of them.
        {"\xC3", 1},
        {"\xE6\x97", 2},
        {"\x80\xBF", 2},
        {"\xC0\xAF", 2},                  // overlong
        {"\xED\xA0\x80", 3},              // a surrogate
        {"\xF4\x90\x80\x80", 4},          // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80", 5},
        {"a\xE6" + sun + "\x97", 4},
    };
    for (const LengthCase& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Utf16Length(row.text.c_str(), true), row.utf8Units);
        // A legacy code page: a unit a byte.
        EXPECT_EQ(Utf16Length(row.text.c_str(), false), row.text.size());
    }
}

struct CutCase {
    std::string text;
    size_t length;
    size_t whole;
};

TEST(AnsiText, ACutEndsOnAWholeCharacter)
{
    const std::string mixed = "a" + e + sun + clapper;  // characters start at 0, 1, 3, 6; end at 10
    const CutCase rows[] = {
        {mixed, 0, 0},  {mixed, 1, 1},  {mixed, 2, 1},  {mixed, 3, 3},  {mixed, 4, 3},  {mixed, 5, 3},
        {mixed, 6, 6},  {mixed, 7, 6},  {mixed, 8, 6},  {mixed, 9, 6},  {mixed, 10, 10},
        // Bytes that start no character are no character to keep whole.
        {"\x80\x80\x80\x80", 2, 2},
        {"ab\x80\x80\x80\x80", 5, 5},
        {"a" + sun + "\x80", 5, 5},
    };
    for (const CutCase& row : rows) {
        SCOPED_TRACE(row.text + " at " + std::to_string(row.length));
        EXPECT_EQ(WholeCharacterLength(row.text.c_str(), row.length), row.whole);
    }
}

// The text buffer holds 255 bytes: a longer name is cut before its last whole
// character in UTF-8, and at 255 bytes in a legacy code page.
TEST(AnsiText, TheTextBufferCutsNoCharacter)
{
    for (const size_t lead : {0, 1, 2}) {
        std::string name(lead, 'x');
        for (int i = 0; i < 255; ++i) name += sun;
        SCOPED_TRACE(lead);
        menu.utf8CodePage = 1;
        FormatText(menu, "%s", name.c_str());
        const size_t whole = lead + (255 - lead) / 3 * 3;
        EXPECT_EQ(std::string(menu.textBuffer), name.substr(0, whole));
        menu.utf8CodePage = 0;
        FormatText(menu, "%s", name.c_str());
        EXPECT_EQ(std::string(menu.textBuffer), name.substr(0, 255));
    }
    menu.utf8CodePage = 1;
    FormatText(menu, "%s", (std::string(254, 'x') + e).c_str());
    EXPECT_EQ(std::string(menu.textBuffer), std::string(254, 'x'));
    FormatText(menu, "%s", (std::string(253, 'x') + e).c_str());
    EXPECT_EQ(std::string(menu.textBuffer), std::string(253, 'x') + e);
    menu.utf8CodePage = 0;
}

struct DecodeCase {
    std::string text;
    size_t available;
    uint32_t codePoint;
    size_t length;
};

// The characters the writers draw: a well-formed sequence gives its code point; any other
// lead byte is a character of its own, with length 0, and nothing past `available` or
// the terminating zero is read.
TEST(AnsiText, DecodeCharacterGivesCodePointsAndRefusesBrokenSequences)
{
    const DecodeCase rows[] = {
        {"A", 8, 0x41, 1},
        {"", 8, 0, 1},
        {e, 8, 0xE9, 2},
        {zhe, 8, 0x416, 2},
        {sun, 8, 0x65E5, 3},
        {clapper, 8, 0x1F3AC, 4},
        {"\xC2\x80", 8, 0x80, 2},
        {"\xEF\xBF\xBF", 8, 0xFFFF, 3},
        {"\xF4\x8F\xBF\xBF", 8, 0x10FFFF, 4},
        // Cut short by the bytes that may be read.
        {sun, 2, 0xE6, 0},
        {clapper, 3, 0xF0, 0},
        {e, 1, 0xC3, 0},
        // Cut short by the terminating zero, a lone continuation, overlong forms, a
        // surrogate, beyond U+10FFFF, bytes that start nothing.
        {"\xE6\x97", 8, 0xE6, 0},
        {"\x80", 8, 0x80, 0},
        {"\xC0\xAF", 8, 0xC0, 0},
        {"\xE0\x9F\xBF", 8, 0xE0, 0},
        {"\xF0\x8F\xBF\xBF", 8, 0xF0, 0},
        {"\xED\xA0\x80", 8, 0xED, 0},
        {"\xF4\x90\x80\x80", 8, 0xF4, 0},
        {"\xF8\x88\x80\x80\x80", 8, 0xF8, 0},
        {"\xFF", 8, 0xFF, 0},
    };
    for (const DecodeCase& row : rows) {
        SCOPED_TRACE(row.text + " of " + std::to_string(row.available));
        // A buffer of just the bytes that may be read, so that AddressSanitizer sees a
        // read past them.
        std::vector<char> exact(row.text.begin(), row.text.end());
        exact.push_back('\0');
        exact.resize(std::min(exact.size(), row.available));
        const Utf8Character character = DecodeCharacter(exact.data(), row.available);
        EXPECT_EQ(character.codePoint, row.codePoint);
        EXPECT_EQ(character.length, row.length);
    }
}

}  // namespace
