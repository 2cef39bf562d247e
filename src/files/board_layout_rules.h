#pragma once
#include <string>
#include <vector>

#include "files/board_file.h"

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
