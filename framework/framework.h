// The window and COM framework the player is built on.
#pragma once
#include "framework/module.h"
#include "framework/window.h"
#include "framework/com_object.h"
#include "framework/ax_host.h"
