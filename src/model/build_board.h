#pragma once

// One tile falling into place while a new board is built.
struct TBuildBoard {
    float x = 0;       // current screen x (constant during the fall)
    float y = 0;       // current screen y
    int destx = 0;     // screen x at rest
    int desty = -1;    // screen y at rest; -1 once landed
    float speedy = 0;  // falling speed in pixels per logic tick
};
