#pragma once
#include "ui/key_navigation.h"

class TMahjong;

// The keyboard's hand on the board: a cursor resting on one tile that the
// arrow keys and Tab move. It rests only on tiles the pointer could reach (some
// part of the tile is not hidden under tiles above), and it knows a point of
// the screen that picks its tile, so that the board can be played through the
// same picking and clicking as with the pointer.
class TBoardCursor {
public:
    // Shown: the keyboard has been used since the pointer last moved.
    bool Shown() const { return shown_; }
    void Hide() { shown_ = false; }
    // Hidden and on no tile (a new board).
    void Reset();

    // The tile it rests on; x is -1 when none.
    int x = -1, y = -1, d = -1;
    // A screen point over the tile that picks it.
    int pickX = -1, pickY = -1;

    // Shows the cursor on `(sx, sy, sd)` when that tile can be reached, else
    // on the first free tile; false when the board offers no tile at all.
    bool ShowAt(const TMahjong& board, int sx, int sy, int sd);
    // To the nearest reachable tile in that direction, topmost first; stays
    // when there is none.
    void Move(const TMahjong& board, KeyDirection direction);
    // To the next free tile in column order (left to right, top to bottom),
    // or the previous one; wraps around.
    void CycleFree(const TMahjong& board, bool backwards);
    // Keeps the cursor on a reachable tile after the board changed (a pair
    // taken, a move undone): to the nearest one when its own is gone; hidden
    // and on no tile when the board is empty.
    void Keep(const TMahjong& board);

    // Its tile is still on the board and can be reached.
    bool OnReachableTile(const TMahjong& board) const;

    // A point over the face of (tx, ty, td) where the pointer would pick that
    // very tile; false when every such point picks another tile or nothing.
    static bool Reachable(const TMahjong& board, int tx, int ty, int td, int& px, int& py);

    // Draws the cursor's frame over its tile (once per frame, after the
    // board); `pulse` 0 ... 1 sets its glow.
    void Draw(float pulse) const;
    // The cursor's frame around a tile picture drawn at (tileX, tileY).
    static void DrawFrame(int tileX, int tileY, float pulse);

private:
    bool Place(const TMahjong& board, int tx, int ty, int td);
    bool shown_ = false;
};
