#pragma once
#include <array>

// The board grid: 36 columns (x, left to right), 16 rows (y, top to bottom)
// and 9 layers (d, bottom to top), indexed [x][y][d].
inline constexpr int BoardWidth = 36;
inline constexpr int BoardHeight = 16;
inline constexpr int BoardDepth = 9;
// The tile set: two passes of 144 faces.
inline constexpr int NumTiles = 288;
// The removal history holds twice the largest board, so it never overflows.
inline constexpr int MaxUndos = 576;

template <typename T>
using BoardGrid = std::array<std::array<std::array<T, BoardDepth>, BoardHeight>, BoardWidth>;
