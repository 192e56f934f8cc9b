// The menu's state as the program starts: screen mode 1, the list of the start folder.
#pragma once
#include <cstdint>

// Half a screen dimension, less one when the dimension is odd.
int32_t HalfScreen(int32_t size);

// Every setting the start-up gives, the canvas of screen mode 1 included; what needs
// the system (the window, COM, the buffers, the scan) the start-up adds itself.
void ResetMenuDefaults();
