// Which canvases go to the screen, and how long a pass waits for the display.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu/display/frame_pacing.h"
#include "menu/browser/pictures/picture_sampling.h"

namespace {

class FrameGate : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResizeCanvas(canvas, 8, 6);
        ClearCanvas(canvas);
    }
    void TearDown() override { ReleaseCanvas(canvas); }

    // The frame's copy holds every byte of the canvas.
    bool PresentedIsCanvas() const
    {
        const size_t bytes = size_t(canvas.canvasWidth) * size_t(canvas.canvasHeight) * 4;
        return frame.presentedPixels.size() == bytes &&
               std::memcmp(frame.presentedPixels.data(), canvas.canvas, bytes) == 0;
    }

    Canvas canvas;
    PresentedFrame frame;
};

TEST_F(FrameGate, FirstCanvasIsPresentedAndTheSameOneAgainIsNot)
{
    EXPECT_TRUE(FrameDue(frame, canvas, 2));
    EXPECT_FALSE(FrameDue(frame, canvas, 2));
    EXPECT_FALSE(FrameDue(frame, canvas, 2));
    EXPECT_EQ(frame.presentCount, 1);
}

// Whatever makes the canvas or its magnification differ from the frame on the screen.
struct ChangeCase {
    const char* name;
    void (*change)(Canvas& canvas, int32_t& zoom);
};

void PrintTo(const ChangeCase& row, std::ostream* out) { *out << row.name; }

class FrameChange : public FrameGate, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FrameChange, IsPresentedOnceThenSkippedAgain)
{
    int32_t zoom = 2;
    ASSERT_TRUE(FrameDue(frame, canvas, zoom));
    GetParam().change(canvas, zoom);
    EXPECT_TRUE(FrameDue(frame, canvas, zoom));
    EXPECT_TRUE(PresentedIsCanvas());
    EXPECT_FALSE(FrameDue(frame, canvas, zoom));
    EXPECT_EQ(frame.presentCount, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameChange,
    ::testing::Values(
        // Bytes written outside the primitives, their rows marked as the canvas asks.
        ChangeCase{"OnePixelOneChannel",
                   [](Canvas& c, int32_t&) {
                       c.canvas[4 * (5 * 8 + 7) + 2] = 1;
                       MarkRowsChanged(c, 5, 5);
                   }},
        ChangeCase{"FirstByte",
                   [](Canvas& c, int32_t&) {
                       c.canvas[0] = 255;
                       MarkRowsChanged(c, 0, 0);
                   }},
        // Alpha is not shown, but it is part of what was handed over.
        ChangeCase{"AlphaOnly",
                   [](Canvas& c, int32_t&) {
                       c.canvas[4 * 20 + 3] = 255;
                       MarkRowsChanged(c, 2, 2);
                   }},
        // The top row and the last pixel: the rows compared reach the canvas's end.
        ChangeCase{"PutPixelTopRight", [](Canvas& c, int32_t&) { PutPixel(c, 7, 5, 1, 0, 0); }},
        ChangeCase{"DrawLine", [](Canvas& c, int32_t&) { DrawLine(c, 0, 1, 7, 4, 0, 0, 3); }},
        ChangeCase{"Text", [](Canvas& c, int32_t&) { WriteText(c, "A", 1, 5, 255, 255, 0); }},
        // A whole picture drawn as 2 x 2 blocks: its upper rows are copies of the lower.
        ChangeCase{"SampledPictureBlocks",
                   [](Canvas& c, int32_t&) {
                       static const uint8_t pixels[] = {10, 20, 30, 255, 40, 50, 60, 255};
                       DrawSampledPicture(c, {pixels, 2, 1, 4}, 2, 2, 0.5f, 0);
                   }},
        ChangeCase{"Zoom", [](Canvas&, int32_t& zoom) { zoom = 1; }},
        // The same bytes, other rows: 6 x 8 holds as many as 8 x 6.
        ChangeCase{"SizeWithTheSameByteCount",
                   [](Canvas& c, int32_t&) {
                       ResizeCanvas(c, 6, 8);
                       ClearCanvas(c);
                   }},
        ChangeCase{"LargerCanvas",
                   [](Canvas& c, int32_t&) {
                       ResizeCanvas(c, 16, 12);
                       ClearCanvas(c);
                   }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(FrameGate, RepaintDuePresentsAnUnchangedCanvasOnce)
{
    ASSERT_TRUE(FrameDue(frame, canvas, 2));
    frame.repaintDue = 1;
    EXPECT_TRUE(FrameDue(frame, canvas, 2));
    EXPECT_EQ(frame.repaintDue, 0);
    EXPECT_FALSE(FrameDue(frame, canvas, 2));
}

// A change made and undone between two presentations leaves the screen right: it is
// the bytes presented that count, not what happened in between.
TEST_F(FrameGate, ChangeUndoneBeforeThePresentationIsNotPresented)
{
    ASSERT_TRUE(FrameDue(frame, canvas, 2));
    canvas.canvas[10] = 9;
    canvas.canvas[10] = 0;
    MarkRowsChanged(canvas, 0, 0);
    EXPECT_FALSE(FrameDue(frame, canvas, 2));
}

// The frame is kept apart from the canvas: drawing on the canvas after a
// presentation is seen as a change.
TEST_F(FrameGate, KeepsItsOwnCopyOfThePresentedCanvas)
{
    canvas.canvas[7] = 40;
    MarkRowsChanged(canvas, 0, 0);
    ASSERT_TRUE(FrameDue(frame, canvas, 2));
    canvas.canvas[7] = 41;
    MarkRowsChanged(canvas, 0, 0);
    EXPECT_TRUE(FrameDue(frame, canvas, 2));
    canvas.canvas[7] = 40;
    MarkRowsChanged(canvas, 0, 0);
    EXPECT_TRUE(FrameDue(frame, canvas, 2));
}

// The page comes back from the snapshot over a cleared canvas: the rows it brings
// back are presented, and the frame's copy is the whole canvas again.
TEST_F(FrameGate, RestoredSnapshotIsPresented)
{
    PutPixel(canvas, 3, 4, 9, 9, 9);
    SnapshotView(canvas);
    ClearCanvas(canvas);
    ASSERT_TRUE(FrameDue(frame, canvas, 2));
    RestoreViewSnapshot(canvas);
    EXPECT_TRUE(FrameDue(frame, canvas, 2));
    EXPECT_TRUE(PresentedIsCanvas());
    EXPECT_FALSE(FrameDue(frame, canvas, 2));
}

// The overlay of one pass drawn over the page, then the page back without it: the
// frame without the overlay is presented again.
TEST_F(FrameGate, OverlayTakenAwayByTheRestoreIsPresented)
{
    SnapshotView(canvas);
    ASSERT_TRUE(FrameDue(frame, canvas, 2));
    RestoreViewSnapshot(canvas);
    PutPixel(canvas, 6, 1, 255, 255, 255);
    ASSERT_TRUE(FrameDue(frame, canvas, 2));
    RestoreViewSnapshot(canvas);
    EXPECT_TRUE(FrameDue(frame, canvas, 2));
    EXPECT_TRUE(PresentedIsCanvas());
    RestoreViewSnapshot(canvas);
    EXPECT_FALSE(FrameDue(frame, canvas, 2));
}

// Nothing drawn since the last frame: not even a repaint-free compare finds a change.
TEST_F(FrameGate, CanvasRedrawnAlikeIsNotPresented)
{
    WriteText(canvas, "A", 1, 5, 255, 255, 0);
    ASSERT_TRUE(FrameDue(frame, canvas, 2));
    ClearCanvas(canvas);
    WriteText(canvas, "A", 1, 5, 255, 255, 0);
    EXPECT_FALSE(FrameDue(frame, canvas, 2));
    EXPECT_TRUE(PresentedIsCanvas());
}

TEST(PacingRate, DisplaysThatReportNoRateArePacedAtSixty)
{
    EXPECT_EQ(PacingRate(0), 60);
    EXPECT_EQ(PacingRate(1), 60);  // "the hardware's default"
    EXPECT_EQ(PacingRate(-5), 60);
    EXPECT_EQ(PacingRate(59), 59);
    EXPECT_EQ(PacingRate(75), 75);
    EXPECT_EQ(PacingRate(144), 144);
}

struct WaitCase {
    int64_t elapsedMicroseconds;
    int32_t hertz;
    int32_t waitMilliseconds;
};

class FrameWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(FrameWait, WaitsOutTheRestOfTheFrameInWholeMilliseconds)
{
    EXPECT_EQ(FrameWaitMilliseconds(GetParam().elapsedMicroseconds, GetParam().hertz), GetParam().waitMilliseconds);
}

// At 60 Hz a frame is 16 666 microseconds; at 75 Hz 13 333; at 144 Hz 6 944.
INSTANTIATE_TEST_SUITE_P(Frames, FrameWait,
                         ::testing::Values(WaitCase{0, 60, 16}, WaitCase{3000, 60, 13}, WaitCase{15666, 60, 1},
                                           // Less than a millisecond left: a swap that waited did the pacing.
                                           WaitCase{15667, 60, 0}, WaitCase{16666, 60, 0},
                                           // A pass longer than a frame (a command's sleep) waits for nothing.
                                           WaitCase{500000, 60, 0}, WaitCase{2000, 75, 11},
                                           WaitCase{2000, 144, 4}, WaitCase{0, 144, 6}));

}  // namespace
