/*
 * Checks that TState's Start calls leave only one mode set, which of them turn the buttons off,
 * and that TBoardHost takes its hint option from the global ShowHint.
 */
#include <gtest/gtest.h>

#include "model/state.h"

TEST(StateTest, StartingAModeClearsTheOthers)
{
    TState s;
    s.StartCustom();
    s.StartSolution();
    EXPECT_EQ(s.stateCustomMode, 0);
    EXPECT_EQ(s.stateShowSolution, 1);
    EXPECT_EQ(s.disableButtons, 1);
    s.StartBuildingLevel();
    EXPECT_EQ(s.stateShowSolution, 0);
    s.StopBuildingLevel();
    EXPECT_EQ(s.disableButtons, 0);
    s.StartFinished();
    s.disableButtons = 0;
    s.StartCustom();
    EXPECT_EQ(s.stateFinished, 0);
    EXPECT_EQ(s.disableButtons, 0);  // the editor leaves the buttons alone
    s.hasShownSolution = 1;
    s.Clear();
    EXPECT_EQ(s.stateCustomMode, 0);
    // Clear drops the modes but keeps hasShownSolution.
    EXPECT_EQ(s.hasShownSolution, 1);
}

#include "files/game_options.h"
#include "model/board_host.h"

TEST(BoardHostTest, TheHintOptionIsTheShowHintSwitch)
{
    TBoardHost host;
    const int saved = ShowHint;
    ShowHint = 0;
    EXPECT_FALSE(host.HintOptionOn());
    ShowHint = 2;
    EXPECT_TRUE(host.HintOptionOn());
    // ShowHint is a global, so it is put back for the tests that follow.
    ShowHint = saved;
}
