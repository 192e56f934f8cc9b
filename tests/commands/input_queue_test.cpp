// What the input hooks record, queued and applied at the pump step of each pass: a
// table of event sequences recorded over passes, against what each next pass must
// see (keys down, the click, the end of the menu), as the hooks gave it when they
// ran inside the pump. The queue also with its hooks' thread recording while the
// main loop applies, for ThreadSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "fake_seams.h"
#include "menu/shell/commands.h"
#include "menu/shell/input_queue.h"
#include "menu/shell/key_codes.h"
#include "menu/state/menu_state.h"

namespace {

struct Typed {
    InputKind kind;
    uint32_t key = 0;
};

constexpr Typed Down(uint32_t key) { return {InputKind::keyDown, key}; }
constexpr Typed Up(uint32_t key) { return {InputKind::keyUp, key}; }
constexpr Typed press = {InputKind::rightButtonDown};
constexpr Typed release = {InputKind::rightButtonUp};

// One pass: its passCount, what was typed during it, and what the pass after it sees.
struct Pass {
    int32_t passCount;
    std::vector<Typed> typed;
    std::vector<int32_t> keysSeen;
    int32_t click = 0;
    int32_t quits = 0;
};

struct SequenceCase {
    const char* name;
    std::vector<Pass> passes;  // passes between them record nothing
};

void PrintTo(const SequenceCase& row, std::ostream* out) { *out << row.name; }

const SequenceCase sequenceCases[] = {
    {"KeyDownAndUpInOnePassIsNotSeen", {{5, {Down('T'), Up('T')}, {}}}},
    {"KeyDownInOnePassUpInTheNextIsSeenOnce", {{5, {Down('T')}, {'T'}}, {6, {Up('T')}, {}}}},
    {"KeyUpAndDownAgainInOnePassIsSeen", {{5, {Down('T'), Up('T'), Down('T')}, {'T'}}}},
    {"HeldKeyCountsOnlyInPassesWithARepeat",
     {{5, {Down(keyComma), Down(keyComma), Down(keyComma)}, {keyComma}}, {6, {}, {}}, {7, {Down(keyComma)}, {keyComma}}}},
    {"KeysApplyInTheirOrder",
     {{5, {Down('A'), Down('S'), Up('A'), Down('D'), Up('D'), Down('D')}, {'S', 'D'}}}},
    {"ShiftKeysKeepTheirSides", {{5, {Down(keyLeftShift), Down(keyRightShift), Up(keyLeftShift)}, {keyRightShift}}}},
    {"KeyCodePastTheTableIsNotRecorded", {{5, {Down(0x100 + keyEscape)}, {}}}},
    {"NoClickInTheFirstThirteenPasses", {{0, {press}, {}, 0}, {12, {release, press}, {}, 0}, {13, {press}, {}, 1}}},
    {"TwoClicksWithinThirteenPassesTakeOnlyTheFirst",
     {{20, {press}, {}, 1}, {21, {release}, {}, 0}, {25, {press, release}, {}, 0}, {32, {press}, {}, 0},
      {33, {press}, {}, 1}}},
    {"ClickPressedAndReleasedInOnePassIsNotSeenButPaces",
     {{20, {press, release}, {}, 0}, {30, {press}, {}, 0}, {33, {press}, {}, 1}}},
    {"TwoPressesInOnePassAreOneClick", {{20, {press, release, press}, {}, 0}, {33, {press}, {}, 1}}},
    {"EscEndsTheMenu", {{5, {Down(keyEscape)}, {keyEscape}, 0, 1}}},
    {"EscTappedWithinOnePassIsNotSeen", {{5, {Down(keyEscape), Up(keyEscape)}, {}, 0, 0}}},
    {"EscBetweenOtherKeysEndsTheMenu", {{5, {Down('A'), Down(keyEscape), Up('A')}, {keyEscape}, 0, 1}}},
    // Esc acts once per press: its repeats are down again, but no new press.
    {"HeldEscEndsOnlyAtItsPress", {{5, {Down(keyEscape)}, {keyEscape}, 0, 1}, {6, {Down(keyEscape)}, {keyEscape}, 0, 0}}},
    {"EscPressedAgainEndsAgain",
     {{5, {Down(keyEscape)}, {keyEscape}, 0, 1}, {6, {Up(keyEscape)}, {}, 0, 0}, {7, {Down(keyEscape)}, {keyEscape}, 0, 1}}},
    {"EscReleasedAndPressedInOnePassIsAPress",
     {{5, {Down(keyEscape)}, {keyEscape}, 0, 1}, {6, {Up(keyEscape), Down(keyEscape)}, {keyEscape}, 0, 1}}},
};

class RecordedPasses : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(RecordedPasses, NextPassSeesWhatTheHooksGave)
{
    ResetMenu();
    ApplyRecordedInput();  // nothing left from an earlier row
    menu.rightButtonPass = 0;
    for (const Pass& pass : GetParam().passes) {
        menu.passCount = pass.passCount;
        // The main loop's end of the pass: the table and the click cleared, then the
        // pump step applies what was recorded since.
        std::memset(menu.keyTable, 0, sizeof(menu.keyTable));
        std::memset(menu.keyPressTable, 0, sizeof(menu.keyPressTable));
        menu.rightButtonDown = 0;
        for (const Typed& typed : pass.typed) RecordInput(typed.kind, typed.key);
        ApplyRecordedInput();

        std::vector<int32_t> seen;
        for (int32_t key = 0; key < 256; ++key)
            if (menu.keyTable[key] == 1) seen.push_back(key);
            else EXPECT_EQ(menu.keyTable[key], 0) << "entry " << key;
        std::vector<int32_t> expected = pass.keysSeen;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected) << "after pass " << pass.passCount;
        EXPECT_EQ(menu.rightButtonDown, pass.click) << "after pass " << pass.passCount;
        menu.quitRequested = 0;
        RunSecondKeyGroup();
        EXPECT_EQ(menu.quitRequested, pass.quits) << "after pass " << pass.passCount;
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, RecordedPasses, ::testing::ValuesIn(sequenceCases),
                         [](const ::testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

KeyTable& AppliedOnClearTable()
{
    std::memset(menu.keyTable, 0, sizeof(menu.keyTable));
    ApplyRecordedInput();
    return menu.keyTable;
}

// Past its bound the queue keeps the newest events: 40 key-downs first, then as many
// events as it holds (128 downs, 64 of them released again, 64 more downs). The first
// 40 are gone; everything after them applies in its order.
TEST(FullInputQueue, KeepsTheNewestEventsInTheirOrder)
{
    ResetMenu();
    ApplyRecordedInput();
    static_assert(inputQueueSize == 256, "the sequence below fills the queue exactly");
    for (uint32_t key = 1; key <= 40; ++key) RecordInput(InputKind::keyDown, key);
    for (uint32_t key = 41; key <= 168; ++key) RecordInput(InputKind::keyDown, key);
    for (uint32_t key = 41; key <= 104; ++key) RecordInput(InputKind::keyUp, key);
    for (uint32_t key = 169; key <= 232; ++key) RecordInput(InputKind::keyDown, key);
    const KeyTable& table = AppliedOnClearTable();
    for (int32_t key = 0; key < 256; ++key)
        EXPECT_EQ(table[key], key >= 105 && key <= 232 ? 1 : 0) << "entry " << key;

    // Emptied by the pump step, it takes events again.
    RecordInput(InputKind::keyDown, 7);
    EXPECT_EQ(AppliedOnClearTable()[7], 1);
}

// A held key's repeats take one place: the 40 downs before a thousand repeats are
// still there after them.
TEST(FullInputQueue, RepeatsOfAHeldKeyTakeOnePlace)
{
    ResetMenu();
    ApplyRecordedInput();
    for (uint32_t key = 1; key <= 40; ++key) RecordInput(InputKind::keyDown, key);
    for (int repeat = 0; repeat < 1000; ++repeat) RecordInput(InputKind::keyDown, 50);
    const KeyTable& table = AppliedOnClearTable();
    for (int32_t key = 0; key < 256; ++key)
        EXPECT_EQ(table[key], (key >= 1 && key <= 40) || key == 50 ? 1 : 0) << "entry " << key;
}

// The hooks' thread records while the main loop applies, as in the running menu.
// Eight keys go down and up in turn, ending down: whatever the passes saw meanwhile,
// the last pump step leaves all eight down and nothing else.
TEST(InputQueueThreads, RecordsWhileTheMainLoopApplies)
{
    ResetMenu();
    ApplyRecordedInput();
    constexpr int32_t events = 8 * 12501;
    std::atomic<bool> typing = true;
    std::thread hooks([&typing] {
        for (int32_t i = 0; i < events; ++i)
            RecordInput((i / 8) % 2 == 0 ? InputKind::keyDown : InputKind::keyUp, uint32_t(200 + i % 8));
        typing = false;
    });
    while (typing) ApplyRecordedInput();
    hooks.join();
    ApplyRecordedInput();
    for (int32_t key = 0; key < 256; ++key)
        EXPECT_EQ(menu.keyTable[key], key >= 200 && key < 208 ? 1 : 0) << "entry " << key;
}

}  // namespace
