// Dealing: the layout is cleared by random legal moves, treating every tile
// as identical, and the faces are dealt backwards along that order. The
// order is a sequence of legal moves, so the dealt board can always be
// cleared by replaying it; it becomes the board's solution.
#include <vector>

#include "core/error.h"
#include "model/game_state.h"
#include "model/mahjong.h"
#include "platform/random.h"

namespace {
// Passes the clearing may spend after its first match.
constexpr int ClearingBudget = 1000;
// Passes it may spend looking for a first match. A layout with two free
// tiles at distinct anchors matches within a few passes; one without never
// does, and must not keep the deal waiting.
constexpr int FirstMatchBudget = 1000;
// Random tries after which a pick checks whether any free tile is left.
constexpr int PicksBeforeScan = 35 * 15;
}  // namespace

int TMahjong::MakeBoard()
{
    TState& state = GameState();
    state.isMakingLevel = 1;
    ClearPuzzle();
    if (state.stateCustomMode == 0) {
        ClearPuzzle();
        if (state.isReShuffling == 0) {
            // The board file reader reads a layout in editor mode.
            state.StartCustom();
            if (!layoutReader) ErrorMessage("No board file reader for '" + filename + "'");
            const int read = layoutReader(*this, filename);
            state.StopCustom();
            // A damaged board file cannot be dealt.
            if (read == 0) {
                state.isMakingLevel = 0;
                return 0;
            }
        } else {
            RestoreBoardCopy();
        }
        numUndos = 0;
        undoHistory.fill(TUndo{});
        if (GenerateBoard() == 0) {
            state.isMakingLevel = 0;
            return 0;
        }
        CopyBoard();
        solution->StoreBoard();
        InitBuildBoard();
        state.StartBuildingLevel();
    }
    state.isMakingLevel = 0;
    score = 0;
    return 1;
}

int TMahjong::GenerateBoard()
{
    numActiveTiles = 0;
    platform::Rng().Seed(static_cast<uint32_t>(BoardNow()));
    for (int d = 0; d < BoardDepth; ++d)
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x) {
                TCell& cell = board[x][y][d];
                if (cell.tile >= 0) {
                    cell.tile = 1;  // all markers match each other
                    ++numActiveTiles;
                } else {
                    cell.tile = -1;
                }
            }
    if (numActiveTiles == 0) return -1;
    // The tile set, the history and the face picking hold at most 288
    // tiles; a larger layout cannot be dealt.
    if (numActiveTiles > NumTiles) return 0;
    for (TTile& tile : tileSet) tile.State = 0;
    std::vector<int> values(numActiveTiles / 2);
    for (int& value : values) {
        int k;
        do {
            k = platform::Rng().Rand(0, NumTiles - 1);
        } while (tileSet[k].State != 0);
        tileSet[k].State = 1;
        value = k;
    }
    return BuildValidBoard(values);
}

namespace {
// Picks a random free tile at an anchor a tile can have. False when no
// free tile stands at any such anchor: the clearing can go no further.
bool PickFreeTile(const TMahjong& m, int& x, int& y, int& d)
{
    for (;;) {
        for (int tries = 0; tries < PicksBeforeScan; ++tries) {
            x = platform::Rng().Rand(0, 34);
            y = platform::Rng().Rand(0, 14);
            d = m.GetTopTile(x, y);
            if (m.CanTileBeMoved(x, y, d, 0) == 1) return true;
        }
        bool anyFree = false;
        for (int sx = 0; sx <= 34 && !anyFree; ++sx)
            for (int sy = 0; sy <= 14 && !anyFree; ++sy) anyFree = m.CanTileBeMoved(sx, sy, m.GetTopTile(sx, sy), 0) == 1;
        if (!anyFree) return false;
    }
}
}  // namespace

int TMahjong::solve()
{
    platform::Rng().Seed(static_cast<uint32_t>(BoardNow()));
    int steps = 0;
    int same = 0;
    int passesBeforeMatch = 0;
    bool matched = false;
    for (;;) {
        if (numActiveTiles <= 0) return 1;
        int x1, y1, d1, x2, y2, d2;
        if (!PickFreeTile(*this, x1, y1, d1)) return 1;
        if (!PickFreeTile(*this, x2, y2, d2)) return 1;
        if (x1 != x2 || y1 != y2) {
            if (areTilesIdentical(board[x2][y2][d2].tile, board[x1][y1][d1].tile) == 1) {
                selectTile(x1, y1, d1);
                selectTile(x2, y2, d2);
                matched = true;
            }
            same = 0;
        } else if (++same > 3) {
            // Four picks in a row of the same tile: it is the only free tile
            // left. Back off by up to six pairs and try another order.
            same = 0;
            for (int i = 0; i < 6; ++i) Undo();
        }
        if (matched) {
            ++steps;
            if (numActiveTiles == 0 || steps > ClearingBudget) return 1;
        } else if (++passesBeforeMatch > FirstMatchBudget) {
            return 1;
        }
    }
}

int TMahjong::BuildValidBoard(const std::vector<int>& values)
{
    numActiveTilesCopy = numActiveTiles;
    if (solve() == 0) return 0;
    solution->InitHistory();
    if (numActiveTiles != 0) return 0;
    // Deal one pair at a time from the newest history entries, the second
    // tile of the pair first.
    size_t i = 0;
    auto deal = [&](int endX, int flipAt, int c1, int c2) {
        --numUndos;
        ++numActiveTiles;
        TUndo& entry = undoHistory[numUndos];
        TCell& cell = board[entry.x][entry.y][entry.d];
        cell.tile = i < values.size() ? values[i] : 0;
        const int X = GetScreenX(entry.x, entry.d);
        const int Y = GetScreenY(entry.y, entry.d);
        cell.x = X;
        cell.y = Y;
        const int u = X >= flipAt ? 1 : -1;
        cell.bezier = TBezier{};
        cell.bezier.Init(X, Y, X + c1 * u, Y + 30, X + c2 * u, 490, endX, 520, 0.006f, 0, 0, 1);
        entry = TUndo{};
    };
    while (numUndos > 1) {
        deal(450, 450, 70, 80);
        deal(500, 500, 40, 70);
        ++i;
    }
    return numActiveTiles == numActiveTilesCopy && numUndos == 0 ? 1 : 0;
}
