// The virtual-key codes of the command keys that are not a letter or a digit, as the
// keyboard hook reports them and the key table numbers them. No system header, so
// that the portable key table and its tests use them too.
#pragma once
#include <cstdint>

constexpr int32_t keyEscape = 27;
constexpr int32_t keyF5 = 116, keyF6 = 117, keyF7 = 118, keyF8 = 119;
constexpr int32_t keyLeftShift = 160, keyRightShift = 161;
constexpr int32_t keyComma = 188, keyPeriod = 190;
constexpr int32_t keyLeftBracket = 219, keyRightBracket = 221;
// The keys of the menu's keyboard and remote control use, in the order of their codes.
constexpr int32_t keyBackspace = 8, keyEnter = 13, keySpace = 32;
constexpr int32_t keyPageUp = 33, keyPageDown = 34, keyEnd = 35, keyHome = 36;
constexpr int32_t keyLeft = 37, keyUp = 38, keyRight = 39, keyDown = 40;
constexpr int32_t keyBrowserBack = 166, keyNextTrack = 176, keyPreviousTrack = 177, keyPlayPause = 179;
