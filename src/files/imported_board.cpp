/*
 * Holds the readers' shared helpers (line splitting, case folding, half-unit text) and FitToGrid,
 * which turns a board as read into a layout on our grid. FitToGrid checks its rules in a fixed
 * order: no tiles, then overlap, then each axis's span against its room, then the tile count and
 * its parity. The first rule that fails gives the refusal. Only when all pass are the tiles moved
 * by the three shifts and set in the layout.
 */
#include "files/imported_board.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>

#include "model/board_size.h"

namespace {

// The last anchor a deal reaches on each axis (a tile covers its anchor and
// the next cell right and down).
constexpr int kLastX = BoardWidth - 2;
constexpr int kLastY = BoardHeight - 2;
constexpr int kLastD = BoardDepth - 1;

// The least move that brings [low, high] into [0, last], or nothing when
// the span is wider than the room.
std::optional<int> ShiftInto(int low, int high, int last)
{
    // The span is checked first, because once it fits only one end can be outside. Example: low
    // -3, high 10, last 34 gives 3, which moves the span to 0...13; low 30, high 40 gives -6,
    // which moves it to 24...34.
    if (high - low > last) return std::nullopt;
    if (low < 0) return -low;
    if (high > last) return last - high;
    return 0;
}

std::string Plural(int count, const std::string& one, const std::string& many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The first pair of tiles of one layer that share a cell: anchors less than
// a tile apart on both axes.
std::optional<std::string> Overlap(const std::vector<SourceTile>& tiles)
{
    // Tiles by layer and anchor; any other tile's anchor within one cell on
    // both axes overlaps.
    std::map<std::tuple<int, int, int>, const SourceTile*> at;
    for (const SourceTile& tile : tiles) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                // Only tiles seen earlier are in the map, so each pair is reported once, by its
                // later tile, and the first such tile in file order decides the message.
                const auto other = at.find({tile.d, tile.x + dx, tile.y + dy});
                if (other == at.end()) continue;
                if (dx == 0 && dy == 0)
                    return "the tile at " + tile.where + " is given twice (first at " + other->second->where + ")";
                return "the tiles at " + other->second->where + " and at " + tile.where + " overlap";
            }
        at.emplace(std::make_tuple(tile.d, tile.x, tile.y), &tile);
    }
    return std::nullopt;
}

}  // namespace

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    // The cast keeps bytes above 127 from reaching std::tolower as negative values, which it does
    // not accept.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::vector<SourceLine> SplitSourceLines(std::string_view bytes)
{
    // Each text is a view into bytes, so the lines are valid only while the input they were split
    // from lives.
    std::vector<SourceLine> lines;
    int number = 1;
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = bytes.size();
        std::string_view text = bytes.substr(start, end - start);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        // The end of a file's last line is no line of its own.
        if (!(last && text.empty() && start == bytes.size() && start > 0)) lines.push_back({number, text});
        if (last) break;
        start = end + 1;
        ++number;
    }
    return lines;
}

std::string HalfUnits(int halves)
{
    const std::string whole = std::to_string(halves / 2);
    if (halves % 2 == 0) return whole;
    // Division truncates toward zero, so -1 gives whole "0" and its minus must be put back
    // ("-0.5"); -3 gives "-1" already, hence "-1.5".
    return (halves < 0 && halves / 2 == 0 ? "-" : "") + whole + ".5";
}

FittedBoard FitToGrid(const SourceBoard& board)
{
    FittedBoard fitted;
    const std::vector<SourceTile>& tiles = board.tiles;
    if (tiles.empty()) {
        fitted.refusal = "it holds no tiles";
        return fitted;
    }
    if (const auto overlap = Overlap(tiles)) {
        fitted.refusal = *overlap;
        return fitted;
    }
    // minmax_element yields the first least and the last greatest tile; their where texts name the
    // span's two ends in the messages below.
    const auto [minX, maxX] = std::minmax_element(tiles.begin(), tiles.end(),
                                                  [](const auto& a, const auto& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(tiles.begin(), tiles.end(),
                                                  [](const auto& a, const auto& b) { return a.y < b.y; });
    const auto [minD, maxD] = std::minmax_element(tiles.begin(), tiles.end(),
                                                  [](const auto& a, const auto& b) { return a.d < b.d; });
    const auto dx = ShiftInto(minX->x, maxX->x, kLastX);
    const auto dy = ShiftInto(minY->y, maxY->y, kLastY);
    const auto dd = ShiftInto(minD->d, maxD->d, kLastD);
    if (!dx) {
        // Two is added because the far tile covers its anchor and the next cell: anchors 0 and 40
        // span 42 half tiles.
        fitted.refusal = "it is too wide: its tiles span " + Plural(maxX->x - minX->x + 2, "half tile", "half tiles") +
                         " across (from " + minX->where + " to " + maxX->where + "), and the board holds " +
                         std::to_string(BoardWidth);
        return fitted;
    }
    if (!dy) {
        fitted.refusal = "it is too tall: its tiles span " + Plural(maxY->y - minY->y + 2, "half tile", "half tiles") +
                         " down (from " + minY->where + " to " + maxY->where + "), and the board holds " +
                         std::to_string(BoardHeight);
        return fitted;
    }
    if (!dd) {
        // Layers get no such extra: levels 2 and 10 make 9 layers.
        fitted.refusal = "it is too deep: " + Plural(maxD->d - minD->d + 1, "layer", "layers") + " (up to " +
                         maxD->where + "), and the board holds " + std::to_string(BoardDepth);
        return fitted;
    }
    const int count = static_cast<int>(tiles.size());
    if (count > NumTiles) {
        fitted.refusal = "it holds " + std::to_string(count) + " tiles, more than the " + std::to_string(NumTiles) +
                         " a game is dealt";
        return fitted;
    }
    if (count % 2 != 0) {
        fitted.refusal = "it holds an odd number of tiles (" + std::to_string(count) + "), so one would be left unmatched";
        return fitted;
    }
    BoardLayout layout;
    // Every tile gets the same shifts, so the shape is kept; each tile is set at its shifted
    // anchor.
    for (const SourceTile& tile : tiles) layout.Set(tile.x + *dx, tile.y + *dy, tile.d + *dd, true);
    fitted.layout = layout;
    fitted.shiftX = *dx;
    fitted.shiftY = *dy;
    fitted.shiftD = *dd;
    return fitted;
}
