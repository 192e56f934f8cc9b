// The overlay with its toolbar, the click dispatch and the key commands.
#pragma once
#include <cstdint>

constexpr int32_t toolbarPickBase = 1200000;

void DrawOverlay();
void DispatchClick();
void RunFirstKeyGroup();
void RunSecondKeyGroup();
void SwitchScreenMode(int32_t mode);
void OpenFolderInExplorer();
void MoveWindowToCursor();
void MinimiseMenuWindow();
