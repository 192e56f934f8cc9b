// The bitmap font: every glyph against its rows written out here, and the layout rules of
// the four writers. Portable: runs in the host build too.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu/state/menu_state.h"

namespace {

struct GlyphRows {
    int code;
    int width;
    const char* rows;  // rows 1 to 9 as hexadecimal bytes, bit 7 = column 0
};

// Every glyph's rows, written out apart from the font's own table; every code not
// listed draws as the blank glyph.
const GlyphRows expectedGlyphs[] = {
    {33, 2, "00 40 40 40 40 00 40 00 00"},
    {34, 3, "00 00 A0 A0 00 00 00 00 00"},
    {35, 5, "00 00 50 F8 50 F8 50 00 00"},
    {36, 3, "00 40 60 80 40 20 C0 40 00"},
    {37, 3, "00 00 80 20 40 80 20 00 00"},
    {38, 4, "00 00 40 A0 50 A0 50 00 00"},
    {39, 2, "00 00 00 40 40 00 00 00 00"},
    {40, 2, "00 00 40 80 80 80 80 40 00"},
    {41, 2, "00 00 80 40 40 40 40 80 00"},
    {42, 5, "00 00 00 A8 70 D8 70 A8 00"},
    {43, 3, "00 00 00 40 E0 40 00 00 00"},
    {44, 2, "00 00 00 00 00 00 40 80 00"},
    {45, 3, "00 00 00 00 E0 00 00 00 00"},
    {46, 3, "00 00 00 00 00 00 40 00 00"},
    {47, 4, "00 00 00 10 20 40 80 00 00"},
    {48, 3, "00 00 40 A0 A0 A0 40 00 00"},
    {49, 3, "00 00 40 C0 40 40 E0 00 00"},
    {50, 3, "00 00 40 A0 20 40 E0 00 00"},
    {51, 3, "00 00 C0 20 E0 20 C0 00 00"},
    {52, 3, "00 00 A0 A0 60 20 20 00 00"},
    {53, 3, "00 00 E0 80 C0 20 E0 00 00"},
    {54, 3, "00 00 60 80 E0 A0 E0 00 00"},
    {55, 3, "00 00 E0 20 20 40 40 00 00"},
    {56, 3, "00 00 40 A0 40 A0 40 00 00"},
    {57, 3, "00 00 40 A0 60 20 20 00 00"},
    {58, 1, "00 00 00 00 80 00 80 00 00"},
    {59, 2, "00 00 00 40 00 00 40 80 00"},
    {60, 3, "00 00 00 20 40 80 40 20 00"},
    {61, 2, "00 00 00 C0 00 C0 00 00 00"},
    {62, 3, "00 00 00 80 40 20 40 80 00"},
    {63, 3, "00 40 A0 20 40 00 40 00 00"},
    {64, 7, "00 00 38 44 9A AA 94 40 38"},
    {65, 3, "00 00 40 A0 E0 A0 A0 00 00"},
    {66, 3, "00 00 C0 A0 C0 A0 C0 00 00"},
    {67, 3, "00 00 60 80 80 80 60 00 00"},
    {68, 3, "00 00 C0 A0 A0 A0 C0 00 00"},
    {69, 3, "00 00 E0 80 E0 80 E0 00 00"},
    {70, 3, "00 00 E0 80 E0 80 80 00 00"},
    {71, 3, "00 00 60 80 A0 A0 60 00 00"},
    {72, 3, "00 00 A0 A0 E0 A0 A0 00 00"},
    {73, 3, "00 00 E0 40 40 40 E0 00 00"},
    {74, 4, "00 00 70 20 20 A0 40 00 00"},
    {75, 3, "00 00 A0 A0 C0 A0 A0 00 00"},
    {76, 3, "00 00 80 80 80 80 E0 00 00"},
    {77, 5, "00 00 50 F8 A8 A8 A8 00 00"},
    {78, 4, "00 00 90 D0 B0 90 90 00 00"},
    {79, 4, "00 00 60 90 90 90 60 00 00"},
    {80, 3, "00 00 E0 A0 E0 80 80 00 00"},
    {81, 4, "00 00 60 90 90 B0 70 00 00"},
    {82, 4, "00 00 E0 90 E0 A0 90 00 00"},
    {83, 3, "00 00 60 80 E0 20 E0 00 00"},
    {84, 3, "00 00 E0 40 40 40 40 00 00"},
    {85, 3, "00 00 A0 A0 A0 A0 E0 00 00"},
    {86, 3, "00 00 A0 A0 A0 40 40 00 00"},
    {87, 5, "00 00 A8 A8 A8 F8 50 00 00"},
    {88, 5, "00 00 88 50 20 50 88 00 00"},
    {89, 3, "00 00 A0 A0 E0 40 40 00 00"},
    {90, 4, "00 00 F0 10 20 C0 F0 00 00"},
    {91, 2, "00 00 C0 80 80 80 80 C0 00"},
    {92, 4, "00 00 00 80 40 20 10 00 00"},
    {93, 2, "00 00 C0 40 40 40 40 C0 00"},
    {94, 3, "00 00 00 40 A0 00 00 00 00"},
    {95, 3, "00 00 00 00 00 00 E0 00 00"},
    {97, 4, "00 00 00 00 60 A0 50 00 00"},
    {98, 3, "00 00 00 80 C0 A0 C0 00 00"},
    {99, 3, "00 00 00 00 60 80 60 00 00"},
    {100, 3, "00 00 00 20 60 A0 60 00 00"},
    {101, 3, "00 00 00 00 40 80 60 00 00"},
    {102, 2, "00 00 00 40 80 C0 80 80 00"},
    {103, 3, "00 00 00 00 40 A0 60 20 40"},
    {104, 3, "00 00 80 80 C0 A0 A0 00 00"},
    {105, 1, "00 00 80 00 80 80 80 00 00"},
    {106, 2, "00 00 40 00 40 40 40 80 00"},
    {107, 3, "00 00 00 00 A0 C0 A0 00 00"},
    {108, 1, "00 00 80 80 80 80 80 00 00"},
    {109, 5, "00 00 00 00 D8 A8 A8 00 00"},
    {110, 3, "00 00 00 00 C0 A0 A0 00 00"},
    {111, 3, "00 00 00 00 40 A0 40 00 00"},
    {112, 3, "00 00 00 00 C0 A0 C0 80 00"},
    {113, 3, "00 00 00 00 60 A0 60 20 00"},
    {114, 2, "00 00 00 00 40 80 80 00 00"},
    {115, 3, "00 00 00 00 60 40 C0 00 00"},
    {116, 3, "00 00 40 E0 40 40 40 00 00"},
    {117, 3, "00 00 00 00 A0 A0 E0 00 00"},
    {118, 3, "00 00 00 00 A0 A0 40 00 00"},
    {119, 5, "00 00 00 00 A8 A8 50 00 00"},
    {120, 3, "00 00 00 00 A0 40 A0 00 00"},
    {121, 3, "00 00 00 00 A0 A0 40 40 00"},
    {122, 3, "00 00 00 00 C0 40 60 00 00"},
};

constexpr int blankWidth = 2;

const GlyphRows* FindExpectedGlyph(int code)
{
    for (const GlyphRows& glyph : expectedGlyphs)
        if (glyph.code == code) return &glyph;
    return nullptr;
}

int WidthOf(int code)
{
    const GlyphRows* glyph = FindExpectedGlyph(code);
    return glyph ? glyph->width : blankWidth;
}

using Point = std::pair<int, int>;  // x, y

// The canvas pixels that the glyph of `code` inks with its pen at x and reference row y.
std::set<Point> InkOf(int code, int x, int y)
{
    std::set<Point> ink;
    const GlyphRows* glyph = FindExpectedGlyph(code);
    if (!glyph) return ink;
    const char* cursor = glyph->rows;
    for (int row = 1; row <= 9; ++row) {
        char* end = nullptr;
        const long bits = std::strtol(cursor, &end, 16);
        cursor = end;
        for (int column = 0; column < 8; ++column)
            if (bits & (0x80 >> column)) ink.insert({x + column, y + 2 - row});
    }
    return ink;
}

std::set<Point> Block(int left, int right, int bottom, int top)
{
    std::set<Point> block;
    for (int y = bottom; y <= top; ++y)
        for (int x = left; x <= right; ++x) block.insert({x, y});
    return block;
}

std::set<Point> OnCanvas(const std::set<Point>& points)
{
    std::set<Point> inside;
    for (const Point& p : points)
        if (p.first >= 0 && p.second >= 0 && p.first < menu.canvasWidth && p.second < menu.canvasHeight)
            inside.insert(p);
    return inside;
}

void Merge(std::set<Point>& into, const std::set<Point>& from) { into.insert(from.begin(), from.end()); }

constexpr int red = 200;
constexpr int green = 100;
constexpr int blue = 50;

class Font : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResizeCanvas(menu, 200, 200);
        ClearCanvas(menu);
    }
    void TearDown() override { ReleaseCanvas(menu); }

    static void SetText(const std::string& text)
    {
        ASSERT_LT(text.size(), sizeof(menu.textBuffer));
        std::memcpy(menu.textBuffer, text.c_str(), text.size() + 1);
    }

    // Every pixel of the canvas: ink in the text colour exactly at `ink`, untouched elsewhere.
    static void ExpectInk(const std::set<Point>& ink, const std::string& what)
    {
        int mismatches = 0;
        for (int y = 0; y < menu.canvasHeight; ++y)
            for (int x = 0; x < menu.canvasWidth; ++x) {
                const uint8_t* pixel = menu.canvas + 4 * (size_t(y) * menu.canvasWidth + x);
                const bool want = ink.count({x, y}) != 0;
                const bool ok = want ? pixel[0] == red && pixel[1] == green && pixel[2] == blue && pixel[3] == 255
                                     : pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0 && pixel[3] == 0;
                if (!ok && ++mismatches <= 5)
                    ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") should "
                                  << (want ? "have ink" : "be untouched");
            }
        EXPECT_EQ(mismatches, 0) << what;
    }

    // Every id of the pick map: `id` exactly on `marked`, 0 elsewhere.
    static void ExpectMarks(const std::set<Point>& marked, int32_t id, const std::string& what)
    {
        int mismatches = 0;
        for (int y = 0; y < menu.canvasHeight; ++y)
            for (int x = 0; x < menu.canvasWidth; ++x) {
                const int32_t want = marked.count({x, y}) ? id : 0;
                const int32_t have = menu.pickMap[size_t(y) * menu.canvasWidth + x];
                if (have != want && ++mismatches <= 5)
                    ADD_FAILURE() << what << ": pick id at (" << x << ", " << y << ") is " << have << ", not "
                                  << want;
            }
        EXPECT_EQ(mismatches, 0) << what;
    }
};

// Each character code followed by an 'l', whose single column shows where the pen went.
TEST_F(Font, EveryCodeDrawsItsExpectedRowsAndAdvancesByItsWidthPlusOne)
{
    for (int code = 1; code < 256; ++code) {
        ClearCanvas(menu);
        SetText(std::string{char(code), 'l'});
        WriteText(menu, menu.textBuffer, 5, 20, red, green, blue);
        std::set<Point> ink = InkOf(code, 5, 20);
        Merge(ink, InkOf('l', 5 + WidthOf(code) + 1, 20));
        ExpectInk(ink, "code " + std::to_string(code));
    }
}

TEST_F(Font, EveryCodeMarksItsCellAndTheGapAfterIt)
{
    for (int code = 1; code < 256; ++code) {
        ClearCanvas(menu);
        SetText(std::string{char(code)});
        WriteTextPickable(menu, menu.textBuffer, 5, 20, red, green, blue, 4000 + code);
        ExpectInk(InkOf(code, 5, 20), "code " + std::to_string(code));
        ExpectMarks(Block(5, 5 + WidthOf(code), 11, 19), 4000 + code, "code " + std::to_string(code));
    }
}

TEST_F(Font, LetterAAtTenHundredSetsExactlyItsPixels)
{
    SetText("A");
    WriteText(menu, menu.textBuffer, 10, 100, red, green, blue);
    ExpectInk({{11, 99}, {10, 98}, {12, 98}, {10, 97}, {11, 97}, {12, 97}, {10, 96}, {12, 96}, {10, 95}, {12, 95}},
              "A");
    ExpectMarks({}, 0, "A written without marks");
}

TEST_F(Font, EscGlyphsSitAtTenFourteenEighteenAndSpanTwelveColumns)
{
    SetText("ESC");
    WriteTextPickable(menu, menu.textBuffer, 10, 100, red, green, blue, 3);
    std::set<Point> ink = InkOf('E', 10, 100);
    Merge(ink, InkOf('S', 14, 100));
    Merge(ink, InkOf('C', 18, 100));
    ExpectInk(ink, "ESC");
    ExpectMarks(Block(10, 21, 91, 99), 3, "ESC");
}

TEST_F(Font, PickableAMarksAFourByNineBlockBelowItsInk)
{
    SetText("A");
    WriteTextPickable(menu, menu.textBuffer, 10, 100, red, green, blue, 7);
    ExpectMarks(Block(10, 13, 91, 99), 7, "A with id 7");
    ExpectInk(InkOf('A', 10, 100), "A with id 7");
}

struct ClipCase {
    int32_t limitX;
    bool drawsA;
};

void PrintTo(const ClipCase& clip, std::ostream* out) { *out << "limit " << clip.limitX; }

class FontClip : public Font, public ::testing::WithParamInterface<ClipCase> {};

// A glyph whose pen is left of the limit is drawn whole; from the limit on nothing is.
TEST_P(FontClip, CutsByThePenPositionOfEachGlyph)
{
    const ClipCase clip = GetParam();
    const std::set<Point> ink = clip.drawsA ? InkOf('A', 10, 100) : std::set<Point>{};
    const std::set<Point> marks = clip.drawsA ? Block(10, 13, 91, 99) : std::set<Point>{};
    const std::string what = "AB up to " + std::to_string(clip.limitX);

    SetText("AB");
    WriteTextClipped(menu, menu.textBuffer, 10, 100, red, green, blue, clip.limitX);
    ExpectInk(ink, what);
    ExpectMarks({}, 0, what);

    ClearCanvas(menu);
    WriteTextPickableClipped(menu, menu.textBuffer, 10, 100, red, green, blue, 9, clip.limitX);
    ExpectInk(ink, what + ", pickable");
    ExpectMarks(marks, 9, what + ", pickable");
}

INSTANTIATE_TEST_SUITE_P(Limits, FontClip,
                         ::testing::Values(ClipCase{14, true}, ClipCase{11, true}, ClipCase{10, false}));

TEST_F(Font, ClippedTextWithTheLimitFarRightDrawsAll)
{
    SetText("AB");
    WriteTextClipped(menu, menu.textBuffer, 10, 100, red, green, blue, 15);
    std::set<Point> ink = InkOf('A', 10, 100);
    Merge(ink, InkOf('B', 14, 100));
    ExpectInk(ink, "AB up to 15");
}

struct FarCase {
    const char* name;
    int32_t x, y;
};

void PrintTo(const FarCase& far, std::ostream* out) { *out << far.name; }

class FontFarOff : public Font, public ::testing::WithParamInterface<FarCase> {};

// Positions at the ends of the int32 range must neither wrap round onto the canvas nor
// overflow on the way (the host build traps signed overflow).
TEST_P(FontFarOff, DrawsAndMarksNothing)
{
    const FarCase far = GetParam();
    SetText("Wg|Wg");
    WriteText(menu, menu.textBuffer, far.x, far.y, red, green, blue);
    WriteTextClipped(menu, menu.textBuffer, far.x, far.y, red, green, blue, INT32_MAX);
    WriteTextPickable(menu, menu.textBuffer, far.x, far.y, red, green, blue, 5);
    WriteTextPickableClipped(menu, menu.textBuffer, far.x, far.y, red, green, blue, 5, INT32_MAX);
    ExpectInk({}, far.name);
    ExpectMarks({}, 0, far.name);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, FontFarOff,
    ::testing::Values(FarCase{"LowestY", 10, INT32_MIN}, FarCase{"LowestYPlusOne", 10, INT32_MIN + 1},
                      FarCase{"HighestY", 10, INT32_MAX}, FarCase{"HighestX", INT32_MAX - 3, 100},
                      FarCase{"LowestX", INT32_MIN, 100}),
    [](const ::testing::TestParamInfo<FarCase>& info) { return std::string(info.param.name); });

struct BlankCase {
    const char* name;
    std::string text;
    int advance;
};

void PrintTo(const BlankCase& blank, std::ostream* out) { *out << blank.name; }

class FontBlank : public Font, public ::testing::WithParamInterface<BlankCase> {};

// Blank texts: nothing drawn, and the pick block and a following 'l' show the advance.
TEST_P(FontBlank, DrawsNothingAndAdvances)
{
    const BlankCase blank = GetParam();
    SetText(blank.text);
    WriteTextPickable(menu, menu.textBuffer, 10, 100, red, green, blue, 5);
    ExpectInk({}, blank.name);
    ExpectMarks(Block(10, 10 + blank.advance - 1, 91, 99), 5, blank.name);

    ClearCanvas(menu);
    SetText(blank.text + "l");
    WriteText(menu, menu.textBuffer, 10, 100, red, green, blue);
    ExpectInk(InkOf('l', 10 + blank.advance, 100), blank.name);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FontBlank,
    ::testing::Values(BlankCase{"three spaces", "   ", 9}, BlankCase{"braces, bar and tilde", "{|}~", 12},
                      BlankCase{"grave accent", "`", 3}, BlankCase{"delete", "\x7F", 3},
                      BlankCase{"high bytes", "\x80\xC8\xFF", 9}, BlankCase{"control codes", "\x01\t\n\x1F", 12}),
    [](const ::testing::TestParamInfo<BlankCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(Font, EmptyTextDrawsAndMarksNothing)
{
    SetText("");
    WriteText(menu, menu.textBuffer, 10, 100, red, green, blue);
    WriteTextClipped(menu, menu.textBuffer, 10, 100, red, green, blue, 50);
    WriteTextPickable(menu, menu.textBuffer, 10, 100, red, green, blue, 5);
    WriteTextPickableClipped(menu, menu.textBuffer, 10, 100, red, green, blue, 5, 50);
    ExpectInk({}, "empty text");
    ExpectMarks({}, 0, "empty text");
}

TEST_F(Font, TextRunningOffTheEdgesIsDroppedThere)
{
    SetText("Wg");
    WriteTextPickable(menu, menu.textBuffer, -3, 3, red, green, blue, 6);
    std::set<Point> ink = InkOf('W', -3, 3);
    Merge(ink, InkOf('g', 3, 3));
    ExpectInk(OnCanvas(ink), "Wg at the bottom left corner");
    ExpectMarks(OnCanvas(Block(-3, 6, -6, 2)), 6, "Wg at the bottom left corner");

    ClearCanvas(menu);
    const int32_t x = menu.canvasWidth - 6;
    const int32_t y = menu.canvasHeight;
    SetText("Hello");
    WriteText(menu, menu.textBuffer, x, y, red, green, blue);
    ink = InkOf('H', x, y);
    Merge(ink, InkOf('e', x + 4, y));
    ExpectInk(OnCanvas(ink), "Hello at the top right corner");
}

// The text buffer holds 255 characters and its NUL; a longer text is cut. In the host
// build AddressSanitizer watches the end of `menu`, where the buffer lies last.
TEST_F(Font, FormatTextCutsALongTextTo255Characters)
{
    static_assert(sizeof(menu.textBuffer) == 256);

    std::string text;
    for (int i = 0; i < 300; ++i) text += char('a' + i % 26);
    FormatText(menu, "%s", text.c_str());

    EXPECT_EQ(std::strlen(menu.textBuffer), 255u);
    EXPECT_EQ(std::string(menu.textBuffer), text.substr(0, 255));

    // The cut text writes like any other: 255 glyphs, the last pen at the sum of the advances.
    ResizeCanvas(menu, 1100, 20);
    ClearCanvas(menu);
    WriteTextPickable(menu, menu.textBuffer, 0, 12, red, green, blue, 8);
    int advance = 0;
    for (char c : text.substr(0, 255)) advance += WidthOf(c) + 1;
    ExpectMarks(Block(0, advance - 1, 3, 11), 8, "255 letters");
}

TEST_F(Font, FormatTextFormatsPrintfStyle)
{
    FormatText(menu, "%dx%d %s", 960, 540, "ok");
    EXPECT_STREQ(menu.textBuffer, "960x540 ok");
}

}  // namespace
