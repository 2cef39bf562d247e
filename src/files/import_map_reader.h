#pragma once
#include <string_view>

#include "files/imported_board.h"

// ".map" boards, an XML-like text: <mahjongg> holds any number of
// <map name="..." scorename="...">, each one board. Inside a map, <layer z>
// groups may hold the elements <tile x y>, <row y left right>,
// <column x top bottom> and <block left right top bottom>; a range takes
// every tile from its first to its last position, one tile apart, both
// included. An element's own z overrides its layer's; with neither, layer
// 0. Positions count tiles and may end in ".5" (a half tile, one of our
// cells). Element and attribute names are read in any case; elements the
// reader does not know are passed over. The board's name is the map's
// name, else its score name, else "".
SourceReading ReadMapFile(std::string_view bytes);
