// Dead ends in play: a position that can no longer be cleared is named on
// the board, U or a click on the notice goes back to the last position
// that could be, and D switches the notice off for good.
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "core/key_codes.h"
#include "files/own_settings.h"
#include "game/dead_end_watch.h"
#include "game_screen_fixture.h"
#include "model/board_solver.h"
#include "platform/random.h"

namespace {

struct Cell {
    int x, y, d;
};

// A board of stacks whose recorded deal a player can walk into a dead end.
const char* const kBoard = "003";

class DeadEndTest : public GameScreenTest {
protected:
    static Solvability Judge(const BoardGrid<int>& values)
    {
        return BoardSolver(BoardSolver::TilesOf(values, Mahjong->tileSet)).Solve().verdict;
    }
    // The pairs of free matching tiles the board offers now.
    std::vector<std::pair<Cell, Cell>> Moves() const
    {
        const TMahjong& m = *Mahjong;
        std::vector<Cell> free;
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y)
                for (int d = 0; d < BoardDepth; ++d)
                    if (m.board[x][y][d].tile >= 0 && m.CanTileBeMoved(x, y, d, 0) == 1) free.push_back({x, y, d});
        std::vector<std::pair<Cell, Cell>> moves;
        for (size_t i = 0; i < free.size(); ++i)
            for (size_t j = i + 1; j < free.size(); ++j)
                if (m.areTilesIdentical(m.board[free[i].x][free[i].y][free[i].d].tile,
                                        m.board[free[j].x][free[j].y][free[j].d].tile) == 1)
                    moves.emplace_back(free[i], free[j]);
        return moves;
    }
    Cell FreeTile() const
    {
        const TMahjong& m = *Mahjong;
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y)
                for (int d = 0; d < BoardDepth; ++d)
                    if (m.board[x][y][d].tile >= 0 && m.CanTileBeMoved(x, y, d, 0) == 1) return {x, y, d};
        ADD_FAILURE() << "no free tile";
        return {0, 0, 0};
    }
    // Plays pairs that keep the board clearable (the last such pair the
    // board offers) until one pair would make it hopeless, then plays that
    // one: the player walks into a dead end.
    // Returns the history's length at the last clearable position.
    int WalkIntoADeadEnd()
    {
        for (int step = 0; step < 80; ++step) {
            const auto moves = Moves();
            const std::pair<Cell, Cell>* keep = nullptr;
            for (const auto& move : moves) {
                BoardGrid<int> after = Board().TileValues();
                after[move.first.x][move.first.y][move.first.d] = -1;
                after[move.second.x][move.second.y][move.second.d] = -1;
                const Solvability verdict = Judge(after);
                if (verdict == Solvability::Hopeless) {
                    const int clearable = Board().numUndos;
                    Take(move);
                    walked_.push_back(move);
                    return clearable;
                }
                if (verdict == Solvability::Clearable) keep = &move;
            }
            if (keep == nullptr) break;
            walked_.push_back(*keep);
            Take(*keep);
        }
        ADD_FAILURE() << "no move led into a dead end";
        return -1;
    }
    void Take(const std::pair<Cell, Cell>& move)
    {
        ClickTile(move.first.x, move.first.y, move.first.d);
        ClickTile(move.second.x, move.second.y, move.second.d);
        WaitForFlights();
        Settle();
    }
    // Lets the judge answer and the screen take the answer in.
    void Settle()
    {
        world.Ticks(2);
        Screen().DeadEnds->Settle(Board());
        world.Ticks(2);
    }
    // The hint pair marked on the board, as cells.
    std::pair<Cell, Cell> Hinted() const
    {
        const TMahjong& m = *Mahjong;
        const auto cell = [](int sx, int sy, int d) {
            return Cell{(sx - 200 - 6 * d) / 16, (sy - 100 + 6 * d) / 24, d};
        };
        return {cell(m.identical1x, m.identical1y, m.identical1d), cell(m.identical2x, m.identical2y, m.identical2d)};
    }
    Solvability JudgeWithout(const std::pair<Cell, Cell>& move) const
    {
        BoardGrid<int> after = Mahjong->TileValues();
        after[move.first.x][move.first.y][move.first.d] = -1;
        after[move.second.x][move.second.y][move.second.d] = -1;
        return Judge(after);
    }
    // Plays pairs that keep the board clearable until one the board offers
    // would lead into a dead end; false when none ever does.
    bool WalkToAFork()
    {
        for (int step = 0; step < 80; ++step) {
            const std::pair<Cell, Cell>* keep = nullptr;
            const auto moves = Moves();
            for (const auto& move : moves) {
                const Solvability verdict = JudgeWithout(move);
                if (verdict == Solvability::Hopeless) return true;
                if (verdict == Solvability::Clearable) keep = &move;
            }
            if (keep == nullptr) return false;
            Take(*keep);
        }
        return false;
    }
    int Standing() const
    {
        int n = 0;
        for (const auto& column : Mahjong->board)
            for (const auto& row : column)
                for (const TCell& cell : row) n += cell.tile >= 0 ? 1 : 0;
        return n;
    }
    bool NoticeUp() { return Screen().DeadEndNotice != 0 && Screen().DeadEnds->DeadEnd(); }
    // The recorded solution's first pairs: they keep the deal clearable.
    void TakeSolutionPairs(int pairs)
    {
        for (int step = 0; step < 2 * pairs; step += 2) {
            const TUndo& a = Board().solution->history[step];
            const TUndo& b = Board().solution->history[step + 1];
            walked_.push_back({{a.x, a.y, a.d}, {b.x, b.y, b.d}});
            Take(walked_.back());
        }
    }
    void Restart()
    {
        world.Key(keys::kR);
        world.Wait(400);
        Answer(true);
        WaitForBuild();
        Settle();
    }

    std::vector<std::pair<Cell, Cell>> walked_;  // the pairs WalkIntoADeadEnd took
    // Pixels of the notice's warm colour above the board.
    int NoticePixels()
    {
        int n = 0;
        for (int y = 2; y < 52; y += 2)
            for (int x = 210; x < 790; x += 2) {
                const testsupport::Rgb c = world.Pixel(x, y);
                if (c.r > 230 && c.g > 190 && c.g < 235 && c.b > 90 && c.b < 150) ++n;
            }
        return n;
    }
};

TEST_F(DeadEndTest, ADeadEndIsNamedAndUOrAClickOnTheNoticeGoesBackToTheLastClearablePosition)
{
    Play(BuiltInBoard(kBoard));
    Settle();
    EXPECT_FALSE(NoticeUp()) << "a deal can be cleared";
    EXPECT_EQ(NoticePixels(), 0);
    // Into the dead end and out by U; then into it again (the same pair is
    // still there to be taken) and out by a click on the notice.
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "U" : "a click on the notice");
        const int clearable = WalkIntoADeadEnd();
        ASSERT_GE(clearable, 0);
        ASSERT_EQ(Judge(Board().TileValues()), Solvability::Hopeless);
        EXPECT_TRUE(NoticeUp());
        EXPECT_EQ(Screen().DeadEnds->LastClearable(), clearable);
        EXPECT_GT(NoticePixels(), 40) << "the notice is drawn over the board";
        // The player may play on: a click on a free tile still picks it.
        const Cell free = FreeTile();
        ClickTile(free.x, free.y, free.d);
        EXPECT_TRUE(Board().selectedX == free.x && Board().selectedY == free.y && Board().selectedD == free.d);

        if (byKey) {
            world.Key(keys::kU);
        } else {
            world.Click(500, 20);
            world.MoveTo(5, 300);  // the pointer's own picture away from the notice
        }
        Settle();
        EXPECT_EQ(Board().numUndos, clearable);
        EXPECT_EQ(Judge(Board().TileValues()), Solvability::Clearable);
        EXPECT_FALSE(NoticeUp());
        EXPECT_EQ(NoticePixels(), 0);
    }
}

TEST_F(DeadEndTest, DSwitchesTheNoticeOffAndTheChoiceIsKeptInTheGamesOwnSettings)
{
    Play(BuiltInBoard(kBoard));
    Settle();
    ASSERT_GE(WalkIntoADeadEnd(), 0);
    ASSERT_TRUE(NoticeUp());

    world.Key(keys::kD);
    world.Ticks(2);
    EXPECT_EQ(Screen().DeadEndNotice, 0);
    EXPECT_EQ(NoticePixels(), 0) << "no notice drawn";
    const int undos = Board().numUndos;
    world.Key(keys::kU);
    EXPECT_EQ(Board().numUndos, undos) << "U does nothing while the notice is off";
    EXPECT_NE(world.ReadShared(TOwnSettings::kFileName).find("DeadEndNotice=0"), std::string::npos);

    // The next visit of the screen reads the choice back.
    Play(BuiltInBoard(kBoard));
    EXPECT_EQ(Screen().DeadEndNotice, 0);
    world.Key(keys::kD);
    EXPECT_EQ(Screen().DeadEndNotice, 1);
    EXPECT_NE(world.ReadShared(TOwnSettings::kFileName).find("DeadEndNotice=1"), std::string::npos);
}

// A quick player takes each pair while the last still flies, before the
// judge has said anything of the position it left: the way back is still
// the last position that could be cleared, not the deal. U pressed before
// the watch has found it goes there once it has.
TEST_F(DeadEndTest, AQuickPlayersWayBackIsTheLastClearablePositionThoughNoneOfHisPositionsWasJudgedInTime)
{
    Play(BuiltInBoard(kBoard));
    Settle();
    TakeSolutionPairs(5);
    const int clearable = WalkIntoADeadEnd();
    ASSERT_GE(clearable, 10) << "a walk of a few pairs before the fatal one";
    const auto walk = walked_;
    for (const bool askAtOnce : {false, true}) {
        SCOPED_TRACE(askAtOnce ? "U as soon as the notice shows" : "U once everything is judged");
        Restart();
        ASSERT_EQ(Board().numUndos, 0);
        for (const auto& [a, b] : walk) {
            ClickTile(a.x, a.y, a.d);
            ClickTile(b.x, b.y, b.d);
        }
        ASSERT_EQ(Board().numUndos, static_cast<int>(walk.size()) * 2) << "every pair was taken";
        WaitForFlights();
        if (askAtOnce) {
            for (int i = 0; i < 10000 && !NoticeUp(); ++i) {
                world.Ticks(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_TRUE(NoticeUp());
        } else {
            Settle();
            ASSERT_TRUE(NoticeUp());
            EXPECT_EQ(Screen().DeadEnds->LastClearable(), clearable);
        }
        world.Key(keys::kU);
        Settle();
        EXPECT_EQ(Board().numUndos, clearable);
        EXPECT_FALSE(NoticeUp());
    }
}

// The watch alone, shown the deal and then the dead end with every position
// between skipped, as when the judge had no time for any of them: it
// judges its way back through the history to the last clearable position.
TEST_F(DeadEndTest, TheWatchFindsTheWayBackThroughPositionsItNeverSaw)
{
    Play(BuiltInBoard(kBoard));
    Settle();
    TakeSolutionPairs(3);
    const int clearable = WalkIntoADeadEnd();
    ASSERT_GE(clearable, 6);
    TMahjong& m = Board();
    const int deadEnd = m.numUndos;
    while (m.numUndos > 0) m.Undo();

    TDeadEndWatch watch;
    watch.Settle(m);
    EXPECT_FALSE(watch.DeadEnd());
    EXPECT_EQ(watch.LastClearable(), 0);
    while (m.numUndos < deadEnd) m.Redo();
    watch.Settle(m);
    EXPECT_TRUE(watch.DeadEnd());
    EXPECT_TRUE(watch.WayBackKnown());
    EXPECT_EQ(watch.LastClearable(), clearable);
    // One pair back is the way out, found already.
    m.Undo();
    watch.Settle(m);
    EXPECT_FALSE(watch.DeadEnd());
    EXPECT_EQ(watch.LastClearable(), clearable);
}

TEST_F(DeadEndTest, RestartingLeavesTheDeadEndBehind)
{
    Play(BuiltInBoard(kBoard));
    Settle();
    ASSERT_GE(WalkIntoADeadEnd(), 0);
    ASSERT_TRUE(NoticeUp());
    Restart();
    EXPECT_EQ(Board().numUndos, 0);
    EXPECT_FALSE(NoticeUp());
}

TEST_F(DeadEndTest, WhileTheBoardCanBeClearedTheHintShowsAPairThatKeepsItSo)
{
    Play(BuiltInBoard(kBoard));
    Settle();
    ASSERT_TRUE(WalkToAFork()) << "no position offered a pair into a dead end";
    TMahjong& m = Board();

    // The hint as it was, from wherever its search starts, points into the
    // dead end now and then: the test can tell the difference.
    TBoardHost plain;
    m.SetHost(&plain);
    int fatal = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        platform::Rng().Seed(seed);
        m.identical1x = -1;
        m.FindTwoIdentical();
        ASSERT_NE(m.identical1x, -1);
        fatal += JudgeWithout(Hinted()) == Solvability::Hopeless ? 1 : 0;
    }
    m.SetHost(&Screen());
    ASSERT_GT(fatal, 0);

    for (uint32_t seed = 1; seed <= 60; ++seed) {
        platform::Rng().Seed(seed);
        world.Key(keys::kH);
        ASSERT_NE(m.identical1x, -1);
        ASSERT_EQ(JudgeWithout(Hinted()), Solvability::Clearable) << "seed " << seed;
    }
    // The timed hint too.
    m.identical1x = -1;
    State->hintCounter = BoardNow();
    world.Ticks(2);
    ASSERT_NE(m.identical1x, -1);
    EXPECT_EQ(JudgeWithout(Hinted()), Solvability::Clearable);

    // Before the judge has seen a new position, the hint is the one of old,
    // at once: no frame waits for the judge.
    const auto next = Moves();
    ASSERT_FALSE(next.empty());
    State->isMakingLevel = 1;  // taken at once, with no flight
    m.selectTile(next[0].first.x, next[0].first.y, next[0].first.d);
    m.selectTile(next[0].second.x, next[0].second.y, next[0].second.d);
    State->isMakingLevel = 0;
    ASSERT_EQ(Standing(), m.numActiveTiles);
    EXPECT_EQ(Screen().DeadEnds->WayToClear(m), nullptr);
    m.identical1x = -1;
    m.FindTwoIdentical();
    EXPECT_NE(m.identical1x, -1);
}

TEST_F(DeadEndTest, AtADeadEndTheHintStillShowsAPair)
{
    Play(BuiltInBoard(kBoard));
    Settle();
    ASSERT_GE(WalkIntoADeadEnd(), 0);
    ASSERT_TRUE(NoticeUp());
    world.Key(keys::kH);
    EXPECT_NE(Board().identical1x, -1);
}

TEST_F(DeadEndTest, ShowSolutionPlaysOnFromThePlayersOwnPosition)
{
    Play(BuiltInBoard(kBoard));
    Settle();
    TMahjong& m = Board();
    const int dealt = m.numActiveTiles;
    // A pair of the player's own, not the recorded solution's first.
    const TUndo& a = m.solution->history[0];
    const TUndo& b = m.solution->history[1];
    const auto own = [&](const std::pair<Cell, Cell>& move) {
        for (const Cell& c : {move.first, move.second})
            if ((c.x == a.x && c.y == a.y && c.d == a.d) || (c.x == b.x && c.y == b.y && c.d == b.d)) return false;
        return JudgeWithout(move) == Solvability::Clearable;
    };
    const auto moves = Moves();
    const auto move = std::find_if(moves.begin(), moves.end(), own);
    ASSERT_NE(move, moves.end());
    Take(*move);
    ASSERT_FALSE(m.solution->Applies());
    const int standing = Standing();
    ASSERT_EQ(standing, dealt - 2);

    world.Key(keys::kO);
    world.Wait(400);
    Answer(true);
    world.Ticks(2);
    EXPECT_LE(Standing(), standing) << "the deal does not come back";
    EXPECT_EQ(m.solution->numSteps, standing);
    for (int i = 0; i < 4000 && State->stateShowSolution != 0; ++i) world.Ticks(1);
    WaitForFlights();
    EXPECT_EQ(State->stateShowSolution, 0);
    EXPECT_EQ(Standing(), 0) << "the way found clears the board";
    EXPECT_EQ(m.numActiveTiles, 1) << "a shown solution is no win";
    EXPECT_EQ(m.IsPuzzleComplete(), 0);

    // Stepping back and to the start goes back to where the player stood.
    ClickButton(*Screen().PuzzleMenu, "resetsolution");
    EXPECT_EQ(Standing(), standing);
    EXPECT_EQ(m.numActiveTiles, standing);
}

TEST_F(DeadEndTest, ShowSolutionPlaysFromTheDealWhileThePlayerFollowedIt)
{
    Play(BuiltInBoard(kBoard));
    Settle();
    TMahjong& m = Board();
    const int dealt = m.numActiveTiles;
    const BoardGrid<int> deal = m.boardCopy;
    ClickSolutionPair(0);
    WaitForFlights();
    Settle();
    ASSERT_TRUE(m.solution->Applies());

    world.Key(keys::kO);
    world.Wait(400);
    Answer(true);
    EXPECT_EQ(m.solution->numSteps, dealt);
    EXPECT_EQ(m.solution->board, deal) << "the recorded solution from the deal";
}

}  // namespace
