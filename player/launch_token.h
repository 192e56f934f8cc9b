// The first word of the player's command line: the menu writes it, the player
// refuses to run without it.
#pragma once

constexpr char launchToken[] = "norvorun";
