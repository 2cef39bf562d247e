#include "game/dead_end_watch.h"

#include "model/mahjong.h"

void TDeadEndWatch::Reset()
{
    judge_.Forget();
    sentAny_ = false;
    lastClearable_ = -1;
    deadEnd_ = false;
}

void TDeadEndWatch::Step(const TMahjong& board)
{
    // Within one board every move, undo and redo changes the history's
    // length; a new board comes through Reset. Only then is the position
    // read off the board and compared.
    if (sentAny_ && board.numUndos == sentUndos_ && board.numActiveTiles == sentTiles_) {
        TakeVerdict();
        return;
    }
    const BoardGrid<int> now = board.TileValues();
    sentTiles_ = board.numActiveTiles;
    sentUndos_ = board.numUndos;
    if (!sentAny_ || now != sent_) {
        sent_ = now;
        sentAny_ = true;
        ++id_;
        deadEnd_ = false;
        // The history is a stack: a position the board has gone back past
        // is no longer on it, but every position below a clearable one is
        // clearable too.
        if (lastClearable_ > sentUndos_) lastClearable_ = sentUndos_;
        if (board.numActiveTiles == 0) {
            judge_.Forget();
            lastClearable_ = sentUndos_;
        } else {
            judge_.Judge(BoardSolver::TilesOf(now, board.tileSet), id_);
        }
    }
    TakeVerdict();
}

void TDeadEndWatch::Settle(const TMahjong& board)
{
    Step(board);
    judge_.Wait();
    TakeVerdict();
}

void TDeadEndWatch::TakeVerdict()
{
    const auto verdict = judge_.Take();
    if (!verdict || verdict->id != id_) return;
    if (verdict->answer == Solvability::Clearable) lastClearable_ = sentUndos_;
    deadEnd_ = verdict->answer == Solvability::Hopeless;
}
