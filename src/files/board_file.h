#pragma once
#include <array>
#include <string>
#include <string_view>

// Which cells of the 36 x 16 x 9 grid carry a tile anchor: the whole content
// of a board file. Faces are dealt when a board is started, so a layout has
// none.
class BoardLayout {
public:
    static constexpr int Width = 36;
    static constexpr int Height = 16;
    static constexpr int Depth = 9;

    // Outside the grid there is never a tile, and setting there is ignored.
    bool At(int x, int y, int d) const;
    void Set(int x, int y, int d, bool tile);
    int Count() const;
    void Clear() { cells_.fill(false); }

    bool operator==(const BoardLayout&) const = default;

private:
    static bool Inside(int x, int y, int d) { return x >= 0 && x < Width && y >= 0 && y < Height && d >= 0 && d < Depth; }
    std::array<bool, Width * Height * Depth> cells_{};
};

// First line of every board file the game writes.
inline constexpr std::string_view BoardFileHeader = "Quorrelstane Tile Board";

// The file bytes: the header line, then per layer "Layer d" and 16 rows of
// 36 "0"/"1" characters, then "End"; every line ends in CR LF (5583 bytes).
std::string WriteBoardFile(const BoardLayout& layout);

// Reads board file bytes. The header, layer and end lines may hold any text;
// lines may end in CR LF or LF alone; a row longer than 36 characters has
// its extra characters ignored, and any character but "1" is an empty cell.
// A file that ends early or has a row shorter than 36 characters is damaged:
// false, `error` says where, and `layout` is not touched.
bool ReadBoardFile(std::string_view bytes, BoardLayout& layout, std::string& error);
