// Start-up, the main loop's passes and shut-down of the menu.
#pragma once
#include <cstdint>

int RunMenu();
// Returns false when the window could not be opened.
bool StartUp();
// Opens the menu's window, the canvas times the zoom; false when it cannot be opened.
bool OpenWindow();
void RunPass();
void WaitPumping(int count);

// The window properties that hold the number of passes run and of frames presented,
// for whoever watches the menu from outside.
constexpr char passCountProperty[] = "orbishall.passCount";
constexpr char presentCountProperty[] = "orbishall.presentCount";
