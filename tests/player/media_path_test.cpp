// The media path's round trip through the ANSI code page, as the player makes it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "player/command_line.h"
#include "player/media_path.h"

struct PathCase {
    const char* name;
    const wchar_t* word;
    std::wstring path;
};
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class MediaPath : public testing::TestWithParam<PathCase> {};

TEST_P(MediaPath, AsterisksBecomeSpacesThroughTheCodePage)
{
    // The prefix's code page; the cases below hold for it.
    ASSERT_EQ(GetACP(), 1252u);
    wchar_t word[wordLength];
    lstrcpynW(word, GetParam().word, wordLength);
    FixUpMediaPath(word);
    EXPECT_EQ(std::wstring(word), GetParam().path);
}

static const std::wstring longPath = L"C:\\" + std::wstring(251, L'*') + L"a.mpg";

INSTANTIATE_TEST_SUITE_P(
    Player, MediaPath,
    testing::Values(PathCase{"Empty", L"", L""}, PathCase{"NoAsterisk", L"D:\\media\\clip.avi", L"D:\\media\\clip.avi"},
                    PathCase{"Asterisks", L"D:\\my*media\\\\big*clip.avi", L"D:\\my media\\\\big clip.avi"},
                    // In the code page: kept. Outside it: its default character.
                    PathCase{"InCodePage", L"D:\\caf\u00e9*cr\u00e8me.avi", L"D:\\caf\u00e9 cr\u00e8me.avi"},
                    PathCase{"OutsideCodePage", L"D:\\\u0416\u4e2d.avi", L"D:\\??.avi"},
                    // 259 characters, the longest word: all of it comes back.
                    PathCase{"Longest", longPath.c_str(), L"C:\\" + std::wstring(251, L' ') + L"a.mpg"}));
