// The EntryList's storage on its own: names of every length come back whole, and a
// storage that cannot grow keeps what it holds and says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "entry_list_fill.h"
#include "menu/state/entry_list.h"
#include "menu/state/menu_state.h"

namespace {

// The longest name a path allows: 259 UTF-16 units, each up to 3 bytes in UTF-8.
constexpr size_t longestNameBytes = 3 * 259;

// `length` bytes of UTF-8 letters of one, two and three bytes, cut to that length.
std::string NameOfLength(size_t length)
{
    const std::string letters[] = {"a", "\xC3\xA9", "\xE5\x86\x99", "Z", "\xD0\x96"};
    std::string name;
    for (size_t i = 0; name.size() < length; ++i) name += letters[(length + i) % 5];
    name.resize(length);
    return name;
}

// Grows as realloc does, but for the growth numbered `refusedGrowth` and every one
// after it, which it refuses as realloc does when memory runs out.
int32_t growths = 0;
int32_t refusedGrowth = 0;
bool refused = false;
void* GrowUntilRefused(void* block, size_t bytes)
{
    if (++growths >= refusedGrowth) {
        refused = true;
        return nullptr;
    }
    return std::realloc(block, bytes);
}

class EntryStorage : public ::testing::Test {
protected:
    void TearDown() override
    {
        growEntryBlock = std::realloc;
        ClearEntryList();
    }
};

TEST_F(EntryStorage, NamesOfEveryLengthComeBackWhole)
{
    // Twice: a second folder reuses the storage of the first.
    for (int round = 0; round < 2; ++round) {
        ClearEntryList();
        for (size_t length = 0; length <= longestNameBytes; ++length) {
            const std::string name = NameOfLength(length);
            ASSERT_TRUE(AppendEntry(name.data(), name.size(), int32_t(length % 2))) << length;
        }
        ASSERT_EQ(menu.entryCount, int32_t(longestNameBytes + 1));
        for (size_t length = 0; length <= longestNameBytes; ++length) {
            const int32_t entry = int32_t(length + 1);
            ASSERT_EQ(std::string(EntryName(entry)), NameOfLength(length)) << length;
            ASSERT_EQ(EntryKind(entry), int32_t(length % 2)) << length;
        }
        EXPECT_EQ(menu.entriesCut, 0);
    }
    EXPECT_STREQ(EntryName(0), "");
    EXPECT_STREQ(EntryName(menu.entryCount + 1), "");
}

// Names of a few bytes fill the records first, long ones the names' block first.
struct GrowthCase {
    size_t nameBytes;
    int32_t refusedGrowth;
};

const GrowthCase growthCases[] = {{3, 1}, {3, 2}, {3, 4}, {200, 1}, {200, 2}, {200, 5}, {777, 3}};

TEST_F(EntryStorage, AFailedGrowthKeepsWhatWasReadAndSaysSo)
{
    for (const GrowthCase& row : growthCases) {
        SCOPED_TRACE(std::to_string(row.nameBytes) + " bytes a name, growth " + std::to_string(row.refusedGrowth));
        ClearEntryList();
        growths = 0;
        refusedGrowth = row.refusedGrowth;
        refused = false;
        growEntryBlock = GrowUntilRefused;
        std::vector<std::string> names;
        for (int32_t i = 0;; ++i) {
            std::string name = std::to_string(i) + "_" + std::string(row.nameBytes, 'n');
            name.resize(row.nameBytes);
            const bool appended = AppendEntry(name.data(), name.size(), i % 2);
            // Only the growth refused stops the list, and it stops it at that entry.
            ASSERT_EQ(appended, !refused) << i;
            if (!appended) break;
            names.push_back(name);
        }
        EXPECT_EQ(growths, row.refusedGrowth);
        EXPECT_EQ(menu.entriesCut, 1);
        ASSERT_EQ(menu.entryCount, int32_t(names.size()));
        // The first entry needs at most a growth of each block.
        if (row.refusedGrowth > 2) {
            EXPECT_GT(menu.entryCount, 0);
        }
        for (int32_t i = 1; i <= menu.entryCount; ++i) {
            ASSERT_EQ(std::string(EntryName(i)), names[size_t(i - 1)]) << i;
            ASSERT_EQ(EntryKind(i), (i - 1) % 2) << i;
        }
        // The next scan starts clear.
        growEntryBlock = std::realloc;
        ClearEntryList();
        EXPECT_EQ(menu.entriesCut, 0);
        EXPECT_EQ(menu.entryCount, 0);
        EXPECT_TRUE(AppendEntry("x", 1, 1));
    }
}

}  // namespace
