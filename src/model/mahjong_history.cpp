// Undo and redo of removed pairs.
#include "model/board_host.h"
#include "model/game_state.h"
#include "model/mahjong.h"

namespace {
constexpr int UndoPenalty = 60;
}  // namespace

int TMahjong::Undo()
{
    if (numUndos <= 1) return 0;  // nothing to take back, no penalty
    TState& state = GameState();
    selectedX = selectedY = selectedD = -1;

    // Puts the newest history entry's tile back on its cell and counts it in play again, once per
    // tile of the pair.
    auto putBack = [this]() {
        --numUndos;
        const TUndo& entry = undoHistory[numUndos];
        board[entry.x][entry.y][entry.d].tile = entry.tileType;
        ++numActiveTiles;
    };
    // The score is settled between the two put-backs, so numUndos below 2 here means the first
    // pair of the history is being taken back. From 2 entries, the first put-back leaves 1 and the
    // score becomes 0. From 6, it leaves 5 and the score loses 60, floored at 0.
    putBack();
    // Taking back the first pair of the history costs the whole score.
    if (numUndos < 2)
        score = 0;
    else
        score = score - UndoPenalty < 0 ? 0 : score - UndoPenalty;
    putBack();

    if (state.isMakingLevel == 0) {
        if (numUndos > 1) {
            previous1 = undoHistory[numUndos - 1].tileType;
            previous2 = undoHistory[numUndos - 2].tileType;
        } else {
            previous1 = previous2 = -1;
        }
        const int32_t now = BoardNow();
        state.hintCounter = now + HintDelay;
        identical1x = -1;
        state.scoreCounter = now + 1000;
        state.scoreMinus = 1;
        scoreSignX = 482;
        scoreSignY = 520;
    }
    return 0;
}

int TMahjong::Redo()
{
    // Redo needs a whole pair to redo.
    if (totalNumUndos == 0 || numUndos + 1 >= totalNumUndos) return 0;
    // Empties the two cells from numUndos onward with no flight. totalNumUndos stays, so later
    // pairs can still be redone. With numUndos 4, a total of 6 allows this and a total of 5 does
    // not.
    for (int i = 0; i < 2; ++i) {
        const TUndo& entry = undoHistory[numUndos];
        board[entry.x][entry.y][entry.d].tile = -1;
        ++numUndos;
        --numActiveTiles;
    }
    TState& state = GameState();
    if (state.isMakingLevel == 0) {
        previous1 = undoHistory[numUndos - 1].tileType;
        previous2 = undoHistory[numUndos - 2].tileType;
        state.hintCounter = BoardNow() + HintDelay;
        identical1x = -1;
    }
    return 0;
}
