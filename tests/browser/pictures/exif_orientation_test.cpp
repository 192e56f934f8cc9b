// The Exif orientation of JPEG and TIFF blocks built here byte by byte, honest ones in
// both byte orders and lying or cut ones, and the shown-to-stored pixel mapping held
// against pictures turned and mirrored step by step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "menu/browser/pictures/exif_orientation.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t shortType = 3;
constexpr uint16_t longType = 4;
constexpr uint16_t asciiType = 2;

struct Entry {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    uint32_t value;  // a SHORT goes in the field's first two bytes
};

void Put16(Bytes& out, bool bigEndian, uint32_t value)
{
    if (bigEndian) {
        out.push_back(uint8_t(value >> 8));
        out.push_back(uint8_t(value));
    } else {
        out.push_back(uint8_t(value));
        out.push_back(uint8_t(value >> 8));
    }
}

void Put32(Bytes& out, bool bigEndian, uint32_t value)
{
    Put16(out, bigEndian, bigEndian ? value >> 16 : value & 0xFFFF);
    Put16(out, bigEndian, bigEndian ? value & 0xFFFF : value >> 16);
}

struct Tiff {
    bool bigEndian = false;
    std::vector<Entry> entries;
    uint32_t directoryAt = 12;  // IFD0's offset as the header states it
    int32_t nextDirectory = 0;  // -1: IFD0 itself
    int32_t statedEntries = -1;  // -1: as many as there are
};

// A TIFF block: header, 4 bytes of padding, IFD0 at offset 12 (or wherever
// directoryAt says, when it lies), then 16 bytes of value data.
Bytes TiffBytes(const Tiff& t)
{
    Bytes out;
    const bool be = t.bigEndian;
    out.insert(out.end(), {uint8_t(be ? 'M' : 'I'), uint8_t(be ? 'M' : 'I')});
    Put16(out, be, 42);
    Put32(out, be, t.directoryAt);
    while (out.size() < 12) out.push_back(0xAB);
    Put16(out, be, t.statedEntries < 0 ? uint32_t(t.entries.size()) : uint32_t(t.statedEntries));
    for (const Entry& e : t.entries) {
        Put16(out, be, e.tag);
        Put16(out, be, e.type);
        Put32(out, be, e.count);
        if (e.type == shortType) {
            Put16(out, be, e.value);
            Put16(out, be, 0);
        } else {
            Put32(out, be, e.value);
        }
    }
    Put32(out, be, t.nextDirectory < 0 ? 12 : uint32_t(t.nextDirectory));
    for (int i = 0; i < 16; ++i) out.push_back(uint8_t('a' + i));
    return out;
}

Tiff TiffWith(bool bigEndian, std::vector<Entry> entries)
{
    Tiff t;
    t.bigEndian = bigEndian;
    t.entries = std::move(entries);
    return t;
}

// IFD0 of a camera's Exif block: make and model (as offsets into the value data),
// then the orientation.
std::vector<Entry> CameraEntries(uint16_t type, uint32_t count, uint32_t orientation)
{
    return {{271, asciiType, 6, 60}, {272, asciiType, 6, 66}, {274, type, count, orientation}};
}

// A TIFF file's IFD0: width, height, then the orientation.
std::vector<Entry> TiffFileEntries(uint32_t orientation)
{
    return {{256, longType, 1, 3}, {257, longType, 1, 2}, {274, shortType, 1, orientation}};
}

Bytes Segment(uint8_t marker, const Bytes& body)
{
    Bytes out = {0xFF, marker, uint8_t((body.size() + 2) >> 8), uint8_t(body.size() + 2)};
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes Exif(const Bytes& tiff)
{
    Bytes body = Text(std::string("Exif\0\0", 6));
    body.insert(body.end(), tiff.begin(), tiff.end());
    return Segment(0xE1, body);
}

const Bytes jfif = Segment(0xE0, Text(std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)));
const Bytes xmp = Segment(0xE1, Text(std::string("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>", 41)));
// The rest of a small picture: tables, frame header, scan header, a little entropy
// data that holds an 0xFF 0x00 pair, and the end.
const Bytes tables = Segment(0xDB, Bytes(65, 1));
const Bytes frame = Segment(0xC0, {8, 0, 2, 0, 3, 1, 1, 0x11, 0});
const Bytes scan = Segment(0xDA, {1, 1, 0, 0, 63, 0});

Bytes Jpeg(const std::vector<Bytes>& segments)
{
    Bytes out = {0xFF, 0xD8};
    for (const Bytes& s : segments) out.insert(out.end(), s.begin(), s.end());
    for (const Bytes& s : {tables, frame, scan}) out.insert(out.end(), s.begin(), s.end());
    out.insert(out.end(), {0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD9});
    return out;
}

Bytes Cut(Bytes bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

struct FileCase {
    std::string name;
    Bytes bytes;
    int32_t orientation;
};

std::vector<FileCase> Cases()
{
    std::vector<FileCase> cases;
    for (const bool be : {false, true}) {
        const std::string order = be ? "MM " : "II ";
        for (uint32_t value = 1; value <= 8; ++value) {
            cases.push_back({order + "TIFF file " + std::to_string(value),
                             TiffBytes(TiffWith(be, TiffFileEntries(value))), int32_t(value)});
            cases.push_back({order + "JPEG " + std::to_string(value),
                             Jpeg({Exif(TiffBytes(TiffWith(be, CameraEntries(shortType, 1, value))))}), int32_t(value)});
        }
        const Bytes noTag = TiffBytes(TiffWith(be, {{271, asciiType, 6, 60}, {272, asciiType, 6, 66}}));
        cases.push_back({order + "JPEG without the tag", Jpeg({Exif(noTag)}), 1});
        cases.push_back({order + "TIFF file without the tag",
                         TiffBytes(TiffWith(be, {{256, longType, 1, 3}, {257, longType, 1, 2}})), 1});
        for (const uint32_t value : {0u, 9u, 0xFFFFu, 0x0600u})
            cases.push_back({order + "JPEG value " + std::to_string(value),
                             Jpeg({Exif(TiffBytes(TiffWith(be, CameraEntries(shortType, 1, value))))}), 1});
        cases.push_back({order + "TIFF file value 0", TiffBytes(TiffWith(be, TiffFileEntries(0))), 1});
        cases.push_back({order + "TIFF file value 9", TiffBytes(TiffWith(be, TiffFileEntries(9))), 1});
        cases.push_back({order + "tag as a LONG",
                         Jpeg({Exif(TiffBytes(TiffWith(be, CameraEntries(longType, 1, 6))))}), 1});
        cases.push_back({order + "tag with count 2",
                         Jpeg({Exif(TiffBytes(TiffWith(be, CameraEntries(shortType, 2, 6))))}), 1});
        cases.push_back({order + "tag with count 0",
                         Jpeg({Exif(TiffBytes(TiffWith(be, CameraEntries(shortType, 0, 6))))}), 1});
        cases.push_back({order + "tag with count 2^32 - 1",
                         Jpeg({Exif(TiffBytes(TiffWith(be, CameraEntries(shortType, 0xFFFFFFFF, 6))))}), 1});

        Tiff self = TiffWith(be, TiffFileEntries(6));
        self.nextDirectory = -1;
        cases.push_back({order + "IFD0 pointing to itself", TiffBytes(self), 6});
        self.entries = {{256, longType, 1, 3}};
        cases.push_back({order + "IFD0 pointing to itself, no tag", TiffBytes(self), 1});

        for (const uint32_t at : {0u, 4u, 7u, 70u, 1000u, 0xFFFFFFF0u, 0xFFFFFFFFu}) {
            Tiff lying = TiffWith(be, TiffFileEntries(6));
            lying.directoryAt = at;
            cases.push_back({order + "IFD0 at " + std::to_string(at), TiffBytes(lying), 1});
            cases.push_back({order + "JPEG, IFD0 at " + std::to_string(at), Jpeg({Exif(TiffBytes(lying))}), 1});
        }
        for (const int32_t stated : {5, 0xFFFF}) {
            Tiff lying = TiffWith(be, TiffFileEntries(6));
            lying.statedEntries = stated;
            cases.push_back({order + "IFD0 stating " + std::to_string(stated) + " entries", TiffBytes(lying), 1});
        }
        Tiff empty = TiffWith(be, {});
        cases.push_back({order + "IFD0 with no entries", TiffBytes(empty), 1});

        // Cut inside the orientation entry: IFD0 at 12, entries of 12 bytes from 14,
        // the orientation third, its value at 14 + 24 + 8.
        const Bytes whole = TiffBytes(TiffWith(be, TiffFileEntries(6)));
        cases.push_back({order + "TIFF file cut in the tag's value", Cut(whole, 14 + 24 + 9), 1});
        cases.push_back({order + "TIFF file cut in IFD0's count", Cut(whole, 13), 1});
        cases.push_back({order + "TIFF file cut in its header", Cut(whole, 6), 1});
        cases.push_back({order + "TIFF file cut after IFD0's entries", Cut(whole, 14 + 36), 6});
        const Bytes jpeg = Jpeg({jfif, Exif(whole)});
        // The Exif block starts after SOI, JFIF (18), APP1's marker and length (4) and "Exif\0\0".
        const size_t tiffStart = 2 + jfif.size() + 4 + 6;
        cases.push_back({order + "JPEG cut in the tag's value", Cut(jpeg, tiffStart + 14 + 24 + 9), 1});
        cases.push_back({order + "JPEG cut in the Exif header", Cut(jpeg, tiffStart - 3), 1});
        cases.push_back({order + "JPEG cut after IFD0's entries", Cut(jpeg, tiffStart + 14 + 36), 6});
    }

    const Bytes six = TiffBytes(TiffWith(true, CameraEntries(shortType, 1, 6)));
    const Bytes three = TiffBytes(TiffWith(false, CameraEntries(shortType, 1, 3)));
    cases.push_back({"Exif after JFIF", Jpeg({jfif, Exif(six)}), 6});
    cases.push_back({"Exif after XMP", Jpeg({xmp, Exif(six)}), 6});
    cases.push_back({"Exif after JFIF, XMP and an ICC profile", Jpeg({jfif, xmp, Segment(0xE2, Bytes(300, 7)), Exif(six)}), 6});
    cases.push_back({"first of two Exif segments decides", Jpeg({Exif(three), Exif(six)}), 3});
    cases.push_back({"first Exif segment without the tag decides",
                     Jpeg({Exif(TiffBytes(TiffWith(true, {{271, asciiType, 6, 60}}))), Exif(six)}), 1});
    cases.push_back({"fill bytes before a marker", [&] {
                         Bytes b = Jpeg({jfif, Exif(six)});
                         b.insert(b.begin() + 2 + jfif.size(), {0xFF, 0xFF, 0xFF});
                         return b;
                     }(), 6});

    // Exif after the scan has started: the scan's bytes are no segments.
    Bytes afterScan = Jpeg({});
    const Bytes late = Exif(six);
    afterScan.insert(afterScan.end() - 2, late.begin(), late.end());
    cases.push_back({"Exif after the scan's start", afterScan, 1});

    Bytes notExif = Exif(six);
    notExif[9] = 'X';  // "Exif\0X"
    cases.push_back({"APP1 named Exif\\0X", Jpeg({notExif}), 1});
    Bytes shortName = Segment(0xE1, Text("Exif"));
    cases.push_back({"APP1 of just Exif", Jpeg({shortName}), 1});

    // Segment lengths that lie.
    Bytes longJfif = jfif;
    longJfif[3] = 0xF0;  // says 0x00F0 bytes: over the Exif segment and past the file's end
    cases.push_back({"JFIF length over the Exif segment", Jpeg({longJfif, Exif(six)}), 1});
    Bytes tinyJfif = jfif;
    tinyJfif[3] = 1;
    cases.push_back({"segment length 1", Jpeg({tinyJfif, Exif(six)}), 1});
    tinyJfif[3] = 0;
    cases.push_back({"segment length 0", Jpeg({tinyJfif, Exif(six)}), 1});
    // The Exif segment ends before its IFD0 does: the bytes after it are not read.
    Bytes shortExif = Exif(six);
    shortExif[3] = uint8_t(shortExif[3] - 24);
    cases.push_back({"Exif segment shorter than its IFD0", Jpeg({shortExif}), 1});
    cases.push_back({"segment length past the end", Cut(Jpeg({jfif}), 4 + 2 + 8), 1});
    cases.push_back({"garbage between segments", [&] {
                         Bytes b = Jpeg({jfif, Exif(six)});
                         b.insert(b.begin() + 2 + jfif.size(), 0x42);
                         return b;
                     }(), 1});

    // The Exif segment behind three segments of the longest length lies within the
    // head bound; behind four it does not.
    const Bytes longest = Segment(0xE0, Bytes(65533, 0x55));
    const Bytes behindThree = Jpeg({longest, longest, longest, Exif(six)});
    cases.push_back({"Exif behind three longest segments, head only", Cut(behindThree, exifOrientationHeadBytes), 6});
    const Bytes behindFour = Jpeg({longest, longest, longest, longest, Exif(six)});
    cases.push_back({"Exif behind four longest segments, whole file", behindFour, 6});
    cases.push_back({"Exif behind four longest segments, head only", Cut(behindFour, exifOrientationHeadBytes), 1});

    cases.push_back({"empty", {}, 1});
    cases.push_back({"start marker alone", {0xFF, 0xD8}, 1});
    cases.push_back({"start marker and a lone 0xFF", {0xFF, 0xD8, 0xFF}, 1});
    cases.push_back({"PNG signature", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}, 1});
    Bytes bigTiff = TiffBytes(TiffWith(false, TiffFileEntries(6)));
    bigTiff[2] = 43;
    cases.push_back({"BigTIFF", bigTiff, 1});
    Bytes mixedOrder = TiffBytes(TiffWith(false, TiffFileEntries(6)));
    mixedOrder[1] = 'M';
    cases.push_back({"\"IM\" byte order", mixedOrder, 1});
    return cases;
}

TEST(ExifOrientation, ReadsTheTagOrShowsAsStored)
{
    for (const FileCase& c : Cases()) {
        // A buffer of exactly the block's size, so that a read past it is seen.
        const auto copy = std::make_unique<uint8_t[]>(c.bytes.size());
        std::copy(c.bytes.begin(), c.bytes.end(), copy.get());
        EXPECT_EQ(ReadExifOrientation(copy.get(), c.bytes.size()), c.orientation) << c.name;
    }
}

// The size in the first frame header before the scan, from bytes built here; none when
// the header is missing, cut, after the scan or without a height.
TEST(JpegFrameSize, ReadsTheFirstFrameHeaderBeforeTheScan)
{
    const Bytes progressive = Segment(0xC2, {8, 0x01, 0x2C, 0x02, 0x58, 1, 1, 0x11, 0});  // 600 x 300
    const Bytes noHeight = Segment(0xC0, {8, 0, 0, 0, 3, 1, 1, 0x11, 0});
    const Bytes huffman = Segment(0xC4, Bytes(20, 0));
    Bytes scanFirst = {0xFF, 0xD8};
    for (const Bytes& s : {tables, scan, frame}) scanFirst.insert(scanFirst.end(), s.begin(), s.end());
    const Bytes plain = Jpeg({});
    // The frame's marker starts right after the start marker and the tables.
    const size_t frameAt = 2 + tables.size();
    const struct {
        const char* what;
        Bytes bytes;
        bool found;
        int32_t width, height;
    } cases[] = {
        {"behind JFIF and Exif segments", Jpeg({jfif, Exif(TiffBytes(TiffWith(true, CameraEntries(shortType, 1, 6))))}),
         true, 3, 2},
        {"a progressive frame, the first one", Jpeg({progressive}), true, 600, 300},
        {"Huffman tables are no frame", Jpeg({huffman}), true, 3, 2},
        {"a height given after the scan", Jpeg({noHeight}), false, 0, 0},
        {"cut inside the frame header", Cut(plain, frameAt + 8), false, 0, 0},
        {"cut before the frame", Cut(plain, frameAt), false, 0, 0},
        {"the scan before any frame", scanFirst, false, 0, 0},
        {"a TIFF", TiffBytes(TiffWith(false, TiffFileEntries(1))), false, 0, 0},
        {"nothing", {}, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A buffer of exactly the bytes' size, so that a read past it is seen.
        const auto copy = std::make_unique<uint8_t[]>(c.bytes.size());
        std::copy(c.bytes.begin(), c.bytes.end(), copy.get());
        int32_t width = 0, height = 0;
        EXPECT_EQ(ReadJpegFrameSize(copy.get(), c.bytes.size(), width, height), c.found);
        if (c.found) {
            EXPECT_EQ(std::make_pair(width, height), std::make_pair(c.width, c.height));
        }
    }
}

// The fixture writer's phone-style JPEGs, each with the value it was given.
TEST(ExifOrientation, ReadsTheWrittenJpegs)
{
    for (int32_t value = 0; value <= 9; ++value) {
        const std::string path = ORBIS_ORIENTATION_DIR "/" + std::to_string(value) + ".jpg";
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << path;
        const Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const size_t head = std::min(bytes.size(), exifOrientationHeadBytes);
        EXPECT_EQ(ReadExifOrientation(bytes.data(), head), value >= 1 && value <= 8 ? value : 1) << path;
    }
}

// A top-down picture of labels, as the eye reads it: rows from the top.
using Grid = std::vector<std::string>;

Grid MirrorLeftRight(const Grid& g)
{
    Grid out;
    for (const std::string& row : g) out.push_back(std::string(row.rbegin(), row.rend()));
    return out;
}

Grid TurnClockwise(const Grid& g)
{
    // The new top row is the old left column read from the bottom up.
    Grid out(g[0].size(), std::string(g.size(), ' '));
    for (size_t r = 0; r < out.size(); ++r)
        for (size_t c = 0; c < out[r].size(); ++c) out[r][c] = g[g.size() - 1 - c][r];
    return out;
}

Grid Turned(Grid g, int quarters)
{
    for (int i = 0; i < quarters; ++i) g = TurnClockwise(g);
    return g;
}

// What a viewer shows for each orientation, step by step as the Exif standard words
// it: 2 mirror, 3 turn 180, 4 mirror top to bottom, 5 mirror then turn 270 clockwise,
// 6 turn 90 clockwise, 7 mirror then turn 90, 8 turn 270.
Grid Shown(const Grid& stored, int32_t orientation)
{
    switch (orientation) {
    case 2: return MirrorLeftRight(stored);
    case 3: return Turned(stored, 2);
    case 4: return MirrorLeftRight(Turned(stored, 2));
    case 5: return Turned(MirrorLeftRight(stored), 3);
    case 6: return Turned(stored, 1);
    case 7: return Turned(MirrorLeftRight(stored), 1);
    case 8: return Turned(stored, 3);
    default: return stored;
    }
}

// The shown picture read from the stored one through the mapping, top-down rows: the
// mapping works in bottom-up rows, as the menu stores pictures.
Grid ShownThroughMap(const Grid& stored, int32_t orientation)
{
    const int32_t width = int32_t(stored[0].size());
    const int32_t height = int32_t(stored.size());
    const PictureSize shown = ShownSize(orientation, width, height);
    const OrientationMap map = MapShownToStored(orientation, width, height);
    Grid out(size_t(shown.height), std::string(size_t(shown.width), ' '));
    for (int32_t y = 0; y < shown.height; ++y)
        for (int32_t x = 0; x < shown.width; ++x) {
            const PixelPlace p = StoredPixel(map, x, y);
            EXPECT_TRUE(p.x >= 0 && p.x < width && p.y >= 0 && p.y < height)
                << "orientation " << orientation << " shown " << x << "," << y;
            if (p.x < 0 || p.x >= width || p.y < 0 || p.y >= height) continue;
            out[size_t(shown.height - 1 - y)][size_t(x)] = stored[size_t(height - 1 - p.y)][size_t(p.x)];
        }
    return out;
}

// The 3 x 2 picture ABC over DEF as each orientation shows it, written out by hand.
struct HandCase {
    int32_t orientation;
    Grid shown;
};

const HandCase handCases[] = {
    {1, {"ABC", "DEF"}},       {2, {"CBA", "FED"}},       {3, {"FED", "CBA"}},       {4, {"DEF", "ABC"}},
    {5, {"AD", "BE", "CF"}},   {6, {"DA", "EB", "FC"}},   {7, {"FC", "EB", "DA"}},   {8, {"CF", "BE", "AD"}},
    {0, {"ABC", "DEF"}},       {9, {"ABC", "DEF"}},       {-1, {"ABC", "DEF"}},
};

TEST(ExifOrientation, MapsAThreeByTwoPictureAsWrittenOut)
{
    const Grid stored = {"ABC", "DEF"};
    for (const HandCase& c : handCases) {
        EXPECT_EQ(ShownThroughMap(stored, c.orientation), c.shown) << "orientation " << c.orientation;
        const PictureSize size = ShownSize(c.orientation, 3, 2);
        EXPECT_EQ(size.width, int32_t(c.shown[0].size())) << "orientation " << c.orientation;
        EXPECT_EQ(size.height, int32_t(c.shown.size())) << "orientation " << c.orientation;
    }
}

TEST(ExifOrientation, MapsLikeTurningAndMirroringStepByStep)
{
    const Grid pictures[] = {
        {"ABC", "DEF"}, {"ABCDE", "FGHIJ", "KLMNO"}, {"ABCD"}, {"A", "B", "C", "D"}, {"A"}, {"ABC", "DEF", "GHI"},
    };
    for (const Grid& stored : pictures)
        for (int32_t orientation = 1; orientation <= 8; ++orientation)
            EXPECT_EQ(ShownThroughMap(stored, orientation), Shown(stored, orientation))
                << "orientation " << orientation << ", " << stored[0].size() << " x " << stored.size();
}

}  // namespace
