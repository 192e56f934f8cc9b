// Clips made by the build with ffmpeg, read into grid cells through the system's
// media stack: the colour of the frame a tenth in, or of the first frame where the
// clip cannot be sought; and no cell for the clips that cannot be read.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "browser/pictures/reference_sampling.h"
#include "clip_readers_end.h"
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
// boxes) and an audio file fail at once, and leave no reader behind.
TEST(ClipCell, UnreadableClipsGiveNoCellAtOnce)
{
    for (const char* name : {"junk.mp4", "cut.mp4", "cut-early.mp4", "audio.mp4"}) {
        CellPicture cell;
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(DecodeClipCell(ClipPath(name).c_str(), cellSize, cell, Always)) << name;
        EXPECT_LE(SecondsSince(start), 2.0) << name;
        EXPECT_TRUE(cell.pixels.empty()) << name;
    }
    EXPECT_FALSE(ClipReadersLeftRunning());
}

// A program with a reader stuck in the system crashes now and then at its very end
// under 64-bit Wine, after its results are out; the running menu's test checks the
// 64-bit menu's end instead.
#ifdef _WIN64
#define SKIP_WHERE_A_STUCK_READER_CRASHES_THE_END() GTEST_SKIP() << "a stuck reader crashes 64-bit Wine's end now and then"
#else
#define SKIP_WHERE_A_STUCK_READER_CRASHES_THE_END()
#endif

// The cut clip whose boxes were mended, whose reader never returns, fails at the
// reader's deadline of 5 s; its reader keeps one of the two places, and a readable
// clip still gets its cell.
TEST(ClipCell, ReaderThatNeverReturnsIsLeftAtItsDeadline)
{
    SKIP_WHERE_A_STUCK_READER_CRASHES_THE_END();
    CellPicture cell;
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(DecodeClipCell(ClipPath("sealed-early.mp4").c_str(), cellSize, cell, Always));
    EXPECT_GE(SecondsSince(start), 4.9);
    EXPECT_LE(SecondsSince(start), 6.5);
    EXPECT_TRUE(ClipReadersLeftRunning());
    EXPECT_TRUE(DecodeClipCell(ClipPath("solid.mp4").c_str(), cellSize, cell, Always));
}

// A read no longer wanted, as when its page is left, gives up within its quarter
// second's grace of that, not at the deadline.
TEST(ClipCell, ReadNoLongerWantedGivesUpAtOnce)
{
    SKIP_WHERE_A_STUCK_READER_CRASHES_THE_END();
    const Clock::time_point start = Clock::now();
    CellPicture cell;
    EXPECT_FALSE(DecodeClipCell(ClipPath("sealed-early.mp4").c_str(), cellSize, cell,
                                [start] { return SecondsSince(start) < 0.3; }));
    EXPECT_LE(SecondsSince(start), 0.8);
}

}  // namespace
