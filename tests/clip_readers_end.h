// A test program that reads clips ends as the menu does: at once, with its result,
// once the results are out (a normal end can crash in Wine's media stack).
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
