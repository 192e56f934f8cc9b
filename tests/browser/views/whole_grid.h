// Drawing a grid page to its end, as the passes of the main loop do: one drawing,
// then more while cells are outstanding, each after something has landed. Shared by
// tests, a fuzzer and a benchmark: a page that never completes ends the program with
// a message.
#pragma once
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/views/views.h"
#include "tests/landing_deadline.h"
#include <cstdio>
#include <cstdlib>

inline void DrawWholeGrid()
{
    DrawGridView();
    LandingDeadline landing;
    while (GridPageDrawing()) {
        if (!landing.Wait()) {
            std::fprintf(stderr, "the grid page was still drawing a minute after it began\n");
            std::abort();
        }
        DrawGridView();
    }
}
