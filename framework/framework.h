// The window and COM framework the player is built on.
#pragma once
#include "framework/module_win32.h"
#include "framework/window_win32.h"
#include "framework/com_object_win32.h"
#include "framework/ax_host_win32.h"
