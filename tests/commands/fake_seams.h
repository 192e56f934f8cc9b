// Host fakes of what the commands reach outside the portable code: they record
// each call, in order, instead of sleeping, scanning or touching windows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

extern std::vector<std::string> recordedCalls;
extern int32_t fakeCursorX;
extern int32_t fakeCursorY;
// What the fake LaunchPlayer answers: whether the player was started.
extern bool fakeLaunchStarts;
// What the fake GridPictureOutstandingAt answers everywhere: the entry whose picture
// the cell awaits, 0 for none.
extern int32_t fakePictureAwaited;
// The grid cell whose picture failed to decode, 0 for none.
extern int32_t fakeFailedCell;
// The clip entry whose cell the grid finds under a click; 0 for none.
extern int32_t fakeClipAt;
// What the fake GridPageDrawing answers.
extern bool fakePageDrawing;
// The screen, the current folder and the code page that the fake platform reports.
extern int32_t fakeScreenWidth;
extern int32_t fakeScreenHeight;
extern std::string fakeCurrentFolder;
extern bool fakeUtf8CodePage;
// What the fake MenuWindowInFront answers.
extern bool fakeMenuInFront;
// What the fake PlayerWindowInFront answers.
extern bool fakePlayerInFront;
// The entry that the last FocusGridOn asked the next grid page to focus.
extern int32_t fakeFocusAsked;

// The start-up's defaults on a 1920 x 1080 screen in D:\menu (a 960 x 540 canvas at
// zoom 2), the list view of ten entries (entry 1 a folder, the others files) in
// D:\media, entry 1 current.
void ResetMenu();
