#include "menu/state/menu_state.h"

MenuState menu;
