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
