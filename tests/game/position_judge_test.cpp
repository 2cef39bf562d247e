// The judge beside the game: each position's verdict arrives once, under
// the name it was sent with, and only for the position asked last.
#include <gtest/gtest.h>

#include <vector>

#include "game/position_judge.h"

namespace {

// Two tiles of one face side by side, and the same two stacked.
const std::vector<SolverTile> kSideBySide = {{0, 0, 0, 1}, {2, 0, 0, 1}};
const std::vector<SolverTile> kStacked = {{0, 0, 0, 1}, {0, 0, 1, 1}};

TEST(PositionJudge, EachVerdictComesOnceUnderItsName)
{
    TPositionJudge judge;
    const struct {
        const std::vector<SolverTile>* tiles;
        Solvability answer;
    } cases[] = {{&kSideBySide, Solvability::Clearable}, {&kStacked, Solvability::Hopeless}};
    int64_t id = 0;
    for (const auto& c : cases) {
        judge.Judge(*c.tiles, ++id);
        judge.Wait();
        const auto verdict = judge.Take();
        ASSERT_TRUE(verdict.has_value()) << id;
        EXPECT_EQ(verdict->id, id);
        EXPECT_EQ(verdict->answer, c.answer);
        EXPECT_FALSE(judge.Take().has_value()) << "taken once only";
    }
}

TEST(PositionJudge, OnlyThePositionAskedLastIsAnswered)
{
    TPositionJudge judge;
    judge.Judge(kStacked, 1);
    judge.Judge(kSideBySide, 2);
    judge.Wait();
    const auto verdict = judge.Take();
    ASSERT_TRUE(verdict.has_value());
    EXPECT_EQ(verdict->id, 2);
    EXPECT_EQ(verdict->answer, Solvability::Clearable);
    EXPECT_FALSE(judge.Take().has_value());

    judge.Judge(kStacked, 3);
    judge.Forget();
    judge.Wait();
    EXPECT_FALSE(judge.Take().has_value()) << "a forgotten position has no verdict";
}

}  // namespace
