#pragma once
// A board model with its flags and a clock the fuzzer sets, made once per
// fuzzer run: what the game around a reader would hold.
#include <cstdint>
#include <memory>

#include "base/globals.h"
#include "model/board_host.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/services.h"

class FuzzBoardModel {
public:
    FuzzBoardModel()
    {
        platform::Get().clock = &clock;
        Delta = 1.0f;  // whole logic ticks, so flights land
        State = &state;
        model = std::make_unique<TMahjong>();
        model->SetHost(&host);
        model->Init();
        Mahjong = model.get();
    }

    // Plays what a player can reach on the board as it stands: up to
    // `pairs` matches of free pairs (as the generator makes them, removed at
    // once), one pair taken as a player takes it (the tiles fly off and are
    // counted as they land), the hint, undo and redo, the solution stepped
    // forward and back, a reshuffle and a restart. Any crash or bad access
    // is the finding.
    void Play(int pairs)
    {
        TMahjong& m = *model;
        state.isMakingLevel = 1;
        for (int pair = 0; pair < pairs && TakeFreePair(); ++pair) {
        }
        state.isMakingLevel = 0;
        if (TakeFreePair())
            for (int tick = 0; tick < 2000 && m.AnyTileFlying(); ++tick) m.ManageNormal();
        clock.Advance(20000);
        m.HintStep();
        m.Undo();
        m.Redo();
        m.NoMovesLeft();
        m.solution->InitShowSolution();
        for (int i = 0; i < 4; ++i) m.solution->Forward();
        m.solution->Backward();
        state.isReShuffling = 1;
        m.MakeBoard();
        state.isReShuffling = 0;
        m.RestoreBoardCopy();
    }

    // Selects the first two free tiles that pair up, scanning column by
    // column; false when there are none.
    bool TakeFreePair()
    {
        TMahjong& m = *model;
        int ax = -1, ay = -1, ad = -1;
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y) {
                const int d = m.GetTopTile(x, y);
                if (m.CanTileBeMoved(x, y, d, 0) != 1) continue;
                if (ax < 0) {
                    ax = x, ay = y, ad = d;
                } else if (m.areTilesIdentical(m.board[ax][ay][ad].tile, m.board[x][y][d].tile) == 1) {
                    m.selectTile(ax, ay, ad);
                    m.selectTile(x, y, d);
                    return true;
                }
            }
        return false;
    }

    platform::ManualClock clock{12345};
    TBoardHost host;
    TState state;
    std::unique_ptr<TMahjong> model;
};
