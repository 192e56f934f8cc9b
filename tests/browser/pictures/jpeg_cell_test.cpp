// Photos' grid cells decoded at reduced scale by libjpeg-turbo: each JPEG kind equals
// djpeg's decode at the cell's scale, sampled here as the grid samples; hostile JPEGs
// fall back to the platform's decode, or fail, one picture at a time, and the workers
// go on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "browser/browser_test_support.h"
#include "djpeg_reference.h"
#include "landing_deadline.h"
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/pictures/jpeg_cell_decode.h"
#include "turned_picture.h"

namespace {

const std::string codec = WindowsPath(ORBIS_CODEC_DIR);
const std::string references = WindowsPath(ORBIS_DJPEG_DIR);

// The cell's samples against `want` (sample row 0 at the bottom), each of red, green,
// blue, and a fourth byte of 255, as a JPEG's always is.
void ExpectSamples(const CellPicture& cell, const std::vector<uint32_t>& want, int32_t columns, int32_t rows)
{
    ASSERT_EQ(cell.columns, columns);
    ASSERT_EQ(cell.rows, rows);
    ASSERT_EQ(cell.pixels.size(), want.size() * 4);
    int mismatches = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        const uint8_t* p = cell.pixels.data() + 4 * i;
        const uint32_t got = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        if ((got != want[i] || p[3] != 255) && ++mismatches <= 4)
            ADD_FAILURE() << "sample " << i << " is " << std::hex << got << " (fourth byte " << int(p[3])
                          << "), want " << want[i];
    }
    EXPECT_EQ(mismatches, 0);
}

// djpeg's decode of the file at the cell's scale, turned as it is shown, sampled.
void ExpectDjpegCell(const CellPicture& cell, const std::string& name, int32_t orientation, int32_t cellSize,
                     int32_t width, int32_t height)
{
    const int32_t eighths = CellScaleEighths(width, height, cellSize);
    ASSERT_LT(eighths, 8) << "a cell of " << cellSize << " needs the picture's own size";
    TurnedPicture decoded;
    ASSERT_TRUE(ReadDjpegReference(references, name, eighths, decoded)) << name << " at " << eighths << "/8";
    int32_t columns = 0, rows = 0;
    const std::vector<uint32_t> want = GridSamples(TurnedByOrientation(decoded, orientation), cellSize, columns, rows);
    ExpectSamples(cell, want, columns, rows);
}

struct Kind {
    const char* name;
    int32_t orientation;  // as its Exif block says
};

// 333 x 217 pictures; cells of 140, 100, 60 and 40 take them at 4/8, 3/8, 2/8 and 1/8.
TEST(JpegCells, EveryKindEqualsDjpegAtTheCellsScaleSampledAsTheGridSamples)
{
    const Kind kinds[] = {{"sampled-420.jpg", 1}, {"sampled-422.jpg", 1}, {"sampled-444.jpg", 1},
                          {"progressive.jpg", 1}, {"grayscale.jpg", 1},   {"cmyk.jpg", 1},
                          {"restart-interval.jpg", 1}, {"exif.jpg", 6}};
    for (const Kind& kind : kinds)
        for (const int32_t cellSize : {140, 100, 60, 40}) {
            SCOPED_TRACE(testing::Message() << kind.name << " in a cell of " << cellSize);
            CellPicture cell;
            ASSERT_TRUE(DecodeCellPicture((codec + "\\" + kind.name).c_str(), cellSize, cell));
            ExpectDjpegCell(cell, kind.name, kind.orientation, cellSize, 333, 217);
        }
}

// The platform's decode of the file into imagePool, sampled: what a refused file's
// cell falls back to. False when the platform cannot decode it either.
bool PlatformCell(const std::string& path, int32_t cellSize, std::vector<uint32_t>& samples, int32_t& columns,
                  int32_t& rows)
{
    Thumbnail picture;
    if (pictureLoader.DecodePicture(path.c_str(), picture) != 1) return false;
    samples = GridSamples(ImagePoolPicture(picture), cellSize, columns, rows);
    return true;
}

// The SOF segment's height and width, big-endian after its length and precision.
void SetFrameSize(std::vector<uint8_t>& file, uint16_t width, uint16_t height)
{
    for (size_t i = 2; i + 9 < file.size(); ++i)
        if (file[i] == 0xFF && (file[i + 1] == 0xC0 || file[i + 1] == 0xC2)) {
            file[i + 5] = uint8_t(height >> 8);
            file[i + 6] = uint8_t(height);
            file[i + 7] = uint8_t(width >> 8);
            file[i + 8] = uint8_t(width);
            return;
        }
    ADD_FAILURE() << "no frame header";
}

struct Hostile {
    const char* name;
    std::vector<uint8_t> file;
    JpegCellDecode scaled;  // libjpeg-turbo's answer
};

constexpr JpegCellDecode decoded = JpegCellDecode::decoded, platform = JpegCellDecode::platformDecides,
                         unfit = JpegCellDecode::unfit;

std::vector<Hostile> HostileJpegs()
{
    const std::vector<uint8_t> good = ReadBytes(codec + "\\sampled-420.jpg");
    std::vector<Hostile> cases;
    cases.push_back({"cut-in-scan.jpg", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), platform});
    cases.push_back({"cut-in-header.jpg", std::vector<uint8_t>(good.begin(), good.begin() + 200), platform});
    std::vector<uint8_t> file = good;
    SetFrameSize(file, 60000, 60000);
    cases.push_back({"beyond-the-pool.jpg", file, unfit});
    file = good;
    SetFrameSize(file, 333, 2000);
    cases.push_back({"taller-than-its-data.jpg", file, platform});
    file = good;
    SetFrameSize(file, 0, 217);
    cases.push_back({"no-width.jpg", file, platform});
    // Forty application segments of the longest length before the frame.
    file.assign(good.begin(), good.begin() + 2);
    for (int i = 0; i < 40; ++i) {
        file.insert(file.end(), {0xFF, 0xEF, 0xFF, 0xFF});
        file.insert(file.end(), 65533, uint8_t(i));
    }
    file.insert(file.end(), good.begin() + 2, good.end());
    cases.push_back({"huge-markers.jpg", file, decoded});
    cases.push_back({"many-scans.jpg", ReadBytes(codec + "\\many-scans.jpg"), platform});
    const std::string text = "no picture at all\n";
    cases.push_back({"text.jpg", std::vector<uint8_t>(text.begin(), text.end()), platform});
    return cases;
}

class HostileJpegCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepareMenu();
        folder = FreshFolder("hostile-jpegs");
        for (const Hostile& hostile : hostile) ASSERT_TRUE(WriteBytes(folder + "\\" + hostile.name, hostile.file));
    }
    const std::vector<Hostile> hostile = HostileJpegs();
    std::string folder;
};

// libjpeg-turbo's answer for each, and then the cell: djpeg's for the one it takes,
// none for one that would not fit imagePool (the platform refuses that too), the
// platform's decode for each that it refuses, failing where that fails.
TEST_F(HostileJpegCells, EachFallsBackToThePlatformOrFailsAlone)
{
    constexpr int32_t cellSize = 140;
    for (const Hostile& hostile : hostile) {
        SCOPED_TRACE(hostile.name);
        const std::string path = folder + "\\" + hostile.name;
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        CellPicture scaled;
        EXPECT_EQ(DecodeJpegCell(file, cellSize, scaled), hostile.scaled);
        std::fclose(file);

        CellPicture cell;
        const bool cellDecoded = DecodeCellPicture(path.c_str(), cellSize, cell);
        if (hostile.scaled == decoded) {
            ASSERT_TRUE(cellDecoded);
            ExpectDjpegCell(cell, "sampled-420.jpg", 1, cellSize, 333, 217);
        } else if (hostile.scaled == unfit) {
            EXPECT_FALSE(cellDecoded);
        } else {
            std::vector<uint32_t> want;
            int32_t columns = 0, rows = 0;
            ASSERT_EQ(cellDecoded, PlatformCell(path, cellSize, want, columns, rows));
            if (cellDecoded) ExpectSamples(cell, want, columns, rows);
        }
    }
}

// All of them on one page, on both workers, with a good photo last: every cell lands,
// and the photo after them is decoded.
TEST_F(HostileJpegCells, TheWorkersGoOnPastThem)
{
    SetDecodeWorkers(2);
    const int32_t cells = int32_t(hostile.size()) + 1;
    StartGridDecodes(cells);
    for (int32_t slot = 0; slot + 1 < cells; ++slot)
        QueueCellDecode(slot, (folder + "\\" + hostile[size_t(slot)].name).c_str(), 140);
    QueueCellDecode(cells - 1, (codec + "\\sampled-420.jpg").c_str(), 140);
    LandingDeadline landing;
    for (int32_t slot = 0; slot < cells; ++slot) {
        CellPicture cell;
        DecodeState state;
        while ((state = TakeLandedCell(slot, cell)) == DecodeState::outstanding)
            ASSERT_TRUE(landing.Wait()) << "cell " << slot << " had not landed after a minute";
        if (slot == cells - 1) {
            ASSERT_EQ(state, DecodeState::decoded);
            ExpectDjpegCell(cell, "sampled-420.jpg", 1, 140, 333, 217);
        }
    }
    StartGridDecodes(0);
}

}  // namespace
