// Clips made by the build with ffmpeg, read into grid cells through the system's
// media stack: the colour of the frame a tenth in, or of the first frame where the
// clip cannot be sought; and no cell, within the reader's deadline, for the clips
// that cannot be read, also the one whose reader never returns.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "browser/pictures/reference_sampling.h"
#include "menu/browser/pictures/decode_queue.h"
#include "program_driver.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t cellSize = 140;
constexpr int32_t clipWidth = 320;
constexpr int32_t clipHeight = 240;
// MPEG-1 and H.264 at their encoders' defaults keep a flat colour within a few levels.
constexpr int32_t tolerance = 6;

std::string ClipPath(const char* name)
{
    return WindowsPath(ORBIS_CLIP_DIR "/" + std::string(name));
}

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool Always()
{
    return true;
}

// The stuck reader is this process's too: it ends as the menu does, with its result.
const int endsPastStuckReaders = std::atexit([] { EndPastStuckReaders(testing::UnitTest::GetInstance()->Passed() ? 0 : 1); });

TEST(ClipCell, EachClipShowsTheColourOfItsFrameATenthIn)
{
    const struct {
        const char* name;
        uint8_t red, green, blue;
    } rows[] = {
        {"solid.mpg", 0x20, 0x80, 0xC0},
        {"solid.mp4", 0xC0, 0x40, 0x20},
        // Red for 0.5 s of 10: the frame a tenth in is blue.
        {"redblue.mp4", 0, 0, 255},
        // One key frame: Wine's seek ends the stream, and the first frame stands in.
        {"redblue.mpg", 255, 0, 0},
    };
    // The step of the grid's sampling, 2 m / cell size in float32, m the longer side.
    const float step = float(2 * clipWidth) / float(cellSize);
    for (const auto& row : rows) {
        CellPicture cell;
        ASSERT_TRUE(DecodeClipCell(ClipPath(row.name).c_str(), cellSize, cell, Always)) << row.name;
        EXPECT_EQ(cell.columns, SampleCount(clipWidth, step)) << row.name;
        EXPECT_EQ(cell.rows, SampleCount(clipHeight, step)) << row.name;
        ASSERT_EQ(cell.pixels.size(), size_t(cell.columns) * size_t(cell.rows) * 4) << row.name;
        int32_t off = 0;
        for (size_t i = 0; i < cell.pixels.size(); i += 4)
            off += std::abs(cell.pixels[i] - row.red) > tolerance || std::abs(cell.pixels[i + 1] - row.green) > tolerance ||
                   std::abs(cell.pixels[i + 2] - row.blue) > tolerance || cell.pixels[i + 3] != 255;
        EXPECT_EQ(off, 0) << row.name << ": samples off the colour; the first is " << int(cell.pixels[0]) << ","
                          << int(cell.pixels[1]) << "," << int(cell.pixels[2]);
    }
}

// Noise, a clip cut inside its index, one cut before its first frame (seen cut by its
// boxes) and an audio file fail at once; the cut clip whose boxes were mended, whose
// reader never returns, at the reader's deadline of 5 s.
TEST(ClipCell, UnreadableClipsGiveNoCellWithinTheReadersDeadline)
{
    const struct {
        const char* name;
        double atMostSeconds;
    } rows[] = {
        {"junk.mp4", 2.0}, {"cut.mp4", 2.0}, {"cut-early.mp4", 0.5}, {"audio.mp4", 2.0}, {"sealed-early.mp4", 6.5},
    };
    for (const auto& row : rows) {
        CellPicture cell;
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(DecodeClipCell(ClipPath(row.name).c_str(), cellSize, cell, Always)) << row.name;
        EXPECT_LE(SecondsSince(start), row.atMostSeconds) << row.name;
        EXPECT_TRUE(cell.pixels.empty()) << row.name;
    }
    // The stuck reader keeps one of the two places; a readable clip still gets its cell.
    EXPECT_TRUE(ClipReadersLeftRunning());
    CellPicture cell;
    EXPECT_TRUE(DecodeClipCell(ClipPath("solid.mp4").c_str(), cellSize, cell, Always));
}

// A read no longer wanted, as when its page is left, gives up within a tenth of a
// second of that, not at the deadline.
TEST(ClipCell, ReadNoLongerWantedGivesUpAtOnce)
{
    const Clock::time_point start = Clock::now();
    CellPicture cell;
    EXPECT_FALSE(DecodeClipCell(ClipPath("sealed-early.mp4").c_str(), cellSize, cell,
                                [start] { return SecondsSince(start) < 0.3; }));
    EXPECT_LE(SecondsSince(start), 1.0);
}

}  // namespace
