// The list, grid and single-image views, and the grid's paging.
#pragma once
#include <cstdint>

constexpr int32_t gridPickBase = 4000;
constexpr int32_t listPickBase = 12000;

void DrawListView();
void DrawGridView();
void DrawImageView();
void PageGridForward();
void PageGridBack();
