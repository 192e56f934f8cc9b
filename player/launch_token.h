// What the menu and the player agree on: the first word of the player's command line
// (the menu writes it, the player refuses to run without it), the longest word the
// player keeps whole, and the player window's title, by which the menu finds the
// window to place it.
#pragma once
#include <cstdint>

constexpr char launchToken[] = "norvorun";
// UTF-16 units of one word of the player's command line; the player cuts a longer one.
constexpr int32_t playerWordLength = 259;
constexpr char playerWindowTitle[] = "Norvo video and audio player";
constexpr wchar_t playerWindowTitleWide[] = L"Norvo video and audio player";
