// Every writer of the player's files against its reader, over states the
// game can reach: what is written reads back equal, and writing it again
// gives the same bytes.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "config/ini_file.h"
#include "files/board_file.h"
#include "files/game_options.h"
#include "files/high_score_list.h"
#include "files/save_game.h"
#include "files/saved_game_file.h"
#include "files_fixture.h"
#include "platform/utf8.h"

namespace {

class RoundTripTest : public FilesTest {
protected:
    // Both ends are inclusive, and every draw comes from the fixture's one generator.
    int Random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Free top tiles that pair up, as a player would pick them.
    bool PlayRandomPair()
    {
        // Each top tile that CanTileBeMoved reports as free (1) is recorded with its tile type.
        std::vector<TUndo> free;
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y) {
                const int d = m->GetTopTile(x, y);
                if (m->CanTileBeMoved(x, y, d, 0) == 1) free.push_back({x, y, d, m->board[x][y][d].tile, 0});
            }
        std::vector<std::pair<TUndo, TUndo>> pairs;
        for (size_t i = 0; i < free.size(); ++i)
            for (size_t j = i + 1; j < free.size(); ++j)
                if (m->areTilesIdentical(free[i].tileType, free[j].tileType) == 1) pairs.push_back({free[i], free[j]});
        if (pairs.empty()) return false;
        const auto& [a, b] = pairs[static_cast<size_t>(Random(0, static_cast<int>(pairs.size()) - 1))];
        // isMakingLevel is 1 only for these two selections and is back to 0 before the round goes
        // on.
        state.isMakingLevel = 1;
        m->selectTile(a.x, a.y, a.d);
        m->selectTile(b.x, b.y, b.d);
        state.isMakingLevel = 0;
        return true;
    }

    // With a fixed seed each run draws the same rounds, so a failing round number can be replayed.
    std::mt19937 random_{20261212};
};

// History steps are compared on x, y, d and tileType only; the last TUndo field is left out.
void ExpectSameGame(const SavedGame& a, const SavedGame& b, int round)
{
    EXPECT_TRUE(a.tiles == b.tiles) << round;
    EXPECT_TRUE(a.dealt == b.dealt) << round;
    EXPECT_TRUE(a.solutionBoard == b.solutionBoard) << round;
    EXPECT_EQ(a.numSteps, b.numSteps) << round;
    EXPECT_EQ(a.currentStep, b.currentStep) << round;
    ASSERT_EQ(a.history.size(), b.history.size()) << round;
    for (size_t i = 0; i < a.history.size(); ++i) {
        const TUndo &p = a.history[i], &q = b.history[i];
        EXPECT_TRUE(p.x == q.x && p.y == q.y && p.d == q.d && p.tileType == q.tileType) << round << " step " << i;
    }
    EXPECT_EQ(a.score, b.score) << round;
    EXPECT_EQ(a.numActiveTiles, b.numActiveTiles) << round;
    EXPECT_EQ(a.numActiveTilesCopy, b.numActiveTilesCopy) << round;
}

TEST_F(RoundTripTest, SavedGamesOfRandomDealsAndMoves)
{
    m->layoutReader = ReadBoardLayoutFile;
    auto saver = TSaveGame::Create("round");
    for (int round = 0; round < 40; ++round) {
        char board[16];
        // %03d pads to three digits, so a draw of 7 picks "007.board" from the boards folder of
        // the source tree.
        std::snprintf(board, sizeof board, "%03d.board", Random(1, 24));
        m->filename = std::string(ORIELWYN_SOURCE_ROOT) + "/boards/" + board;
        clock.Set(Random(0, INT_MAX));
        state.Clear();
        ASSERT_EQ(m->MakeBoard(), 1) << board;
        state.Clear();
        // Plays at most half the tiles' worth of moves; the loop ends early once PlayRandomPair
        // finds no pair.
        const int moves = Random(0, m->numActiveTiles / 2);
        for (int i = 0; i < moves && PlayRandomPair(); ++i) {
        }
        for (int undo = Random(0, 3); undo > 0; --undo) m->Undo();
        // Up to 25 points per dealt tile, so 0..3600 for 144 tiles.
        m->score = Random(0, 50 * m->numActiveTilesCopy / 2);
        // In one round in four the game is saved partway through stepping the solution.
        if (Random(0, 3) == 0) {
            // Saved while the solution is being stepped.
            m->solution->InitShowSolution();
            for (int step = Random(0, m->solution->numSteps / 2); step > 0; --step) m->solution->Forward();
        }
        const auto before = TakeSavedGame(*m);
        saver->SaveNormal();
        const std::string first = ReadText("round.dat");

        // A score of -5 and zero counts are values no round draws, so only a load that sets them
        // again passes the comparison.
        m->ClearPuzzle();
        m->score = -5;
        m->numActiveTiles = m->numActiveTilesCopy = 0;
        ASSERT_EQ(saver->loadNormal(), 1);
        ExpectSameGame(*TakeSavedGame(*m), *before, round);
        saver->SaveNormal();
        // Saving the loaded game again must reproduce the first file byte for byte.
        EXPECT_EQ(ReadText("round.dat"), first) << round;
    }
}

TEST_F(RoundTripTest, BoardFilesOfRandomLayouts)
{
    state.StartCustom();
    auto saver = TSaveGame::Create("layout");
    for (int round = 0; round < 60; ++round) {
        // The editor places anchors where a tile fits: x up to 34, y up to 14.
        BoardLayout layout;
        // Up to 300 random anchors, any of which may repeat a position; Count gives what the
        // layout actually holds.
        for (int tiles = Random(0, 300); tiles > 0; --tiles) layout.Set(Random(0, 34), Random(0, 14), Random(0, 8), true);
        PutLayout(*m, layout);
        saver->SaveCustom();
        const std::string first = ReadText("layout.board");
        // The board is emptied first, so a load that read nothing would fail the comparison.
        PutLayout(*m, BoardLayout{});
        ASSERT_EQ(saver->LoadCustom(0), 1);
        EXPECT_TRUE(TakeLayout(*m) == layout) << round;
        EXPECT_EQ(m->numActiveTiles, layout.Count()) << round;
        saver->SaveCustom();
        EXPECT_EQ(ReadText("layout.board"), first) << round;
    }
    state.StopCustom();
}

// A name of the characters the name entry accepts (printable ASCII and
// the Latin-1 letters and signs, kept as UTF-8 in memory).
std::string RandomName(std::mt19937& random, int length)
{
    std::string name;
    for (int i = 0; i < length; ++i) {
        // 191 codes are drawn; those above 126 move up by 33 to skip 127..159, so 127 becomes 160
        // and 222 becomes 255.
        int code = std::uniform_int_distribution<int>(32, 126 + 96)(random);
        if (code > 126) code += 160 - 127;
        if (code < 128) {
            name += static_cast<char>(code);
        } else {
            // Codes from 160 to 255 take two UTF-8 bytes: 233 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80
            // | 41).
            name += static_cast<char>(0xC0 | (code >> 6));
            name += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return name;
}

TEST_F(RoundTripTest, HighScoreTablesWithEveryAcceptedCharacter)
{
    TMahjongHighScoreList list;
    list.Create("hs", 20);
    // Round 0 holds every character the name entry accepts, thirteen to a
    // name (the dialog's longest); the others draw names at random.
    std::vector<std::string> everyCharacter(1);
    // 95 printable ASCII codes plus 96 from 160 to 255 make 191 characters; at thirteen to a name
    // that is 14 full names and one of 9, the 15 checked below.
    for (uint32_t code = 32; code <= 255; ++code) {
        if (code == 127) code = 160;
        // A new name starts when the current one holds 13 characters, counted as decoded code
        // points rather than bytes.
        if (platform::DecodeUtf8(everyCharacter.back()).size() == 13) everyCharacter.emplace_back();
        platform::AppendUtf8(everyCharacter.back(), code);
    }
    ASSERT_EQ(everyCharacter.size(), 15u);
    for (int round = 0; round < 200; ++round) {
        list.Clear();
        if (round == 0)
            for (const std::string& name : everyCharacter) list.Add(name, Random(0, 7200));
        for (int entries = round == 0 ? 0 : Random(0, 12); entries > 0; --entries)
            list.Add(RandomName(random_, Random(0, 13)), Random(0, 3) == 0 ? Random(INT_MIN, INT_MAX) : Random(0, 7200));
        const std::list<TMahjongHighScore> before = list.Entries();
        ASSERT_EQ(list.Save(), 1);
        const std::string first = ReadText("hs.hsdat");
        list.Clear();
        ASSERT_EQ(list.Load(), 1) << list.LastError();
        EXPECT_TRUE(list.Entries() == before) << round;
        ASSERT_EQ(list.Save(), 1);
        EXPECT_EQ(ReadText("hs.hsdat"), first) << round;
    }
}

TEST_F(RoundTripTest, OptionsAndWonBoardsOfAnyValue)
{
    TIniFile& options = *OptionsIni;
    TIniFile& won = *NormalWonIni;
    options.FileName = Path("config");
    won.FileName = Path("normal");
    const int edges[] = {INT_MIN, -1, 0, 1, 2, INT_MAX};
    for (int round = 0; round < 100; ++round) {
        int* globals[] = {&ShowTimer, &ShowGrid, &ShowHint, &DarkenLocked};
        int values[4];
        for (int i = 0; i < 4; ++i)
            values[i] = *globals[i] = Random(0, 1) == 0 ? edges[Random(0, 5)] : Random(INT_MIN, INT_MAX);
        SaveOptions();
        const std::string first = ReadText("config.ini");
        // All four are set to 7 before the ini is refilled and reloaded, so the values compared
        // next come through the file.
        for (int* global : globals) *global = 7;
        OptionsToIni();
        options.Load();
        OptionsFromIni();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(*globals[i], values[i]) << round << " option " << i;
        SaveOptions();
        EXPECT_EQ(ReadText("config.ini"), first) << round;

        // Cleared boards, built-in and custom names alike (a board name may
        // hold any character a file name can, "=" too).
        won.Clear();
        ASSERT_TRUE(won.Save());
        m->boardType = 1;
        std::vector<std::string> keys;
        for (int boards = Random(0, 6); boards > 0; --boards) {
            // Names of 1..14 characters, with characters a file name cannot hold, "." and ";"
            // replaced by '_'; "=" is kept.
            std::string name = RandomName(random_, Random(1, 14));
            for (char& c : name)
                if (std::string("\"|*\\/:;~?<>.").find(c) != std::string::npos) c = '_';
            m->filename = Path(name + ".board");
            // Only a name not yet won adds a key, so a repeated random name is counted once and
            // keys matches the records loaded back.
            if (m->IsBoardWon(m->filename, 1) == 0) keys.push_back(BoardKey(m->filename));
            m->AddBoardAsWon();
        }
        const std::string records = ReadText("normal.ini");
        m->LoadBoardWon(won);
        ASSERT_EQ(won.size(), keys.size()) << round << records;
        for (const std::string& key : keys) EXPECT_EQ(m->IsBoardWon(key + ".board", 1), 1) << round << " " << key;
        // LoadBoardWon only reads, so the file keeps its bytes.
        EXPECT_EQ(ReadText("normal.ini"), records) << round;
    }
}

}  // namespace
