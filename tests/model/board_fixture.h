#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/program_world.h"
#include "base/globals.h"
#include "model/board_host.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "support/restore.h"

// A scripted game around the board: pointer, buttons and keys set by the
// test, sounds and menu calls recorded.
class ScriptedHost : public TBoardHost {
public:
    int mouseX = -1, mouseY = -1;
    bool leftHit = false, rightHit = false, leftDown = false, control = false;
    bool paused = false, hintOption = true, stepping = false;
    std::vector<std::string> sounds, messages;
    int solutionButtonsOff = 0, endMenuHidden = 0;

    int MouseX() override { return mouseX; }
    int MouseY() override { return mouseY; }
    bool MouseHit(int button) override { return button == 1 ? leftHit : rightHit; }
    bool MouseDown(int button) override { return button == 1 && leftDown; }
    bool ControlDown() override { return control; }
    void PlaySound(const std::string& name) override { sounds.push_back(name); }
    void SetSolutionButtonsActive(bool active) override { solutionButtonsOff += active ? 0 : 1; }
    bool IsSolutionStepping() override { return stepping; }
    bool IsPaused() override { return paused; }
    bool HintOptionOn() override { return hintOption; }
    void HideEndLevelMenu() override { ++endMenuHidden; }
    void ShowMessage(const std::string& key) override { messages.push_back(key); }
};

// A board model with its flags, made as start-up makes them, with a manual
// clock and a scripted host, all fresh for every test and gone after it.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Delta = 1.0f;  // whole 5 ms logic ticks; the world's end sets it back
        m->SetHost(&host);
        m->ClearPuzzle();
    }

    // Draws a layout from strings: one block of rows per layer, each
    // character a column; '#' marks an anchor with the marker 1, a letter
    // 'a'... a tile of the given value from `faces`, '.' nothing.
    // Layers are separated by an empty string.
    void Draw(const std::vector<std::string>& rows, const std::vector<int>& faces = {})
    {
        int d = 0, y = 0;
        for (const std::string& row : rows) {
            if (row.empty()) {
                ++d;
                y = 0;
                continue;
            }
            for (int x = 0; x < static_cast<int>(row.size()); ++x) {
                const char c = row[x];
                if (c == '.') continue;
                const int value = c == '#' ? 1 : faces.at(static_cast<size_t>(c - 'a'));
                Put(x, y, d, value);
            }
            ++y;
        }
    }

    void Put(int x, int y, int d, int value)
    {
        TCell& cell = m->board[x][y][d];
        if (cell.tile < 0) ++m->numActiveTiles;
        cell.tile = value;
        cell.x = TMahjong::GetScreenX(x, d);
        cell.y = TMahjong::GetScreenY(y, d);
        // The flight path a dealt tile gets.
        const int u = cell.x >= 450 ? 1 : -1;
        cell.bezier.Init(cell.x, cell.y, cell.x + 70 * u, cell.y + 30, cell.x + 80 * u, 490, 450, 520, 0.006f, 0, 0, 1);
    }

    int CountTiles() const
    {
        int n = 0;
        for (const auto& column : m->board)
            for (const auto& row : column)
                for (const TCell& cell : row) n += cell.tile > -1 ? 1 : 0;
        return n;
    }

    // Runs logic ticks until no matched tile flies any more.
    void LandFlights()
    {
        host.leftHit = host.rightHit = false;
        for (int i = 0; i < 1000 && m->AnyTileFlying(); ++i) m->ManageNormal();
        ASSERT_FALSE(m->AnyTileFlying());
    }

    platform::ManualClock clock{100000};
    testsupport::Restore<platform::Clock*> clockInUse_{platform::Get().clock, &clock};
    ScriptedHost host;
    TProgramWorld world_;
    TMahjong* const m = &world_.MakeBoardModel();
    TState& state = *State;
};
