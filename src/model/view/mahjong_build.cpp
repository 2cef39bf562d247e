// The build animation: a newly dealt or restarted board falls into place,
// the bottom layer first and from left to right.
#include "base/globals.h"
#include "model/board_host.h"
#include "model/game_state.h"
#include "model/mahjong.h"

int TMahjong::InitBuildBoard()
{
    // Clears every cell's fall record and counts the tiles that rest on the board. Empty cells
    // keep the default record, which MoveTilesWhileBuilding skips. For example, a tile at x = 2 in
    // layer 1 starts 500 + 20 + 30 = 550 pixels above its place.
    numBuildTilesNotReady = 0;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = 0; d < BoardDepth; ++d) {
                TBuildBoard& fall = buildBoard[x][y][d];
                fall = TBuildBoard{};
                if (board[x][y][d].tile < 0) continue;
                fall.destx = GetScreenX(x, d);
                fall.desty = GetScreenY(y, d);
                fall.x = static_cast<float>(fall.destx);
                // Higher layers and columns further right start higher up.
                fall.y = static_cast<float>(fall.desty - 500 - 20 * d - 15 * x);
                fall.speedy = 0.1f;
                ++numBuildTilesNotReady;
            }
    return 0;
}

// Advances one cell by one step, and is called for each cell on every frame of the build. The fall
// speeds up by Delta * 0.009 per step, so a longer frame falls further.
int TMahjong::MoveTilesWhileBuilding(int x, int y, int d)
{
    if (x < 0 || y < 0 || d < 0 || x >= BoardWidth || y >= BoardHeight || d >= BoardDepth) return 0;
    if (board[x][y][d].tile < 0) return 0;
    TBuildBoard& fall = buildBoard[x][y][d];
    // A step that would pass the destination is not taken. The tile snaps onto its place instead.
    if (fall.y + fall.speedy <= static_cast<float>(fall.desty)) {
        fall.y += fall.speedy;
        fall.speedy += Delta * 0.009f;
    } else if (fall.desty > -1) {
        fall.y = static_cast<float>(fall.desty);
        fall.desty = -1;
        // The last tile to land ends the build. It sets the hint timer 15000 ms ahead and clears
        // the hint pair.
        if (--numBuildTilesNotReady == 0) {
            TState& state = GameState();
            state.StopBuildingLevel();
            state.hintCounter = BoardNow() + 15000;
            identical1x = -1;
            if (Host().HintOptionOn()) ShowHelpMessage = 1;
        }
    }
    return 0;
}
