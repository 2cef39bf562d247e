#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/board_size.h"
#include "model/undo.h"

// Everything a saved game keeps of a board in play: the tiles on the board,
// the deal as dealt (the restart point), the solution with its playback
// position, the score and the tile counts.
struct SavedGame {
    BoardGrid<int> tiles{};          // tile values now on the board, -1 none
    BoardGrid<int> dealt{};          // the board model's boardCopy
    BoardGrid<int> solutionBoard{};  // the solution's copy of the deal
    int numSteps = 0;
    int currentStep = 0;
    std::vector<TUndo> history;  // numSteps entries, in removal order
    int score = 0;
    int numActiveTiles = 0;
    int numActiveTilesCopy = 0;
};

// First line of every saved game.
inline constexpr std::string_view SavedGameHeader = "Quorrelstane SaveGame";

// The file bytes: the header line; per layer "Layer d" and 16 rows of 36
// cell groups (tile, dealt tile, solution tile, each + 1 in three digits);
// then one line with the step count, the current step, the history entries
// (x, y, d, tileType, each + 1 in three digits), the score and the two tile
// counts in five digits, and "End". 47074 + 12 x steps bytes.
std::string WriteSavedGame(const SavedGame& game);

// Reads saved-game bytes. Lines may end in CR LF or LF alone. Rejected, with
// `error` saying where: a file that ends early, a row or the last line cut
// short, tile values outside -1 ... 287, an odd step count or one above 288,
// a current step that is odd or past the last step, history entries outside
// the grid, a negative score, tile counts outside 0 ... 288 or other than
// the tiles on the board and of the deal. `game` is only written when the
// whole file is sound.
bool ReadSavedGame(std::string_view bytes, SavedGame& game, std::string& error);
