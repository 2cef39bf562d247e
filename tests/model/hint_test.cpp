#include <set>

#include "board_fixture.h"
#include "platform/random.h"

TEST_F(BoardTest, FewCandidatesGiveTheFirstPairInColumnOrder)
{
    // Candidates in column order: (0,10) "b1", (4,0) "a1", (4,6) "c1", (8,0) "a1", (12,0) "b1".
    Put(0, 10, 0, 1);
    Put(4, 0, 0, 0);
    Put(4, 6, 0, 2);
    Put(8, 0, 0, 144);
    Put(12, 0, 0, 145);
    for (uint32_t seed = 0; seed < 20; ++seed) {
        platform::Rng().Seed(seed);
        m->identical1x = -1;
        m->FindTwoIdentical();
        EXPECT_EQ(m->identical1x, TMahjong::GetScreenX(0, 0));
        EXPECT_EQ(m->identical1y, TMahjong::GetScreenY(10, 0));
        EXPECT_EQ(m->identical1d, 0);
        EXPECT_EQ(m->identical2x, TMahjong::GetScreenX(12, 0));
        EXPECT_EQ(m->identical2y, TMahjong::GetScreenY(0, 0));
    }
}

TEST_F(BoardTest, ManyCandidatesStartAtRandomButNeverAtTheFirstTwo)
{
    // Nine free tiles that all match, in columns 0, 4, ... 32.
    for (int i = 0; i < 9; ++i) Put(4 * i, 0, 0, 1);
    std::set<int> firsts;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        platform::Rng().Seed(seed);
        m->FindTwoIdentical();
        firsts.insert((m->identical1x - 200) / 16);
        EXPECT_EQ(m->identical2x, 200);  // the first other candidate in list order
    }
    EXPECT_EQ(firsts, (std::set<int>{8, 12, 16, 20, 24, 28, 32}));
}

TEST_F(BoardTest, BlockedAndCoveredTilesAreNoCandidates)
{
    // A matching pair exists only among blocked or covered tiles.
    Draw({"a.b.a", ".", "c", "", "", "", "d"}, {0, 144, 1, 2});
    m->FindTwoIdentical();
    EXPECT_EQ(m->identical1x, -1);
    m->identical1x = 7;  // no result leaves the triples as they were
    m->FindTwoIdentical();
    EXPECT_EQ(m->identical1x, 7);
}

TEST_F(BoardTest, NoMatchesLeftNeedsMoreThanFourTiles)
{
    // Stacks of two whose top tiles differ.
    Put(0, 0, 0, 0);
    Put(0, 0, 1, 1);
    Put(6, 0, 0, 0 + 144);
    Put(6, 0, 1, 2);
    EXPECT_FALSE(m->NoMovesLeft());
    Put(12, 0, 0, 1 + 144);
    Put(12, 0, 1, 3);
    EXPECT_TRUE(m->NoMovesLeft());
    host.stepping = true;
    EXPECT_FALSE(m->NoMovesLeft());
    host.stepping = false;
    // The check keeps the hint triples as they were.
    m->identical1x = 11;
    m->identical2y = 22;
    m->NoMovesLeft();
    EXPECT_EQ(m->identical1x, 11);
    EXPECT_EQ(m->identical2y, 22);
}

TEST_F(BoardTest, HintComesAfterFifteenSecondsAndStaysFive)
{
    Draw({"a...b"}, {0, 144});
    const int32_t start = clock.Millisecs();
    state.hintCounter = start + 15000;
    clock.Set(start + 15000);
    m->HintStep();
    EXPECT_EQ(m->identical1x, -1);  // not yet
    clock.Set(start + 15001);
    m->HintStep();
    EXPECT_NE(m->identical1x, -1);
    clock.Set(start + 20000);
    m->HintStep();
    EXPECT_NE(m->identical1x, -1);  // still marked
    clock.Set(start + 20001);
    m->HintStep();
    EXPECT_EQ(m->identical1x, -1);
    EXPECT_EQ(m->identical2y, -1);
    EXPECT_EQ(state.hintCounter, start + 35001);
}

TEST_F(BoardTest, HintWaitsWhilePausedOrSwitchedOffAndStopsWithoutAPair)
{
    Draw({"a...b"}, {0, 1});
    state.hintCounter = clock.Millisecs() - 1;
    host.paused = true;
    m->HintStep();
    host.paused = false;
    host.hintOption = false;
    m->HintStep();
    EXPECT_EQ(state.hintCounter, clock.Millisecs() - 1);
    host.hintOption = true;
    m->HintStep();
    EXPECT_EQ(m->identical1x, -1);
    EXPECT_EQ(state.hintCounter, -1);  // no hints until the next move
}
