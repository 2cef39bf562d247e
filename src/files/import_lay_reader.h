#pragma once
#include <string_view>

#include "files/imported_board.h"

// ".lay" boards: the line "Kyodai 3.0", the board's name on the second
// line, then 5 layers of 20 rows of 34 cells, bottom layer first, each cell
// the digit "0" or "1" ("1" a tile's top-left cell); spaces and line ends
// between the digits are not counted. Anything after the last cell is
// passed over. The name is read as UTF-8 when it is valid UTF-8 and as
// Latin-1 (what such files were written in) when not.
SourceReading ReadLayFile(std::string_view bytes);
