#include "game/dead_end_watch.h"

#include <algorithm>

#include "model/mahjong.h"

void TDeadEndWatch::Reset()
{
    judge_.Forget();
    sentAny_ = false;
    lastClearable_ = -1;
    deadEnd_ = false;
    probing_ = false;
    hopelessFrom_ = passedFrom_ = kNoneKnown;
    wayKnown_ = false;
    way_.clear();
}

void TDeadEndWatch::Step(const TMahjong& board)
{
    // Within one board every move, undo and redo changes the history's
    // length; a new board comes through Reset. Only then is the position
    // read off the board and compared.
    if (sentAny_ && board.numUndos == sentUndos_ && board.numActiveTiles == sentTiles_) {
        TakeVerdict(board);
        return;
    }
    const BoardGrid<int> now = board.TileValues();
    sentTiles_ = board.numActiveTiles;
    sentUndos_ = board.numUndos;
    if (!sentAny_ || now != sent_) {
        sent_ = now;
        sentAny_ = true;
        id_ = ++names_;
        deadEnd_ = false;
        probing_ = false;  // the new position takes the judge over
        wayKnown_ = false;
        way_.clear();
        // The history is a stack: a position the board has gone back past
        // is no longer on it, but every position below a clearable one is
        // clearable too. What was known hopeless holds only while the board
        // stays on the line that led there.
        if (lastClearable_ > sentUndos_) lastClearable_ = sentUndos_;
        if (sentUndos_ < hopelessFrom_) hopelessFrom_ = kNoneKnown;
        if (sentUndos_ < passedFrom_) passedFrom_ = kNoneKnown;
        if (board.numActiveTiles == 0) {
            judge_.Forget();
            lastClearable_ = sentUndos_;
        } else if (sentUndos_ >= hopelessFrom_) {
            judge_.Forget();
            deadEnd_ = true;  // played on from a dead end
            ProbeOnward(board);
        } else {
            judge_.Judge(BoardSolver::TilesOf(now, board.tileSet), id_);
        }
    }
    TakeVerdict(board);
}

void TDeadEndWatch::Settle(const TMahjong& board)
{
    Step(board);
    do {
        judge_.Wait();
        TakeVerdict(board);
    } while (probing_);
}

void TDeadEndWatch::TakeVerdict(const TMahjong& board)
{
    auto verdict = judge_.Take();
    if (!verdict) return;
    const bool clearable = verdict->answer == Solvability::Clearable;
    int judged;
    if (verdict->id == id_) {
        judged = sentUndos_;
        deadEnd_ = verdict->answer == Solvability::Hopeless;
        if (clearable) {
            wayKnown_ = true;
            way_ = std::move(verdict->pairs);
        }
    } else if (probing_ && verdict->id == probeId_) {
        judged = probeUndos_;
        probing_ = false;
    } else {
        return;
    }
    if (clearable) {
        lastClearable_ = std::max(lastClearable_, judged);
        return;
    }
    if (verdict->answer == Solvability::Hopeless) hopelessFrom_ = std::min(hopelessFrom_, judged);
    passedFrom_ = std::min(passedFrom_, judged);
    ProbeOnward(board);
}

void TDeadEndWatch::ProbeOnward(const TMahjong& board)
{
    // The way back lies further down the history, unless the position
    // below is the one already known to be clearable.
    if (!deadEnd_ || passedFrom_ == kNoneKnown) return;
    const int undos = passedFrom_ - 2;
    if (undos < 0 || undos <= lastClearable_) return;
    // The position then: the tiles taken since put back where they stood.
    BoardGrid<int> then = sent_;
    for (int i = undos; i < sentUndos_; ++i) {
        const TUndo& entry = board.undoHistory[i];
        then[entry.x][entry.y][entry.d] = entry.tileType;
    }
    probing_ = true;
    probeUndos_ = undos;
    probeId_ = ++names_;
    judge_.Judge(BoardSolver::TilesOf(then, board.tileSet), probeId_);
}

const std::vector<SolverPair>* TDeadEndWatch::WayToClear(const TMahjong& board) const
{
    if (!wayKnown_ || board.numUndos != sentUndos_ || board.numActiveTiles != sentTiles_) return nullptr;
    // The history's length says nothing of a board put back by other means
    // (a shown solution, a restart not yet seen): the tiles must agree.
    if (board.TileValues() != sent_) return nullptr;
    return &way_;
}
