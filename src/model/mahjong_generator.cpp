// Dealing: the layout is cleared by random legal moves, treating every tile
// as identical, and the faces are dealt backwards along that order. The
// order is a sequence of legal moves, so the dealt board can always be
// cleared by replaying it; it becomes the board's solution.
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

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

namespace {
// Everything a deal changes before it knows whether it succeeds. A deal that
// fails puts it all back, so the board that was there before stays
// playable as it was instead of becoming a heap of unmatched markers.
struct BoardBeforeDeal {
    BoardGrid<TCell> board;
    std::array<TUndo, MaxUndos> undoHistory;
    int numUndos, totalNumUndos, numActiveTiles, numActiveTilesCopy, score;
    int selectedX, selectedY, selectedD, previous1, previous2, ShowHelpMessage;
    int identical1x, identical1y, identical1d, identical2x, identical2y, identical2d;
    std::array<TUndo, MaxUndos> solutionHistory;
    int currentStep, numSteps;
    uint32_t dealNumber;
    TState state;

    BoardBeforeDeal(const TMahjong& m, const TState& s)
        : board(m.board), undoHistory(m.undoHistory), numUndos(m.numUndos), totalNumUndos(m.totalNumUndos),
          numActiveTiles(m.numActiveTiles), numActiveTilesCopy(m.numActiveTilesCopy), score(m.score),
          selectedX(m.selectedX), selectedY(m.selectedY), selectedD(m.selectedD), previous1(m.previous1),
          previous2(m.previous2), ShowHelpMessage(m.ShowHelpMessage), identical1x(m.identical1x),
          identical1y(m.identical1y), identical1d(m.identical1d), identical2x(m.identical2x),
          identical2y(m.identical2y), identical2d(m.identical2d), solutionHistory(m.solution->history),
          currentStep(m.solution->currentStep), numSteps(m.solution->numSteps),
          dealNumber(m.dealNumber), state(s)
    {
    }

    void Restore(TMahjong& m, TState& s) const
    {
        m.board = board;
        m.undoHistory = undoHistory;
        m.numUndos = numUndos;
        m.totalNumUndos = totalNumUndos;
        m.numActiveTiles = numActiveTiles;
        m.numActiveTilesCopy = numActiveTilesCopy;
        m.score = score;
        m.selectedX = selectedX;
        m.selectedY = selectedY;
        m.selectedD = selectedD;
        m.previous1 = previous1;
        m.previous2 = previous2;
        m.ShowHelpMessage = ShowHelpMessage;
        m.identical1x = identical1x;
        m.identical1y = identical1y;
        m.identical1d = identical1d;
        m.identical2x = identical2x;
        m.identical2y = identical2y;
        m.identical2d = identical2d;
        m.solution->history = solutionHistory;
        m.solution->currentStep = currentStep;
        m.solution->numSteps = numSteps;
        m.dealNumber = dealNumber;
        s = state;
        s.isMakingLevel = 0;
    }
};
}  // namespace

int TMahjong::MakeBoard()
{
    TState& state = GameState();
    if (state.stateCustomMode != 0) {
        // The editor starts from an empty board, which no number deals.
        dealNumber = 0;
        chosenDealNumber = 0;
        state.isMakingLevel = 1;
        ClearPuzzle();
        state.isMakingLevel = 0;
        score = 0;
        return 1;
    }
    const auto before = std::make_unique<BoardBeforeDeal>(*this, state);
    try {
        if (Deal(state) == 1) return 1;
    } catch (...) {
        // An unreadable board file: the caller reports it over the old board.
        before->Restore(*this, state);
        throw;
    }
    before->Restore(*this, state);
    return 0;
}

uint32_t TMahjong::NewDealNumber(const TState& state)
{
    platform::Rng().Seed(static_cast<uint32_t>(BoardNow()));
    uint32_t number;
    do {
        number = static_cast<uint32_t>(platform::Rng().Rand(1, static_cast<int>(kMaxDealNumber)));
    } while (state.isReShuffling != 0 && number == dealNumber);
    return number;
}

int TMahjong::Deal(TState& state)
{
    dealNumber = chosenDealNumber != 0 ? chosenDealNumber : NewDealNumber(state);
    chosenDealNumber = 0;
    state.isMakingLevel = 1;
    ClearPuzzle();
    if (state.isReShuffling == 0) {
        // The board file reader reads a layout in editor mode.
        if (!layoutReader) throw std::logic_error("board model dealing without a board file reader");
        state.StartCustom();
        layoutReader(*this, filename);
        state.StopCustom();
    } else {
        RestoreBoardCopy();
    }
    numUndos = 0;
    undoHistory.fill(TUndo{});
    // A layout without tiles (a board file of nothing but empty cells)
    // cannot be played: dealt, it would count as cleared at once.
    if (GenerateBoard() != 1) return 0;
    // The clearing's entries were emptied as the faces were dealt: a
    // fresh deal has nothing to redo.
    totalNumUndos = 0;
    CopyBoard();
    solution->StoreBoard();
    InitBuildBoard();
    state.StartBuildingLevel();
    state.isMakingLevel = 0;
    score = 0;
    return 1;
}

int TMahjong::GenerateBoard()
{
    numActiveTiles = 0;
    // Everything the deal leaves to chance comes from its number.
    dealRandom_.Seed(dealNumber);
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
            k = dealRandom_.Rand(0, NumTiles - 1);
        } while (tileSet[k].State != 0);
        tileSet[k].State = 1;
        value = k;
    }
    return BuildValidBoard(values);
}

namespace {
// Picks a random free tile at an anchor a tile can have. False when no
// free tile stands at any such anchor: the clearing can go no further.
bool PickFreeTile(const TMahjong& m, DealRandom& random, int& x, int& y, int& d)
{
    for (;;) {
        for (int tries = 0; tries < PicksBeforeScan; ++tries) {
            x = random.Rand(0, 34);
            y = random.Rand(0, 14);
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
    // The picks go on from the faces' draws, with the same generator.
    int steps = 0;
    int same = 0;
    int passesBeforeMatch = 0;
    bool matched = false;
    for (;;) {
        if (numActiveTiles <= 0) return 1;
        int x1, y1, d1, x2, y2, d2;
        if (!PickFreeTile(*this, dealRandom_, x1, y1, d1)) return 1;
        if (!PickFreeTile(*this, dealRandom_, x2, y2, d2)) return 1;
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
