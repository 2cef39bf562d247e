/*
 * Tests the saved-game writer and reader against the byte layout of the .dat file, and checks how
 * damaged or missing files, failed writes and the deal-number record beside the saves are handled.
 * Each test deals a board from a layout built in memory through the game's own MakeBoard. It then
 * saves through TSaveGame, reads or alters the raw bytes, and loads them back into the board model
 * m. A load or save the system or the checks refuse arrives as a TFileError carrying the path and
 * a message, and the tests require the game in play and the file to stay unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/deal_numbers.h"
#include "files/file_error.h"
#include "files/save_game.h"
#include "files/saved_game_file.h"
#include "files_fixture.h"

namespace {

// A 12 x 12 block of 144 tiles on layer 0 (6 x 6 tiles) plus layers above,
// dealt by the game's own generator.
class SavedGameTest : public FilesTest {
protected:
    // Places anchors two cells apart, row by row and layer by layer: layer d covers y = d..14 and
    // x = d..30-d, so layer 0 holds 8 rows of 16, 128 tiles. Deal(144) therefore puts 128 tiles on
    // layer 0 and the first 16 on layer 1, while Deal(40) fills rows 0 and 2 and half of row 4 on
    // layer 0.
    void Deal(int tiles, uint32_t number = 0)
    {
        BoardLayout layout;
        int placed = 0;
        for (int d = 0; d < 4 && placed < tiles; ++d)
            for (int y = 0; y <= 14 - 2 * d && placed < tiles; y += 2)
                for (int x = d; x <= 30 - d && placed < tiles; x += 2, ++placed) layout.Set(x, y + d, d, true);
        // MakeBoard reads through layoutReader, so this copy of the layout is dealt instead of any
        // test.board on disk.
        m->layoutReader = [layout](TMahjong& board, const std::string&) { PutLayout(board, layout); };
        m->filename = "test.board";
        m->chosenDealNumber = number;
        ASSERT_EQ(m->MakeBoard(), 1);
        // A fatal failure here returns from Deal only; the calling test goes on.
        ASSERT_EQ(m->numActiveTiles, tiles);
        m->numUndos = m->totalNumUndos = 0;
    }
    // Removes the next pair of the solution as a player would.
    void PlaySolutionPair(int pair)
    {
        // The solution history holds removals in pairs at entries 2p and 2p+1, so pair 1 takes
        // entries 2 and 3.
        const TUndo& a = m->solution->history[static_cast<size_t>(2 * pair)];
        const TUndo& b = m->solution->history[static_cast<size_t>(2 * pair + 1)];
        state.isMakingLevel = 1;
        m->selectTile(a.x, a.y, a.d);
        m->selectTile(b.x, b.y, b.d);
        state.isMakingLevel = 0;
    }
};

TEST_F(SavedGameTest, FreshDealOf144TilesHasTheDocumentedBytes)
{
    Deal(144);
    TSaveGame::Create("fresh")->Save();
    const std::string bytes = ReadText("fresh.dat");
    // The file is a 23-byte header, then 9 layers of a 9-byte layer line plus 16 rows of 326 bytes
    // (5225 each), 47048 bytes so far. The last line takes 26 bytes plus 12 per step, so 144 steps
    // give 47048 + 26 + 1728 = 48802.
    ASSERT_EQ(bytes.size(), 48802u);
    EXPECT_EQ(bytes.substr(0, 23), "Quorrelstane SaveGame\r\n");
    EXPECT_EQ(bytes.substr(23, 9), "Layer 0\r\n");
    // The last line begins after the CRLF before the final one: step count, current step, 12 bytes
    // per step, then three 5-digit numbers and "End".
    const std::string tail = bytes.substr(bytes.rfind("\r\n", bytes.size() - 3) + 2);
    EXPECT_EQ(tail.substr(0, 6), "144000");
    // The three five-digit numbers are 00000, 00144 and 00144: a score of 0 and two tile counts of
    // 144.
    EXPECT_EQ(tail.substr(tail.size() - 20), "000000014400144End\r\n");
    // Every cell group: three equal fields, nine zeros where no tile stands.
    int groupsWithTile = 0;
    for (int d = 0; d < 9; ++d)
        for (int y = 0; y < 16; ++y) {
            // Each row is 36 groups of 9 digits plus CRLF, 326 bytes; for layer 1, row 2 the
            // offset is 23 + 5225 + 9 + 652 = 5909.
            const size_t row = 23 + static_cast<size_t>(d) * (9 + 16 * 326) + 9 + static_cast<size_t>(y) * 326;
            EXPECT_EQ(bytes.substr(row + 324, 2), "\r\n");
            for (int x = 0; x < 36; ++x) {
                const std::string group = bytes.substr(row + static_cast<size_t>(x) * 9, 9);
                // The three 3-digit fields are the tile, the copy of the deal and the solution
                // board, each stored plus one; on a fresh deal all three agree.
                EXPECT_EQ(group.substr(0, 3), group.substr(3, 3));
                EXPECT_EQ(group.substr(0, 3), group.substr(6, 3));
                if (group != "000000000") {
                    ++groupsWithTile;
                    // Subtracting one gives back the tile value, so "001" is tile 0 and "000" an
                    // empty cell.
                    EXPECT_EQ(std::stoi(group.substr(0, 3)) - 1, m->board[x][y][d].tile);
                }
            }
        }
    EXPECT_EQ(groupsWithTile, 144);
}

TEST_F(SavedGameTest, SizeGrowsByTwelveBytesPerStep)
{
    for (int steps : {0, 2, 38, 288}) {
        SavedGame game;
        game.numSteps = steps;
        game.history.assign(static_cast<size_t>(steps), TUndo{1, 2, 3, 1, 0});
        // 0 steps give 47074 = 47048 + 26, and each step adds 12, so 38 steps give 47530.
        EXPECT_EQ(WriteSavedGame(game).size(), 47074u + 12u * static_cast<size_t>(steps)) << steps;
    }
}

TEST_F(SavedGameTest, ValuesAreStoredPlusOneAndScoresInFiveDigits)
{
    SavedGame game;
    for (auto& column : game.tiles)
        for (auto& row : column) row.fill(-1);
    game.tiles[0][0][0] = 287;
    game.score = 7200;
    const std::string bytes = WriteSavedGame(game);
    // Offset 32 is the first group of row 0 on layer 0, after the 23-byte header and "Layer
    // 0\r\n": tile 287 is written as 288, and copy 0 and solution 0 as 001.
    EXPECT_EQ(bytes.substr(32, 9), "288001001");
    EXPECT_EQ(bytes.substr(41, 9), "000001001");  // the second group: tile -1, copy 0, solution 0
    // The score of 7200 is padded to five digits as 07200, followed by a tile count of 0 as 00000.
    EXPECT_NE(bytes.find("0720000000"), std::string::npos);
}

TEST_F(SavedGameTest, GameInPlayComesBackWhole)
{
    Deal(144);
    PlaySolutionPair(0);
    PlaySolutionPair(1);
    m->score = 100;
    // Four matches the tiles removed by the two pairs played above.
    m->solution->currentStep = 4;
    const int tiles = m->numActiveTiles;
    TSaveGame::Create("middle")->Save();

    // Keeps the tile value of every cell, because the board in m is cleared before loading.
    const auto before = std::make_unique<TMahjong>();
    before->Init();
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = 0; d < BoardDepth; ++d) before->board[x][y][d].tile = m->board[x][y][d].tile;
    const auto copy = m->boardCopy;
    const auto solutionBoard = m->solution->board;
    const auto history = m->solution->history;

    // The board is cleared and the counters zeroed, so every value checked below must come from
    // the file.
    m->ClearPuzzle();
    m->score = 0;
    m->numActiveTiles = m->numActiveTilesCopy = 0;
    m->solution->numSteps = 0;
    ASSERT_EQ(TSaveGame::Create("middle")->Load(0), 1);
    EXPECT_EQ(m->numActiveTiles, tiles);
    // numActiveTilesCopy comes back as the dealt count, while numActiveTiles comes back as the
    // count after play.
    EXPECT_EQ(m->numActiveTilesCopy, 144);
    EXPECT_EQ(m->score, 100);
    EXPECT_EQ(m->solution->numSteps, 144);
    EXPECT_EQ(m->solution->currentStep, 4);
    EXPECT_EQ(m->boardCopy, copy);
    EXPECT_EQ(m->solution->board, solutionBoard);
    for (int i = 0; i < 144; ++i) {
        EXPECT_EQ(m->solution->history[static_cast<size_t>(i)].x, history[static_cast<size_t>(i)].x);
        EXPECT_EQ(m->solution->history[static_cast<size_t>(i)].y, history[static_cast<size_t>(i)].y);
        EXPECT_EQ(m->solution->history[static_cast<size_t>(i)].d, history[static_cast<size_t>(i)].d);
    }
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = 0; d < BoardDepth; ++d) {
                ASSERT_EQ(m->board[x][y][d].tile, before->board[x][y][d].tile);
                // Loaded cells get screen positions from their grid place, not tile values alone.
                EXPECT_EQ(m->board[x][y][d].x, TMahjong::GetScreenX(x, d));
            }
    EXPECT_EQ(m->numUndos, 0);  // undo and redo start empty
    // Restarting brings the whole deal back from the second fields.
    m->ResetBoard();
    // ResetBoard rebuilds the deal from the copy fields, bringing the board back to all 144 tiles.
    EXPECT_EQ(m->numActiveTiles, 144);
}

TEST_F(SavedGameTest, AGameSavedAfterTheWholeSolutionPlayedCanEnd)
{
    Deal(40);
    state.StartSolution();
    m->solution->InitShowSolution();
    // Each pass moves the clock on by 5 and runs one frame, until the solution has been shown and
    // no tile is flying, with 100000 passes as a limit.
    for (int i = 0; i < 100000 && (state.stateShowSolution != 0 || m->AnyTileFlying()); ++i) {
        clock.Advance(5);
        m->ManageNormal();
    }
    ASSERT_EQ(state.stateShowSolution, 0);
    ASSERT_EQ(m->numActiveTiles, 1);  // held at 1 on the empty board
    TSaveGame::Create("shown")->Save();
    const std::string bytes = ReadText("shown.dat");
    // The last ten digits are a tile count of 00000 and a dealt count of 00040, so the file holds
    // 0 rather than the 1 kept in play.
    EXPECT_EQ(bytes.substr(bytes.size() - 15), "0000000040End\r\n");

    state.hasShownSolution = 0;
    ASSERT_EQ(TSaveGame::Create("shown")->Load(0), 1);
    // Loaded back, the board is empty and counts as complete.
    EXPECT_EQ(m->numActiveTiles, 0);
    EXPECT_EQ(m->IsPuzzleComplete(), 1);
}

TEST_F(SavedGameTest, LineFeedOnlyFilesLoad)
{
    Deal(40);
    TSaveGame::Create("unix")->Save();
    std::string bytes = ReadText("unix.dat");
    std::string lf;
    // Drops every '\r', so every CRLF becomes LF.
    for (char c : bytes)
        if (c != '\r') lf += c;
    WriteText("unix.dat", lf);
    const int tiles = m->numActiveTiles;
    m->numActiveTiles = 0;
    ASSERT_EQ(TSaveGame::Create("unix")->Load(0), 1);
    EXPECT_EQ(m->numActiveTiles, tiles);
}

TEST_F(SavedGameTest, DamagedSavedGamesAreRefusedAndChangeNothing)
{
    Deal(40);
    TSaveGame::Create("good")->Save();
    const std::string good = ReadText("good.dat");
    // Start of the last line, the solution line.
    const size_t tail = good.rfind("\r\n", good.size() - 3) + 2;
    // The first group of row 0 on layer 0.
    const size_t firstRow = 23 + 9;
    // Overwrites text.size() bytes at the offset, so the file keeps its length and only those
    // bytes change.
    auto with = [&](size_t at, const std::string& text) {
        std::string bytes = good;
        bytes.replace(at, text.size(), text);
        return bytes;
    };
    // Values are stored plus one, so "289" reads as tile 288 and "-01" as -2; in the solution
    // line, tail+6 is the first step's x and tail+12 its layer, where "000" reads as -1.
    const struct {
        const char* what;
        std::string bytes;
        const char* mention;
    } cases[] = {
        {"empty file", "", "ends before row 0 of layer 0"},
        {"cut inside layer 3", good.substr(0, 23 + 3 * (9 + 16 * 326) + 700), "layer 3"},
        {"a row cut short", with(firstRow + 300, "\r\n"), "row 0 of layer 0 is cut short"},
        {"tile value 288", with(firstRow, "289"), "tile value 288"},
        {"tile value -2", with(firstRow + 3, "-01"), "tile value -2"},
        {"no solution line", good.substr(0, tail), "ends before the solution"},
        {"odd step count", with(tail, "041"), "41 steps"},
        {"step count above 288", with(tail, "290"), "290 steps"},
        {"more steps than the line holds", with(tail, "288"), "288 steps but its line holds only"},
        {"current step past the end", with(tail + 3, "042"), "current step 42"},
        {"history entry in column 36", with(tail + 6, "037"), "outside the board (36"},
        {"history entry in layer -1", with(tail + 12, "000"), "outside the board"},
        {"cut before the score", good.substr(0, tail + 6 + 12 * 40 + 3), "40 steps but its line holds only"},
        {"negative score", with(tail + 6 + 12 * 40, "-0001"), "score is negative"},
        {"tile count 289", with(tail + 6 + 12 * 40 + 5, "00289"), "tile counts"},
        {"tile count other than the tiles on the board", with(tail + 6 + 12 * 40 + 5, "00038"),
         "tile count 38 does not match the 40 tiles on the board"},
        {"dealt count other than the tiles of the deal", with(tail + 6 + 12 * 40 + 10, "00042"),
         "dealt tile count 42 does not match the 40 tiles of the deal"},
    };
    for (const auto& c : cases) {
        WriteText("bad.dat", c.bytes);
        // The score and counts taken before each load are compared after it, because a refused
        // load must touch neither the game in play nor the file.
        m->score = 4321;
        const int tiles = m->numActiveTiles;
        const int topLeft = m->board[0][0][0].tile;
        try {
            TSaveGame::Create("bad")->Load(0);
            // Reached only if Load returns without throwing.
            ADD_FAILURE() << c.what << ": read";
        } catch (const TFileError& e) {
            const std::string text = e.what();
            EXPECT_EQ(e.Path(), Path("bad.dat")) << c.what;
            // rfind at position 0 checks that the message starts with the quoted path and "is
            // damaged: ".
            EXPECT_EQ(text.rfind("The saved game '" + Path("bad.dat") + "' is damaged: ", 0), 0u) << text;
            EXPECT_NE(text.find(c.mention), std::string::npos) << c.what << ": " << text;
        }
        EXPECT_EQ(m->score, 4321) << c.what;
        EXPECT_EQ(m->numActiveTiles, tiles) << c.what;
        EXPECT_EQ(m->board[0][0][0].tile, topLeft) << c.what;
        EXPECT_EQ(ReadText("bad.dat"), c.bytes) << c.what;
    }
}

TEST_F(SavedGameTest, MissingSavedGameIsAnErrorForTheScreenToShow)
{
    Deal(40);
    // The text lookup gives "Cannot load '" for this key and returns every other key unchanged;
    // the message is that text, the path and a closing quote.
    FilesContext().text = [](const std::string& key) { return key == "Could Not Load File" ? "Cannot load '" : key; };
    try {
        TSaveGame::Create("nothing")->Load(0);
        FAIL() << "no error";
    } catch (const TFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot load '" + Path("nothing.dat") + "'");
    }
    EXPECT_EQ(m->numActiveTiles, 40);
    // The refused load leaves the game as dealt and isSaveGame at 0.
    EXPECT_EQ(state.isSaveGame, 0);
}

// A save the system refuses (here: the folder is a file) is reported to the
// screen that asked for it; the game in play goes on.
TEST_F(SavedGameTest, ASaveThatCannotBeWrittenIsAnErrorAndKeepsTheGame)
{
    Deal(40);
    WriteText("notafolder", "x");
    // The profile path points inside a plain file, so creating any file under it fails with the
    // system's reason, here "Not a directory".
    FilesContext().profilePath = Path("notafolder") + "/";
    FilesContext().text = [](const std::string& key) { return key == "Could Not Create File" ? "Cannot create '" : key; };
    for (const char* what : {"saved game", "editor board"}) {
        SCOPED_TRACE(what);
        // The second pass runs in editor mode, where the save goes to a .board file; custom mode
        // stays on afterwards.
        if (std::string(what) == "editor board") state.StartCustom();
        const std::string path = Path("notafolder") + "/kept" + (state.stateCustomMode != 0 ? ".board" : ".dat");
        try {
            TSaveGame::Create("kept")->Save();
            ADD_FAILURE() << "saved";
        } catch (const TFileError& e) {
            EXPECT_EQ(e.Path(), path);
            EXPECT_EQ(std::string(e.what()), "Cannot create '" + path + "' (Not a directory)");
        }
        EXPECT_EQ(m->numActiveTiles, 40);
    }
    // The plain file keeps its one byte.
    EXPECT_EQ(ReadText("notafolder"), "x");
}

TEST_F(SavedGameTest, APairInTheAirDoesNotLandOnALoadedGame)
{
    Deal(40);
    TSaveGame::Create("whole")->Save();
    // With building stopped, selecting the first solution pair sets tiles flying, as asserted
    // below.
    state.StopBuildingLevel();
    const TUndo& a = m->solution->history[0];
    const TUndo& b = m->solution->history[1];
    m->selectTile(a.x, a.y, a.d);
    m->selectTile(b.x, b.y, b.d);
    ASSERT_TRUE(m->AnyTileFlying());
    ASSERT_EQ(TSaveGame::Create("whole")->Load(0), 1);
    // 1000 frames give any flight time to finish, and all 40 loaded tiles must remain.
    for (int i = 0; i < 1000; ++i) m->ManageNormal();
    EXPECT_EQ(m->numActiveTiles, 40);
}

TEST_F(SavedGameTest, TheDealNumberIsKeptBesideTheSavedGameWhoseBytesStayAsTheyAre)
{
    Deal(144, 4242);
    TSaveGame::Create("numbered")->Save();
    // The saved game is the same 48802 bytes as a deal of 144 with no number.
    EXPECT_EQ(ReadText("numbered.dat").size(), 48802u) << "the saved game has no field more";
    const std::string numbered = ReadText("numbered.dat");
    Deal(144, 777);
    TSaveGame::Create("other")->Save();

    // Each comes back with its own number, under any name.
    WriteText("copy.dat", numbered);
    // copy.dat was never saved under that name, yet it loads with 4242.
    const std::pair<std::string, uint32_t> games[] = {{"numbered", 4242}, {"other", 777}, {"copy", 4242}};
    for (const auto& [name, number] : games) {
        TSaveGame::Create(name)->Load(0);
        EXPECT_EQ(m->dealNumber, number) << name;
    }

    // Without the record the game loads whole, with no number shown.
    ASSERT_TRUE(std::filesystem::remove(Path(TDealNumbers::kFileName)));
    TSaveGame::Create("numbered")->Load(0);
    EXPECT_EQ(m->dealNumber, 0u);
    EXPECT_EQ(m->numActiveTiles, 144);
}

TEST_F(SavedGameTest, ADamagedDealRecordCostsOnlyTheNumbersOfItsBadLines)
{
    Deal(144, 4242);
    TSaveGame::Create("numbered")->Save();
    const std::string record = ReadText(TDealNumbers::kFileName);
    // One line of 22 bytes for the one numbered save.
    ASSERT_EQ(record.size(), 16u + 1 + 4 + 1) << record;
    // Broken lines around the sound one are skipped.
    WriteText(TDealNumbers::kFileName, "garbage\nzz12 5\n\n" + record + "0123456789abcdef\n");
    // The file now holds the sound line among broken and empty lines, and the load takes only its
    // number.
    TSaveGame::Create("numbered")->Load(0);
    EXPECT_EQ(m->dealNumber, 4242u);
    // A file of nothing sound gives no number, and the next save writes it sound.
    WriteText(TDealNumbers::kFileName, std::string("\x01\xff junk", 7));
    // Seven bytes with no sound line in them.
    TSaveGame::Create("numbered")->Load(0);
    EXPECT_EQ(m->dealNumber, 0u);
    m->dealNumber = 4242;
    TSaveGame::Create("numbered")->Save();
    // The next save writes the record back as the same 22 bytes.
    EXPECT_EQ(ReadText(TDealNumbers::kFileName), record);
}

}  // namespace
