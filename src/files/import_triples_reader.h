#pragma once
#include <string_view>

#include "files/imported_board.h"

// Boards as lists of tiles, one a line: "row column level", whole numbers
// in half tiles (row down, column across, level 0 at the bottom), set apart
// by spaces or tabs. Text from "#" to the end of a line is a comment; empty
// lines are passed over. Such files have no name inside.
SourceReading ReadTriplesFile(std::string_view bytes);

// Whether the text reads as such a list: at least one tile line and every
// other line empty or a comment. Files of this kind have no extension, so
// a folder's other files are told from them by this.
bool LooksLikeTriples(std::string_view bytes);
