// What the menu and the player agree on: the first word of the player's command line
// (the menu writes it, the player refuses to run without it) and the player window's
// title, by which the menu finds the window to place it.
#pragma once

constexpr char launchToken[] = "norvorun";
constexpr char playerWindowTitle[] = "Norvo video and audio player";
constexpr wchar_t playerWindowTitleWide[] = L"Norvo video and audio player";
