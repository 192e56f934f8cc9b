#include "menu/shell/menu_state.h"

MenuState menu;
