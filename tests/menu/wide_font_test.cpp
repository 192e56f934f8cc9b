// The glyphs beyond ASCII against the packaged bitmap fonts they are made from, read
// here through FreeType rather than through the build's own table; a character that
// no font has draws as a hollow box; broken UTF-8 draws blanks; the pick areas and the
// cut rule hold for names of several bytes a character. Host build only (FreeType).
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu/state/menu_state.h"

namespace {

using Point = std::pair<int, int>;  // x, y

// A glyph in the writers' cell: its width and its ink as (column, row 1 to 9).
struct CellGlyph {
    int width = 0;
    std::set<Point> ink;
};

// The fonts in the order the build takes them: the first whose glyph fits gives it.
const char* const fontFiles[] = {ORBIS_GLYPH_FONTS};

class SourceFonts {
public:
    SourceFonts()
    {
        EXPECT_EQ(FT_Init_FreeType(&library), 0);
        for (const char* file : fontFiles) {
            FT_Face face = nullptr;
            EXPECT_EQ(FT_New_Face(library, file, 0, &face), 0) << file;
            if (!face) continue;
            // The 8-pixel strike: the PCF font's only size, the TrueType font's embedded bitmaps.
            EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, 8), 0) << file;
            faces.push_back(face);
        }
    }
    ~SourceFonts() { FT_Done_FreeType(library); }

    // The glyph the menu should draw for `codePoint`, or false when no font has one that fits.
    bool Find(uint32_t codePoint, CellGlyph& glyph) const
    {
        for (FT_Face face : faces) {
            const FT_UInt index = FT_Get_Char_Index(face, codePoint);
            if (index == 0) continue;
            if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) continue;
            // Seven rows above the baseline and two below, as the ASCII capitals stand.
            CellGlyph cell;
            bool fits = true;
            int lastInk = -1;
            for (unsigned y = 0; y < bitmap.rows; ++y)
                for (unsigned x = 0; x < bitmap.width; ++x) {
                    const uint8_t byte = bitmap.buffer[int(y) * bitmap.pitch + int(x / 8)];
                    if (!(byte & (0x80 >> (x % 8)))) continue;
                    const int column = slot->bitmap_left + int(x);
                    const int row = 8 - slot->bitmap_top + int(y);
                    fits = fits && column >= 0 && column < 8 && row >= 1 && row <= 9;
                    lastInk = std::max(lastInk, column);
                    cell.ink.insert({column, row});
                }
            cell.width = std::max(int(slot->advance.x >> 6) - 1, lastInk + 1);
            if (!fits || cell.width < 1 || cell.width > 8) continue;
            glyph = cell;
            return true;
        }
        return false;
    }

private:
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
};

const SourceFonts& Fonts()
{
    static const SourceFonts fonts;
    return fonts;
}

// The hollow box of a character that no font has: 4 columns, the capitals' rows 3 to 7.
CellGlyph BoxGlyph()
{
    CellGlyph box{4, {}};
    for (int column = 0; column < 4; ++column) box.ink.insert({column, 3}), box.ink.insert({column, 7});
    for (int row = 4; row <= 6; ++row) box.ink.insert({0, row}), box.ink.insert({3, row});
    return box;
}

CellGlyph ExpectedGlyph(uint32_t codePoint)
{
    CellGlyph glyph;
    return Fonts().Find(codePoint, glyph) ? glyph : BoxGlyph();
}

// The letter l of the ASCII font (one column, rows 3 to 7): it shows where the pen went.
const CellGlyph letterL = {1, {{0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}}};

std::string Utf8(uint32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18)), out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    }
    return out;
}

// The code points of a well-formed UTF-8 text, decoded here on their own.
std::vector<uint32_t> CodePoints(const std::string& text)
{
    std::vector<uint32_t> points;
    for (size_t i = 0; i < text.size();) {
        const uint8_t lead = uint8_t(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; ++k) c = (c << 6) | (uint8_t(text[i + k]) & 0x3F);
        points.push_back(c);
        i += length;
    }
    return points;
}

void AddInk(std::set<Point>& into, const CellGlyph& glyph, int pen, int y)
{
    for (const auto& [column, row] : glyph.ink) into.insert({pen + column, y + 2 - row});
}

std::set<Point> Block(int left, int right, int bottom, int top)
{
    std::set<Point> block;
    for (int y = bottom; y <= top; ++y)
        for (int x = left; x <= right; ++x) block.insert({x, y});
    return block;
}

constexpr int red = 200, green = 100, blue = 50;

class WideFont : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Small, as the sweep over every character compares the whole canvas each time.
        ResizeCanvas(menu, 40, 24);
        ClearCanvas(menu);
    }
    void TearDown() override { ReleaseCanvas(menu); }

    // The pixels that have ink in the text colour; any other written pixel is a stray.
    static std::set<Point> Ink(int& strays)
    {
        std::set<Point> ink;
        for (int y = 0; y < menu.canvasHeight; ++y)
            for (int x = 0; x < menu.canvasWidth; ++x) {
                const uint8_t* p = menu.canvas + 4 * (size_t(y) * size_t(menu.canvasWidth) + size_t(x));
                if (p[0] == red && p[1] == green && p[2] == blue && p[3] == 255)
                    ink.insert({x, y});
                else
                    strays += p[0] != 0 || p[1] != 0 || p[2] != 0 || p[3] != 0;
            }
        return ink;
    }
    // The pixels whose pick id is `id`; any other id is a stray.
    static std::set<Point> Marks(int32_t id, int& strays)
    {
        std::set<Point> marks;
        for (int y = 0; y < menu.canvasHeight; ++y)
            for (int x = 0; x < menu.canvasWidth; ++x) {
                const int32_t have = menu.pickMap[size_t(y) * size_t(menu.canvasWidth) + size_t(x)];
                if (have == id) marks.insert({x, y});
                else strays += have != 0;
            }
        return marks;
    }

    // `text` drawn and marked at (10, 20) as the layout rule places the expected glyphs.
    static void ExpectLaidOut(const std::string& text, const std::vector<CellGlyph>& glyphs, int32_t limitX,
                              const std::string& what)
    {
        std::set<Point> ink, marks;
        int pen = 10;
        for (const CellGlyph& glyph : glyphs) {
            if (pen >= limitX) break;
            AddInk(ink, glyph, pen, 20);
            for (const Point& p : Block(pen, pen + glyph.width, 11, 19)) marks.insert(p);
            pen += glyph.width + 1;
        }
        ASSERT_LT(text.size(), sizeof(menu.textBuffer));
        std::memcpy(menu.textBuffer, text.c_str(), text.size() + 1);
        ClearCanvas(menu);
        WriteTextPickableClipped(menu, menu.textBuffer, 10, 20, red, green, blue, 77, limitX);
        int strays = 0;
        EXPECT_EQ(Ink(strays), ink) << what;
        EXPECT_EQ(Marks(77, strays), marks) << what;
        EXPECT_EQ(strays, 0) << what;
    }
};

// Every code point from U+0080 to U+FFFF (those beyond have no glyph; the names below
// hold one), followed by an l: the source font's glyph or the box, its width, its
// advance and its pick block.
TEST_F(WideFont, EveryCharacterDrawsTheSourceFontsGlyphOrTheBox)
{
    int fromFonts = 0;
    for (uint32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // surrogates are no characters in UTF-8
        CellGlyph glyph;
        if (Fonts().Find(c, glyph)) ++fromFonts;
        else glyph = BoxGlyph();
        const std::string text = Utf8(c) + "l";
        char what[16];
        std::snprintf(what, sizeof(what), "U+%04X", unsigned(c));
        ExpectLaidOut(text, {glyph, letterL}, INT32_MAX, what);
        if (HasFailure()) return;  // one code point's report is enough
    }
    EXPECT_GT(fromFonts, 8000) << "glyphs from the fonts";
}

struct Range {
    const char* name;
    uint32_t first, last;
};

// Each range is covered whole by the fonts, so none of it draws the box.
TEST_F(WideFont, ScriptsOfTheNamesAreCoveredWhole)
{
    const Range ranges[] = {
        {"Latin-1 Supplement letters and signs", 0xA0, 0xFF},
        {"Latin Extended-A", 0x100, 0x17F},
        {"Greek capitals", 0x391, 0x3A1},
        {"Greek capitals and small letters", 0x3A3, 0x3C9},
        {"Cyrillic (but U+0400, U+0450)", 0x401, 0x44F},
        {"Cyrillic (but U+0400, U+0450)", 0x451, 0x45F},
        {"Hiragana", 0x3041, 0x3093},
        {"Katakana", 0x30A1, 0x30F6},
        {"CJK punctuation", 0x3001, 0x3003},
    };
    for (const Range& range : ranges)
        for (uint32_t c = range.first; c <= range.last; ++c) {
            CellGlyph glyph;
            EXPECT_TRUE(Fonts().Find(c, glyph)) << range.name << ": U+" << std::hex << c;
        }
}

// Names of a user's folders: the line is the source glyphs side by side, each advancing
// by its width and one blank column, the Hangul and the emoji as boxes.
TEST_F(WideFont, NamesInTheirOwnLettersAreTheSourceGlyphsSideBySide)
{
    const char* const names[] = {
        "Caf\xC3\xA9 portrait.jpg", "M\xC3\xBCnchen.jpg", "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE.gif",
        "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 screenshot.png", "scan \xE5\x86\x99\xE7\x9C\x9F.tiff",
        "\xC5\x81\xC3\xB3\x64\xC5\xBA \xC3\x98rsted", "\xE3\x81\xB2\xE3\x82\x89\xE3\x81\x8C\xE3\x81\xAA",
        "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xF0\x9F\x8E\xAC",  // Hangul and an emoji: boxes
    };
    // The ASCII glyphs have their own test against their own table; here each name is
    // drawn without them, its characters beyond ASCII side by side.
    ResizeCanvas(menu, 200, 40);
    for (const char* name : names) {
        std::vector<CellGlyph> glyphs;
        std::string wide;
        for (uint32_t c : CodePoints(name))
            if (c >= 0x80) glyphs.push_back(ExpectedGlyph(c)), wide += Utf8(c);
        ExpectLaidOut(wide, glyphs, INT32_MAX, name);
    }
}

struct BrokenCase {
    const char* name;
    std::string bytes;
    int blanks;
};

void PrintTo(const BrokenCase& broken, std::ostream* out) { *out << broken.name; }

class WideFontBroken : public WideFont, public ::testing::WithParamInterface<BrokenCase> {};

// Each byte of a broken sequence draws the blank glyph (3 columns, no ink), and what
// follows is read afresh; the text lies in a buffer of its own exact size, so that
// AddressSanitizer sees any read past its end.
TEST_P(WideFontBroken, DrawsABlankAByteAndReadsNoFurther)
{
    const BrokenCase broken = GetParam();
    for (const std::string& after : {std::string(), std::string("l")}) {
        const std::string text = broken.bytes + after;
        std::vector<char> exact(text.begin(), text.end());
        exact.push_back('\0');
        ClearCanvas(menu);
        WriteTextPickable(menu, exact.data(), 10, 20, red, green, blue, 5);
        std::set<Point> ink;
        if (!after.empty()) AddInk(ink, letterL, 10 + 3 * broken.blanks, 20);
        const int advance = 3 * broken.blanks + (after.empty() ? 0 : 2);
        int strays = 0;
        EXPECT_EQ(Ink(strays), ink) << broken.name << " + '" << after << "'";
        EXPECT_EQ(Marks(5, strays), Block(10, 10 + advance - 1, 11, 19)) << broken.name << " + '" << after << "'";
        EXPECT_EQ(strays, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, WideFontBroken,
    ::testing::Values(BrokenCase{"LoneContinuation", "\x80", 1}, BrokenCase{"TwoContinuations", "\xBF\x80", 2},
                      BrokenCase{"CutTwoByteAtTheEnd", "\xD0", 1}, BrokenCase{"CutThreeByteAtTheEnd", "\xE5\x86", 2},
                      BrokenCase{"CutFourByteAtTheEnd", "\xF0\x9F\x8E", 3},
                      BrokenCase{"LeadBeforeAscii", "\xE5", 1},
                      BrokenCase{"OverlongSlash", "\xC0\xAF", 2}, BrokenCase{"OverlongThreeByte", "\xE0\x80\xAF", 3},
                      BrokenCase{"OverlongFourByte", "\xF0\x80\x80\xAF", 4}, BrokenCase{"Surrogate", "\xED\xA0\x80", 3},
                      BrokenCase{"BeyondU10FFFF", "\xF4\x90\x80\x80", 4}, BrokenCase{"FiveByteLead", "\xF8\x88\x80\x80\x80", 5},
                      BrokenCase{"InvalidLeads", "\xC1\xFE\xFF", 3}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// A buffer of the writers' full 256 bytes with no terminating zero, ending in the first
// bytes of a character: the writers stop at its end and draw those bytes as blanks.
TEST_F(WideFont, ACharacterCutByTheBufferEndIsReadNoFurther)
{
    for (const std::string& tail : {std::string("\xE5"), std::string("\xE5\x86"), std::string("\xF0\x9F\x8E")}) {
        std::vector<char> full(textBufferSize, 'l');
        std::copy(tail.begin(), tail.end(), full.end() - std::ptrdiff_t(tail.size()));
        ResizeCanvas(menu, 600, 40);
        ClearCanvas(menu);
        WriteTextPickable(menu, full.data(), 0, 20, red, green, blue, 5);
        const int letters = textBufferSize - int(tail.size());
        int strays = 0;
        EXPECT_EQ(Marks(5, strays), Block(0, 2 * letters + 3 * int(tail.size()) - 1, 11, 19)) << tail.size();
        EXPECT_EQ(strays, 0);
    }
}

// The limit cuts a name of two-byte characters glyph by glyph, by each glyph's left column.
TEST_F(WideFont, TheLimitCutsAMultiByteNameByEachGlyphsLeftColumn)
{
    const std::string name = "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE";  // Фото
    std::vector<CellGlyph> glyphs;
    std::vector<int> pens;
    int pen = 10;
    for (uint32_t c : CodePoints(name)) {
        CellGlyph glyph;
        ASSERT_TRUE(Fonts().Find(c, glyph));
        glyphs.push_back(glyph);
        pens.push_back(pen);
        pen += glyph.width + 1;
    }
    for (int32_t limit : {pens[0], pens[0] + 1, pens[1] - 1, pens[1], pens[1] + 1, pens[3], pens[3] + 1, pen, 10000})
        ExpectLaidOut(name, glyphs, limit, "limit " + std::to_string(limit));
}

// A name of three-byte characters longer than the buffer is cut on a whole character, and
// every character left draws its glyph: no blank at the end of the line.
TEST_F(WideFont, AFormattedNameIsCutOnAWholeCharacter)
{
    const std::string sha = "\xE5\x86\x99";  // 写
    CellGlyph glyph;
    ASSERT_TRUE(Fonts().Find(0x5199, glyph));
    ResizeCanvas(menu, 800, 40);
    for (const std::string& lead : {std::string(), std::string("\xC3\xA9")}) {
        std::string name = lead;
        while (name.size() < 300) name += sha;
        menu.utf8CodePage = 1;
        FormatText(menu, "%s", name.c_str());
        const size_t kept = (255 - lead.size()) / 3;
        EXPECT_EQ(std::string(menu.textBuffer), lead + name.substr(lead.size(), 3 * kept));
        std::vector<CellGlyph> glyphs;
        if (!lead.empty()) glyphs.push_back(ExpectedGlyph(0xE9));
        glyphs.insert(glyphs.end(), kept, glyph);
        std::set<Point> ink;
        int pen = 10;
        for (const CellGlyph& g : glyphs) AddInk(ink, g, pen, 20), pen += g.width + 1;
        ClearCanvas(menu);
        WriteText(menu, menu.textBuffer, 10, 20, red, green, blue);
        int strays = 0;
        EXPECT_EQ(Ink(strays), ink) << kept << " characters";
        EXPECT_EQ(strays, 0);
    }
    menu.utf8CodePage = 0;
}

}  // namespace
