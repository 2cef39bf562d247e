// The rule book: which tile is free, what pairs up, what a click does, the
// flights of matched tiles and the hint.
#include <vector>

#include "model/board_host.h"
#include "model/game_state.h"
#include "model/mahjong.h"
#include "platform/random.h"

namespace {
constexpr int PairScore = 50;
constexpr int HintShown = 5000;   // ms a hint pair stays marked
}  // namespace

int TMahjong::CanTileBeMoved(int x, int y, int d, int ignoreSides) const
{
    if (x < 0 || y < 0 || d < 0 || x >= BoardWidth || y >= BoardHeight || d >= BoardDepth) return 0;
    if (board[x][y][d].tile < 0) return 0;
    // Rows outside the grid hold nothing; every column index below is kept
    // inside the grid by the tests on x.
    auto occupied = [this](int cx, int cy, int cd) {
        return cy >= 0 && cy < BoardHeight && board[cx][cy][cd].tile > -1;
    };
    if (ignoreSides == 0) {
        const bool left = x > 1 && (occupied(x - 2, y - 1, d) || occupied(x - 2, y, d) || occupied(x - 2, y + 1, d));
        if (left) {
            const bool right =
                x < 33 && (occupied(x + 2, y - 1, d) || occupied(x + 2, y, d) || occupied(x + 2, y + 1, d));
            if (right) return 0;
        }
    }
    // Only the layer directly above can cover a tile: any anchor within one
    // cell in both directions overlaps it.
    if (d < BoardDepth - 1) {
        const int up = d + 1;
        for (int dy = -1; dy <= 1; ++dy) {
            if (x > 0 && occupied(x - 1, y + dy, up)) return 0;
            if (x < 34 && occupied(x + 1, y + dy, up)) return 0;
            if (occupied(x, y + dy, up)) return 0;
        }
    }
    return 1;
}

int TMahjong::areTilesIdentical(int a, int b) const
{
    if (a < 0 || b < 0 || a >= NumTiles || b >= NumTiles) return 0;
    return tileSet[a].number == tileSet[b].number && tileSet[a].tileType == tileSet[b].tileType ? 1 : 0;
}

int TMahjong::selectTile(int x, int y, int d)
{
    if (CanTileBeMoved(x, y, d, 0) == 0) return 0;
    TState& state = GameState();
    const bool sameCell = x == selectedX && y == selectedY && d == selectedD;
    if (IsATileSelected() == 1 && !sameCell &&
        areTilesIdentical(board[x][y][d].tile, board[selectedX][selectedY][selectedD].tile) == 1) {
        // A full history can record no more pairs, so no more pairs are
        // taken; a board of at most 288 tiles never gets there.
        if (numUndos + 2 > MaxUndos) return 0;
        if (state.isMakingLevel == 0) {
            TCell& clicked = board[x][y][d];
            TCell& selected = board[selectedX][selectedY][selectedD];
            clicked.state = 1;
            selected.state = 1;
            // The tile further left comes to rest on the left place.
            if (x < selectedX) {
                clicked.bezier.dx = 450;
                clicked.bezier.dy = 520;
                selected.bezier.dx = 500;
                selected.bezier.dy = 520;
            } else {
                clicked.bezier.dx = 500;
                clicked.bezier.dy = 520;
                selected.bezier.dx = 450;
                selected.bezier.dy = 520;
            }
            score += PairScore;
            state.scoreCounter = BoardNow() + 1000;
            state.scoreMinus = 0;
            scoreSignX = clicked.x + 16;
            scoreSignY = clicked.y;
        }
        RemoveTiles(x, y, d);
        return 0;
    }
    selectedX = x;
    selectedY = y;
    selectedD = d;
    if (state.isMakingLevel == 0) Host().PlaySound("buttonclick2");
    return 0;
}

int TMahjong::RemoveTiles(int x, int y, int d)
{
    TState& state = GameState();
    if (numUndos + 2 > MaxUndos || IsATileSelected() == 0) return 0;
    // The selected tile is always recorded first, the clicked tile second:
    // undo, redo and the solution rely on entries coming in pairs that way.
    auto record = [&](int cx, int cy, int cd) {
        TCell& cell = board[cx][cy][cd];
        undoHistory[numUndos] = TUndo{cx, cy, cd, cell.tile, score};
        cell.tileInBezier = cell.tile;
        cell.tile = -1;
        ++numUndos;
    };
    record(selectedX, selectedY, selectedD);
    record(x, y, d);
    // A new move discards everything that could have been redone.
    totalNumUndos = numUndos;
    state.hintCounter = -1;
    identical1x = -1;
    ShowHelpMessage = 0;
    if (state.isMakingLevel == 0) Host().PlaySound("buttonclick3");

    if (state.isMakingLevel != 0)
        numActiveTiles -= 2;  // the flights count the tiles down in play
    else
        state.hintCounter = BoardNow() + HintDelay;
    selectedX = selectedY = selectedD = -1;
    return 0;
}

int TMahjong::IsPuzzleComplete() const
{
    return numActiveTiles == 0 && GameState().stateCustomMode == 0 ? 1 : 0;
}

bool TMahjong::HintPairKeepingClearable()
{
    const auto pair = Host().PairKeepingClearable();
    if (!pair) return false;
    const SolverCell& a = pair->first;
    const SolverCell& b = pair->second;
    // Only a pair the player can take now, as the rules say.
    if (CanTileBeMoved(a.x, a.y, a.d, 0) != 1 || CanTileBeMoved(b.x, b.y, b.d, 0) != 1 || (a == b) ||
        areTilesIdentical(board[a.x][a.y][a.d].tile, board[b.x][b.y][b.d].tile) != 1)
        return false;
    identical1x = board[a.x][a.y][a.d].x;
    identical1y = board[a.x][a.y][a.d].y;
    identical1d = a.d;
    identical2x = board[b.x][b.y][b.d].x;
    identical2y = board[b.x][b.y][b.d].y;
    identical2d = b.d;
    return true;
}

int TMahjong::FindTwoIdentical()
{
    // While the board can be cleared the hint keeps it so; otherwise (or
    // before the game knows) any pair the board offers.
    if (HintPairKeepingClearable()) return 0;

    struct Candidate {
        const TCell* cell;
        int tile;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(BoardWidth * BoardHeight);
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = BoardDepth - 1; d >= 0; --d) {
                if (board[x][y][d].tile < 0) continue;
                if (CanTileBeMoved(x, y, d, 0) == 1) candidates.push_back({&board[x][y][d], board[x][y][d].tile});
                break;  // only the topmost tile of a position
            }
    const int n = static_cast<int>(candidates.size());
    // Starting at a random candidate spreads the hints over the board
    // instead of always pointing at the leftmost pair.
    std::vector<int> order;
    if (n >= 7) {
        const int s = platform::Rng().Rand(2, n - 1);
        for (int i = s; i < n; ++i) order.push_back(i);
        for (int i = 0; i <= s - 2; ++i) order.push_back(i);
    } else {
        for (int i = 0; i < n; ++i) order.push_back(i);
    }
    for (int q : order)
        for (int r = 0; r < n; ++r) {
            if (r == q || areTilesIdentical(candidates[q].tile, candidates[r].tile) == 0) continue;
            identical1x = candidates[q].cell->x;
            identical1y = candidates[q].cell->y;
            identical1d = candidates[q].cell->d;
            identical2x = candidates[r].cell->x;
            identical2y = candidates[r].cell->y;
            identical2d = candidates[r].cell->d;
            return 0;
        }
    return 0;
}

int TMahjong::ManageNormal()
{
    TState& state = GameState();
    TBoardHost& host = Host();
    const bool control = host.ControlDown();
    // The undo shortcut works even while the buttons are disabled, but not
    // while a matched tile is on its way.
    if ((host.MouseHit(2) || (host.MouseHit(1) && control)) && !AnyTileFlying()) Undo();

    if (state.stateShowSolution != 0) {
        const int32_t now = BoardNow();
        if (now > solutionCounter) {
            solution->Forward();
            solutionCounter = now + 50;
        }
        if (solution->currentStep == solution->numSteps) state.StopSolution();
    } else if (host.MouseHit(1) && !control && state.disableButtons == 0 && IsATileHighlighted() == 1) {
        selectTile(movx, movy, movd);
        // Playing on ends the stepping through a shown solution.
        state.hasShownSolution = 0;
        host.SetSolutionButtonsActive(false);
    }

    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = 0; d < BoardDepth; ++d) {
                TCell& cell = board[x][y][d];
                if (cell.state != 1 || (cell.tile < 0 && cell.tileInBezier < 0)) continue;
                const int t = cell.tile > -1 ? cell.tile : cell.tileInBezier;
                float px = 0, py = 0;
                cell.bezier.MovePoint(px, py);
                if (py > cell.bezier.dy) {
                    // Past its end point: the tile has landed under the board.
                    cell.state = 0;
                    --numActiveTiles;
                    if (numActiveTiles == 0 && state.hasShownSolution != 0) numActiveTiles = 1;
                    if (cell.bezier.dx == 450)
                        previous1 = t;
                    else
                        previous2 = t;
                    cell.tileInBezier = -1;
                }
            }
    return 0;
}

bool TMahjong::NoMovesLeft()
{
    const int saved[6] = {identical1x, identical1y, identical1d, identical2x, identical2y, identical2d};
    FindTwoIdentical();
    const bool none = identical1x == -1 && numActiveTiles > 4 && !Host().IsSolutionStepping();
    identical1x = saved[0];
    identical1y = saved[1];
    identical1d = saved[2];
    identical2x = saved[3];
    identical2y = saved[4];
    identical2d = saved[5];
    return none;
}

void TMahjong::StepFlightsAndHint()
{
    TState& state = GameState();
    isDrawingMovingTiles = 0;
    // A flag left from play would hold back the editor's buttons that wait
    // for flying tiles.
    if (state.stateCustomMode != 0) return;
    if (AnyTileInFlight()) isDrawingMovingTiles = 1;
    HintStep();
}

bool TMahjong::AnyTileInFlight() const
{
    const TState& state = GameState();
    if (state.stateCustomMode != 0 || state.stateBuildingLevel != 0 || state.isMakingLevel != 0) return false;
    for (const auto& column : board)
        for (const auto& row : column)
            for (const TCell& cell : row)
                if (InFlight(cell)) return true;
    return false;
}

int32_t TMahjong::HintChangesAt() const
{
    const TState& state = GameState();
    TBoardHost& host = Host();
    if (!host.HintOptionOn() || host.IsPaused() || state.stateShowSolution != 0 || state.hintCounter <= 0) return -1;
    // HintStep acts once the board time is past these.
    if (identical1x == -1) return state.hintCounter + 1;
    return state.hintCounter + HintShown + 1;
}

void TMahjong::HintStep()
{
    TState& state = GameState();
    TBoardHost& host = Host();
    const int32_t now = BoardNow();
    if (!host.HintOptionOn() || host.IsPaused() || state.stateShowSolution != 0) return;
    if (!(state.hintCounter > 0 && state.hintCounter < now)) return;
    if (identical1x == -1) {
        FindTwoIdentical();
        if (identical1x == -1) state.hintCounter = -1;  // no hints until the next move
    }
    if (state.hintCounter + HintShown < now && identical1x != -1) {
        identical1x = identical1y = identical1d = -1;
        identical2x = identical2y = identical2d = -1;
        state.hintCounter = now + HintDelay;
    }
}
