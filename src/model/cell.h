#pragma once
#include "model/bezier.h"

// One cell of the board grid. A tile anchored here covers this cell and the
// cells to its right and below on the same layer.
struct TCell {
    int x = 0;      // screen x of the tile picture when a tile stands here
    int y = 0;      // screen y, likewise
    int d = 0;      // kept 0; the layer is the cell's third index
    int tile = 0;   // -1 none, 0 ... 287 a dealt tile, 1 a layout marker before dealing
    int state = 0;  // 1 while the tile flies off the board after a match
    TBezier bezier;          // the flight path used when the tile is removed
    int tileInBezier = -1;   // the tile value while it flies (tile is then -1)
};
