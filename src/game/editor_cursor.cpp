#include "game/editor_cursor.h"

#include <algorithm>

#include "game/board_cursor.h"
#include "model/board_size.h"
#include "model/mahjong.h"

namespace {
// A tile covers two columns and two rows, so the last column and row are no
// anchors.
constexpr int kLastColumn = BoardWidth - 2;
constexpr int kLastRow = BoardHeight - 2;
// A grid cell's size on the screen; the board places its cells.
constexpr int kCellW = 16;
constexpr int kCellH = 24;
}  // namespace

void TEditorCursor::Reset()
{
    shown_ = false;
    x = kLastColumn / 2;
    y = kLastRow / 2;
}

void TEditorCursor::ShowAt(int cx, int cy)
{
    if (cx >= 0 && cy >= 0) {
        x = std::min(cx, kLastColumn);
        y = std::min(cy, kLastRow);
    }
    shown_ = true;
}

void TEditorCursor::Move(KeyDirection direction, int cells)
{
    switch (direction) {
    case KeyDirection::Left: x = std::max(0, x - cells); break;
    case KeyDirection::Right: x = std::min(kLastColumn, x + cells); break;
    case KeyDirection::Up: y = std::max(0, y - cells); break;
    case KeyDirection::Down: y = std::min(kLastRow, y + cells); break;
    }
}

// The middle of the cell on the bottom layer, where the editor picks it.
int TEditorCursor::PickX() const { return TMahjong::GetScreenX(x, 0) + kCellW / 2; }

int TEditorCursor::PickY() const { return TMahjong::GetScreenY(y, 0) + kCellH / 2; }

bool TEditorCursor::RemoveTopTile(TMahjong& board) const
{
    for (int d = BoardDepth - 1; d >= 0; --d)
        for (const auto& [ax, ay] : {std::pair{x, y}, {x - 1, y}, {x, y - 1}, {x - 1, y - 1}}) {
            if (ax < 0 || ay < 0 || board.board[ax][ay][d].tile < 0) continue;
            board.board[ax][ay][d].tile = -1;
            --board.numActiveTiles;
            return true;
        }
    return false;
}

void TEditorCursor::Draw(const TMahjong& board, float pulse) const
{
    if (!shown_) return;
    const int e = board.GetLowestFreeDepth(x, y);
    TBoardCursor::DrawFrame(TMahjong::GetScreenX(x, e), TMahjong::GetScreenY(y, e), pulse);
}
