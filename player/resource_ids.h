// The ids of the player's resources and menu commands, read by the resource script,
// the window's message map and the entry point. Macros, because the resource
// compiler reads this file too.
#pragma once

#define NORVO_MENU_RESOURCE 202
// No icon resource carries it: loading it fails and the window keeps the system's.
#define NORVO_ICON_RESOURCE 204
#define NORVO_COMMAND_FILE_OPEN 57601
#define NORVO_COMMAND_EXIT 57665
#define NORVO_COMMAND_ABOUT 300
