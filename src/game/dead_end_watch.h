#pragma once
#include <cstdint>

#include "game/position_judge.h"
#include "model/board_size.h"

class TMahjong;

// Watches the board in play for dead ends: every new position (a pair
// taken, an undo, a redo, a new deal, a loaded game) goes to the judge
// beside the game, and the verdict says whether the board can still be
// cleared. It also keeps the last position of the move history known to be
// clearable, for the way back out of a dead end.
class TDeadEndWatch {
public:
    // A new board (dealt, restarted, reshuffled or loaded): nothing known.
    void Reset();
    // Once a tick while the board is played and still: sends a changed
    // position to the judge and takes in a verdict.
    void Step(const TMahjong& board);
    // The position on the board has been judged: it can no longer be cleared.
    bool DeadEnd() const { return deadEnd_; }
    // The number of history entries (TMahjong::numUndos) of the last
    // position known to be clearable; -1 when none is known.
    int LastClearable() const { return lastClearable_; }
    // Waits for the judge's verdict on the position last sent, then takes it
    // in as the next Step would.
    void Settle(const TMahjong& board);

private:
    void TakeVerdict();

    TPositionJudge judge_;
    BoardGrid<int> sent_{};  // the tile values of the position last sent
    bool sentAny_ = false;
    int64_t id_ = 0;         // the name of the position last sent
    int sentUndos_ = 0;      // its place in the history
    int sentTiles_ = 0;      // its tiles standing
    int lastClearable_ = -1;
    bool deadEnd_ = false;
};
