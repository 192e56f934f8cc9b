// The menu's one global running state. Flags are int32 values 0 or 1.
#pragma once
#include <cstdint>

#include "menu/display/ansi_text.h"
#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu/display/frame_pacing.h"
#include "menu/display/gl_window.h"
#include "menu/state/entry_list.h"

// The canvas of screen mode 0, the one size that the screen does not decide; its
// window is the one that may be moved.
constexpr int32_t fixedCanvasWidth = 1280;
constexpr int32_t fixedCanvasHeight = 960;

using KeyTable = int32_t[256];

// The canvas, the text line, the window and the frame last presented are the
// display's records, drawn on and shown by the display's functions, which the menu
// passes this record to.
struct MenuState : Canvas, TextLine, GLWindow, PresentedFrame {
    // Display
    int32_t zoom = 0;
    int32_t screenMode = 0;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t windowX = 0;
    int32_t windowY = 0;

    // Input
    KeyTable keyTable = {};
    // 1 where keyTable is 1 for a key that was up before: a new press, not a held
    // key's repeat. Cleared with keyTable.
    KeyTable keyPressTable = {};
    // 1 from a key's down to its up, across passes: what tells a press from a repeat.
    KeyTable keyHeldTable = {};
    int32_t rightButtonDown = 0;
    int32_t rightButtonPass = 0;
    int32_t quitRequested = 0;
    int32_t passCount = 0;

    // Views and browsing
    int32_t listView = 0;
    int32_t imageView = 0;
    int32_t gridRedraw = 0;
    int32_t currentEntry = 0;
    int32_t firstGridEntry = 0;
    int32_t entryCount = 0;  // the entries of the EntryList (entry_list.h)
    // 1 when the last scan stopped for want of memory: the folder holds more entries.
    int32_t entriesCut = 0;
    int32_t listScroll = 0;
    int32_t thumbWidth = 0;
    int32_t thumbHeight = 0;
    int32_t longNames = 0;
    int32_t imageEntry = 0;
    int32_t rescanRequested = 0;
    int32_t uiOffsetX = 0;
    int32_t uiOffsetY = 0;
    int32_t savedUiOffsetX = 0;
    int32_t savedUiOffsetY = 0;
    int32_t gridFocus = 0;  // the entry of the grid cell that the keys act on
    // 1 once a key of the keyboard's and the remote's has acted: from then on the grid
    // shows its focus. A menu worked by the mouse alone looks as it always did.
    int32_t focusShown = 0;
    // 1 while the single image stands where the keys zoomed or panned it, its origin
    // (imageOriginX, imageOriginY) in canvas pixels, instead of following the cursor;
    // the cursor moved from where it was then (pannedCursorX, pannedCursorY) ends it.
    int32_t imagePanned = 0;
    int32_t imageOriginX = 0;
    int32_t imageOriginY = 0;
    int32_t pannedCursorX = 0;
    int32_t pannedCursorY = 0;
    // The single image's place among the folder's pictures, counted as it opened.
    int32_t imagePlace = 0;
    int32_t imagePictures = 0;
    // 1 while the slideshow runs in the single image; the next picture is asked for
    // once MillisecondsNow reaches slideshowDue.
    int32_t slideshow = 0;
    int64_t slideshowDue = 0;

    // Folders and buffers
    char startDirectory[directoryBufferSize] = {};
    char browseDirectory[directoryBufferSize] = {};
};

extern MenuState menu;
