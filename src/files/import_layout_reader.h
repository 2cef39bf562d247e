#pragma once
#include <string>
#include <string_view>

#include "files/imported_board.h"

// ".layout" boards, versions 1.0 and 1.1. The first line names the version
// ("kmahjongg-layout-v1.0" or "-v1.1"); lines starting with "#" are
// comments wherever they stand. Version 1.1 gives the size in "w<int>",
// "h<int>" and "d<int>" lines (cells across, cells down, layers); version
// 1.0 is always 32 x 16 x 5. Every other line is cells: all of them read as
// one run, layer 0 first, each layer row by row from the top. "1" is a
// tile's top-left cell; "2", "3", "4" its other cells and "." an empty cell
// only fill the picture. The run must hold exactly the cells the size
// promises: a file cut short or one holding more is refused.
SourceReading ReadLayoutFile(std::string_view bytes);

// The board's name from the ".desktop" file beside a ".layout" file of the
// same base name: "Name=" in the group [KMahjonggLayout] (translated names,
// "Name[..]=", are passed over); "" when it has none.
std::string ReadLayoutDesktopName(std::string_view bytes);
