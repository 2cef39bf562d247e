// The board editor's logic: placing and removing blank tiles.
#include "model/board_host.h"
#include "model/game_state.h"
#include "model/mahjong.h"

int TMahjong::GetLowestFreeDepth(int x, int y) const
{
    if (x < 0 || y < 0 || x >= BoardWidth || y >= BoardHeight) return -1;
    // A tile may rest on any tile of the layer below anchored within one
    // cell of its own, and must not overlap a tile of its own layer.
    for (int d = BoardDepth - 1; d >= 0; --d) {
        bool occupied = false;
        for (int i = -1; i <= 1 && !occupied; ++i)
            for (int j = -1; j <= 1 && !occupied; ++j) {
                const int cx = x + i;
                const int cy = y + j;
                if ((i < 0 && x <= 0) || (i > 0 && x >= 35) || (j < 0 && y <= 0) || (j > 0 && y >= 15)) continue;
                occupied = board[cx][cy][d].tile > -1;
            }
        if (occupied) return d == BoardDepth - 1 ? -1 : d + 1;
    }
    return 0;
}

int TMahjong::ManageCustom()
{
    TState& state = GameState();
    TBoardHost& host = Host();
    const bool control = host.ControlDown();
    if (IsACellHighlighted() == 1) {
        const bool held = host.MouseDown(1);
        // Pressed and let go between two ticks (a touchpad tap): never seen
        // held, it places its one tile.
        const bool tapped = !held && host.MouseHit(1);
        if ((held || tapped) && !control && state.disableButtons == 0) {
            const int d = GetLowestFreeDepth(mxc, myc);
            if (d > -1) {
                // The first tick of a press locks the layer; the stroke then
                // paints on that layer only.
                const bool locking = currentCustomDepth == -1;
                if (locking) currentCustomDepth = d;
                if (currentCustomDepth == d && (!locking || tapped)) {
                    if (numActiveTiles < NumTiles) {
                        TCell& cell = board[mxc][myc][d];
                        if (cell.tile < 0) ++numActiveTiles;
                        cell.tile = 1;
                        cell.x = GetScreenX(mxc, d);
                        cell.y = GetScreenY(myc, d);
                    } else {
                        host.ShowMessage("Editor Error No More");
                    }
                }
            }
        } else {
            currentCustomDepth = -1;
        }
    }
    if (host.MouseHit(2) || (host.MouseHit(1) && control)) {
        // Removing does not look at what rests on the tile.
        int x = -1, y = -1, d = -1;
        FindTileAt(host.MouseX(), host.MouseY(), x, y, d);
        if (x > -1 && y > -1 && d > -1) {
            board[x][y][d].tile = -1;
            --numActiveTiles;
        }
    }
    return 0;
}

int TMahjong::CheckIfValidBoardTemplate() const
{
    if (numActiveTiles < 1) return -1;
    if (numActiveTiles % 2 != 0) return -2;
    int freeTiles = 0;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y) {
            const int d = GetTopTile(x, y);
            if (d > -1 && CanTileBeMoved(x, y, d, 0) == 1) ++freeTiles;
        }
    return freeTiles < 2 ? -3 : 0;
}
