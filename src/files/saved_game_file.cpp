/*
 * Writes and reads the saved-game text. WriteSavedGame lays out the three grids layer by layer as
 * fixed-width digit groups, then puts the solution, score and counts on one line. ReadSavedGame
 * walks the same layout with a TextCursor and checks each value. It builds its result in a
 * separate SavedGame and moves that into the caller's only at the end. Grid and history values are
 * stored one higher, so -1 fits in plain digits.
 */
#include "files/saved_game_file.h"

#include <algorithm>

#include "files/text_fields.h"

namespace {

// Each cell holds three fields of three digits: the tile, the dealt tile and the solution tile.
constexpr int CellGroupWidth = 9;

std::string Where(int x, int y, int d)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(d) + ")";
}

int CountTiles(const BoardGrid<int>& grid)
{
    int count = 0;
    for (const auto& column : grid)
        for (const auto& row : column)
            for (int tile : row) count += tile > -1 ? 1 : 0;
    return count;
}

// Cell, history and tile fields store the value + 1, so -1 becomes "000".
void AppendStored(std::string& out, int value) { AppendNumber(out, std::clamp(value, -1, 998) + 1, 3); }

}  // namespace

std::string WriteSavedGame(const SavedGame& game)
{
    std::string out;
    // 47074 bytes is the size with no steps, and each step adds 12 (four three-digit fields), so
    // the string is allocated once.
    out.reserve(47074 + 12 * static_cast<size_t>(game.numSteps));
    out += SavedGameHeader;
    out += "\r\n";
    for (int d = 0; d < BoardDepth; ++d) {
        out += "Layer " + std::to_string(d) + "\r\n";
        for (int y = 0; y < BoardHeight; ++y) {
            for (int x = 0; x < BoardWidth; ++x) {
                AppendStored(out, game.tiles[x][y][d]);
                AppendStored(out, game.dealt[x][y][d]);
                AppendStored(out, game.solutionBoard[x][y][d]);
            }
            out += "\r\n";
        }
    }
    // The last line has no separators, so the reader finds each field by its width alone.
    AppendNumber(out, game.numSteps, 3);
    AppendNumber(out, game.currentStep, 3);
    // Entries are written only while the history holds them.
    for (int i = 0; i < game.numSteps && i < static_cast<int>(game.history.size()); ++i) {
        const TUndo& entry = game.history[static_cast<size_t>(i)];
        for (int value : {entry.x, entry.y, entry.d, entry.tileType}) AppendStored(out, value);
    }
    // The score is kept to five digits, so 123456 is stored as 99999.
    AppendNumber(out, std::clamp(game.score, 0, 99999), 5);
    AppendNumber(out, game.numActiveTiles, 5);
    AppendNumber(out, game.numActiveTilesCopy, 5);
    out += "End\r\n";
    return out;
}

bool ReadSavedGame(std::string_view bytes, SavedGame& game, std::string& error)
{
    auto read = std::make_unique<SavedGame>();
    TextCursor in(bytes);
    std::string_view field;
    auto number = [&](size_t width, int& value) {
        if (!in.ReadField(width, field)) return false;
        value = ParseNumberField(field);
        return true;
    };

    // The first line is not checked, so any header is accepted.
    in.ReadLine();  // the header, whatever it says
    for (int d = 0; d < BoardDepth; ++d) {
        in.ReadLine();  // "Layer d"
        for (int y = 0; y < BoardHeight; ++y) {
            std::string_view row;
            // The whole row of 324 bytes is taken at once. ReadField refuses a row that holds a
            // line break, so a short row is caught before any cell is parsed, and the message
            // tells the end of the data apart from a short line.
            if (!in.ReadField(BoardWidth * CellGroupWidth, row)) {
                error = in.AtEnd() ? "the file ends before row " + std::to_string(y) + " of layer " + std::to_string(d)
                                   : "row " + std::to_string(y) + " of layer " + std::to_string(d) + " is cut short";
                return false;
            }
            for (int x = 0; x < BoardWidth; ++x)
                for (int f = 0; f < 3; ++f) {
                    const int value =
                        ParseNumberField(row.substr(static_cast<size_t>(x * CellGroupWidth + f * 3), 3)) - 1;
                    if (value < -1 || value >= NumTiles) {
                        error = "the cell " + Where(x, y, d) + " holds the tile value " + std::to_string(value) +
                                ", outside -1 ... 287";
                        return false;
                    }
                    BoardGrid<int>& grid = f == 0 ? read->tiles : f == 1 ? read->dealt : read->solutionBoard;
                    grid[x][y][d] = value;
                }
            // Consumes the CR LF, or whatever else follows the row's fixed bytes.
            in.ReadLine();  // the rest of the row
        }
    }

    if (!number(3, read->numSteps) || !number(3, read->currentStep)) {
        error = "the file ends before the solution";
        return false;
    }
    // For example, 144 steps with current step 6 pass the check, while a current step of 7 or 146
    // is refused.
    if (read->numSteps < 0 || read->numSteps > NumTiles || read->numSteps % 2 != 0) {
        error = "the solution has " + std::to_string(read->numSteps) + " steps; a deal has an even number up to 288";
        return false;
    }
    if (read->currentStep < 0 || read->currentStep > read->numSteps || read->currentStep % 2 != 0) {
        error = "the solution's current step " + std::to_string(read->currentStep) + " does not fit its " +
                std::to_string(read->numSteps) + " steps";
        return false;
    }
    // The steps, the score and the two tile counts must all stand on the
    // rest of this line.
    const size_t needed = 12 * static_cast<size_t>(read->numSteps) + 15;
    if (in.LineLeft() < needed) {
        error = "the solution has " + std::to_string(read->numSteps) + " steps but its line holds only " +
                std::to_string(in.LineLeft()) + " of the " + std::to_string(needed) + " characters they need";
        return false;
    }
    read->history.resize(static_cast<size_t>(read->numSteps));
    for (int i = 0; i < read->numSteps; ++i) {
        TUndo& entry = read->history[static_cast<size_t>(i)];
        int values[4];
        for (int& value : values) {
            if (!number(3, value)) {
                error = "the file ends inside step " + std::to_string(i) + " of the solution";
                return false;
            }
            // Undoes the +1 the writer stored.
            --value;
        }
        // The fifth member has no field in the file and starts at 0.
        entry = TUndo{values[0], values[1], values[2], values[3], 0};
        if (entry.x < 0 || entry.x >= BoardWidth || entry.y < 0 || entry.y >= BoardHeight || entry.d < 0 ||
            entry.d >= BoardDepth) {
            error = "step " + std::to_string(i) + " of the solution lies outside the board " +
                    Where(entry.x, entry.y, entry.d);
            return false;
        }
    }
    if (!number(5, read->score) || !number(5, read->numActiveTiles) || !number(5, read->numActiveTilesCopy)) {
        error = "the file ends before the score and tile counts";
        return false;
    }
    // A five-digit field can be no larger than 99999, so only the lower bound needs a check.
    if (read->score < 0) {
        error = "the score is negative";
        return false;
    }
    if (read->numActiveTiles < 0 || read->numActiveTiles > NumTiles || read->numActiveTilesCopy < 0 ||
        read->numActiveTilesCopy > NumTiles) {
        error = "the tile counts are outside 0 ... 288";
        return false;
    }
    // The game ends when the count reaches 0 and a restart takes the dealt
    // count back, so each must be the number of tiles it stands for.
    const int onBoard = CountTiles(read->tiles);
    if (read->numActiveTiles != onBoard) {
        error = "the tile count " + std::to_string(read->numActiveTiles) + " does not match the " +
                std::to_string(onBoard) + " tiles on the board";
        return false;
    }
    const int dealt = CountTiles(read->dealt);
    if (read->numActiveTilesCopy != dealt) {
        error = "the dealt tile count " + std::to_string(read->numActiveTilesCopy) + " does not match the " +
                std::to_string(dealt) + " tiles of the deal";
        return false;
    }
    // The rest of the line ("End") is not needed.
    game = std::move(*read);
    return true;
}
