/*
 * Tests how MakeBoard deals a layout and recovers when dealing fails. GeneratorTest swaps the
 * board file reader for a lambda that copies the test's Layout into the board, so each test sets
 * `layout` and then calls MakeBoard. The checks cover the pairing of faces, the solution (replayed
 * by ReplaySolution or by simulated clicks), deals that repeat for the same clock millisecond,
 * reshuffles, the ban on redo straight after a deal, flights that are cancelled, and whether a
 * failed deal leaves the earlier board in place. The clock is advanced before each deal so that
 * successive deals differ.
 */
#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <set>

#include "board_fixture.h"
#include "platform/random.h"
#include "solution_replay.h"

namespace {
// A tile's anchor cell: column, row and layer.
struct Anchor {
    int x, y, d;
};
using Layout = std::vector<Anchor>;

// Each string is one row of the current layer and each '#' an anchor at its index. An empty string
// starts the next layer at row 0, while "." still counts as a row: {"#", "", "#"} gives (0,0,0)
// and (0,0,1), one stack on a single anchor.
Layout FromRows(const std::vector<std::string>& rows)
{
    Layout layout;
    int d = 0, y = 0;
    for (const std::string& row : rows) {
        if (row.empty()) {
            ++d;
            y = 0;
            continue;
        }
        for (int x = 0; x < static_cast<int>(row.size()); ++x)
            if (row[x] == '#') layout.push_back({x, y, d});
        ++y;
    }
    return layout;
}

// `layers` full layers of 144 tiles side by side, then `extra` tiles more on the next layer.
Layout Slab(int layers, int extra)
{
    // Anchors step by two over columns 0 to 34 and rows 0 to 14, giving 18 × 8 = 144 per layer. On
    // the last layer only, the extra-- count decides which anchors are kept, because the || stops
    // it from running on the full layers.
    Layout layout;
    for (int d = 0; d <= layers; ++d)
        for (int y = 0; y <= 14; y += 2)
            for (int x = 0; x <= 34; x += 2)
                if (d < layers || extra-- > 0) layout.push_back({x, y, d});
    return layout;
}

class GeneratorTest : public BoardTest {
protected:
    // The reader lambda reads `layout` through `this` only when it is called, so a test can change
    // the layout between deals.
    void SetUp() override
    {
        BoardTest::SetUp();
        m->filename = "layout.board";
        m->layoutReader = [this](TMahjong& board, const std::string& path) {
            EXPECT_EQ(path, "layout.board");
            // The lambda checks that MakeBoard switches to editor mode before it reads the layout.
            EXPECT_EQ(state.stateCustomMode, 1);  // the reader runs in editor mode
            for (const Anchor& a : layout) {
                TCell& cell = board.board[a.x][a.y][a.d];
                // Only a cell that was empty is counted, so a repeated anchor does not raise
                // numActiveTiles.
                if (cell.tile < 0) ++board.numActiveTiles;
                cell.tile = 1;
                // The cell also gets the screen position that the editor's Put would set.
                cell.x = TMahjong::GetScreenX(a.x, a.d);
                cell.y = TMahjong::GetScreenY(a.y, a.d);
            }
        };
    }
    Layout layout;
};
}  // namespace

TEST_F(GeneratorTest, TwoTilesSideBySide)
{
    layout = FromRows({"#.#"});
    ASSERT_EQ(m->MakeBoard(), 1);
    const int a = m->board[0][0][0].tile;
    const int b = m->board[2][0][0].tile;
    ASSERT_GE(a, 0);
    // Both tiles of the pair get the same value, and boardCopy and the solution board hold it too.
    EXPECT_EQ(a, b);  // one entry of the set for the pair
    EXPECT_EQ(m->numActiveTiles, 2);
    EXPECT_EQ(m->numActiveTilesCopy, 2);
    // Two steps means one pair, with one pick for each tile.
    EXPECT_EQ(m->solution->numSteps, 2);
    EXPECT_EQ(m->solution->currentStep, 0);
    EXPECT_EQ(m->boardCopy[0][0][0], a);
    EXPECT_EQ(m->solution->board[2][0][0], a);
    EXPECT_EQ(m->solution->board[4][0][0], -1);
    EXPECT_EQ(m->numUndos, 0);
    EXPECT_EQ(m->score, 0);
    EXPECT_EQ(state.isMakingLevel, 0);
    EXPECT_EQ(state.stateBuildingLevel, 1);
    EXPECT_EQ(m->numBuildTilesNotReady, 2);
    // Flight paths start at the tile and bend away from the middle.
    const TBezier& path = m->board[0][0][0].bezier;
    EXPECT_EQ(path.ax, 200);
    EXPECT_EQ(path.ay, 100);
    EXPECT_FLOAT_EQ(path.baseSpeed, 0.006f);
    EXPECT_EQ(path.reset, 1);
    EXPECT_TRUE((path.bx == 130 && path.cx == 120 && path.dx == 450) ||
                (path.bx == 160 && path.cx == 130 && path.dx == 500));
    // ReplaySolution describes any failure as text, so this expects it to find none.
    EXPECT_EQ(ReplaySolution(*m, state), "");
}

// Every case must fail: an odd count cannot be paired, a stack on one anchor or tiles only in
// column 35 or row 15 cannot be cleared, Slab(2, 2) holds 290 tiles and Slab(9, 0) holds 1296.
TEST_F(GeneratorTest, ABoardThatCannotBeDealtEndsAndFails)
{
    struct Case {
        const char* what;
        Layout layout;
    } cases[] = {
        {"odd number of tiles", FromRows({"#.#.....#"})},
        {"one tile alone", FromRows({"#"})},
        {"two tiles stacked on one anchor", FromRows({"#", "", "#"})},
        {"tiles only in column 35", {{35, 0, 0}, {35, 4, 0}}},
        {"tiles only in row 15", {{0, 15, 0}, {4, 15, 0}}},
        {"column 35 left after the others", {{0, 0, 0}, {4, 0, 0}, {35, 0, 0}, {35, 4, 0}}},
        {"row 15 left after the others", {{0, 0, 0}, {4, 0, 0}, {0, 15, 0}, {4, 15, 0}}},
        {"more than 288 tiles", Slab(2, 2)},
        {"the most the grid holds", Slab(9, 0)},
    };
    // The board was empty before each attempt, and stays so: no markers of
    // the failed clearing are left behind.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        layout = c.layout;
        m->ClearPuzzle();
        m->numActiveTiles = 0;
        // Each attempt gets a new millisecond, and SameMillisecondSameDeal shows that the deal
        // depends on it.
        clock.Advance(1);
        EXPECT_EQ(m->MakeBoard(), 0);
        EXPECT_EQ(state.isMakingLevel, 0);
        EXPECT_EQ(m->numActiveTiles, 0);
        // CountTiles also sees markers, so this catches markers that a failed clearing might leave
        // on the board.
        EXPECT_EQ(CountTiles(), 0);
        EXPECT_EQ(state.stateBuildingLevel, 0);
    }
}

TEST_F(GeneratorTest, TheLargestBoardDeals)
{
    // Two full layers give exactly the 288-tile limit.
    layout = Slab(2, 0);
    ASSERT_EQ(layout.size(), 288u);
    int dealt = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        clock.Advance(7);
        if (m->MakeBoard() != 1) continue;
        ++dealt;
        ASSERT_EQ(m->numActiveTiles, 288);
        std::set<int> faces;
        for (const Anchor& a : layout) faces.insert(m->board[a.x][a.y][a.d].tile);
        EXPECT_EQ(faces.size(), 144u);  // every pair its own entry of the set
        EXPECT_EQ(ReplaySolution(*m, state), "");
    }
    // One failed attempt out of five is tolerated, since a deal may fail.
    EXPECT_GE(dealt, 4);
}

TEST_F(GeneratorTest, AnEmptyLayoutIsNotDealt)
{
    // No layout is set, so the reader places nothing and GenerateBoard reports -1.
    EXPECT_EQ(m->GenerateBoard(), -1);
    // Dealt, an empty board would count as cleared at once.
    EXPECT_EQ(m->MakeBoard(), 0);
    EXPECT_EQ(state.stateBuildingLevel, 0);
}

TEST_F(GeneratorTest, TheEditorOnlyClears)
{
    layout = FromRows({"#.#"});
    // In editor mode MakeBoard clears the board, including the tile placed by hand, and returns 1
    // without dealing `layout`.
    state.StartCustom();
    Put(3, 3, 0, 1);
    EXPECT_EQ(m->MakeBoard(), 1);
    EXPECT_EQ(CountTiles(), 0);
    EXPECT_EQ(state.stateBuildingLevel, 0);
}

TEST_F(GeneratorTest, SameMillisecondSameDeal)
{
    layout = FromRows({"#.#.#.#.#.#.#.#", "", "..#.#.#.#.#.#"});
    auto deal = [&] {
        EXPECT_EQ(m->MakeBoard(), 1);
        std::vector<int> faces;
        for (const Anchor& a : layout) faces.push_back(m->board[a.x][a.y][a.d].tile);
        return faces;
    };
    // The same millisecond gives the same faces; one millisecond later gives different ones.
    clock.Set(5000);
    const auto first = deal();
    clock.Set(5000);
    EXPECT_EQ(deal(), first);
    clock.Set(5001);
    EXPECT_NE(deal(), first);
}

TEST_F(GeneratorTest, ReshuffleDealsTheWholeLayoutAnew)
{
    layout = FromRows({"#.#.#.#.#.#.#.#.#.#", ".", "#.#.#.#.#.#.#.#.#.#", "", ".#.#.#.#.#.#.#.#.#", ".", ".#.#.#.#.#.#.#.#.#"});
    ASSERT_EQ(m->MakeBoard(), 1);
    // The building animation is stopped so that selectTile acts at once.
    state.StopBuildingLevel();
    std::vector<int> before;
    for (const Anchor& a : layout) before.push_back(m->board[a.x][a.y][a.d].tile);
    // Play the first two pairs of the solution.
    for (int i = 0; i < 4; i += 2) {
        const TUndo& a = m->solution->history[i];
        const TUndo& b = m->solution->history[i + 1];
        m->selectTile(a.x, a.y, a.d);
        m->selectTile(b.x, b.y, b.d);
    }
    // The picked pairs are still flying; landing them removes them, so 4 tiles are gone and the
    // score is 100.
    LandFlights();
    ASSERT_EQ(m->numActiveTiles, static_cast<int>(layout.size()) - 4);
    ASSERT_EQ(m->score, 100);

    // With isReShuffling set, MakeBoard deals every tile of the layout again and resets the score,
    // instead of shuffling only the tiles that are left.
    state.isReShuffling = 1;
    clock.Advance(1);
    ASSERT_EQ(m->MakeBoard(), 1);
    EXPECT_EQ(m->numActiveTiles, static_cast<int>(layout.size()));
    EXPECT_EQ(CountTiles(), static_cast<int>(layout.size()));
    EXPECT_EQ(m->score, 0);
    std::vector<int> after;
    for (const Anchor& a : layout) after.push_back(m->board[a.x][a.y][a.d].tile);
    EXPECT_NE(after, before);
    EXPECT_EQ(ReplaySolution(*m, state), "");
}

// Layouts drawn at random the way the editor places tiles: each tile on the
// lowest layer free around its anchor.
Layout RandomLayout(uint32_t seed)
{
    // A scratch board marks only each anchor cell; GetLowestFreeDepth still returns -1 when no
    // layer is free there, and that anchor is skipped.
    platform::Random random(seed);
    TMahjong scratch;
    const int target = 2 * random.Rand(18, 72);
    Layout layout;
    // Some layouts spread wide, some heap up in a smaller area.
    const int width = random.Rand(8, 34);
    const int height = random.Rand(4, 14);
    // The try limit ends the loop when the chosen area fills up before it reaches the target.
    for (int tries = 0; tries < 100000 && static_cast<int>(layout.size()) < target; ++tries) {
        const int x = random.Rand(0, width);
        const int y = random.Rand(0, height);
        const int d = scratch.GetLowestFreeDepth(x, y);
        if (d < 0) continue;
        scratch.board[x][y][d].tile = 1;
        layout.push_back({x, y, d});
    }
    // An odd count drops its last tile so that the layout can be paired.
    if (layout.size() % 2 != 0) layout.pop_back();
    return layout;
}

TEST_F(GeneratorTest, EveryDealOfRandomLayoutsClearsByItsSolution)
{
    int deals = 0, failures = 0;
    // Sixty layouts times ten deals makes 600 deals, and fewer than one in ten may fail.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        layout = RandomLayout(seed);
        for (int attempt = 0; attempt < 10; ++attempt) {
            SCOPED_TRACE("layout " + std::to_string(seed) + " attempt " + std::to_string(attempt));
            clock.Advance(3);
            ++deals;
            if (m->MakeBoard() != 1) {
                ++failures;
                continue;
            }
            ASSERT_EQ(m->numActiveTiles, static_cast<int>(layout.size()));
            ASSERT_EQ(ReplaySolution(*m, state), "");
        }
    }
    std::printf("random layouts: %d deals, %d not solvable\n", deals, failures);
    EXPECT_LT(failures * 10, deals);
}

class PlaythroughTest : public GeneratorTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(PlaythroughTest, APlayerClearsADealByClickingAlongTheSolution)
{
    layout = RandomLayout(GetParam());
    clock.Advance(11);
    ASSERT_EQ(m->MakeBoard(), 1);
    m->numUndos = m->totalNumUndos = 0;  // as the game screen does when it starts
    const int tiles = m->numActiveTiles;
    // Manage runs until the building animation ends, with a bound so that the loop cannot run
    // forever.
    for (int i = 0; i < 100000 && state.stateBuildingLevel != 0; ++i) {
        clock.Advance(5);
        m->Manage();
    }
    ASSERT_EQ(state.stateBuildingLevel, 0);

    // Clicks a point of the tile's picture that picks this tile.
    auto click = [&](const TUndo& e) {
        // Upper tiles hide parts of lower ones, so the lambda scans a 3-pixel grid over the 32 ×
        // 48 picture and clicks the first point where FindTileAt returns this tile.
        for (int py = 2; py < 48; py += 3)
            for (int px = 2; px < 32; px += 3) {
                const int mx = TMahjong::GetScreenX(e.x, e.d) + px;
                const int my = TMahjong::GetScreenY(e.y, e.d) + py;
                int x = -1, y = -1, d = -1;
                m->FindTileAt(mx, my, x, y, d);
                if (x != e.x || y != e.y || d != e.d) continue;
                host.mouseX = mx;
                host.mouseY = my;
                host.leftHit = true;
                clock.Advance(5);
                m->Manage();
                host.leftHit = false;
                return true;
            }
        return false;
    };
    const TSolution& s = *m->solution;
    for (int i = 0; i < s.numSteps; i += 2) {
        SCOPED_TRACE("step " + std::to_string(i));
        ASSERT_TRUE(click(s.history[i]));
        ASSERT_TRUE(click(s.history[i + 1]));
        // Each pair adds 50, so after the pair at step i the score is 25 × (i + 2): 50 after step
        // 0.
        ASSERT_EQ(m->score, 25 * (i + 2));
    }
    LandFlights();
    EXPECT_EQ(m->numActiveTiles, 0);
    EXPECT_EQ(m->IsPuzzleComplete(), 1);
    // Each removed tile leaves one undo entry, so the count equals the tiles dealt.
    EXPECT_EQ(m->numUndos, tiles);
    EXPECT_NE(m->previous1, -1);
}

// Heaps of random layouts can hide a free tile under towers two layers up,
// where no click reaches it; these layouts' deals hide none on the way.
INSTANTIATE_TEST_SUITE_P(RandomLayouts, PlaythroughTest, ::testing::Values(3u, 7u, 12u, 25u, 33u, 35u),
                         [](const auto& info) { return "LayoutOfSeed" + std::to_string(info.param); });

TEST_F(GeneratorTest, RedoRightAfterADealDoesNothing)
{
    layout = FromRows({"#.#.#.#", "", ".#.#"});
    // Both a new deal and a reshuffle must start with an empty undo history.
    for (int reshuffle : {0, 1}) {
        SCOPED_TRACE(reshuffle ? "reshuffle" : "new board");
        state.isReShuffling = reshuffle;
        clock.Advance(1);
        ASSERT_EQ(m->MakeBoard(), 1);
        // The clearing's history is gone; a redo must find nothing to redo
        // rather than empty entries pointing outside the grid.
        ASSERT_EQ(m->totalNumUndos, 0);
        m->Redo();
        // All six tiles of the layout stay after the redo.
        EXPECT_EQ(m->numActiveTiles, 6);
        EXPECT_EQ(CountTiles(), 6);
        EXPECT_EQ(m->numUndos, 0);
    }
}

TEST_F(GeneratorTest, APairInTheAirDoesNotLandOnTheNextBoard)
{
    layout = FromRows({"#.#.#.#", "", ".#.#"});
    const struct {
        const char* what;
        std::function<void()> next;
    } cases[] = {
        {"new board", [&] { ASSERT_EQ(m->MakeBoard(), 1); }},
        {"reshuffle", [&] { state.isReShuffling = 1; ASSERT_EQ(m->MakeBoard(), 1); state.isReShuffling = 0; }},
        {"restart", [&] { m->ResetBoard(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock.Advance(1);
        ASSERT_EQ(m->MakeBoard(), 1);
        state.StopBuildingLevel();
        const TUndo& a = m->solution->history[0];
        const TUndo& b = m->solution->history[1];
        m->selectTile(a.x, a.y, a.d);
        m->selectTile(b.x, b.y, b.d);
        // The two picked tiles fly out; the next board must drop those flights.
        ASSERT_TRUE(m->AnyTileFlying());

        c.next();
        EXPECT_FALSE(m->AnyTileFlying());
        // Landing afterwards must not remove the dealt tiles, which would be the old pair's cells.
        LandFlights();
        EXPECT_EQ(m->numActiveTiles, 6);
        EXPECT_EQ(CountTiles(), 6);
    }
}

namespace {
// All of a board in play that a deal could change: what the player sees and
// what undo, redo, restart and the solution would do with it.
struct BoardPicture {
    std::map<std::string, int> counts;
    // The three layered arrays are laid out in x, y, d order; the solution history is appended
    // after the solution board.
    std::vector<int> cells, dealt, history, solution;

    explicit BoardPicture(const TMahjong& m, const TState& s)
    {
        counts = {{"numActiveTiles", m.numActiveTiles}, {"numActiveTilesCopy", m.numActiveTilesCopy},
                  {"score", m.score}, {"numUndos", m.numUndos}, {"totalNumUndos", m.totalNumUndos},
                  {"selectedX", m.selectedX}, {"selectedY", m.selectedY}, {"selectedD", m.selectedD},
                  {"previous1", m.previous1}, {"previous2", m.previous2}, {"identical1x", m.identical1x},
                  {"numSteps", m.solution->numSteps}, {"currentStep", m.solution->currentStep},
                  {"stateBuildingLevel", s.stateBuildingLevel}, {"stateFinished", s.stateFinished},
                  {"stateCustomMode", s.stateCustomMode}, {"disableButtons", s.disableButtons},
                  {"isMakingLevel", s.isMakingLevel}, {"hasShownSolution", s.hasShownSolution},
                  {"hintCounter", s.hintCounter}};
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y)
                for (int d = 0; d < BoardDepth; ++d) {
                    const TCell& cell = m.board[x][y][d];
                    // Of the flight path only its start x is kept, cast to int.
                    cells.insert(cells.end(), {cell.tile, cell.x, cell.y, cell.state, static_cast<int>(cell.bezier.ax)});
                    dealt.push_back(m.boardCopy[x][y][d]);
                    solution.push_back(m.solution->board[x][y][d]);
                }
        // The whole undo history is recorded, including entries beyond numUndos that a redo would
        // use.
        for (const TUndo& e : m.undoHistory) history.insert(history.end(), {e.x, e.y, e.d, e.tileType, e.score});
        for (const TUndo& e : m.solution->history) solution.insert(solution.end(), {e.x, e.y, e.d});
    }
};
}  // namespace

// A deal that fails leaves the board that was there before exactly as it
// was, never the markers of the failed attempt (all of one face, so any
// two would pair and the board could be "cleared"), and says so.
TEST_F(GeneratorTest, AFailedDealKeepsTheBoardThatWasThere)
{
    // Each case first deals `played` and plays on it, then `prepare` sets up a failure before the
    // next MakeBoard.
    const Layout played = FromRows({"#.#.#.#.#.#", "", ".#.#.#.#"});
    const struct {
        const char* what;
        std::function<void()> prepare;
        bool throws;
    } cases[] = {
        {"next board cannot be dealt", [&] { layout = FromRows({"#.#.....#"}); }, false},
        {"next board is empty", [&] { layout = {}; }, false},
        {"reshuffle of a deal that cannot be dealt again",
         [&] {
             // One tile more in the deal as dealt than pairs can take.
             m->boardCopy[30][10][0] = 5;
             ++m->numActiveTilesCopy;
             state.isReShuffling = 1;
         },
         false},
        {"board file cannot be read",
         [&] {
             // The reader writes into the board and then throws; MakeBoard must pass the exception
             // on and still restore the board it had before.
             m->layoutReader = [](TMahjong& board, const std::string&) {
                 board.board[20][4][0].tile = 1;  // read partly, then found damaged
                 throw std::runtime_error("damaged");
             };
         },
         true},
    };
    // The fixture's reader is kept so that every case starts from it again after the throwing case
    // has replaced it.
    const auto reader = m->layoutReader;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        layout = played;
        m->layoutReader = reader;
        state.isReShuffling = 0;
        clock.Advance(1);
        ASSERT_EQ(m->MakeBoard(), 1);
        // As on the game screen, the undo counts start from zero.
        m->numUndos = m->totalNumUndos = 0;
        for (int i = 0; i < 100000 && state.stateBuildingLevel != 0; ++i) m->Manage();
        // Some play: a pair taken, another undone and ready to redo, a tile selected.
        for (int i = 0; i < 4; i += 2) {
            m->selectTile(m->solution->history[i].x, m->solution->history[i].y, m->solution->history[i].d);
            m->selectTile(m->solution->history[i + 1].x, m->solution->history[i + 1].y, m->solution->history[i + 1].d);
        }
        LandFlights();
        // Undo puts the second pair back and keeps it ready to redo; a third tile is then
        // selected.
        m->Undo();
        m->selectTile(m->solution->history[2].x, m->solution->history[2].y, m->solution->history[2].d);
        ASSERT_EQ(m->IsATileSelected(), 1);

        c.prepare();
        const BoardPicture before(*m, state);
        clock.Advance(1);
        if (c.throws)
            EXPECT_THROW(m->MakeBoard(), std::runtime_error);
        else
            EXPECT_EQ(m->MakeBoard(), 0);
        // isReShuffling is cleared before the second picture so that the snapshot of state matches
        // the one taken before.
        state.isReShuffling = 0;
        const BoardPicture after(*m, state);
        EXPECT_EQ(after.counts, before.counts);
        EXPECT_TRUE(after.cells == before.cells);
        EXPECT_TRUE(after.dealt == before.dealt);
        EXPECT_TRUE(after.history == before.history);
        EXPECT_TRUE(after.solution == before.solution);
        // The board plays on: redo takes the undone pair again.
        m->Redo();
        // Four tiles are gone: the pair taken first and the pair that the redo takes again.
        EXPECT_EQ(m->numActiveTiles, static_cast<int>(played.size()) - 4);
        EXPECT_EQ(m->IsPuzzleComplete(), 0);
    }
}
