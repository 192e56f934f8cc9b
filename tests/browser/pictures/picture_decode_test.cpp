// Real picture files through the OLE picture loader into the image pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "browser/browser_test_support.h"
#include "landing_deadline.h"
#include "menu/browser/pictures/bmp_header_check.h"
#include "menu/browser/pictures/decode_queue.h"
#include "program_driver.h"

namespace {

std::string PicturePath(const char* name)
{
    return WindowsPath(ORBIS_PICTURE_DIR "/" + std::string(name));
}

// Every pixel differs from its neighbours, and so do the four corners.
Rgb Pattern(int32_t x, int32_t y)
{
    return {uint8_t(x * 5 + 1), uint8_t(y * 7 + 2), uint8_t((x + y) * 3)};
}

// Eight colours in blocks, for the palette file.
Rgb Blocks(int32_t x, int32_t y)
{
    const int32_t block = (x / 8) % 4 + 4 * ((y / 8) % 2);
    return {uint8_t(block & 1 ? 255 : 0), uint8_t(block & 2 ? 255 : 0), uint8_t(block & 4 ? 255 : 40)};
}

// A placeable metafile whose frame claims width x height pixels at 96 per inch: the
// OLE loader takes it cheaply at any size, so the size limit itself is what refuses it.
std::vector<uint8_t> MakeLargeMetafile(uint16_t width, uint16_t height)
{
    const uint16_t words[] = {
        0xCDD7, 0x9AC6, 0, 0, 0, width, height, 96, 0, 0, 0,  // placeable header, checksum last
        1, 9, 0x300, 12, 0, 0, 3, 0, 0,                        // metafile header: 12 words
        3, 0, 0,                                               // end-of-file record
    };
    std::vector<uint8_t> file;
    for (uint16_t word : words) {
        file.push_back(uint8_t(word));
        file.push_back(uint8_t(word >> 8));
    }
    uint16_t checksum = 0;
    for (int i = 0; i < 10; ++i) checksum ^= words[i];
    file[20] = uint8_t(checksum);
    file[21] = uint8_t(checksum >> 8);
    return file;
}

class PictureDecode : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepareMenu();
        folder = FreshFolder("pictures");
        std::snprintf(menu.browseDirectory, sizeof(menu.browseDirectory), "%s", folder.c_str());
        thumbnail = Thumbnail{};
    }

    // As the browser calls it: the browse folder current around the decode.
    int32_t Load(const std::string& name)
    {
        SetCurrentDirectoryA(menu.browseDirectory);
        const int32_t loaded = pictureLoader.LoadPicture(name.c_str(), thumbnail);
        SetCurrentDirectoryA(menu.startDirectory);
        return loaded;
    }

    void Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(WriteBytes(folder + "\\" + name, bytes)) << name;
    }

    const uint8_t* Pixel(int32_t x, int32_t y) const
    {
        return pictureLoader.imagePool + 4 * (size_t(y) * thumbnail.width + x);
    }

    std::string folder;
};

template <typename Colour>
void ExpectEveryPixel(int32_t width, int32_t height, Colour colour)
{
    int mismatches = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = pictureLoader.imagePool + 4 * (size_t(y) * width + x);
            const Rgb want = colour(x, y);
            if ((p[0] != want.red || p[1] != want.green || p[2] != want.blue) && ++mismatches < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(p[0]) << ", " << int(p[1]) << ", "
                              << int(p[2]) << "; want " << int(want.red) << ", " << int(want.green) << ", "
                              << int(want.blue);
        }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(PictureDecode, BmpFilesOfEveryLayoutComeOutUprightAndExact)
{
    const struct {
        const char* name;
        int32_t bitsPerPixel;
        bool topDown;
        int32_t width, height;
    } rows[] = {
        {"rgb24.bmp", 24, false, 37, 23},  {"rgb32.bmp", 32, false, 40, 30}, {"palette8.bmp", 8, false, 33, 17},
        {"topdown24.bmp", 24, true, 21, 35}, {"topdown32.bmp", 32, true, 16, 9},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const bool palette = row.bitsPerPixel == 8;
        Write(row.name, palette ? MakeBmp(row.width, row.height, 8, row.topDown, Blocks)
                                : MakeBmp(row.width, row.height, row.bitsPerPixel, row.topDown, Pattern));
        ASSERT_EQ(Load(row.name), 1);
        EXPECT_EQ(thumbnail.width, row.width);
        EXPECT_EQ(thumbnail.height, row.height);
        EXPECT_EQ(thumbnail.bitsPerPixel, 32);
        EXPECT_EQ(pictureLoader.pictureWidth, row.width);
        EXPECT_EQ(pictureLoader.pictureHeight, row.height);
        if (palette) ExpectEveryPixel(row.width, row.height, Blocks);
        else ExpectEveryPixel(row.width, row.height, Pattern);
    }
}

// Red, green, blue and white in blocks of 4 x 3: values that every layout holds exactly.
const Rgb quarterColours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

int32_t QuarterIndex(int32_t x, int32_t y)
{
    return (x / 4) % 2 + 2 * ((y / 3) % 2);
}

Rgb Quarters(int32_t x, int32_t y)
{
    return quarterColours[QuarterIndex(x, y)];
}

constexpr int32_t quartersWidth = 8, quartersHeight = 6;

// Rows bottom-up of bytesPerPixel bytes per pixel, each pixel's bytes from pixelBytes.
template <typename PixelBytes>
std::vector<uint8_t> QuarterRows(int32_t bitsPerPixel, PixelBytes pixelBytes)
{
    const size_t stride = (size_t(quartersWidth) * bitsPerPixel / 8 + 3) / 4 * 4;
    std::vector<uint8_t> rows(stride * quartersHeight);
    for (int32_t y = 0; y < quartersHeight; ++y)
        for (int32_t x = 0; x < quartersWidth; ++x) {
            if (bitsPerPixel == 4) {
                rows[stride * y + x / 2] |= uint8_t(QuarterIndex(x, y) << (x % 2 ? 0 : 4));
                continue;
            }
            const std::vector<uint8_t> bytes = pixelBytes(Quarters(x, y), QuarterIndex(x, y));
            std::copy(bytes.begin(), bytes.end(), rows.begin() + stride * y + size_t(x) * bitsPerPixel / 8);
        }
    return rows;
}

// Each run of 4 pixels as one run-length pair; end of line after each row, end of picture.
std::vector<uint8_t> QuarterRuns()
{
    std::vector<uint8_t> runs;
    for (int32_t y = 0; y < quartersHeight; ++y)
        runs.insert(runs.end(), {4, uint8_t(QuarterIndex(0, y)), 4, uint8_t(QuarterIndex(4, y)), 0, 0});
    runs.insert(runs.end(), {0, 1});
    return runs;
}

std::vector<uint8_t> QuarterPalette(size_t entryBytes)
{
    std::vector<uint8_t> table;
    for (const Rgb& c : quarterColours) {
        table.insert(table.end(), {c.blue, c.green, c.red});
        if (entryBytes == 4) table.push_back(0);
    }
    return table;
}

TEST_F(PictureDecode, WholeBmpsOfEveryHeaderAndCompressionDecode)
{
    auto headers = [](uint32_t headerSize, uint16_t bits, uint32_t compression) {
        BmpHeaders h;
        h.headerSize = headerSize;
        h.width = quartersWidth;
        h.height = quartersHeight;
        h.bitsPerPixel = bits;
        h.compression = compression;
        if (bits <= 8 && headerSize != 12) h.colorsUsed = 4;
        return h;
    };
    auto bgr = [](Rgb c, int32_t) { return std::vector<uint8_t>{c.blue, c.green, c.red}; };
    auto bgra = [](Rgb c, int32_t) { return std::vector<uint8_t>{c.blue, c.green, c.red, 0}; };
    auto index = [](Rgb, int32_t i) { return std::vector<uint8_t>{uint8_t(i)}; };
    auto rgb565 = [](Rgb c, int32_t) {
        const uint32_t v = (c.red >> 3) << 11 | (c.green >> 2) << 5 | c.blue >> 3;
        return std::vector<uint8_t>{uint8_t(v), uint8_t(v >> 8)};
    };
    const std::vector<uint8_t> masks565 = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};

    BmpHeaders runLength = headers(40, 8, 1);
    runLength.imageSize = uint32_t(QuarterRuns().size());
    BmpHeaders version5 = headers(124, 32, 3);
    version5.masks[0] = 0x00FF0000;
    version5.masks[1] = 0x0000FF00;
    version5.masks[2] = 0x000000FF;

    const struct {
        const char* name;
        std::vector<uint8_t> file;
    } rows[] = {
        {"info-8-palette.bmp", MakeBmpWithHeaders(headers(40, 8, 0), QuarterPalette(4), QuarterRows(8, index))},
        {"info-4-palette.bmp", MakeBmpWithHeaders(headers(40, 4, 0), QuarterPalette(4), QuarterRows(4, index))},
        {"run-length-8.bmp", MakeBmpWithHeaders(runLength, QuarterPalette(4), QuarterRuns())},
        {"fields-565.bmp", MakeBmpWithHeaders(headers(40, 16, 3), masks565, QuarterRows(16, rgb565))},
        {"version4-24.bmp", MakeBmpWithHeaders(headers(108, 24, 0), {}, QuarterRows(24, bgr))},
        {"version5-fields-32.bmp", MakeBmpWithHeaders(version5, {}, QuarterRows(32, bgra))},
        {"core-24.bmp", MakeBmpWithHeaders(headers(12, 24, 0), {}, QuarterRows(24, bgr))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(BmpHeaderFitsFile(row.file.data(), std::min(row.file.size(), bmpCheckedHeadBytes), row.file.size()));
        Write(row.name, row.file);
        thumbnail = Thumbnail{};
        ASSERT_EQ(Load(row.name), 1);
        EXPECT_EQ(thumbnail.width, quartersWidth);
        EXPECT_EQ(thumbnail.height, quartersHeight);
        ExpectEveryPixel(quartersWidth, quartersHeight, Quarters);
    }
}

TEST_F(PictureDecode, PureRedIsStoredRedGreenBlue)
{
    Write("red.bmp", MakeBmp(1, 1, 24, false, [](int32_t, int32_t) { return Rgb{255, 0, 0}; }));
    ASSERT_EQ(Load("red.bmp"), 1);
    EXPECT_EQ(pictureLoader.imagePool[0], 255);
    EXPECT_EQ(pictureLoader.imagePool[1], 0);
    EXPECT_EQ(pictureLoader.imagePool[2], 0);
}

TEST_F(PictureDecode, Picture640By480FillsExactlyItsBytes)
{
    constexpr size_t pictureBytes = 1228800;
    std::memset(pictureLoader.imagePool, 0xAB, pictureBytes + 65536);
    Write("vga.bmp", MakeBmp(640, 480, 24, false, Pattern));
    ASSERT_EQ(Load("vga.bmp"), 1);
    EXPECT_EQ(thumbnail.width, 640);
    EXPECT_EQ(thumbnail.height, 480);
    ExpectEveryPixel(640, 480, Pattern);
    // Bottom-left at byte 0, top-right in the last four bytes.
    EXPECT_EQ(pictureLoader.imagePool[0], Pattern(0, 0).red);
    EXPECT_EQ(pictureLoader.imagePool[pictureBytes - 4 + 1], Pattern(639, 479).green);
    for (size_t i = pictureBytes; i < pictureBytes + 65536; ++i) ASSERT_EQ(pictureLoader.imagePool[i], 0xAB) << i;
}

bool IsNear(const uint8_t* pixel, Rgb want)
{
    return std::abs(pixel[0] - want.red) <= 24 && std::abs(pixel[1] - want.green) <= 24 &&
           std::abs(pixel[2] - want.blue) <= 24;
}

TEST_F(PictureDecode, BaselineAndProgressiveJpegsComeOutUpright)
{
    const std::vector<uint8_t> baseline = ReadBytes(PicturePath("quadrants.jpg"));
    const std::vector<uint8_t> progressive = ReadBytes(PicturePath("quadrants-progressive.jpg"));
    auto hasMarker = [](const std::vector<uint8_t>& file, uint8_t marker) {
        for (size_t i = 0; i + 1 < file.size(); ++i)
            if (file[i] == 0xFF && file[i + 1] == marker) return true;
        return false;
    };
    ASSERT_TRUE(hasMarker(baseline, 0xC0));
    ASSERT_FALSE(hasMarker(baseline, 0xC2));
    ASSERT_TRUE(hasMarker(progressive, 0xC2));

    const struct {
        const char* name;
        const std::vector<uint8_t>& bytes;
    } rows[] = {
        {"baseline.jpg", baseline}, {"progressive.jpg", progressive}, {"PHOTO.JPG", baseline},
        {"photo.Jpeg", progressive}, {"archive.tar.jpg", baseline},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Write(row.name, row.bytes);
        thumbnail = Thumbnail{};
        ASSERT_EQ(Load(row.name), 1);
        EXPECT_EQ(thumbnail.width, 64);
        EXPECT_EQ(thumbnail.height, 48);
        EXPECT_EQ(thumbnail.bitsPerPixel, 32);
        // The file's top half is red and green, its bottom half blue and white.
        EXPECT_TRUE(IsNear(Pixel(12, 36), {255, 0, 0}));
        EXPECT_TRUE(IsNear(Pixel(52, 36), {0, 255, 0}));
        EXPECT_TRUE(IsNear(Pixel(12, 12), {0, 0, 255}));
        EXPECT_TRUE(IsNear(Pixel(52, 12), {255, 255, 255}));
    }
}

TEST_F(PictureDecode, UpperCaseBmpExtensionsDecode)
{
    for (const char* name : {"PHOTO.BMP", "photo.Bmp"}) {
        Write(name, MakeBmp(5, 4, 24, false, Pattern));
        thumbnail = Thumbnail{};
        EXPECT_EQ(Load(name), 1) << name;
        EXPECT_EQ(thumbnail.width, 5) << name;
    }
}

// Real pictures under names of other kinds are not decoded at all.
TEST_F(PictureDecode, OnlyPictureNamesAreDecoded)
{
    const std::vector<uint8_t> jpeg = ReadBytes(PicturePath("quadrants.jpg"));
    for (const char* name : {"photo.png", "photo.gif", "photo", "jpg", "notes.jpg.txt"}) {
        Write(name, jpeg);
        pictureLoader.canDecode = 1;
        EXPECT_EQ(Load(name), 0) << name;
        EXPECT_EQ(pictureLoader.canDecode, 0) << name;
        EXPECT_EQ(thumbnail.width, 0) << name;
    }
}

// After any failure the last picture is still there, byte for byte.
TEST_F(PictureDecode, FailuresLeaveTheLastPictureIntact)
{
    const std::vector<uint8_t> jpeg = ReadBytes(PicturePath("quadrants.jpg"));
    ASSERT_GT(jpeg.size(), 200u);
    std::vector<uint8_t> random(4096);
    uint32_t seed = 12345;
    for (uint8_t& b : random) b = uint8_t((seed = seed * 1103515245 + 12345) >> 16);
    std::vector<uint8_t> hugeHeader = MakeBmp(4, 4, 24, false, Pattern);
    for (int i = 0; i < 4; ++i) {
        hugeHeader[18 + i] = uint8_t(20000 >> (8 * i));
        hugeHeader[22 + i] = uint8_t(20000 >> (8 * i));
    }

    Write("truncated.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2));
    Write("random.jpg", random);
    Write("empty.jpg", {});
    Write("huge-header.bmp", hugeHeader);
    CreateDirectoryA((folder + "\\folder.jpg").c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(PicturePath("oversized.jpg").c_str(), (folder + "\\oversized.jpg").c_str(), FALSE));
    Write("drawing.bmp", MakeLargeMetafile(10001, 10000));
    // The header asks for 64 rows of 64 pixels; the file holds 10 of them.
    std::vector<uint8_t> shortRows = MakeBmp(64, 64, 24, false, Pattern);
    shortRows.resize(shortRows.size() - 54 * 64 * 3);
    Write("short-rows.bmp", shortRows);

    Write("last.bmp", MakeBmp(31, 29, 24, false, Pattern));
    ASSERT_EQ(Load("last.bmp"), 1);
    const size_t lastBytes = 31 * 29 * 4;
    // Beyond the last picture too: a failed decode writes nowhere in the pool.
    std::memset(pictureLoader.imagePool + lastBytes, 0x5C, 4 * 1024 * 1024);
    const std::vector<uint8_t> pool(pictureLoader.imagePool, pictureLoader.imagePool + lastBytes + 4 * 1024 * 1024);

    for (const char* name :
         {"truncated.jpg", "random.jpg", "empty.jpg", "huge-header.bmp", "folder.jpg", "missing.jpg", "oversized.jpg",
          "drawing.bmp", "short-rows.bmp"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Load(name), 0);
        EXPECT_EQ(thumbnail.width, 31);
        EXPECT_EQ(thumbnail.height, 29);
        EXPECT_EQ(thumbnail.bitsPerPixel, 32);
        EXPECT_TRUE(std::equal(pool.begin(), pool.end(), pictureLoader.imagePool));
        EXPECT_EQ(CurrentDirectory(), menu.startDirectory);
    }
    // The drawing was loaded and measured, and then refused before any rendering.
    EXPECT_EQ(pictureLoader.pictureWidth, 10001);
    EXPECT_EQ(pictureLoader.pictureHeight, 10000);
}

// The sizes the headers tell, before any decode (what a decode ahead is sized by), and
// a photo a little over the hundred megapixels of imagePool refused from its header,
// in the grid and on its own: the OLE loader, which would load the whole photo before
// refusing it too, is not asked. The loader would show in the size it measures as soon
// as it has loaded a file.
TEST_F(PictureDecode, SizesComeFromTheHeadersAndAPhotoTooLargeIsRefusedThere)
{
    const struct {
        const char* name;
        int32_t width, height;
    } sizes[] = {{"quadrants.jpg", 64, 48},      {"quadrants-progressive.jpg", 64, 48}, {"camera.jpg", 4000, 3000},
                 {"largest.jpg", 10000, 10000}, {"oversized.jpg", 10001, 10000}};
    for (const auto& row : sizes) {
        int32_t width = 0, height = 0;
        EXPECT_TRUE(ReadPictureSize(PicturePath(row.name).c_str(), width, height)) << row.name;
        EXPECT_EQ(std::make_pair(width, height), std::make_pair(row.width, row.height)) << row.name;
    }
    const std::string oversized = PicturePath("oversized.jpg");
    pictureLoader.pictureWidth = pictureLoader.pictureHeight = 7;
    thumbnail = Thumbnail{};
    EXPECT_EQ(pictureLoader.DecodePicture(oversized.c_str(), thumbnail), 0);
    EXPECT_EQ(std::make_pair(pictureLoader.pictureWidth, pictureLoader.pictureHeight), std::make_pair(7, 7))
        << "the OLE loader loaded the photo";
    EXPECT_EQ(thumbnail.width, 0);
    CellPicture cell;
    EXPECT_FALSE(DecodeCellPicture(oversized.c_str(), 140, cell));
}

// The path conversion holds 259 characters and the terminating zero.
// The largest picture the menu accepts opens while the other worker decodes camera
// photos for grid cells, so that both decodes hold their memory at once: on i686 this
// needs the large address space the programs are linked for.
TEST_F(PictureDecode, TheLargestPictureOpensWhileAnotherWorkerDecodes)
{
    SetDecodeWorkers(2);
    constexpr int32_t cells = 4;
    StartGridDecodes(cells);
    const std::string camera = PicturePath("camera.jpg");
    for (int32_t slot = 0; slot < cells; ++slot) QueueCellDecode(slot, camera.c_str(), 140);
    QueuePictureOpen(PicturePath("largest.jpg").c_str(), false);

    LandingDeadline landing;
    DecodeState opened;
    while ((opened = TakeOpenedPicture()) == DecodeState::outstanding)
        ASSERT_TRUE(landing.Wait()) << "the largest picture had not landed after a minute";
    ASSERT_EQ(opened, DecodeState::decoded);
    EXPECT_EQ(thumbnail.width, 10000);
    EXPECT_EQ(thumbnail.height, 10000);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{9999, 9999}, std::pair{5000, 1234}}) {
        const uint8_t* p = Pixel(x, y);
        EXPECT_NEAR(p[0], 0x20, 2) << x << ", " << y;
        EXPECT_NEAR(p[1], 0x80, 2) << x << ", " << y;
        EXPECT_NEAR(p[2], 0xE0, 2) << x << ", " << y;
    }
    for (int32_t slot = 0; slot < cells; ++slot) {
        CellPicture cell;
        DecodeState state;
        while ((state = TakeLandedCell(slot, cell)) == DecodeState::outstanding)
            ASSERT_TRUE(landing.Wait()) << "cell " << slot << " had not landed a minute after the open";
        EXPECT_EQ(state, DecodeState::decoded) << slot;
    }
    StartGridDecodes(0);
}

// A 1-bit BMP as wide as imagePool allows and one pixel high: bytes of eight pixels,
// every third byte's pixels in the second palette colour.
std::vector<uint8_t> MakeWideOneBitBmp(int32_t width)
{
    const uint32_t stride = uint32_t((int64_t(width) + 31) / 32 * 4);
    const uint32_t offset = 14 + 40 + 8;
    std::vector<uint8_t> file(offset + stride, 0);
    auto put32 = [&file](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, offset + stride);
    put32(10, offset);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, 1);
    file[26] = 1;
    file[28] = 1;
    put32(34, stride);
    put32(46, 2);
    const uint8_t palette[8] = {0, 0, 0, 0, 30, 200, 10, 0};  // black; red 10, green 200, blue 30
    std::copy(std::begin(palette), std::end(palette), file.begin() + 54);
    for (uint32_t i = 0; i < stride; i += 3) file[offset + i] = 0xFF;
    return file;
}

// A crafted BMP's cell, through the OLE loader (the codec takes no 1-bit file): read
// sample by sample, with no row of its width beside the loader's rendering of it. (The
// loader here renders no wider 1-bit file than this one.)
TEST_F(PictureDecode, AVeryWideBmpGetsItsCell)
{
    constexpr int32_t width = 50000000;
    Write("wide.bmp", MakeWideOneBitBmp(width));
    SetDecodeWorkers(1);
    StartGridDecodes(1);
    QueueCellDecode(0, (folder + "\\wide.bmp").c_str(), 140);
    CellPicture cell;
    DecodeState state;
    while ((state = TakeLandedCell(0, cell)) == DecodeState::outstanding) ASSERT_TRUE(WaitForLanding(60000));
    DeleteFileA((folder + "\\wide.bmp").c_str());
    ASSERT_EQ(state, DecodeState::decoded);

    // The grid's columns for a cell of 140: the float32 sums of its step.
    const float step = 1.0f / (0.5f / (float(width) / 140.0f));
    std::vector<int32_t> columns;
    for (float u = 0.0f; double(u) < width; u += step) columns.push_back(int32_t(u));
    ASSERT_EQ(cell.rows, 1);
    ASSERT_EQ(cell.columns, int32_t(columns.size()));
    for (size_t q = 0; q < columns.size(); ++q) {
        const bool second = columns[q] / 8 % 3 == 0;
        const uint8_t* p = cell.pixels.data() + 4 * q;
        EXPECT_EQ(p[0], second ? 10 : 0) << "column " << columns[q];
        EXPECT_EQ(p[1], second ? 200 : 0) << "column " << columns[q];
        EXPECT_EQ(p[2], second ? 30 : 0) << "column " << columns[q];
    }
}

// A decode that is no longer wanted stops at the next row, neither finishing the
// picture nor falling back to the OLE loader (which would write the whole pool), and
// fails with thumbnail as it was.
TEST_F(PictureDecode, ADecodeStopsAtTheRowWhereItIsNoLongerWanted)
{
    Write("rows.bmp", MakeBmp(20, 50, 24, false, Pattern));
    std::memset(pictureLoader.imagePool, 0x5C, 20 * 50 * 4);
    int32_t asked = 0;
    EXPECT_EQ(pictureLoader.DecodePicture((folder + "\\rows.bmp").c_str(), thumbnail, [&asked] { return ++asked <= 10; }),
              0);
    EXPECT_EQ(thumbnail.width, 0);
    EXPECT_LE(asked, 12) << "asked once a row, and once before any fallback";
    // The rows come from the top down: the ten wanted ones are there, the bottom row is not.
    const uint8_t* top = pictureLoader.imagePool + 4 * (49 * 20 + 3);
    EXPECT_EQ(top[0], Pattern(3, 49).red);
    EXPECT_EQ(top[1], Pattern(3, 49).green);
    EXPECT_EQ(top[2], Pattern(3, 49).blue);
    const uint8_t* bottom = pictureLoader.imagePool + 4 * 3;
    EXPECT_EQ(bottom[0], 0x5C);
    EXPECT_EQ(bottom[1], 0x5C);
}

TEST_F(PictureDecode, PathsOf260CharactersAreNotDecodable)
{
    std::string deep = folder;
    while (deep.size() < 230) {
        deep += "\\" + std::string(20, 'd');
        ASSERT_TRUE(CreateDirectoryW(LongPath(deep).c_str(), nullptr));
    }
    const std::vector<uint8_t> bmp = MakeBmp(6, 5, 24, false, Pattern);
    const std::string fits = deep + "\\" + std::string(259 - deep.size() - 1 - 4, 'f') + ".bmp";
    const std::string tooLong = deep + "\\" + std::string(260 - deep.size() - 1 - 4, 'g') + ".bmp";
    ASSERT_EQ(fits.size(), 259u);
    ASSERT_EQ(tooLong.size(), 260u);
    for (const std::string& path : {fits, tooLong}) ASSERT_TRUE(WriteBytes(LongPath(path), bmp)) << path.size();
    EXPECT_EQ(pictureLoader.DecodePicture(fits.c_str(), thumbnail), 1);
    EXPECT_EQ(thumbnail.width, 6);
    thumbnail = Thumbnail{};
    EXPECT_EQ(pictureLoader.DecodePicture(tooLong.c_str(), thumbnail), 0);
    EXPECT_EQ(thumbnail.width, 0);
}

}  // namespace
