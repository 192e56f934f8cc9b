// A stored picture turned by its Exif orientation into the image pool's layout, and
// sampled for a grid cell as it is shown, against the turns done step by step.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "menu/browser/pictures/cell_picture.h"
#include "menu/browser/pictures/texture_loader.h"
#include "turned_picture.h"

namespace {

// Every pixel of a stored picture below 4096 pixels a side differs from every other.
uint32_t StoredColour(int32_t x, int32_t top)
{
    return uint32_t(x & 0xFF) << 16 | uint32_t(top & 0xFF) << 8 | uint32_t(x >> 8 | (top >> 8) << 4);
}

TurnedPicture Stored(int32_t width, int32_t height)
{
    TurnedPicture picture{width, height, {}};
    for (int32_t top = 0; top < height; ++top)
        for (int32_t x = 0; x < width; ++x) picture.pixels.push_back(StoredColour(x, top));
    return picture;
}

// Row `row` (0 the bottom row) of the stored picture as red, green, blue and a fourth
// byte, counting the reads of each row; a row outside the picture fails the test.
PictureRowReader StoredRows(const TurnedPicture& stored, std::vector<int32_t>& reads)
{
    reads.assign(size_t(stored.height), 0);
    return [&stored, &reads](int32_t row, uint8_t* rgbx) {
        if (row < 0 || row >= stored.height) {
            ADD_FAILURE() << "row " << row << " read";
            return false;
        }
        ++reads[size_t(row)];
        for (int32_t x = 0; x < stored.width; ++x, rgbx += 4) {
            const uint32_t c = stored.AtFromBottom(x, row);
            rgbx[0] = uint8_t(c >> 16);
            rgbx[1] = uint8_t(c >> 8);
            rgbx[2] = uint8_t(c);
            rgbx[3] = 0;
        }
        return true;
    };
}

// The same picture's pixels at some columns of a row, counted likewise.
PictureSampleReader StoredSamples(const TurnedPicture& stored, std::vector<int32_t>& reads)
{
    reads.assign(size_t(stored.height), 0);
    return [&stored, &reads](int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx) {
        if (row < 0 || row >= stored.height) {
            ADD_FAILURE() << "row " << row << " read";
            return false;
        }
        ++reads[size_t(row)];
        for (const int32_t x : columns) {
            if (x < 0 || x >= stored.width) {
                ADD_FAILURE() << "column " << x << " read";
                return false;
            }
            const uint32_t c = stored.AtFromBottom(x, row);
            rgbx[0] = uint8_t(c >> 16);
            rgbx[1] = uint8_t(c >> 8);
            rgbx[2] = uint8_t(c);
            rgbx[3] = 0;
            rgbx += 4;
        }
        return true;
    };
}

uint32_t ColourOf(const uint8_t* rgbx)
{
    return uint32_t(rgbx[0]) << 16 | uint32_t(rgbx[1]) << 8 | rgbx[2];
}

TEST(ShownPicture, EveryOrientationStoresThePictureTurnedAsShown)
{
    for (const auto& [width, height] : {std::pair{5, 3}, std::pair{1, 4}, std::pair{6, 1}, std::pair{2, 2}}) {
        const TurnedPicture stored = Stored(width, height);
        for (int32_t orientation = 0; orientation <= 9; ++orientation) {
            SCOPED_TRACE(testing::Message() << width << " x " << height << ", orientation " << orientation);
            const TurnedPicture shown = TurnedByOrientation(stored, orientation);
            // Exactly the picture's bytes: the sanitizer sees any write beside it.
            std::vector<uint8_t> pool(size_t(width) * size_t(height) * 4);
            std::vector<int32_t> reads;
            ASSERT_TRUE(StoreShownPicture(width, height, orientation, StoredRows(stored, reads), pool.data()));
            for (int32_t y = 0; y < shown.height; ++y)
                for (int32_t x = 0; x < shown.width; ++x)
                    ASSERT_EQ(ColourOf(pool.data() + 4 * (size_t(y) * shown.width + x)), shown.AtFromBottom(x, y))
                        << x << ", " << y;
            for (int32_t count : reads) EXPECT_EQ(count, 1);
        }
    }
}

TEST(ShownPicture, AFailedReadStopsTheStore)
{
    const TurnedPicture stored = Stored(4, 3);
    std::vector<uint8_t> pool(4 * 3 * 4);
    int32_t calls = 0;
    EXPECT_FALSE(StoreShownPicture(4, 3, 6, [&calls](int32_t, uint8_t*) { return ++calls < 2; }, pool.data()));
    EXPECT_EQ(calls, 2);
}

// The single image's store: imagePool holds the picture as shown, and the picture's
// size, the one the status line gives, is the shown size.
TEST(ShownPicture, TheSingleImageTakesTheShownSize)
{
    const struct {
        int32_t orientation, shownWidth, shownHeight;
    } rows[] = {{1, 5, 3}, {3, 5, 3}, {4, 5, 3}, {5, 3, 5}, {6, 3, 5}, {8, 3, 5}, {0, 5, 3}, {9, 5, 3}};
    const TurnedPicture stored = Stored(5, 3);
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "orientation " << row.orientation);
        std::vector<uint8_t> pool(5 * 3 * 4);
        TextureLoader loader;
        loader.imagePool = pool.data();
        Thumbnail picture;
        std::vector<int32_t> reads;
        ASSERT_TRUE(loader.StorePixels(5, 3, row.orientation, StoredRows(stored, reads), picture));
        EXPECT_EQ(picture.width, row.shownWidth);
        EXPECT_EQ(picture.height, row.shownHeight);
        EXPECT_EQ(picture.bitsPerPixel, 32);
        EXPECT_EQ(loader.pictureWidth, row.shownWidth);
        EXPECT_EQ(loader.pictureHeight, row.shownHeight);
        const TurnedPicture shown = TurnedByOrientation(stored, row.orientation);
        for (int32_t y = 0; y < shown.height; ++y)
            for (int32_t x = 0; x < shown.width; ++x)
                ASSERT_EQ(ColourOf(pool.data() + 4 * (size_t(y) * shown.width + x)), shown.AtFromBottom(x, y))
                    << x << ", " << y;
    }
}

// The cell of a turned picture holds exactly the samples of the turned picture, and
// reads each stored row at most once.
TEST(ShownPicture, EveryOrientationSamplesTheCellOfThePictureAsShown)
{
    const struct {
        int32_t width, height, cellSize;
    } rows[] = {{37, 23, 20}, {23, 37, 20}, {40, 24, 60}, {300, 200, 60}, {9, 9, 200}, {1, 50, 20}};
    for (const auto& row : rows) {
        const TurnedPicture stored = Stored(row.width, row.height);
        for (int32_t orientation = 0; orientation <= 9; ++orientation) {
            SCOPED_TRACE(testing::Message() << row.width << " x " << row.height << " in " << row.cellSize
                                            << ", orientation " << orientation);
            int32_t columns = 0, sampleRows = 0;
            const std::vector<uint32_t> want =
                GridSamples(TurnedByOrientation(stored, orientation), row.cellSize, columns, sampleRows);
            CellPicture cell;
            std::vector<int32_t> reads;
            ASSERT_TRUE(SampleCell(row.width, row.height, orientation, row.cellSize, StoredSamples(stored, reads), cell));
            ASSERT_EQ(cell.columns, columns);
            ASSERT_EQ(cell.rows, sampleRows);
            ASSERT_EQ(cell.pixels.size(), want.size() * 4);
            for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(ColourOf(cell.pixels.data() + 4 * i), want[i]) << i;
            for (int32_t count : reads) EXPECT_LE(count, 1);
        }
    }
}

}  // namespace
