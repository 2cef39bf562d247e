#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/board_file.h"

// A board as another game's file describes it, before it is fitted to our
// grid: the tiles' anchor cells in half tiles, as the file places them
// (they may lie outside our grid, or even below zero), and its name.
struct SourceTile {
    int x = 0, y = 0, d = 0;
    // Where the file places it, in the file's own words ("line 12",
    // "layer 2, row 5, column 7"), for the messages that name the tile.
    std::string where;
};

struct SourceBoard {
    std::string name;  // "" when the file gives none
    std::vector<SourceTile> tiles;
};

// What a format reader made of a file: its boards, or why none could be read
// (`fault`, which then names the line or the place that is wrong).
struct SourceReading {
    std::vector<SourceBoard> boards;
    std::string fault;

    bool Failed() const { return !fault.empty(); }
    static SourceReading Fault(std::string text) { return {{}, std::move(text)}; }
};

// The lines of a text file, numbered from 1: a line ends at LF, a CR before
// it is dropped, so files written on either kind of system read alike.
struct SourceLine {
    int number = 0;
    std::string_view text;
};
std::vector<SourceLine> SplitSourceLines(std::string_view bytes);

// The text with its ASCII letters in lower case: how the formats' names
// (extensions, element and attribute names, file names) are compared.
std::string LowerAscii(std::string_view text);

// "3", "3.5" or "-0.5" for a count of half units: how the text formats that
// measure in whole units show a position.
std::string HalfUnits(int halves);

// A board fitted to our grid, or why it cannot be: the shift applied to the
// whole board (zero on every axis when its positions fitted as they were).
struct FittedBoard {
    std::optional<BoardLayout> layout;
    std::string refusal;
    int shiftX = 0, shiftY = 0, shiftD = 0;
};

// Puts a board on our grid. Positions and layers are kept exactly when every
// tile can be dealt where it stands (anchors within x 0...34, y 0...14,
// layers 0...8); otherwise the whole board moves by the least that brings it
// in, the same for every tile, so its shape never changes. Refused, with the
// reason, when it holds no tile, when two tiles of a layer overlap (or one
// is given twice), when it is too wide, too tall or too deep for the grid
// even when moved, when it holds more tiles than a deal can (288), or an
// odd number of them.
FittedBoard FitToGrid(const SourceBoard& board);
