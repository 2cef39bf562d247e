#pragma once
#include <string>

#include "model/mahjong.h"
#include "model/state.h"

// Replays the solution recorded for a freshly dealt board through the
// rules: every pair must stand free and match at its step, and the board
// must end empty. Returns "" on success, else what went wrong first.
inline std::string ReplaySolution(TMahjong& m, TState& state)
{
    const TSolution& s = *m.solution;
    if (s.numSteps != m.numActiveTiles) return "solution has " + std::to_string(s.numSteps) + " steps for " + std::to_string(m.numActiveTiles) + " tiles";
    if (s.numSteps % 2 != 0) return "odd number of steps";
    const int saved = state.isMakingLevel;
    state.isMakingLevel = 1;  // removals at once and silent
    std::string fault;
    for (int i = 0; i < s.numSteps && fault.empty(); i += 2) {
        const TUndo& a = s.history[i];
        const TUndo& b = s.history[i + 1];
        const std::string step = "step " + std::to_string(i) + ": ";
        if (m.CanTileBeMoved(a.x, a.y, a.d, 0) == 0 || m.CanTileBeMoved(b.x, b.y, b.d, 0) == 0)
            fault = step + "a tile is not free";
        else if (m.areTilesIdentical(m.board[a.x][a.y][a.d].tile, m.board[b.x][b.y][b.d].tile) == 0)
            fault = step + "the tiles do not match";
        else {
            const int before = m.numActiveTiles;
            m.selectedX = m.selectedY = m.selectedD = -1;
            m.selectTile(a.x, a.y, a.d);
            m.selectTile(b.x, b.y, b.d);
            if (m.numActiveTiles != before - 2) fault = step + "the pair was not removed";
        }
    }
    state.isMakingLevel = saved;
    if (!fault.empty()) return fault;
    if (m.numActiveTiles != 0) return "tiles left after the solution";
    for (const auto& column : m.board)
        for (const auto& row : column)
            for (const TCell& cell : row)
                if (cell.tile > -1) return "a tile still stands on the board";
    return "";
}
