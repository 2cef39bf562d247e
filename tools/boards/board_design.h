#pragma once
#include <string>
#include <vector>

#include "files/board_file.h"

// A board as its designer describes it: text pictures per layer in which
// every character other than "." and " " is one tile. A picture column is
// two grid cells wide and a picture row two cells high, so pictures look
// like the board; a block's shift (in cells) moves its tiles by half a tile
// for the offset rows, columns and layers that make a layout interesting.
struct BoardDesign {
    int number = 0;
    std::string name;
    BoardLayout layout;
};

// Reads one design file:
//   ; a comment
//   name Turtle
//   layer 0            (a picture block for layer 0)
//   layer 1 shift 1 1  (a block whose tiles sit one cell right and down)
//   ####..             (picture lines of the block above)
// The layout is centred on the grid. False with `error` on a bad file.
bool ParseBoardDesign(const std::string& text, BoardDesign& design, std::string& error);

// The rules every shipped board keeps: an even number of tiles, 36 to 288;
// anchors only where the deal can reach them (x <= 34, y <= 14); no two
// tiles of one layer overlap; every tile above layer 0 rests on a tile
// of the layer below within one cell (the editor's rule: a tile may
// overhang); at least two tiles free at the start. Empty when the
// layout keeps them all, else one line per broken rule.
std::vector<std::string> CheckBoardLayout(const BoardLayout& layout);

// True when all four cells under the tile are covered by the layer below;
// the designs keep to this except where an overhang is meant.
bool StandsFully(const BoardLayout& layout, int x, int y, int d);
