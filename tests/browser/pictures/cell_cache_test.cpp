// The cells kept in memory: found only under the same path, stamp and cell size, and
// within a byte bound that the least recently used leave first.
#include <gtest/gtest.h>

#include "menu/browser/pictures/cell_cache.h"

namespace {

CellPicture Cell(int32_t side, uint8_t value)
{
    return {side, side, std::vector<uint8_t>(size_t(side) * size_t(side) * 4, value)};
}

const FileStamp stamp{1000, 77};

TEST(CellCache, FindsOnlyTheSamePathStampAndCellSize)
{
    CellCache cache(1 << 20);
    cache.Keep("D:\\a.jpg", stamp, 140, Cell(10, 1));
    CellPicture found;
    ASSERT_TRUE(cache.Find("D:\\a.jpg", stamp, 140, found));
    EXPECT_EQ(found.columns, 10);
    EXPECT_EQ(found.pixels, Cell(10, 1).pixels);

    const struct {
        const char* what;
        const char* path;
        FileStamp stamp;
        int32_t cellSize;
    } misses[] = {
        {"another file", "D:\\b.jpg", stamp, 140},
        {"another cell size", "D:\\a.jpg", stamp, 60},
        {"a path and cell size that spell the same", "D:\\a.jpg1", stamp, 40},
    };
    for (const auto& miss : misses) EXPECT_FALSE(cache.Find(miss.path, miss.stamp, miss.cellSize, found)) << miss.what;

    // Changed on disk: not found, and no longer kept.
    EXPECT_FALSE(cache.Find("D:\\a.jpg", FileStamp{1000, 78}, 140, found));
    EXPECT_FALSE(cache.Find("D:\\a.jpg", stamp, 140, found));
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(CellCache, FullerThanItsBoundDropsTheLeastRecentlyUsed)
{
    const size_t cellBytes = 10 * 10 * 4;
    CellCache cache(3 * cellBytes);
    cache.Keep("1", stamp, 140, Cell(10, 1));
    cache.Keep("2", stamp, 140, Cell(10, 2));
    cache.Keep("3", stamp, 140, Cell(10, 3));
    CellPicture found;
    ASSERT_TRUE(cache.Find("1", stamp, 140, found));  // 1 is now the most recently used
    cache.Keep("4", stamp, 140, Cell(10, 4));
    EXPECT_FALSE(cache.Find("2", stamp, 140, found)) << "the least recently used went first";
    for (const char* kept : {"1", "3", "4"}) EXPECT_TRUE(cache.Find(kept, stamp, 140, found)) << kept;
    EXPECT_EQ(cache.Bytes(), 3 * cellBytes);

    // A larger cell makes room for itself; one larger than the whole bound is not kept.
    cache.Keep("5", stamp, 140, Cell(14, 5));
    EXPECT_LE(cache.Bytes(), 3 * cellBytes);
    EXPECT_TRUE(cache.Find("5", stamp, 140, found));
    cache.Keep("6", stamp, 140, Cell(20, 6));
    EXPECT_FALSE(cache.Find("6", stamp, 140, found));
    EXPECT_TRUE(cache.Find("5", stamp, 140, found));

    // Kept again under the same key: replaced, counted once.
    cache.Keep("5", stamp, 140, Cell(10, 9));
    ASSERT_TRUE(cache.Find("5", stamp, 140, found));
    EXPECT_EQ(found.pixels, Cell(10, 9).pixels);
    size_t counted = 0;
    for (const char* key : {"1", "3", "4", "5"})
        if (cache.Find(key, stamp, 140, found)) counted += found.pixels.size();
    EXPECT_EQ(cache.Bytes(), counted);
}

}  // namespace
