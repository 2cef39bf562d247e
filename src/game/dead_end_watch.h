#pragma once
#include <cstdint>
#include <vector>

#include "game/position_judge.h"
#include "model/board_size.h"

class TMahjong;

// Watches the board in play for dead ends: every new position (a pair
// taken, an undo, a redo, a new deal, a loaded game) goes to the judge
// beside the game, and the verdict says whether the board can still be
// cleared. It also finds the last position of the move history that can be
// cleared, for the way back out of a dead end.
//
// A quick player takes the next pair before the judge has answered on the
// last: those positions are never judged. Once the position on the board
// is found hopeless, the watch judges the history backwards from it, a
// position at a time, until it meets one that can be cleared.
class TDeadEndWatch {
public:
    // A new board (dealt, restarted, reshuffled or loaded): nothing known.
    void Reset();
    // Once a tick while the board is played (tiles may be in flight): sends
    // a changed position to the judge and takes in a verdict.
    void Step(const TMahjong& board);
    // The position on the board has been judged: it can no longer be cleared.
    bool DeadEnd() const { return deadEnd_; }
    // The number of history entries (TMahjong::numUndos) of the last
    // position known to be clearable; -1 when none is known.
    int LastClearable() const { return lastClearable_; }
    // Whether LastClearable is the last clearable position of the history,
    // not only the last known: no position after it waits to be judged.
    bool WayBackKnown() const { return !probing_; }
    // The pairs that clear the board from the position on it, in order, once
    // the judge has found them; null while it has not, when the board
    // cannot be cleared, or when the board has moved on since it was sent.
    const std::vector<SolverPair>* WayToClear(const TMahjong& board) const;
    // Waits for the judge's verdicts on the position last sent and on the
    // history behind it, then takes them in as the next Steps would.
    void Settle(const TMahjong& board);

private:
    void TakeVerdict(const TMahjong& board);
    // In a dead end, sends the next position down the history that may be
    // the way back to the judge, if any is left to judge.
    void ProbeOnward(const TMahjong& board);

    TPositionJudge judge_;
    BoardGrid<int> sent_{};  // the tile values of the position last sent
    bool sentAny_ = false;
    int64_t names_ = 0;      // the names given to positions so far
    int64_t id_ = 0;         // the name of the position last sent
    int sentUndos_ = 0;      // its place in the history
    int sentTiles_ = 0;      // its tiles standing
    int lastClearable_ = -1;
    bool deadEnd_ = false;
    bool probing_ = false;   // an earlier position of the history is being judged
    int64_t probeId_ = 0;
    int probeUndos_ = 0;
    // The earliest place in the history known to be hopeless (every later
    // one on the same line is too); above any place when none is known.
    int hopelessFrom_ = kNoneKnown;
    // The earliest place judged not to be known clearable (hopeless, or
    // too much work to decide): the way back is searched below it.
    int passedFrom_ = kNoneKnown;
    static constexpr int kNoneKnown = 1 << 30;
    bool wayKnown_ = false;  // the judge found the position sent clearable
    std::vector<SolverPair> way_;
};
