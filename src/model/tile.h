#pragma once
#include <string>

// One face of the tile set. Two tiles pair up when they show the same face:
// equal tileType and number.
struct TTile {
    int tileType = 0;  // suit or group, 1 ... 7
    int number = 0;    // number within the group
    int State = 0;     // 1 once the deal being generated has given this face to a pair
    std::string imageName;  // bank name of the face picture, shared by equal faces
};
