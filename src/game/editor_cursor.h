#pragma once
#include "ui/key_navigation.h"

class TMahjong;

// The keyboard's hand in the board editor: a cursor on one cell of the grid,
// where a tile would be anchored. The arrow keys move it a cell at a time;
// the editor sees it as the pointer resting over the middle of its cell, so
// the ghost tile shows where the next tile goes and on which layer.
class TEditorCursor {
public:
    bool Shown() const { return shown_; }
    void Hide() { shown_ = false; }
    // Hidden, back in the middle of the grid (a new editor board).
    void Reset();
    // Shows it on the cell (cx, cy), or where it was last when that is no
    // cell of the grid.
    void ShowAt(int cx, int cy);
    // `cells` cells that way, stopping at the grid's edge.
    void Move(KeyDirection direction, int cells);

    // The cell: columns 0 ... 34 and rows 0 ... 14, the anchors a tile may take.
    int x = 0, y = 0;
    // The screen point over the middle of the cell.
    int PickX() const;
    int PickY() const;

    // Removes the topmost tile covering the cell (anchored on it or one
    // cell up or left of it), as a right click on it would; false when no
    // tile covers the cell.
    bool RemoveTopTile(TMahjong& board) const;

    // Draws the cursor's frame around the ghost tile, once per frame after
    // the board; `pulse` 0 ... 1 sets its glow.
    void Draw(const TMahjong& board, float pulse) const;

private:
    bool shown_ = false;
};
