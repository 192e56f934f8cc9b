// The passes' wait for the decode workers, as the main loop's (20 ms at most for the
// next landing), with a deadline: a picture that never lands fails the test with a
// message instead of running into ctest's time-out.
#pragma once
#include <chrono>

#include "menu/browser/pictures/decode_queue.h"

class LandingDeadline {
public:
    // False once a minute has passed since the deadline was made.
    bool Wait()
    {
        WaitForLanding(20);
        return std::chrono::steady_clock::now() < end_;
    }

private:
    std::chrono::steady_clock::time_point end_ = std::chrono::steady_clock::now() + std::chrono::minutes(1);
};
