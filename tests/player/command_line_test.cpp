// The player's reading of its command line, as the menu writes it and as a hostile
// caller might.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/command_line.h"

// Cases print as their text, so test names stay the same from run to run.
static std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (; *text != 0; ++text) out += *text >= 0x20 && *text < 0x7F ? char(*text) : '?';
    return out;
}

struct SplitCase {
    const wchar_t* commandLine;
    std::vector<std::wstring> words;  // the rest read as empty
};
void PrintTo(const SplitCase& c, std::ostream* out) { *out << '"' << Narrow(c.commandLine).substr(0, 40) << '"'; }

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, GivesTheWordsAndEmptyRest)
{
    static WordTable table;
    for (auto& word : table.words) word[0] = L'?';
    SplitCommandLine(GetParam().commandLine, table);
    const auto& want = GetParam().words;
    for (int32_t k = 0; k < wordCount; ++k)
        EXPECT_EQ(std::wstring(table.words[k]), k < int32_t(want.size()) ? want[k] : L"") << "word " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Player, Split,
    testing::Values(SplitCase{L"", {}}, SplitCase{L"   ", {}},
                    SplitCase{L" norvorun D:\\my*media\\\\clip.avi 0 ", {L"norvorun", L"D:\\my*media\\\\clip.avi", L"0"}},
                    SplitCase{L"norvorun    a.avi     1", {L"norvorun", L"a.avi", L"1"}},
                    SplitCase{L"norvorun a.avi 1    ", {L"norvorun", L"a.avi", L"1"}},
                    SplitCase{L"norvorun\ta.avi 1", {L"norvorun\ta.avi", L"1"}},
                    SplitCase{L"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22",
                              {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11", L"12", L"13",
                               L"14", L"15", L"16", L"17", L"18", L"19", L"20"}}));

TEST(Player, SplitCutsALongWordAt259AndReadsOn)
{
    static WordTable table;
    const std::wstring longWord(10000, L'x');
    const std::wstring line = L"norvorun " + longWord + L" 1";
    SplitCommandLine(line.c_str(), table);
    EXPECT_EQ(std::wstring(table.words[1]), std::wstring(259, L'x'));
    EXPECT_EQ(std::wstring(table.words[2]), L"1");
}

TEST(Player, SplitStopsAtTwentyWordsOfFullLength)
{
    // Every buffer filled to its last unit: nothing is written past the table.
    static WordTable table;
    std::wstring line;
    for (int32_t k = 0; k < 25; ++k) line += std::wstring(300, wchar_t(L'a' + k)) + L" ";
    SplitCommandLine(line.c_str(), table);
    for (int32_t k = 0; k < wordCount; ++k)
        EXPECT_EQ(std::wstring(table.words[k]), std::wstring(259, wchar_t(L'a' + k)));
}

struct SpacesCase {
    const char* written;
    const char* restored;
};
void PrintTo(const SpacesCase& c, std::ostream* out) { *out << '"' << c.written << '"'; }

class Spaces : public testing::TestWithParam<SpacesCase> {};

TEST_P(Spaces, AsterisksBecomeSpaces)
{
    std::string path = GetParam().written;
    RestoreSpaces(path.data());
    EXPECT_EQ(path, GetParam().restored);
}

INSTANTIATE_TEST_SUITE_P(Player, Spaces,
                         testing::Values(SpacesCase{"", ""}, SpacesCase{"D:\\media\\clip.avi", "D:\\media\\clip.avi"},
                                         SpacesCase{"D:\\my*media\\\\big*clip.avi", "D:\\my media\\\\big clip.avi"},
                                         SpacesCase{"**a**", "  a  "}));

struct TokenCase {
    const wchar_t* word;
    bool accepted;
};
void PrintTo(const TokenCase& c, std::ostream* out) { *out << '"' << Narrow(c.word) << '"'; }

class Token : public testing::TestWithParam<TokenCase> {};

TEST_P(Token, WholeWordAnyAsciiCase)
{
    EXPECT_EQ(IsLaunchToken(GetParam().word), GetParam().accepted) << std::wstring(GetParam().word).size();
}

INSTANTIATE_TEST_SUITE_P(Player, Token,
                         testing::Values(TokenCase{L"norvorun", true}, TokenCase{L"NORVORUN", true},
                                         TokenCase{L"NorVoRun", true}, TokenCase{L"", false},
                                         TokenCase{L"norvoru", false}, TokenCase{L"norvorunx", false},
                                         TokenCase{L"norvorun1", false}, TokenCase{L"xnorvorun", false},
                                         TokenCase{L"norvo*run", false},
                                         // A no-break space is no separator: the word is longer.
                                         TokenCase{L"norvorun\u00a0", false}));

struct LoopCase {
    const wchar_t* word;
    int32_t value;
};
void PrintTo(const LoopCase& c, std::ostream* out) { *out << '"' << Narrow(c.word) << '"'; }

class LoopFlag : public testing::TestWithParam<LoopCase> {};

TEST_P(LoopFlag, ParsesLikeStrtol)
{
    EXPECT_EQ(ParseLoopFlag(GetParam().word), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Player, LoopFlag,
                         testing::Values(LoopCase{L"", 0}, LoopCase{L"0", 0}, LoopCase{L"2", 2}, LoopCase{L"1", 1},
                                         LoopCase{L"01", 1}, LoopCase{L"+1", 1}, LoopCase{L"1x", 1},
                                         LoopCase{L"\t\n1", 1}, LoopCase{L"-1", -1}, LoopCase{L"x1", 0},
                                         LoopCase{L"+", 0}, LoopCase{L"- 1", 0}, LoopCase{L"2147483647", 2147483647},
                                         LoopCase{L"4294967297", 2147483647},
                                         LoopCase{L"-99999999999999999999", -2147483647 - 1}));
