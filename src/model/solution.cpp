#include "model/solution.h"

#include "model/game_state.h"
#include "model/mahjong.h"

TSolution::TSolution(TMahjong& owner) : mahjong_(owner) {}

void TSolution::InitHistory()
{
    for (int i = mahjong_.totalNumUndos - 1; i >= 0; --i) {
        const TUndo& entry = mahjong_.undoHistory[i];
        history[i] = TUndo{entry.x, entry.y, entry.d, 1, 0};
    }
    currentStep = 0;
    numSteps = mahjong_.totalNumUndos;
}

void TSolution::InitShowSolution()
{
    ClearUndos();
    RestoreOriginalBoard();
    GameState().hasShownSolution = 1;
    currentStep = 0;
}

void TSolution::ClearUndos()
{
    // Stepping through the solution leaves nothing to undo or redo.
    mahjong_.numUndos = 0;
    mahjong_.totalNumUndos = 0;
    mahjong_.undoHistory.fill(TUndo{});
    mahjong_.previous1 = mahjong_.previous2 = -1;
    mahjong_.selectedX = mahjong_.selectedY = mahjong_.selectedD = -1;
}

void TSolution::StoreBoard()
{
    board = mahjong_.TileValues();
}

void TSolution::RestoreOriginalBoard()
{
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = 0; d < BoardDepth; ++d) mahjong_.board[x][y][d].tile = board[x][y][d];
    // The tiles of the solution's start: the deal's count, or fewer for a
    // solution planned from a position in play.
    int tiles = 0;
    for (const auto& column : board)
        for (const auto& row : column)
            for (const int value : row) tiles += value >= 0 ? 1 : 0;
    mahjong_.numActiveTiles = tiles;
}

bool TSolution::Applies() const
{
    int removed = 0;
    BoardGrid<bool> gone{};
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = 0; d < BoardDepth; ++d) {
                const int now = mahjong_.board[x][y][d].tile;
                if (now == board[x][y][d]) continue;
                if (now >= 0) return false;  // a tile the solution never had there
                gone[x][y][d] = true;
                ++removed;
            }
    if (removed % 2 != 0 || removed > numSteps) return false;
    for (int i = 0; i < removed; ++i) {
        const TUndo& entry = history[static_cast<size_t>(i)];
        if (entry.x < 0 || entry.x >= BoardWidth || entry.y < 0 || entry.y >= BoardHeight || entry.d < 0 ||
            entry.d >= BoardDepth || !gone[entry.x][entry.y][entry.d])
            return false;
    }
    return true;
}

void TSolution::PlanFrom(const std::vector<SolverPair>& pairs)
{
    board = mahjong_.TileValues();
    history.fill(TUndo{});
    int step = 0;
    for (const SolverPair& pair : pairs) {
        if (step + 2 > MaxUndos) break;
        for (const SolverCell& cell : {pair.first, pair.second}) history[static_cast<size_t>(step++)] = TUndo{cell.x, cell.y, cell.d, 1, 0};
    }
    numSteps = step;
    currentStep = 0;
}

namespace {
bool InGrid(const TUndo& entry)
{
    return entry.x >= 0 && entry.x < BoardWidth && entry.y >= 0 && entry.y < BoardHeight && entry.d >= 0 &&
           entry.d < BoardDepth;
}
}  // namespace

void TSolution::Forward()
{
    for (int pass = 0; pass < 2; ++pass) {
        if (currentStep >= numSteps) continue;
        if (currentStep % 2 == 0 && currentStep + 1 < numSteps) {
            const TUndo& first = history[currentStep];
            const TUndo& second = history[currentStep + 1];
            if (InGrid(first) && InGrid(second)) {
                TCell& a = mahjong_.board[first.x][first.y][first.d];
                TCell& b = mahjong_.board[second.x][second.y][second.d];
                // The tiles start to fly exactly as after a player's match.
                // A cell that holds no tile any more is left alone, so no
                // empty flight can hang on the board.
                for (TCell* cell : {&a, &b}) {
                    if (cell->tile < 0) continue;
                    cell->state = 1;
                    cell->tileInBezier = cell->tile;
                    cell->tile = -1;
                }
                // The tile further left lands on the left place; on equal
                // columns the first entry goes right.
                const bool firstLeft = first.x < second.x;
                a.bezier.dx = firstLeft ? 450 : 500;
                b.bezier.dx = firstLeft ? 500 : 450;
                a.bezier.dy = 520;
                b.bezier.dy = 520;
            }
        }
        ++currentStep;
    }
}

void TSolution::Backward()
{
    for (int r = 0; r < 2; ++r) {
        if (currentStep <= 0) continue;
        --currentStep;
        const TUndo& entry = history[currentStep];
        if (InGrid(entry)) mahjong_.board[entry.x][entry.y][entry.d].tile = board[entry.x][entry.y][entry.d];
        // After a full playback the count reads 1 for an empty board; one
        // pair taken back makes it 2.
        if (mahjong_.numActiveTiles == 1)
            mahjong_.numActiveTiles += r;
        else
            mahjong_.numActiveTiles += 1;
        auto tileAt = [this](const TUndo& e) { return InGrid(e) ? board[e.x][e.y][e.d] : -1; };
        if (currentStep > 1) {
            mahjong_.previous1 = tileAt(history[currentStep - 1]);
            mahjong_.previous2 = tileAt(history[currentStep - 2]);
        } else {
            mahjong_.previous1 = mahjong_.previous2 = -1;
        }
    }
}
