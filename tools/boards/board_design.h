#pragma once
#include <string>
#include <vector>

#include "files/board_file.h"
#include "files/board_layout_rules.h"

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

// The board a design file makes: "007-castle.txt" is board 7, written as
// "007.board". 0 for a name that is not a design ("NNN-....txt").
int DesignNumber(const std::string& fileName);
std::string BoardFileName(int number);
