// Picking: which editor cell and which tile lie under the pointer.
#include "model/board_host.h"
#include "model/mahjong.h"

int TMahjong::MouseOverXCell(int mx, int my)
{
    if (my > 100 && my < 484 && mx > 200 && mx < 776) return (mx - 200) / 16;
    return -1;
}

int TMahjong::MouseOverYCell(int mx, int my)
{
    if (my > 100 && my < 484 && mx > 200 && mx < 776) return (my - 100) / 24;
    return -1;
}

int TMahjong::getMouseOverXCell() const { return MouseOverXCell(Host().MouseX(), Host().MouseY()); }

int TMahjong::getMouseOverYCell() const { return MouseOverYCell(Host().MouseX(), Host().MouseY()); }

void TMahjong::FindTileAt(int mx, int my, int& x, int& y, int& d) const
{
    if (mx < 0 || my < 0) return;
    x = y = d = -1;
    for (int layer = BoardDepth - 1; layer >= 0; --layer) {
        // Undo the layer's shift of 6 pixels right and up.
        const int lx = mx - 6 * layer;
        const int ly = my + 6 * layer;
        if (!(ly > 76 && ly < 484 && lx > 200 && lx < 840)) continue;
        // Division truncates toward zero, so the strip just above row 0 reads as row 0.
        const int cx = (lx - 200) / 16;
        const int cy = (ly - 100) / 24;
        if (cx >= BoardWidth) continue;
        // The four anchors whose 2 x 2 block covers the cell.
        const int anchors[4][3] = {{cx, cy, 1}, {cx - 1, cy, cx > 0}, {cx, cy - 1, cy > 0}, {cx - 1, cy - 1, cx > 0 && cy > 0}};
        for (const auto& a : anchors) {
            if (!a[2]) continue;
            if (board[a[0]][a[1]][layer].tile > -1) {
                x = a[0];
                y = a[1];
                d = layer;
                return;
            }
        }
    }
}

int TMahjong::GetMouseOverTile(int& x, int& y, int& d, int /*flag*/) const
{
    FindTileAt(Host().MouseX(), Host().MouseY(), x, y, d);
    return 0;
}
