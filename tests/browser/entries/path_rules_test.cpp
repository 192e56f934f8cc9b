// The portable rules of the browser: extensions, classification, folder moves, and
// the size limit of the image pool.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "menu/browser/entries/folder_path.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/display/ansi_text.h"
#include "menu/state/menu_state.h"

namespace {

struct ExtensionCase {
    std::string name;
    std::string extension;
    int32_t canDecode;
};

std::vector<ExtensionCase> ExtensionCases()
{
    std::vector<ExtensionCase> cases = {
        {"photo.jpg", "jpg", 1},        {"photo.JPG", "JPG", 1},
        {"photo.jpeg", "jpeg", 1},      {"photo.Jpeg", "Jpeg", 1},
        {"photo.bmp", "bmp", 1},        {"photo.Bmp", "Bmp", 1},
        {"PHOTO.BMP", "BMP", 1},        {"photo.png", "png", 0},
        {"photo.gif", "gif", 0},        {"photo", "", 0},
        {"jpg", "", 0},                 {"archive.tar.jpg", "jpg", 1},
        {"notes.jpg.txt", "txt", 0},    {".", "", 0},
        {"..", "", 0},                  {".jpg", "jpg", 1},
        {"photo.", "", 0},              {"photo.jpgx", "jpgx", 0},
        {"photo.jp", "jp", 0},          {"photo.jpeg2", "jpeg2", 0},
        {"photo.bmp ", "bmp ", 0},      {"photo.\xC9PG", "\xC9PG", 0},
        {"", "", 0},
    };
    // An extension as long as the rest of a 259-character name.
    cases.push_back({"a." + std::string(257, 'x'), std::string(257, 'x'), 0});
    cases.push_back({"." + std::string(255, 'x') + ".BMP", "BMP", 1});
    return cases;
}

TEST(PathRules, ExtensionAndClassificationByName)
{
    TextureLoader loader;
    for (const ExtensionCase& row : ExtensionCases()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FileExtension(row.name.c_str()), row.extension);
        loader.canDecode = 1 - row.canDecode;
        EXPECT_EQ(loader.ClassifyPicture(row.name.c_str()), 1);
        EXPECT_EQ(loader.canDecode, row.canDecode);
    }
}

TEST(PathRules, ExtensionPointsIntoTheName)
{
    const char* name = "a.b.c";
    EXPECT_EQ(FileExtension(name), name + 4);
    EXPECT_EQ(FileExtension("abc")[0], '\0');
}

TEST(PathRules, NamesCompareIgnoringAsciiCaseOnly)
{
    struct Row {
        const char* a;
        const char* b;
        bool same;
    };
    const Row rows[] = {
        {"..", "..", true},   {".", "..", false},   {"..", ".", false}, {"JPG", "jpg", true},
        {"Jpeg", "jPEG", true}, {"jpg", "jpeg", false}, {"", "", true},   {"a", "", false},
        {"@", "`", false},    {"[", "{", false},    {"\xC9", "\xE9", false},
    };
    for (const Row& row : rows) EXPECT_EQ(SameNameIgnoringCase(row.a, row.b), row.same) << row.a << " / " << row.b;
}

struct MoveCase {
    std::string folder;
    std::string name;
    bool changes;
    std::string next;
};

TEST(PathRules, FolderMovesUpAndDown)
{
    const std::string deep254 = "D:\\" + std::string(250, 'm') + "\\";  // 254 characters
    const MoveCase rows[] = {
        {"D:\\media\\clips\\", "..", true, "D:\\media\\"},
        {"D:\\media\\clips", "..", true, "D:\\media\\"},
        {"D:\\media\\", "..", true, "D:\\"},
        {"D:\\media", "..", true, "D:\\"},
        {"D:\\", "..", false, ""},
        {"D:", "..", false, ""},
        {"", "..", false, ""},
        {"D:\\a\\", "..", true, "D:\\"},
        {"D:\\media\\", ".", false, ""},
        {"D:\\media\\", "clips", true, "D:\\media\\clips\\"},
        {"D:\\media", "clips", true, "D:\\media\\clips\\"},
        {"D:\\media\\", "CLIPS", true, "D:\\media\\CLIPS\\"},
        {"D:\\", "clips", true, "D:\\clips\\"},
        {"D:\\media\\", "...", true, "D:\\media\\...\\"},
        {"D:\\media\\", "a b", true, "D:\\media\\a b\\"},
        // The path the platform takes as a current directory ends at 259 characters.
        {deep254, std::string(3, 'c'), true, deep254 + "ccc\\"},
        {deep254, std::string(4, 'c'), true, deep254 + "cccc\\"},
        {deep254, std::string(5, 'c'), false, ""},
        {deep254, std::string(259, 'c'), false, ""},
        // Paths near the size of browseDirectory, up or down, are no current directory.
        {"D:\\" + std::string(2990, 'x') + "\\y\\", "..", false, ""},
        {deep254 + "ccccc\\y\\", "..", false, ""},
        {deep254 + "cccc\\y\\", "..", true, deep254 + "cccc\\"},
        {"D:\\" + std::string(2990, 'x') + "\\", "clips", false, ""},
        {std::string(2999, 'x'), "clips", false, ""},
    };
    for (const MoveCase& row : rows) {
        SCOPED_TRACE(row.folder.substr(0, 40) + " + " + row.name.substr(0, 20));
        std::vector<char> next(3000, '#');
        EXPECT_EQ(NextFolderPath(row.folder.c_str(), row.name.c_str(), next.data(), next.size()), row.changes);
        if (row.changes) {
            EXPECT_EQ(std::string(next.data()), row.next);
            EXPECT_LE(std::strlen(next.data()), longestFolderPath);
        }
    }
}

// UTF-8 names: the limit counts UTF-16 units, as the platform does, not bytes; no
// move ends inside a character.
TEST(PathRules, FolderMovesWithMultiByteNames)
{
    const std::string sun = "\xE6\x97\xA5", clapper = "\xF0\x9F\x8E\xAC", zhe = "\xD0\x96";
    std::string cjk255, cjk256;  // 255 characters: 765 bytes
    for (int i = 0; i < 255; ++i) cjk255 += sun;
    cjk256 = cjk255 + sun;
    std::string emoji127;  // 254 units, 508 bytes
    for (int i = 0; i < 127; ++i) emoji127 += clapper;
    const std::string deep = "D:\\" + std::string(100, 'm') + "\\";  // 104 units
    std::string cjk150;
    for (int i = 0; i < 150; ++i) cjk150 += sun;
    const MoveCase rows[] = {
        {"D:\\media\\", "caf\xC3\xA9", true, "D:\\media\\caf\xC3\xA9\\"},
        {"D:\\media\\" + zhe + "\\", "..", true, "D:\\media\\"},
        {"D:\\" + sun + "\\" + clapper, "..", true, "D:\\" + sun + "\\"},
        {"D:\\" + sun + clapper + "\\", "..", true, "D:\\"},
        // The longest name below a drive root: 259 units in 769 bytes.
        {"D:\\", cjk255, true, "D:\\" + cjk255 + "\\"},
        {"D:\\" + cjk255 + "\\", "..", true, "D:\\"},
        {"D:\\", cjk256, false, ""},
        {"D:\\", emoji127, true, "D:\\" + emoji127 + "\\"},
        {"D:\\", emoji127 + clapper, false, ""},
        // 104 + 150 + 1 = 255 units; 5 more pass 259.
        {deep, cjk150, true, deep + cjk150 + "\\"},
        {deep, cjk150 + "abcd", true, deep + cjk150 + "abcd\\"},
        {deep, cjk150 + "abcd" + sun, false, ""},
    };
    menu.utf8CodePage = 1;
    for (const MoveCase& row : rows) {
        SCOPED_TRACE(row.folder.substr(0, 40) + " + " + row.name.substr(0, 20));
        std::vector<char> next(3000, '#');
        EXPECT_EQ(NextFolderPath(row.folder.c_str(), row.name.c_str(), next.data(), next.size()), row.changes);
        if (row.changes) {
            EXPECT_EQ(std::string(next.data()), row.next);
        }
    }
    // A legacy code page counts a unit a byte: the same UTF-8 bytes are too long there.
    menu.utf8CodePage = 0;
    std::vector<char> next(3000, '#');
    EXPECT_FALSE(NextFolderPath("D:\\", cjk255.c_str(), next.data(), next.size()));
    EXPECT_TRUE(NextFolderPath("D:\\", cjk255.substr(0, 255).c_str(), next.data(), next.size()));
}

TEST(PathRules, FolderMovesNeverWriteBeyondTheBuffer)
{
    // A small target buffer inside a guarded block: nothing beyond it is touched.
    const struct {
        const char* folder;
        const char* name;
        size_t size;
        bool changes;
    } rows[] = {
        {"D:\\media\\", "clips", 16, true},   // "D:\media\clips\" is 15 characters
        {"D:\\media\\", "clips", 15, false},
        {"D:\\media\\clips\\", "..", 10, true},
        {"D:\\media\\clips\\", "..", 9, false},
    };
    for (const auto& row : rows) {
        std::vector<char> block(row.size + 64, '#');
        EXPECT_EQ(NextFolderPath(row.folder, row.name, block.data(), row.size), row.changes) << row.folder << row.name;
        for (size_t i = row.size; i < block.size(); ++i) ASSERT_EQ(block[i], '#') << i;
    }
}

// The path a picture is decoded from: one backslash between folder and name, also at
// a drive root, and nothing written past the buffer when it does not fit.
TEST(PathRules, PicturePathsInTheBrowseFolder)
{
    const struct {
        const char* folder;
        const char* name;
        size_t size;
        bool fits;
        const char* path;
    } rows[] = {
        {"C:\\photos", "a.jpg", 64, true, "C:\\photos\\a.jpg"},
        {"D:\\", "b.bmp", 64, true, "D:\\b.bmp"},
        {"C:\\x", "y.jpg", 11, true, "C:\\x\\y.jpg"},  // 10 bytes and the zero
        {"C:\\x", "yy.jpg", 11, false, ""},
        {"C:\\x", "y.jpg", 0, false, ""},
    };
    for (const auto& row : rows) {
        std::vector<char> block(row.size + 16, '#');
        EXPECT_EQ(FormPicturePath(row.folder, row.name, block.data(), row.size), row.fits) << row.name;
        if (row.fits) {
            EXPECT_STREQ(block.data(), row.path);
        }
        for (size_t i = row.size; i < block.size(); ++i) ASSERT_EQ(block[i], '#') << row.name << " " << i;
    }
}

TEST(PathRules, PictureSizesThatFitThePool)
{
    const struct {
        int32_t width, height;
        bool fits;
    } rows[] = {
        {640, 480, true},       {1, 1, true},          {10000, 10000, true},   {10001, 10000, false},
        {100000000, 1, true},   {1, 100000000, true},  {100000001, 1, false},  {20000, 20000, false},
        {0, 480, false},        {640, 0, false},       {-640, 480, false},     {640, -480, false},
        {-1, -1, false},        {INT_MAX, INT_MAX, false}, {INT_MIN, INT_MIN, false}, {65536, 65536, false},
    };
    for (const auto& row : rows) EXPECT_EQ(FitsImagePool(row.width, row.height), row.fits) << row.width << " x " << row.height;
}

TEST(PathRules, StoredPixelsFillExactlyTheirBytes)
{
    std::vector<uint8_t> pool(64 * 4 + 32, 0xAB);
    std::vector<uint8_t> pixels(8 * 6 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7 + 1);
    TextureLoader loader;
    loader.imagePool = pool.data();
    Thumbnail picture;
    std::vector<int32_t> rowsRead;
    ASSERT_TRUE(loader.StorePixels(8, 6, 1,
                                   [&](int32_t row, uint8_t* rgbx) {
                                       rowsRead.push_back(row);
                                       std::memcpy(rgbx, pixels.data() + size_t(row) * 8 * 4, 8 * 4);
                                       return true;
                                   },
                                   picture));
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), pool.begin()));
    for (size_t i = pixels.size(); i < pool.size(); ++i) ASSERT_EQ(pool[i], 0xAB) << i;
    // From the top row down, as the codec delivers them.
    EXPECT_EQ(rowsRead, (std::vector<int32_t>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(picture.width, 8);
    EXPECT_EQ(picture.height, 6);
    EXPECT_EQ(picture.bitsPerPixel, 32);
    EXPECT_EQ(loader.pictureWidth, 8);
    EXPECT_EQ(loader.pictureHeight, 6);
}

// A row the loader cannot read: the picture, its size and the next decode's fallback
// rely on nothing having been taken as decoded.
TEST(PathRules, StoredPixelsStopAtARowThatCannotBeRead)
{
    std::vector<uint8_t> pool(8 * 6 * 4, 0xAB);
    TextureLoader loader;
    loader.imagePool = pool.data();
    loader.pictureWidth = 3;
    loader.pictureHeight = 2;
    Thumbnail picture{3, 2, 32};
    std::vector<int32_t> rowsRead;
    EXPECT_FALSE(loader.StorePixels(8, 6, 1,
                                    [&](int32_t row, uint8_t*) {
                                        rowsRead.push_back(row);
                                        return row != 4;
                                    },
                                    picture));
    EXPECT_EQ(rowsRead, (std::vector<int32_t>{5, 4}));
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    EXPECT_EQ(loader.pictureWidth, 3);
    EXPECT_EQ(loader.pictureHeight, 2);
}

// The folder just left, as going up from it names it: the last part of the old path.
TEST(FolderMoves, TheLeafBeyondTheParent)
{
    const struct {
        const char* folder;
        const char* parent;
        size_t size;
        const char* leaf;
    } rows[] = {
        {"D:\\media\\sub\\", "D:\\media\\", 16, "sub"},
        {"D:\\media", "D:\\", 16, "media"},
        {"D:\\media\\", "D:\\", 16, "media"},
        {"D:\\media\\", "D:\\", 5, ""},           // no room for the name and its zero
        {"D:\\media\\", "D:\\", 6, "media"},
        {"D:\\media", "D:\\media\\sub\\", 16, ""},  // down: nothing was left
        {"D:\\a\\b\\", "D:\\", 16, ""},             // more than one part
        {"E:\\media\\", "D:\\", 16, ""},
    };
    for (const auto& row : rows) {
        char leaf[16] = "x";
        LeafBeyond(row.folder, row.parent, leaf, row.size);
        EXPECT_STREQ(leaf, row.leaf) << row.folder << " " << row.parent << " " << row.size;
    }
}

}  // namespace
