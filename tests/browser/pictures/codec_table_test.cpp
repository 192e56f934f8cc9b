// Every kind of picture file through both decoding paths, the platform's imaging
// codec and the OLE picture loader, compared byte for byte. Where the codec gives
// anything else than the OLE loader, the OLE loader decides: DecodePicture gives the
// OLE loader's result for every kind, whichever path it takes, turned as the file's
// Exif orientation says.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browser/browser_test_support.h"
#include "menu/browser/pictures/wic_decode_win32.h"
#include "program_driver.h"
#include "turned_picture.h"

namespace {

struct Decoded {
    bool decoded = false;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
    bool operator==(const Decoded&) const = default;
};

Decoded FromImagePool(int32_t result, const Thumbnail& picture)
{
    if (result != 1) return {};
    const uint8_t* pool = pictureLoader.imagePool;
    return {true, picture.width, picture.height,
            std::vector<uint8_t>(pool, pool + size_t(picture.width) * size_t(picture.height) * 4)};
}

Decoded ThroughOleLoader(const std::string& path)
{
    const std::wstring widePath(path.begin(), path.end());
    Thumbnail picture;
    return FromImagePool(pictureLoader.DecodeWithOleLoader(widePath.c_str(), picture), picture);
}

// The decoded picture turned by orientation, done step by step.
Decoded Turned(const Decoded& decoded, int32_t orientation)
{
    if (!decoded.decoded) return decoded;
    TurnedPicture picture{decoded.width, decoded.height, {}};
    for (int32_t top = 0; top < decoded.height; ++top)
        for (int32_t x = 0; x < decoded.width; ++x) {
            const uint8_t* p = decoded.pixels.data() + 4 * (size_t(decoded.height - 1 - top) * decoded.width + x);
            picture.pixels.push_back(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
        }
    picture = TurnedByOrientation(picture, orientation);
    Decoded turned{true, picture.width, picture.height, {}};
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x) {
            const uint32_t c = picture.AtFromBottom(x, y);
            turned.pixels.insert(turned.pixels.end(), {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
        }
    return turned;
}

Decoded ThroughDecodePicture(const std::string& path)
{
    Thumbnail picture;
    return FromImagePool(pictureLoader.DecodePicture(path.c_str(), picture), picture);
}

Decoded ThroughCodec(const std::string& path)
{
    const std::wstring widePath(path.begin(), path.end());
    WicPicture picture;
    if (!OpenThroughWic(widePath.c_str(), picture)) return {};
    Decoded decoded{true, picture.width, picture.height,
                    std::vector<uint8_t>(size_t(picture.width) * size_t(picture.height) * 4)};
    for (int32_t row = 0; row < picture.height; ++row)
        if (!ReadWicRow(picture, row, decoded.pixels.data() + size_t(row) * size_t(picture.width) * 4)) return {};
    return decoded;
}

Rgb Noise(int32_t x, int32_t y)
{
    const uint32_t n = uint32_t(x * 7919 + y * 104729) * 2654435761u;
    return {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(x * 5 + y)};
}

// At most 256 colours (8 x 4 x 4 on 37 x 23), for the palette files.
Rgb FewColours(int32_t x, int32_t y)
{
    return {uint8_t((x / 5) * 30), uint8_t((y / 6) * 50), uint8_t(((x + y) % 4) * 60)};
}

// The 8-bit bottom-up file's rows written as RLE8 runs of one index each.
std::vector<uint8_t> Rle8From(std::vector<uint8_t> file, int32_t width, int32_t height)
{
    const size_t offset = 14 + 40 + 1024;
    const size_t stride = (size_t(width) + 3) / 4 * 4;
    std::vector<uint8_t> runs;
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* indexes = file.data() + offset + stride * row;
        for (int32_t x = 0; x < width;) {
            int32_t count = 1;
            while (x + count < width && count < 255 && indexes[x + count] == indexes[x]) ++count;
            runs.push_back(uint8_t(count));
            runs.push_back(indexes[x]);
            x += count;
        }
        runs.push_back(0);
        runs.push_back(row + 1 < height ? 0 : 1);  // end of line; end of bitmap
    }
    file.resize(offset);
    file.insert(file.end(), runs.begin(), runs.end());
    auto put32 = [&file](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(value >> (8 * i));
    };
    put32(2, uint32_t(file.size()));
    put32(30, 1);  // BI_RLE8
    put32(34, uint32_t(runs.size()));
    return file;
}

// What the codec gives for a kind: the OLE loader's very bytes, or nothing (it fails,
// or refuses a kind it leaves to the OLE loader).
enum class Codec { same, none };

struct KindCase {
    const char* name;
    bool decodable;  // the OLE loader decodes it
    Codec codec;
    int32_t orientation = 1;
};

// The codec files made by the build, then the BMP files this test writes. The codec is
// the path for every JPEG kind but CMYK, which it hands to the OLE loader, and for
// every BMP layout.
const KindCase kinds[] = {
    {"sampled-420.jpg", true, Codec::same},  {"sampled-422.jpg", true, Codec::same},
    {"sampled-444.jpg", true, Codec::same},  {"aligned-420.jpg", true, Codec::same},
    {"progressive.jpg", true, Codec::same},  {"grayscale.jpg", true, Codec::same},
    {"exif.jpg", true, Codec::same, 6},      {"restart-interval.jpg", true, Codec::same},
    {"cmyk.jpg", true, Codec::none},         {"truncated.jpg", false, Codec::none},
    {"rgb24.bmp", true, Codec::same},        {"palette8.bmp", true, Codec::same},
    {"bgrx32.bmp", true, Codec::same},       {"top-down24.bmp", true, Codec::same},
    {"top-down32.bmp", true, Codec::same},   {"rle8.bmp", true, Codec::same},
    {"text.jpg", false, Codec::none},        {"text.bmp", false, Codec::none},
    {"empty.bmp", false, Codec::none},
};

TEST(CodecTable, BothPathsGiveTheSameBytesOrTheOleLoaderDecides)
{
    PrepareMenu();
    const std::string folder = FreshFolder("codec");
    ASSERT_TRUE(WriteBytes(folder + "\\rgb24.bmp", MakeBmp(37, 23, 24, false, Noise)));
    ASSERT_TRUE(WriteBytes(folder + "\\palette8.bmp", MakeBmp(37, 23, 8, false, FewColours)));
    ASSERT_TRUE(WriteBytes(folder + "\\bgrx32.bmp", MakeBmp(37, 23, 32, false, Noise)));
    ASSERT_TRUE(WriteBytes(folder + "\\top-down24.bmp", MakeBmp(37, 23, 24, true, Noise)));
    ASSERT_TRUE(WriteBytes(folder + "\\top-down32.bmp", MakeBmp(37, 23, 32, true, Noise)));
    ASSERT_TRUE(WriteBytes(folder + "\\rle8.bmp", Rle8From(MakeBmp(37, 23, 8, false, FewColours), 37, 23)));
    ASSERT_TRUE(WriteBytes(folder + "\\text.jpg", {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}));
    ASSERT_TRUE(WriteBytes(folder + "\\text.bmp", {'B', 'M', ' ', 'n', 'o'}));
    ASSERT_TRUE(WriteBytes(folder + "\\empty.bmp", {}));

    for (const KindCase& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string name = kind.name;
        const std::string path =
            name.find(".jpg") != std::string::npos && name.rfind("text", 0) != 0
                ? WindowsPath(ORBIS_CODEC_DIR "/" + name)
                : folder + "\\" + name;
        const Decoded ole = ThroughOleLoader(path);
        const Decoded codec = ThroughCodec(path);
        const Decoded chosen = ThroughDecodePicture(path);
        EXPECT_EQ(ole.decoded, kind.decodable);
        EXPECT_TRUE(chosen == Turned(ole, kind.orientation)) << "DecodePicture must give the OLE loader's result";
        if (kind.codec == Codec::same)
            EXPECT_TRUE(codec.decoded && codec == ole) << "the codec must give the OLE loader's bytes";
        else
            EXPECT_FALSE(codec.decoded) << "the codec must give nothing";
        size_t differ = 0;
        while (codec.decoded && ole.decoded && differ < std::min(codec.pixels.size(), ole.pixels.size()) &&
               codec.pixels[differ] == ole.pixels[differ])
            ++differ;
        if (codec.decoded && ole.decoded && differ < std::min(codec.pixels.size(), ole.pixels.size()))
            std::printf("  first difference at byte %zu: codec %d, OLE %d\n", differ, codec.pixels[differ],
                        ole.pixels[differ]);
        std::printf("%-20s OLE %s %dx%d, codec %s\n", kind.name, ole.decoded ? "decodes" : "fails", ole.width,
                    ole.height, !codec.decoded ? "fails or refuses" : codec == ole ? "same bytes" : "DIFFERS");
    }
}

// A CMYK JPEG, which only the OLE loader decodes, tagged to be turned a quarter
// clockwise: the Exif block is read before the OLE loader takes over, and its picture
// turns as the codec's would.
TEST(CodecTable, TheOleLoadersPictureTurnsByTheOrientationToo)
{
    PrepareMenu();
    const std::string folder = FreshFolder("codec-turned");
    const std::string stored = WindowsPath(ORBIS_CODEC_DIR "/cmyk.jpg");
    std::vector<uint8_t> file = ReadBytes(stored);
    ASSERT_GT(file.size(), 2u);
    // Right after the start marker: APP1 "Exif\0\0", a big-endian TIFF block whose
    // first directory holds one entry, orientation (274) = 6 as one SHORT.
    const std::vector<uint8_t> exif = {0xFF, 0xE1, 0, 34,  'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8,
                                       0,    1,    1, 0x12, 0,   3,   0,   0,   0, 1, 0,   6,   0, 0, 0, 0, 0, 0};
    file.insert(file.begin() + 2, exif.begin(), exif.end());
    const std::string turned = folder + "\\cmyk-turned.jpg";
    ASSERT_TRUE(WriteBytes(turned, file));
    EXPECT_FALSE(ThroughCodec(turned).decoded);
    const Decoded ole = ThroughOleLoader(stored);
    ASSERT_TRUE(ole.decoded);
    const Decoded chosen = ThroughDecodePicture(turned);
    EXPECT_EQ(chosen.width, ole.height);
    EXPECT_TRUE(chosen == Turned(ole, 6));
}

}  // namespace
