// The decode queue's workers with the fake decoder: what two workers do with jobs
// for one file, what an allocation failure in a decode does, and how soon an
// abandoned open gives way to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "fake_seams.h"
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/pictures/texture_loader.h"

namespace {

using Clock = std::chrono::steady_clock;

// The slot's state once it is no longer outstanding (the picture moved into `cell`),
// or outstanding after 10 s.
DecodeState LandedCell(int32_t slot, CellPicture& cell)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    DecodeState state;
    while ((state = TakeLandedCell(slot, cell)) == DecodeState::outstanding && Clock::now() < deadline)
        WaitForLanding(20);
    return state;
}

// The next page decoding ahead when ] queues the cells of that page: the cell of a
// file whose decode is under way takes that decode's picture instead of opening the
// file a second time.
TEST(DecodeQueue, ACellOfAFileDecodingAheadWaitsForThatDecode)
{
    ResetViews(960, 540, {{"p1.bmp", 1}, {"p2.bmp", 1}});
    fakeSeams.pictures["p1.bmp"] = {20, 20};
    fakeSeams.pictures["p2.bmp"] = {30, 30};
    SetDecodeWorkers(2);
    HoldDecodesOf("p1.bmp");
    StartGridDecodes(2);
    QueueCellPrefetch("D:\\media\\p1.bmp", 140);
    QueueCellDecode(0, "D:\\media\\p2.bmp", 140);
    QueueCellDecode(1, "D:\\media\\p1.bmp", 140);

    // One worker holds p1's decode ahead; the other decodes p2 and, in the same hold
    // of the queue's lock in which it lands, takes p1's cell.
    CellPicture cell;
    ASSERT_EQ(LandedCell(0, cell), DecodeState::decoded);
    HoldDecodes(false);
    ASSERT_EQ(LandedCell(1, cell), DecodeState::decoded);
    EXPECT_EQ(cell.columns, 70);
    EXPECT_EQ(cell.rows, 70);
    const std::vector<std::string> names = LoadedNames(0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "p1.bmp"), 1) << "p1.bmp decoded more than once";
    EXPECT_EQ(names.size(), 2u);
    SetDecodeWorkers(1);
}

// An open abandoned for another, while it decodes into imagePool, stops at its next
// row and lets the other have imagePool: it never decodes to its end.
TEST(DecodeQueue, AnAbandonedOpenGivesWayBeforeItsEnd)
{
    ResetViews(960, 540, {{"large.bmp", 1}, {"small.bmp", 1}});
    fakeSeams.pictures["large.bmp"] = {64, 4000};
    fakeSeams.pictures["small.bmp"] = {30, 10};
    SetDecodeWorkers(2);
    HoldDecodesOf("large.bmp");
    QueuePictureOpen("D:\\media\\large.bmp", false);
    // Its decode has begun, holding imagePool.
    ASSERT_TRUE(OpenStarted("large.bmp"));
    QueuePictureOpen("D:\\media\\small.bmp", false);
    HoldDecodes(false);

    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    DecodeState state;
    while ((state = TakeOpenedPicture()) == DecodeState::outstanding && Clock::now() < deadline) WaitForLanding(20);
    ASSERT_EQ(state, DecodeState::decoded);
    EXPECT_EQ(thumbnail.width, 30);
    EXPECT_EQ(thumbnail.height, 10);
    SetDecodeWorkers(1);
    EXPECT_EQ(fakeSeams.openEnds, std::vector<std::string>{"small.bmp"});
}

// A decode whose memory runs out (a picture within imagePool's limit whose decoding
// needs more than the process can get) fails like an undecodable file, for a cell and
// for an opened picture, and the workers go on with the next.
TEST(DecodeQueue, AnAllocationFailureFailsThatPictureOnly)
{
    ResetViews(960, 540, {{"huge.bmp", 1}, {"p2.bmp", 1}});
    fakeSeams.pictures["huge.bmp"] = {20, 20, true};
    fakeSeams.pictures["p2.bmp"] = {30, 30};
    StartGridDecodes(2);
    QueueCellDecode(0, "D:\\media\\huge.bmp", 140);
    QueueCellDecode(1, "D:\\media\\p2.bmp", 140);
    CellPicture cell;
    EXPECT_EQ(LandedCell(0, cell), DecodeState::failed);
    EXPECT_EQ(LandedCell(1, cell), DecodeState::decoded);

    for (const char* name : {"huge.bmp", "p2.bmp"}) {
        SCOPED_TRACE(name);
        QueuePictureOpen((std::string("D:\\media\\") + name).c_str(), false);
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
        DecodeState state;
        while ((state = TakeOpenedPicture()) == DecodeState::outstanding && Clock::now() < deadline)
            WaitForLanding(20);
        EXPECT_EQ(state, name == std::string("p2.bmp") ? DecodeState::decoded : DecodeState::failed);
    }
    EXPECT_EQ(thumbnail.width, 30);
}

}  // namespace
