// Starting the player for the selected file and placing its window over the list.
#pragma once
#include <cstdint>

void LaunchOnPick();
void LaunchPlayer();
void PlacePlayerWindow();
int32_t RunProgram(const char* program, const char* parameters);
