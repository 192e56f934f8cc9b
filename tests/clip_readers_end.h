// A test program that reads clips ends as the menu does: at once, with its result,
// while a clip's reader still runs, once the results are out (a normal end would
// crash under 64-bit Wine).
#pragma once
#include <gtest/gtest.h>

#include "menu/browser/pictures/decode_queue.h"

class EndPastClipReadersListener : public testing::EmptyTestEventListener {
    void OnTestProgramEnd(const testing::UnitTest& tests) override { EndPastClipReaders(tests.Passed() ? 0 : 1); }
};

inline const bool endsPastClipReaders = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new EndPastClipReadersListener);
    return true;
}();
