// Start-up, the main loop's passes and shut-down of the menu.
#pragma once

int RunMenu();
// Returns false when the window could not be opened.
bool StartUp();
void RunPass();
void RescanFolder();
void WaitPumping(int count);
