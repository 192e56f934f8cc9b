// Pictures of the platform codec's formats, written here from known pixels, in a grid
// cell and in the single image; photos turned by their Exif orientation; and files
// that no codec reads, among pictures on one grid page.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "canvas_probe.h"
#include "djpeg_reference.h"
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/pictures/picture_extensions.h"
#include "menu/browser/views/pick_ids.h"
#include "menu/browser/views/views.h"
#include "prepared_menu.h"
#include "picture_files.h"
#include "program_driver.h"
#include "turned_picture.h"
#include "whole_grid.h"

namespace {

constexpr int32_t pictureWidth = 37, pictureHeight = 23;
constexpr int32_t cellSize = 20;  // a step of 3.7 source pixels

struct Rgba {
    uint8_t red, green, blue, alpha;
};

// The colour of the written picture at (x, top), top counted from the top row.
Rgba Source(int32_t x, int32_t top)
{
    return {uint8_t(x * 7 + 3), uint8_t(top * 11 + 5), uint8_t((x ^ top) * 5 + 1), 255};
}

// The alphas of the transparent files: fully transparent, half, fully opaque, others.
uint8_t SourceAlpha(int32_t x, int32_t top)
{
    const uint8_t alphas[] = {0, 128, 255, 64, 200, 1};
    return alphas[(x + 2 * top) % 6];
}

// The channel laid over black, rounded to the nearest value.
uint8_t OverBlack(uint8_t channel, uint8_t alpha)
{
    return uint8_t(std::lround(channel * alpha / 255.0));
}

uint8_t Grey(int32_t x, int32_t top)
{
    return uint8_t(x * 5 + top * 9);
}

uint32_t Packed(uint8_t red, uint8_t green, uint8_t blue)
{
    return uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
}

// A palette of that many entries: entry i is (i, 255 - i, 7 i).
std::vector<uint8_t> Palette(size_t entries)
{
    std::vector<uint8_t> palette;
    for (size_t i = 0; i < entries; ++i) palette.insert(palette.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(7 * i)});
    return palette;
}

uint8_t PaletteIndex(int32_t x, int32_t top)
{
    return uint8_t(x * 3 + top * 5);
}

// The picture's rows, top row first: the bytes that `pixel` gives for each pixel.
std::vector<std::vector<uint8_t>> Rows(const std::function<std::vector<uint8_t>(int32_t, int32_t)>& pixel)
{
    std::vector<std::vector<uint8_t>> rows(pictureHeight);
    for (int32_t top = 0; top < pictureHeight; ++top)
        for (int32_t x = 0; x < pictureWidth; ++x) {
            const std::vector<uint8_t> bytes = pixel(x, top);
            rows[size_t(top)].insert(rows[size_t(top)].end(), bytes.begin(), bytes.end());
        }
    return rows;
}

std::vector<uint8_t> Joined(const std::vector<std::vector<uint8_t>>& rows)
{
    std::vector<uint8_t> all;
    for (const auto& row : rows) all.insert(all.end(), row.begin(), row.end());
    return all;
}

struct FormatCase {
    const char* name;
    std::vector<uint8_t> file;
    std::function<uint32_t(int32_t x, int32_t top)> expected;
};

std::vector<FormatCase> FormatCases()
{
    auto rgb = [](int32_t x, int32_t top) {
        const Rgba c = Source(x, top);
        return Packed(c.red, c.green, c.blue);
    };
    auto overBlack = [](int32_t x, int32_t top) {
        const Rgba c = Source(x, top);
        const uint8_t a = SourceAlpha(x, top);
        return Packed(OverBlack(c.red, a), OverBlack(c.green, a), OverBlack(c.blue, a));
    };
    auto grey = [](int32_t x, int32_t top) { return Packed(Grey(x, top), Grey(x, top), Grey(x, top)); };
    // Palette entries 0 to 3 carry the alphas 0, 128, 255 and 64.
    const std::vector<uint8_t> paletteAlphas = {0, 128, 255, 64};
    auto paletteColour = [paletteAlphas](int32_t x, int32_t top) {
        const uint8_t i = PaletteIndex(x, top);
        const uint8_t a = i < paletteAlphas.size() ? paletteAlphas[i] : 255;
        return Packed(OverBlack(i, a), OverBlack(uint8_t(255 - i), a), OverBlack(uint8_t(7 * i), a));
    };
    auto smallPaletteColour = [](int32_t x, int32_t top) {
        const uint8_t i = PaletteIndex(x, top) % 16;
        return Packed(i, uint8_t(255 - i), uint8_t(7 * i));
    };
    // GIF entry 7 is transparent.
    auto gifColour = [](int32_t x, int32_t top) {
        const uint8_t i = PaletteIndex(x, top);
        return i == 7 ? 0u : Packed(i, uint8_t(255 - i), uint8_t(7 * i));
    };

    auto rgbBytes = [](int32_t x, int32_t top) {
        const Rgba c = Source(x, top);
        return std::vector<uint8_t>{c.red, c.green, c.blue};
    };
    auto rgbaBytes = [](int32_t x, int32_t top) {
        const Rgba c = Source(x, top);
        return std::vector<uint8_t>{c.red, c.green, c.blue, SourceAlpha(x, top)};
    };
    // 16 bits a sample, v * 257: every reduction to 8 bits gives v back.
    auto rgb16Bytes = [](int32_t x, int32_t top) {
        const Rgba c = Source(x, top);
        return std::vector<uint8_t>{c.red, c.red, c.green, c.green, c.blue, c.blue};
    };
    auto rgba16Bytes = [](int32_t x, int32_t top) {
        const Rgba c = Source(x, top);
        const uint8_t a = SourceAlpha(x, top);
        return std::vector<uint8_t>{c.red, c.red, c.green, c.green, c.blue, c.blue, a, a};
    };
    // Inks fully on or off, which every conversion to RGB gives alike: a channel is 255
    // where neither its ink nor black is on.
    auto cmykBytes = [](int32_t x, int32_t top) {
        const int32_t inks = (x + 3 * top) % 16;
        return std::vector<uint8_t>{uint8_t(inks & 1 ? 255 : 0), uint8_t(inks & 2 ? 255 : 0),
                                    uint8_t(inks & 4 ? 255 : 0), uint8_t(inks & 8 ? 255 : 0)};
    };
    auto cmykColour = [](int32_t x, int32_t top) {
        const int32_t inks = (x + 3 * top) % 16;
        auto channel = [inks](int32_t ink) { return uint8_t(inks & ink || inks & 8 ? 0 : 255); };
        return Packed(channel(1), channel(2), channel(4));
    };
    auto greyBytes = [](int32_t x, int32_t top) { return std::vector<uint8_t>{Grey(x, top)}; };
    auto grey16Bytes = [](int32_t x, int32_t top) { return std::vector<uint8_t>{Grey(x, top), Grey(x, top)}; };
    auto indexBytes = [](int32_t x, int32_t top) { return std::vector<uint8_t>{PaletteIndex(x, top)}; };

    // Two 4-bit indexes a byte, the left one in the high half.
    std::vector<std::vector<uint8_t>> packedRows(pictureHeight);
    for (int32_t top = 0; top < pictureHeight; ++top)
        for (int32_t x = 0; x < pictureWidth; x += 2) {
            const uint8_t left = PaletteIndex(x, top) % 16;
            const uint8_t right = x + 1 < pictureWidth ? PaletteIndex(x + 1, top) % 16 : 0;
            packedRows[size_t(top)].push_back(uint8_t(left << 4 | right));
        }

    std::vector<uint8_t> icoPixels;  // bottom row first, blue, green, red, alpha
    for (int32_t top = pictureHeight - 1; top >= 0; --top)
        for (int32_t x = 0; x < pictureWidth; ++x) {
            const Rgba c = Source(x, top);
            icoPixels.insert(icoPixels.end(), {c.blue, c.green, c.red, SourceAlpha(x, top)});
        }
    std::vector<uint8_t> gifIndexes;
    for (int32_t top = 0; top < pictureHeight; ++top)
        for (int32_t x = 0; x < pictureWidth; ++x) gifIndexes.push_back(PaletteIndex(x, top));

    return {
        {"rgb8.png", MakePng(pictureWidth, pictureHeight, 8, 2, Rows(rgbBytes)), rgb},
        {"rgba8.png", MakePng(pictureWidth, pictureHeight, 8, 6, Rows(rgbaBytes)), overBlack},
        {"rgb16.png", MakePng(pictureWidth, pictureHeight, 16, 2, Rows(rgb16Bytes)), rgb},
        {"rgba16.png", MakePng(pictureWidth, pictureHeight, 16, 6, Rows(rgba16Bytes)), overBlack},
        {"grey8.png", MakePng(pictureWidth, pictureHeight, 8, 0, Rows(greyBytes)), grey},
        {"grey16.png", MakePng(pictureWidth, pictureHeight, 16, 0, Rows(grey16Bytes)), grey},
        {"palette8.png", MakePng(pictureWidth, pictureHeight, 8, 3, Rows(indexBytes), Palette(256), paletteAlphas),
         paletteColour},
        {"palette4.png", MakePng(pictureWidth, pictureHeight, 4, 3, packedRows, Palette(16)), smallPaletteColour},
        // Three frames: the first is shown.
        {"picture.gif", MakeGif(pictureWidth, pictureHeight, Palette(256), gifIndexes, 7, 3), gifColour},
        {"picture.tif", MakeTiff(pictureWidth, pictureHeight, Joined(Rows(rgbBytes))), rgb},
        {"picture.tiff", MakeTiff(pictureWidth, pictureHeight, Joined(Rows(rgbBytes)), 1), rgb},
        {"rgb16.tif", MakeTiff(pictureWidth, pictureHeight, Joined(Rows(rgb16Bytes)), 0, 16), rgb},
        {"cmyk8.tif", MakeTiff(pictureWidth, pictureHeight, Joined(Rows(cmykBytes)), 0, 8, 4, 5), cmykColour},
        {"picture.ico", MakeIco(pictureWidth, pictureHeight, icoPixels), overBlack},
    };
}

TurnedPicture Expected(const std::function<uint32_t(int32_t, int32_t)>& colour, int32_t width, int32_t height)
{
    TurnedPicture picture{width, height, {}};
    for (int32_t top = 0; top < height; ++top)
        for (int32_t x = 0; x < width; ++x) picture.pixels.push_back(colour(x, top));
    return picture;
}

uint32_t PoolColour(int32_t x, int32_t y)
{
    const uint8_t* p = pictureLoader.imagePool + 4 * (size_t(y) * size_t(thumbnail.width) + size_t(x));
    return Packed(p[0], p[1], p[2]);
}

// The single image: its size and every pixel.
void ExpectPool(const TurnedPicture& want)
{
    ASSERT_EQ(thumbnail.width, want.width);
    ASSERT_EQ(thumbnail.height, want.height);
    EXPECT_EQ(pictureLoader.pictureWidth, want.width);
    EXPECT_EQ(pictureLoader.pictureHeight, want.height);
    int mismatches = 0;
    for (int32_t y = 0; y < want.height; ++y)
        for (int32_t x = 0; x < want.width; ++x)
            if (PoolColour(x, y) != want.AtFromBottom(x, y) && ++mismatches <= 4)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << PoolColour(x, y) << ", want "
                              << want.AtFromBottom(x, y);
    EXPECT_EQ(mismatches, 0);
}

// The grid cell: its samples of the picture as shown.
void ExpectCell(const std::string& path, const TurnedPicture& want, int32_t cell)
{
    CellPicture sampled;
    ASSERT_TRUE(DecodeCellPicture(path.c_str(), cell, sampled));
    int32_t columns = 0, rows = 0;
    const std::vector<uint32_t> samples = GridSamples(want, cell, columns, rows);
    ASSERT_EQ(sampled.columns, columns);
    ASSERT_EQ(sampled.rows, rows);
    int mismatches = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const uint8_t* p = sampled.pixels.data() + 4 * i;
        if (Packed(p[0], p[1], p[2]) != samples[i] && ++mismatches <= 4)
            ADD_FAILURE() << "sample " << i << " is " << std::hex << Packed(p[0], p[1], p[2]) << ", want "
                          << samples[i];
    }
    EXPECT_EQ(mismatches, 0);
}

class PictureFormats : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PrepareMenu(960, 540, folder.c_str());
        // As the start-up does: the codecs' own extensions.
        AddCodecExtensions();
        CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
        CreateDirectoryA(folder.c_str(), nullptr);
    }

    void SetUp() override { PrepareMenu(960, 540, folder.c_str()); }

    // As the browser opens a picture: by its name, the browse folder current.
    int32_t Load(const std::string& name)
    {
        SetCurrentDirectoryA(folder.c_str());
        const int32_t loaded = pictureLoader.LoadPicture(name.c_str(), thumbnail);
        SetCurrentDirectoryA(menu.startDirectory);
        return loaded;
    }

    inline static const std::string folder = std::string(ORBIS_WORK_DIR) + "\\picture_formats";
};

TEST_F(PictureFormats, TheCodecRegistryClaimsTheFormatsItDecodes)
{
    for (const char* extension : {"png", "PNG", "gif", "tif", "tiff", "ico", "dds", "jfif", "dib", "bmp", "jpg", "jpeg"})
        EXPECT_TRUE(IsPictureExtension(extension)) << extension;
    for (const char* extension : {"txt", "mp4", "", "png2"}) EXPECT_FALSE(IsPictureExtension(extension)) << extension;
}

TEST_F(PictureFormats, EveryFormatGivesItsOwnPixelsInTheCellAndTheSingleImage)
{
    for (const FormatCase& format : FormatCases()) {
        SCOPED_TRACE(format.name);
        const std::string path = folder + "\\" + format.name;
        ASSERT_TRUE(WriteBytes(path, format.file));
        // The size as the header tells it, before any decode: what a decode ahead is sized by.
        int32_t headerWidth = 0, headerHeight = 0;
        EXPECT_TRUE(ReadPictureSize(path.c_str(), headerWidth, headerHeight));
        EXPECT_EQ(headerWidth, pictureWidth);
        EXPECT_EQ(headerHeight, pictureHeight);
        const TurnedPicture want = Expected(format.expected, pictureWidth, pictureHeight);
        thumbnail = Thumbnail{};
        ASSERT_EQ(Load(format.name), 1);
        EXPECT_EQ(thumbnail.bitsPerPixel, 32);
        ExpectPool(want);
        ExpectCell(path, want, cellSize);
    }
}

// A half-transparent pixel over black: half its colour, rounded.
TEST_F(PictureFormats, AHalfTransparentPixelIsHalfItsColourOverBlack)
{
    const std::vector<std::vector<uint8_t>> rows = {{201, 77, 13, 128, 10, 20, 30, 0, 255, 255, 255, 255}};
    ASSERT_TRUE(WriteBytes(folder + "\\half.png", MakePng(3, 1, 8, 6, rows)));
    ASSERT_EQ(Load("half.png"), 1);
    ASSERT_EQ(thumbnail.width, 3);
    EXPECT_EQ(PoolColour(0, 0), Packed(101, 39, 7));  // 100.9, 38.7, 6.5 rounded
    EXPECT_EQ(PoolColour(1, 0), 0u);
    EXPECT_EQ(PoolColour(2, 0), 0xFFFFFFu);
}

std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return bytes;
    for (int c; (c = std::fgetc(in)) != EOF;) bytes.push_back(uint8_t(c));
    std::fclose(in);
    return bytes;
}

std::string OrientationPicture(int32_t value)
{
    return WindowsPath(ORBIS_ORIENTATION_DIR "/" + std::to_string(value) + ".jpg");
}

// The pixels the orientation photos were written from (a binary PPM of the fixture's),
// top row first.
TurnedPicture WrittenOrientationPixels()
{
    const std::vector<uint8_t> file = FileBytes(WindowsPath(ORBIS_ORIENTATION_DIR "/pixels.ppm"));
    const char head[] = "P6\n40 24\n255\n";
    TurnedPicture written{40, 24, {}};
    if (file.size() != sizeof(head) - 1 + 40 * 24 * 3 || std::memcmp(file.data(), head, sizeof(head) - 1) != 0) {
        ADD_FAILURE() << "pixels.ppm is not the fixture's 40 x 24 picture";
        return written;
    }
    for (size_t i = sizeof(head) - 1; i < file.size(); i += 3)
        written.pixels.push_back(Packed(file[i], file[i + 1], file[i + 2]));
    return written;
}

double Luma(uint32_t colour)
{
    return 0.299 * (colour >> 16 & 0xFF) + 0.587 * (colour >> 8 & 0xFF) + 0.114 * (colour & 0xFF);
}

// The single image against the turned pixels the fixture wrote, as near as a JPEG of
// them decodes: within 48 levels of brightness at every pixel and 6 on average (a decode
// of the photo turned otherwise is 40 to 50 off on average, and 150 to 200 at worst).
void ExpectPoolNearWritten(const TurnedPicture& want)
{
    ASSERT_EQ(thumbnail.width, want.width);
    ASSERT_EQ(thumbnail.height, want.height);
    double total = 0, worst = 0;
    for (int32_t y = 0; y < want.height; ++y)
        for (int32_t x = 0; x < want.width; ++x) {
            const double off = std::abs(Luma(PoolColour(x, y)) - Luma(want.AtFromBottom(x, y)));
            total += off;
            worst = std::max(worst, off);
        }
    EXPECT_LE(total / (want.width * want.height), 6.0);
    EXPECT_LE(worst, 48.0);
}

// One photo stored under every orientation value: the single image is the picture the
// fixture wrote, turned (its size too), and exactly the unturned photo's decode turned;
// the cell holds that turned picture's samples in a cell that needs the picture's own
// size, and djpeg's decode's at the cell's scale in a smaller one.
TEST_F(PictureFormats, EveryOrientationTurnsThePhotoInTheCellAndTheSingleImage)
{
    const TurnedPicture written = WrittenOrientationPixels();
    thumbnail = Thumbnail{};
    ASSERT_EQ(pictureLoader.DecodePicture(OrientationPicture(1).c_str(), thumbnail), 1);
    TurnedPicture stored{thumbnail.width, thumbnail.height, {}};
    for (int32_t top = 0; top < stored.height; ++top)
        for (int32_t x = 0; x < stored.width; ++x) stored.pixels.push_back(PoolColour(x, stored.height - 1 - top));
    ASSERT_EQ(stored.width, 40);
    ASSERT_EQ(stored.height, 24);

    for (int32_t orientation = 0; orientation <= 9; ++orientation) {
        SCOPED_TRACE(testing::Message() << "orientation " << orientation);
        const std::string path = OrientationPicture(orientation);
        const TurnedPicture want = TurnedByOrientation(stored, orientation);
        thumbnail = Thumbnail{};
        ASSERT_EQ(pictureLoader.DecodePicture(path.c_str(), thumbnail), 1);
        ExpectPoolNearWritten(TurnedByOrientation(written, orientation));
        ExpectPool(want);
        ExpectCell(path, want, 60);
        const int32_t eighths = CellScaleEighths(stored.width, stored.height, 20);
        ASSERT_EQ(eighths, 4);
        TurnedPicture scaled;
        ASSERT_TRUE(ReadDjpegReference(WindowsPath(ORBIS_DJPEG_ORIENTATION_DIR),
                                       std::to_string(orientation) + ".jpg", eighths, scaled));
        ExpectCell(path, TurnedByOrientation(scaled, orientation), 20);
    }
}

// The TIFF's orientation comes from the platform's metadata reader.
TEST_F(PictureFormats, ATiffTaggedToTurnShowsTurned)
{
    auto rgbBytes = [](int32_t x, int32_t top) {
        const Rgba c = Source(x, top);
        return std::vector<uint8_t>{c.red, c.green, c.blue};
    };
    const TurnedPicture stored = Expected(
        [](int32_t x, int32_t top) {
            const Rgba c = Source(x, top);
            return Packed(c.red, c.green, c.blue);
        },
        pictureWidth, pictureHeight);
    for (uint16_t orientation : {6, 3, 7}) {
        SCOPED_TRACE(testing::Message() << "orientation " << orientation);
        const std::string name = "turned" + std::to_string(orientation) + ".tif";
        ASSERT_TRUE(WriteBytes(folder + "\\" + name, MakeTiff(pictureWidth, pictureHeight, Joined(Rows(rgbBytes)),
                                                               orientation)));
        ASSERT_EQ(Load(name), 1);
        ExpectPool(TurnedByOrientation(stored, orientation));
        ExpectCell(folder + "\\" + name, TurnedByOrientation(stored, orientation), cellSize);
    }
}

// The photo tagged 6 with its first directory claiming more entries than its Exif
// block holds: the tag is not believed, and the photo shows as stored.
std::vector<uint8_t> LyingExif()
{
    std::vector<uint8_t> file = FileBytes(OrientationPicture(6));
    for (size_t i = 0; i + 16 < file.size(); ++i)
        if (std::memcmp(file.data() + i, "Exif\0\0MM\0*", 10) == 0) {
            // The TIFF block starts after "Exif\0\0"; its first directory's offset follows "MM\0*".
            const size_t directory = i + 6 + (size_t(file[i + 10]) << 24 | size_t(file[i + 11]) << 16 |
                                              size_t(file[i + 12]) << 8 | file[i + 13]);
            if (directory + 2 > file.size()) break;
            file[directory] = 0x7F;
            file[directory + 1] = 0xFF;
            return file;
        }
    ADD_FAILURE() << "no Exif block in " << OrientationPicture(6);
    return file;
}

TEST_F(PictureFormats, ALyingExifBlockShowsThePhotoAsStored)
{
    ASSERT_TRUE(WriteBytes(folder + "\\lying.jpg", LyingExif()));
    ASSERT_EQ(pictureLoader.DecodePicture(OrientationPicture(1).c_str(), thumbnail), 1);
    const std::vector<uint8_t> stored(pictureLoader.imagePool, pictureLoader.imagePool + 40 * 24 * 4);
    thumbnail = Thumbnail{};
    ASSERT_EQ(Load("lying.jpg"), 1);
    EXPECT_EQ(thumbnail.width, 40);
    EXPECT_EQ(thumbnail.height, 24);
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), pictureLoader.imagePool));
}

// Files under the codecs' extensions that no codec reads, and one in a format that no
// conversion takes, get their frame and name on a page beside pictures that do, and
// the page is drawn to its end.
TEST(UnreadablePictures, GetAFrameAndTheirNameAndThePageGoesOn)
{
    const std::string folder = std::string(ORBIS_WORK_DIR) + "\\unreadable_pictures";
    CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    PrepareMenu(960, 540, folder.c_str());
    AddCodecExtensions();
    const std::vector<uint8_t> text = {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    std::vector<uint8_t> cutPng = MakePng(pictureWidth, pictureHeight, 8, 2, Rows([](int32_t x, int32_t top) {
                                              const Rgba c = Source(x, top);
                                              return std::vector<uint8_t>{c.red, c.green, c.blue};
                                          }));
    cutPng.resize(cutPng.size() / 2);
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        bool picture;
    } files[] = {
        {"a-text.png", text, false},  {"b-cut.png", cutPng, false},  {"c-text.gif", text, false},
        {"d-text.tif", text, false},  {"e-empty.ico", {}, false},     {"f-lying.jpg", LyingExif(), true},
        {"g-solid.png", MakePng(2, 2, 8, 2, {{9, 8, 7, 9, 8, 7}, {9, 8, 7, 9, 8, 7}}), true},
        // 16-bit CMYK, which the codec decodes and its converter refuses.
        {"h-cmyk16.tif", MakeTiff(2, 2, std::vector<uint8_t>(2 * 2 * 8, 0x40), 0, 16, 4, 5), false},
    };
    for (const auto& file : files) ASSERT_TRUE(WriteBytes(folder + "\\" + file.name, file.file)) << file.name;

    menu.thumbWidth = menu.thumbHeight = 100;
    menu.gridRedraw = 1;
    DrawWholeGrid();
    EXPECT_FALSE(GridPageDrawing());
    ASSERT_EQ(menu.entryCount, 10) << "., .. and eight files";
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const int32_t i = EntryNumber(file.name);
        ASSERT_GT(i, 0);
        // Cells of 100 on a 960-pixel canvas: 9 a row.
        const int32_t x = 100 * ((i - 1) % 9) + 10;
        const int32_t y = 540 - 30 - 100 * ((i - 1) / 9) - 101;
        EXPECT_EQ(ColourAt(x, y), white) << "the frame";
        EXPECT_EQ(ColourAt(x + 101, y + 101), white) << "the frame";
        EXPECT_EQ(IdAt(x + 3, y + 3), file.picture ? gridPickBase + i : 0);
    }
    // The solid picture's colour in its cell.
    const int32_t solid = EntryNumber("g-solid.png");
    EXPECT_EQ(ColourAt(100 * ((solid - 1) % 9) + 10 + 3, 540 - 30 - 101 + 3), 0x090807u);
}

}  // namespace
