// Every board that ships with the game: it reads, keeps the layout rules,
// and deals boards that the recorded solution clears move by legal move.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board_design.h"
#include "files/board_file.h"
#include "files/board_layout_rules.h"
#include "files/save_game.h"
#include "files_fixture.h"

namespace {

// Boards are read from the source tree named by the build's ORIELWYN_SOURCE_ROOT, so the tests
// check the committed files and not an installed copy.
std::string BoardsFolder() { return std::string(ORIELWYN_SOURCE_ROOT) + "/boards"; }

// Lists the board files in the folder, sorted by name. Other files in the folder are passed over,
// and a folder that can't be read gives an empty list, which the count assertion in the first test
// then catches.
std::vector<std::string> ShippedBoards()
{
    std::vector<std::string> boards;
    if (const auto names = platform::ReadDir(BoardsFolder()))
        for (const std::string& name : *names)
            if (name.size() == 9 && name.substr(3) == ".board") boards.push_back(name);
    // Zero-padded names sort in numeric order, which the gap check below relies on.
    std::sort(boards.begin(), boards.end());
    return boards;
}

TEST(ShippedBoards, NumberedWithoutGapsAndVariedInSize)
{
    const std::vector<std::string> boards = ShippedBoards();
    // At least 24 boards ship, and stopping here keeps an empty list from passing the loop
    // unchecked.
    ASSERT_GE(boards.size(), 24u);
    // Start values beyond any board's count, so the first board sets both.
    int smallest = 1000, largest = 0;
    for (size_t i = 0; i < boards.size(); ++i) {
        char expected[32];
        // The i-th name in sorted order must be i+1 padded to three digits. With 24 boards that is
        // 001.board to 024.board, so a gap or a stray name shifts every later name and fails.
        std::snprintf(expected, sizeof expected, "%03zu.board", i + 1);
        EXPECT_EQ(boards[i], expected);
        BoardLayout layout;
        std::string error;
        const auto bytes = platform::ReadWholeFile(BoardsFolder() + "/" + boards[i]);
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(ReadBoardFile(std::string(bytes->begin(), bytes->end()), layout, error)) << boards[i] << error;
        smallest = std::min(smallest, layout.Count());
        largest = std::max(largest, layout.Count());
    }
    // The smallest board holds at most 48 tiles and the largest at least 144, so the set spans
    // both small and large boards.
    EXPECT_LE(smallest, 48);
    EXPECT_GE(largest, 144);
}

TEST(ShippedBoards, EveryBoardIsAWrittenFileThatKeepsTheLayoutRules)
{
    for (const std::string& name : ShippedBoards()) {
        const auto bytes = platform::ReadWholeFile(BoardsFolder() + "/" + name);
        ASSERT_TRUE(bytes) << name;
        const std::string text(bytes->begin(), bytes->end());
        BoardLayout layout;
        std::string error;
        ASSERT_TRUE(ReadBoardFile(text, layout, error)) << name << ": " << error;
        // Reading and then writing must give back the same bytes, so each shipped file is exactly
        // in the form WriteBoardFile produces.
        EXPECT_EQ(text, WriteBoardFile(layout)) << name << " is not in the written form";
        // Each problem the layout rules report becomes its own failure, so every broken rule of
        // every board shows in one run.
        for (const std::string& problem : CheckBoardLayout(layout)) ADD_FAILURE() << name << ": " << problem;
    }
}

// The committed boards are made from the designs by make_boards; a design
// edited without rewriting its board, a board edited by hand or a board
// without a design all show here.
TEST(ShippedBoards, EveryBoardIsExactlyWhatItsDesignMakes)
{
    const std::string layouts = std::string(ORIELWYN_SOURCE_ROOT) + "/tools/boards/layouts";
    const auto names = platform::ReadDir(layouts);
    ASSERT_TRUE(names) << layouts;
    std::vector<std::string> designed;
    for (const std::string& name : *names) {
        const int number = DesignNumber(name);
        // DesignNumber gives 0 for a file that is not a numbered design; such files are skipped.
        if (number == 0) continue;
        const auto design_bytes = platform::ReadWholeFile(layouts + "/" + name);
        ASSERT_TRUE(design_bytes) << name;
        BoardDesign design;
        std::string error;
        ASSERT_TRUE(ParseBoardDesign(std::string(design_bytes->begin(), design_bytes->end()), design, error))
            << name << ": " << error;
        const std::string board = BoardFileName(number);
        designed.push_back(board);
        const auto committed = platform::ReadWholeFile(BoardsFolder() + "/" + board);
        ASSERT_TRUE(committed) << name << " has no board " << board;
        EXPECT_EQ(std::string(committed->begin(), committed->end()), WriteBoardFile(design.layout))
            << board << " is not what " << name << " makes; rebuild the target 'boards'";
    }
    std::sort(designed.begin(), designed.end());
    // The sorted boards made from designs must equal the shipped list: a shipped board with no
    // design, or two designs of one number (a duplicate entry), fails here.
    EXPECT_EQ(designed, ShippedBoards()) << "every shipped board comes from one design";
}

using ShippedBoardDeals = FilesTest;

// Replays the recorded solution through the rules: every pair must be free
// and matching when its turn comes, and the last pair empties the board.
TEST_F(ShippedBoardDeals, RecordedSolutionClearsEveryDeal)
{
    // MakeBoard reads its layout through ReadBoardLayoutFile, so it deals from the shipped .board
    // file named below.
    m->layoutReader = ReadBoardLayoutFile;
    for (const std::string& name : ShippedBoards()) {
        m->filename = BoardsFolder() + "/" + name;
        for (int deal = 0; deal < 40; ++deal) {
            // Each deal sets the fixture clock to its own value (17, 7936, 15855, …, a step of
            // 7919), so the 40 deals differ in as far as MakeBoard draws on the clock.
            clock.Set(17 + deal * 7919);
            state.isReShuffling = 0;
            ASSERT_EQ(m->MakeBoard(), 1) << name << " deal " << deal;
            const int tiles = m->numActiveTiles;
            // The solution holds one step per tile, two per pair, so the loop below reads the
            // history two steps at a time.
            ASSERT_EQ(m->solution->numSteps, tiles) << name;
            m->numUndos = m->totalNumUndos = 0;
            state.isMakingLevel = 1;  // removals at once, as the generator makes them
            for (int step = 0; step < m->solution->numSteps; step += 2) {
                const TUndo& a = m->solution->history[static_cast<size_t>(step)];
                const TUndo& b = m->solution->history[static_cast<size_t>(step + 1)];
                // Both tiles must be free before either is taken, and they must match; a solution
                // that frees a tile only after its pair is taken fails here.
                ASSERT_EQ(m->CanTileBeMoved(a.x, a.y, a.d, 0), 1) << name << " deal " << deal << " step " << step;
                ASSERT_EQ(m->CanTileBeMoved(b.x, b.y, b.d, 0), 1) << name << " deal " << deal << " step " << step;
                ASSERT_EQ(m->areTilesIdentical(m->board[a.x][a.y][a.d].tile, m->board[b.x][b.y][b.d].tile), 1)
                    << name << " deal " << deal << " step " << step;
                // Selecting the second tile of a matching pair removes both. The active count then
                // falls by two per pair: after step 0 it is tiles − 2, after step 2 it is tiles −
                // 4.
                m->selectTile(a.x, a.y, a.d);
                m->selectTile(b.x, b.y, b.d);
                ASSERT_EQ(m->numActiveTiles, tiles - step - 2) << name << " deal " << deal << " step " << step;
            }
            state.isMakingLevel = 0;
            EXPECT_EQ(m->numActiveTiles, 0) << name;
            // The taken layout must be empty as well, so no tile is left on the grid that the
            // active count missed.
            EXPECT_EQ(TakeLayout(*m).Count(), 0) << name;
        }
    }
}

}  // namespace
