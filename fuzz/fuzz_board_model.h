#pragma once
// A board model with its flags and a clock the fuzzer sets, made once per
// fuzzer run: what the game around a reader would hold.
#include <cstdint>
#include <memory>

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
        State = &state;
        model = std::make_unique<TMahjong>();
        model->SetHost(&host);
        model->Init();
        Mahjong = model.get();
    }

    // Plays what a player can reach on the board as it stands: up to
    // `pairs` matches of free pairs (as the generator makes them, removed at
    // once), undo and redo, the solution stepped forward and back, a
    // restart. Any crash or bad access is the finding.
    void Play(int pairs)
    {
        TMahjong& m = *model;
        state.isMakingLevel = 1;
        for (int pair = 0; pair < pairs; ++pair) {
            int ax = -1, ay = -1, ad = -1, bx = -1, by = -1, bd = -1;
            for (int x = 0; x < BoardWidth && bx < 0; ++x)
                for (int y = 0; y < BoardHeight && bx < 0; ++y) {
                    const int d = m.GetTopTile(x, y);
                    if (m.CanTileBeMoved(x, y, d, 0) != 1) continue;
                    if (ax < 0) {
                        ax = x, ay = y, ad = d;
                    } else if (m.areTilesIdentical(m.board[ax][ay][ad].tile, m.board[x][y][d].tile) == 1) {
                        bx = x, by = y, bd = d;
                    }
                }
            if (bx < 0) break;
            m.selectTile(ax, ay, ad);
            m.selectTile(bx, by, bd);
        }
        m.Undo();
        m.Redo();
        m.FindTwoIdentical();
        m.NoMovesLeft();
        state.isMakingLevel = 0;
        m.solution->InitShowSolution();
        for (int i = 0; i < 4; ++i) m.solution->Forward();
        m.solution->Backward();
        m.RestoreBoardCopy();
    }

    platform::ManualClock clock{12345};
    TBoardHost host;
    TState state;
    std::unique_ptr<TMahjong> model;
};
