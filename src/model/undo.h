#pragma once

// One entry of a removal history. Entries come in pairs: the tile selected
// first, then the tile clicked second.
struct TUndo {
    int x = -1;
    int y = -1;
    int d = -1;
    int tileType = -1;  // the tile value that stood in the cell; -1 in an empty entry
    int score = 0;      // the score when the pair was removed
};
