#pragma once
#include <array>

#include "model/board_size.h"

// The order in which the cells of one layer are drawn: along diagonals
// running down-right, the first starting at (35, 0), each next one a column
// further left along row 0 down to (0, 0), then a row further down along
// column 0 down to (0, 15). Tiles further right and further up are drawn
// before the tiles left of and below them, which overlap them. Layers go
// bottom to top.
struct PainterCell {
    int x, y;
};

const std::array<PainterCell, BoardWidth * BoardHeight>& PainterOrder();
