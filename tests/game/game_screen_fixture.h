#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "game/game_screen.h"
#include "game/play_time.h"
#include "game/screens.h"
#include "model/mahjong.h"
#include "model/solution.h"
#include "model/state.h"
#include "support/world.h"
#include "ui/button.h"
#include "ui/menu.h"

// The whole program on the headless platform with the game screen current:
// a board dealt as the deal overlay deals it, or the editor's empty board.
class GameScreenTest : public ::testing::Test {
protected:
    testsupport::World world;

    TGameScreen& Screen() { return static_cast<TGameScreen&>(*GameScreen); }
    TMahjong& Board() { return *Mahjong; }

    static std::string BuiltInBoard(const std::string& number)
    {
        return Game->DataPrefix + "boards/" + number + ".board";
    }

    // Deals the board file and shows the game screen, as choosing a board
    // does; waits until its tiles have landed.
    void Play(const std::string& path, int boardType = 1)
    {
        State->Clear();
        State->isSaveGame = 0;
        State->isReShuffling = 0;
        Mahjong->filename = path;
        Mahjong->boardType = boardType;
        ASSERT_EQ(Mahjong->MakeBoard(), 1) << path;
        ResetPlayTime();
        world.Show(GameScreen);
        WaitForBuild();
    }

    void Edit()
    {
        State->StartCustom();
        ASSERT_EQ(Mahjong->MakeBoard(), 1);
        world.Show(GameScreen);
    }

    void WaitForBuild()
    {
        for (int i = 0; i < 4000 && State->stateBuildingLevel != 0; ++i) world.Ticks(1);
        ASSERT_EQ(State->stateBuildingLevel, 0) << "the board never landed";
    }

    // Lets every matched tile finish its flight.
    void WaitForFlights()
    {
        for (int i = 0; i < 1000 && Mahjong->AnyTileFlying(); ++i) world.Ticks(1);
    }

    // The middle of the face of the tile anchored at (x, y, d), where the
    // player clicks it.
    static int TileX(int x, int d) { return TMahjong::GetScreenX(x, d) + 16; }
    static int TileY(int y, int d) { return TMahjong::GetScreenY(y, d) + 24; }

    void ClickTile(int x, int y, int d)
    {
        int px = -1, py = -1, pd = -1;
        Mahjong->FindTileAt(TileX(x, d), TileY(y, d), px, py, pd);
        ASSERT_TRUE(px == x && py == y && pd == d)
            << "the pointer over (" << x << ", " << y << ", " << d << ") picks (" << px << ", " << py << ", " << pd << ")";
        world.Click(TileX(x, d), TileY(y, d));
    }

    // Clicks the pair of solution steps `step` and `step + 1`.
    void ClickSolutionPair(int step)
    {
        const TUndo& a = Mahjong->solution->history[step];
        const TUndo& b = Mahjong->solution->history[step + 1];
        ClickTile(a.x, a.y, a.d);
        ClickTile(b.x, b.y, b.d);
    }

    // Clicks every pair of the recorded solution, then lets the last flights
    // land and the screen see the cleared board.
    void ClearByClicks()
    {
        const int steps = Board().solution->numSteps;
        for (int step = 0; step < steps; step += 2) ClickSolutionPair(step);
        WaitForFlights();
        world.Ticks(2);
    }

    // Clicks a button of one of the screen's menus by its picture's place.
    void ClickButton(TMenu& menu, const std::string& name)
    {
        const auto button = menu.FindButton(name);
        ASSERT_TRUE(button) << name;
        ASSERT_EQ(button->Active, 1) << name << " is not active";
        world.Click(static_cast<int>(button->x) + button->w / 2, static_cast<int>(button->y) + button->h / 2);
    }

    bool DialogOpen() const { return State->disableButtons != 0; }

    // Answers the open yes/no question with Y or N.
    void Answer(bool yes) { world.Key(yes ? 'Y' : 'N'); }
};
