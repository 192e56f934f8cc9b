// The media path's round trip through the code page the player asks for, UTF-8:
// every character comes back, and so does the longest word the player keeps.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "player/command_line.h"
#include "player/media_path.h"

namespace {

struct PathCase {
    const char* name;
    std::wstring word;
    std::wstring path;
};
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class MediaPathUtf8 : public testing::TestWithParam<PathCase> {};

TEST_P(MediaPathUtf8, EveryCharacterComesBack)
{
    ASSERT_EQ(GetACP(), unsigned(CP_UTF8)) << "the manifest's code page";
    ASSERT_LT(GetParam().word.size(), size_t(wordLength));
    wchar_t word[wordLength];
    lstrcpynW(word, GetParam().word.c_str(), wordLength);
    FixUpMediaPath(word);
    EXPECT_EQ(std::wstring(word), GetParam().path);
}

const std::wstring cjk = L"\u65e5\u672c";
const std::wstring emoji = L"\U0001F3AC";  // two UTF-16 units, four UTF-8 bytes

// 259 units, the longest word the player keeps: 765 bytes of UTF-8, or 515 with emoji.
const std::wstring longestCjk = L"C:\\" + std::wstring(253, L'\u4e2d') + L"*.a";
std::wstring LongestEmoji()
{
    std::wstring word = L"C:\\";
    for (int i = 0; i < 128; ++i) word += emoji;
    return word;
}

INSTANTIATE_TEST_SUITE_P(
    Player, MediaPathUtf8,
    testing::Values(
        PathCase{"Latin", L"D:\\caf\u00e9*cr\u00e8me.avi", L"D:\\caf\u00e9 cr\u00e8me.avi"},
        PathCase{"Cyrillic", L"D:\\\u0424\u0438\u043b\u044c\u043c*\u2116*1.avi",
                 L"D:\\\u0424\u0438\u043b\u044c\u043c \u2116 1.avi"},
        PathCase{"Cjk", L"D:\\my*media\\\\" + cjk + L"*" + cjk + L".mpg", L"D:\\my media\\\\" + cjk + L" " + cjk + L".mpg"},
        PathCase{"Emoji", L"D:\\" + emoji + L"*clip" + emoji + L".mp4", L"D:\\" + emoji + L" clip" + emoji + L".mp4"},
        PathCase{"LongestCjk", longestCjk, L"C:\\" + std::wstring(253, L'\u4e2d') + L" .a"},
        PathCase{"LongestEmoji", LongestEmoji(), LongestEmoji()}));

}  // namespace
