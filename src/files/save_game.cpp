/*
 * Moves the board model between memory and disk. TSaveGame picks, by the game state's custom mode,
 * between board files (tile positions only) and saved games (a board in play), builds the path in
 * the profile folder, and passes bytes to the board-file and saved-game formats. Each reader reads
 * and checks the whole file before PutLayout or PutSavedGame change the model, and each failure
 * becomes a TFileError. The methods that use no model argument reach the global Mahjong through
 * Board(), which must be set first.
 */
#include "files/save_game.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "files/deal_numbers.h"
#include "files/file_error.h"
#include "files/files_context.h"
#include "files/saved_game_file.h"
#include "model/game_state.h"
#include "model/mahjong.h"
#include "platform/files.h"

namespace {

std::optional<std::string> ReadFile(const std::string& path)
{
    const auto bytes = platform::ReadWholeFile(path);
    // A file that cannot be read gives no value; each caller turns that into a TFileError naming
    // the path.
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void WriteOrFail(const std::string& path, const std::string& bytes)
{
    std::string reason;
    // The platform call fills `reason`, and it ends the message in brackets.
    if (!platform::WriteFileSafely(path, bytes, &reason))
        throw TFileError(path, FilesContext().Text("Could Not Create File") + path + "' (" + reason + ")");
}

TMahjong& Board()
{
    // Every path through the global model stops here when that model is unset.
    if (Mahjong == nullptr) throw std::logic_error("board file used without a board model");
    return *Mahjong;
}

}  // namespace

void PutLayout(TMahjong& mahjong, const BoardLayout& layout)
{
    // The count is rebuilt from zero and every cell is written, so nothing of an earlier board
    // stays behind.
    mahjong.numActiveTiles = 0;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = 0; d < BoardDepth; ++d) {
                TCell& cell = mahjong.board[x][y][d];
                if (layout.At(x, y, d)) {
                    cell.tile = 1;
                    cell.x = TMahjong::GetScreenX(x, d);
                    cell.y = TMahjong::GetScreenY(y, d);
                    ++mahjong.numActiveTiles;
                } else {
                    cell.tile = -1;
                }
            }
}

BoardLayout TakeLayout(const TMahjong& mahjong)
{
    BoardLayout layout;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = 0; d < BoardDepth; ++d) layout.Set(x, y, d, mahjong.board[x][y][d].tile > -1);
    return layout;
}

void ReadBoardLayoutFile(TMahjong& mahjong, const std::string& path)
{
    TSaveGame reader;
    reader.Init(path);
    // The reader here is temporary: Init only stores the path as Name, and LoadLayout reads from
    // its own path argument.
    reader.LoadLayout(mahjong, path);
}

std::unique_ptr<TSaveGame> TSaveGame::Create(const std::string& name)
{
    auto game = std::make_unique<TSaveGame>();
    game->Init(name);
    return game;
}

int TSaveGame::Init(const std::string& name)
{
    Name = name;
    return 0;
}

int TSaveGame::Save()
{
    // Any nonzero custom mode counts as the editor.
    return GameState().stateCustomMode != 0 ? SaveCustom() : SaveNormal();
}

int TSaveGame::Load(int flag)
{
    return GameState().stateCustomMode != 0 ? LoadCustom(flag) : loadNormal();
}

int TSaveGame::SaveCustom()
{
    WriteOrFail(FilesContext().profilePath + Name + ".board", WriteBoardFile(TakeLayout(Board())));
    return 0;
}

int TSaveGame::LoadCustom(int flag)
{
    // With flag 1 the Name is opened as it stands; any other flag builds the path, so Name "Tower"
    // gives profilePath + "Tower.board".
    return LoadLayout(Board(), flag == 1 ? Name : FilesContext().profilePath + Name + ".board");
}

int TSaveGame::LoadLayout(TMahjong& mahjong, const std::string& path)
{
    const auto bytes = ReadFile(path);
    if (!bytes) throw TFileError(path, FilesContext().Text("Could Not Load Board") + path + "'");
    BoardLayout layout;
    std::string error;
    if (!ReadBoardFile(*bytes, layout, error))
        throw TFileError(path, "The board file '" + path + "' is damaged: " + error + ".");
    PutLayout(mahjong, layout);
    // Only success returns, and it returns 1; every failure throws instead.
    return 1;
}

int TSaveGame::SaveNormal()
{
    const TMahjong& m = Board();
    // WriteOrFail throws on failure, so the deal number is remembered only after the game file has
    // been written. The number is keyed by the fingerprint of the dealt board, so loadNormal can
    // find it again from the same deal.
    WriteOrFail(FilesContext().profilePath + Name + ".dat", WriteSavedGame(*TakeSavedGame(m)));
    // The format has no field for the deal's number: it is kept beside.
    if (m.dealNumber != 0)
        TDealNumbers::Remember(FilesContext().profilePath, TDealNumbers::Fingerprint(m.boardCopy), m.dealNumber);
    return 0;
}

int TSaveGame::loadNormal()
{
    const std::string path = FilesContext().profilePath + Name + ".dat";
    const auto bytes = ReadFile(path);
    if (!bytes) throw TFileError(path, FilesContext().Text("Could Not Load File") + path + "'");
    auto game = std::make_unique<SavedGame>();
    std::string error;
    if (!ReadSavedGame(*bytes, *game, error))
        throw TFileError(path, "The saved game '" + path + "' is damaged: " + error + ".");
    PutSavedGame(Board(), *game);
    // PutSavedGame has already restored boardCopy, so the fingerprint is taken from the saved
    // deal, as SaveNormal took it.
    Board().dealNumber = TDealNumbers::Find(FilesContext().profilePath, TDealNumbers::Fingerprint(Board().boardCopy));
    return 1;
}

std::unique_ptr<SavedGame> TakeSavedGame(const TMahjong& m)
{
    auto game = std::make_unique<SavedGame>();
    // The count saved is that of the tiles saved. The live count can differ:
    // after a shown solution it is held at 1 on an empty board, and a game
    // loaded with that count could never be cleared.
    int tilesOnBoard = 0;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = 0; d < BoardDepth; ++d) {
                if (m.board[x][y][d].tile > -1) ++tilesOnBoard;
                game->tiles[x][y][d] = m.board[x][y][d].tile;
                game->dealt[x][y][d] = m.boardCopy[x][y][d];
                game->solutionBoard[x][y][d] = m.solution->board[x][y][d];
            }
    game->numSteps = m.solution->numSteps;
    game->currentStep = m.solution->currentStep;
    // Only the first numSteps entries are copied, so the solution's history must hold at least
    // that many.
    game->history.assign(m.solution->history.begin(), m.solution->history.begin() + m.solution->numSteps);
    game->score = m.score;
    game->numActiveTiles = tilesOnBoard;
    game->numActiveTilesCopy = m.numActiveTilesCopy;
    return game;
}

void PutSavedGame(TMahjong& m, const SavedGame& game)
{
    m.ClearPuzzle();
    for (int d = 0; d < BoardDepth; ++d)
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x) {
                TCell& cell = m.board[x][y][d];
                const int X = TMahjong::GetScreenX(x, d), Y = TMahjong::GetScreenY(y, d);
                cell.tile = game.tiles[x][y][d];
                cell.x = X;
                cell.y = Y;
                m.boardCopy[x][y][d] = game.dealt[x][y][d];
                m.solution->board[x][y][d] = game.solutionBoard[x][y][d];
                // Every cell gets a fresh flight path; its end is set anew
                // when the tile is matched.
                const int u = X >= 450 ? 1 : -1;
                cell.bezier = TBezier{};
                cell.bezier.Init(X, Y, X + 70 * u, Y + 30, X + 80 * u, 490, 450, 520, 0.006f, 0, 0, 1);
            }
    m.solution->numSteps = game.numSteps;
    m.solution->currentStep = game.currentStep;
    // The reader allows at most 288 steps, and this loop writes into the history entries that are
    // already there.
    for (int i = 0; i < game.numSteps; ++i) m.solution->history[static_cast<size_t>(i)] = game.history[static_cast<size_t>(i)];
    m.score = game.score;
    m.numActiveTiles = game.numActiveTiles;
    m.numActiveTilesCopy = game.numActiveTilesCopy;
}
