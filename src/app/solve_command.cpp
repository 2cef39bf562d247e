/*
 * Reads the saved game's bytes, decodes them, and asks the board solver whether its tiles can
 * still be cleared. The verdict and, when the board is clearable, the pairs in order go to `out`.
 * A missing or damaged file goes to `errors` instead.
 */
#include "app/solve_command.h"

#include <string_view>

#include "files/saved_game_file.h"
#include "model/mahjong.h"
#include "platform/files.h"

int SolveSavedGameFile(const std::string& path, std::ostream& out, std::ostream& errors, long workLimit)
{
    const auto bytes = platform::ReadWholeFile(path);
    if (!bytes) {
        errors << "orielwyn: cannot read the saved game '" << path << "'\n";
        return 3;
    }
    SavedGame game;
    std::string error;
    if (!ReadSavedGame(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), game, error)) {
        errors << "orielwyn: the saved game '" << path << "' is damaged: " << error << "\n";
        return 3;
    }
    // The faces of the tile values, as the game deals them.
    TMahjong faces;
    faces.InitTiles();
    const SolverAnswer answer = BoardSolver(BoardSolver::TilesOf(game.tiles, faces.tileSet)).Solve(workLimit);
    switch (answer.verdict) {
    case Solvability::Clearable:
        out << "can be cleared\n";
        for (const SolverPair& pair : answer.pairs)
            out << pair.first.x << ',' << pair.first.y << ',' << pair.first.d << ' ' << pair.second.x << ','
                << pair.second.y << ',' << pair.second.d << '\n';
        return 0;
    case Solvability::Hopeless: out << "cannot be cleared\n"; return 1;
    // Unknown leaves the switch, so it reaches the "unknown" line after it and returns 2.
    case Solvability::Unknown: break;
    }
    out << "unknown\n";
    return 2;
}
