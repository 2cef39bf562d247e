// The board statistics as the player builds them: boards started from the
// board selection, cleared by clicks, restarted, and the line the selection
// shows for them.
#include <string>
#include <vector>

#include "files/board_file.h"
#include "files/board_statistics.h"
#include "files/high_score_list.h"
#include "game/end_level_menu.h"
#include "game/game_statistics.h"
#include "game/play_screen.h"
#include "game_screen_fixture.h"
#include "resources/game_text.h"
#include "selection_world.h"

namespace {

const std::string kHeader = "Orielwyn board statistics 1\r\n";

class StatisticsTest : public GameScreenTest {
protected:
    void SetUp() override
    {
        // Two small built-in boards of the test's own, inside the world's
        // scratch folder.
        Game->DataPrefix = world.Shared("game/");
        for (int number : {1, 2})
            world.WriteShared("game/boards/" + selectiontest::BoardName(number),
                              WriteBoardFile(selectiontest::SmallLayout(number - 1)));
        // A table no board beats: no name is asked when one is cleared.
        HighScoreList->Clear();
        for (int i = 0; i < 10; ++i) HighScoreList->Add("Best", 100000);
    }

    TPlayScreen& Selection() { return *dynamic_cast<TPlayScreen*>(PlayScreen); }

    // Chooses the board in `slot` on the board selection and plays it.
    void StartFromSelection(int slot)
    {
        world.Show(PlayScreen);
        world.Click(TPlayScreen::SlotX(slot) + 72, TPlayScreen::SlotY(slot) + 48);
        const auto play = Selection().MainMenu->FindButton("play");
        world.Click(static_cast<int>(play->x) + play->w / 2, static_cast<int>(play->y) + play->h / 2);
        world.Wait(900);
        world.Settle();
        ASSERT_EQ(Game->CurrentTScreen, GameScreen);
        WaitForBuild();
    }

    static TBoardRecord Record(const std::string& number) { return BoardStatistics->Find(1, number); }

    // The records as the file holds them.
    std::map<TBoardStatistics::Key, TBoardRecord> OnDisk()
    {
        TBoardStatistics reread;
        reread.filepath = world.Shared("statistics.txt");
        EXPECT_EQ(reread.Load(), 1) << reread.LastError();
        return reread.Records();
    }
};

TEST_F(StatisticsTest, ABoardStartedAndClearedByThePlayerIsCountedWithItsPlayTimeAndScore)
{
    StartFromSelection(0);
    EXPECT_EQ(world.ReadShared("statistics.txt"), kHeader + "built-in\t1\t0\t-\t-\t001\r\n");

    world.Wait(3000);  // some thought before the first click
    ClearByClicks();
    ASSERT_EQ(State->stateFinished, 1);
    const int32_t time = PlayTimeElapsed();
    EXPECT_GE(time, 3000);
    const TBoardRecord won{1, 1, time, Board().score};
    EXPECT_EQ(Record("001"), won);
    EXPECT_EQ(OnDisk(), (std::map<TBoardStatistics::Key, TBoardRecord>{{{1, "001"}, won}}));

    // Played again faster but for no more points: the best time moves, the
    // best score stays.
    ClickButton(*Screen().endLevelMenu->Menu, "restartpuzzle");
    Answer(true);
    WaitForBuild();
    EXPECT_EQ(Record("001").started, 2) << "a restart begins a game";
    ClearByClicks();
    ASSERT_EQ(State->stateFinished, 1);
    EXPECT_EQ(Record("001"), (TBoardRecord{2, 2, PlayTimeElapsed(), won.bestScore}));
    EXPECT_LT(PlayTimeElapsed(), time);

    ClickButton(*Screen().endLevelMenu->Menu, "nextpuzzle");
    world.Settle();
    EXPECT_EQ(Record("002"), (TBoardRecord{1, 0, -1, -1})) << "the next board begins a game";
    EXPECT_EQ(OnDisk().size(), 2u);
}

TEST_F(StatisticsTest, ABoardClearedByTheSolutionIsStartedButNotWon)
{
    StartFromSelection(1);
    ClickButton(*Screen().PuzzleMenu, "showSolution");
    Answer(true);
    world.Wait(3000);
    WaitForFlights();
    world.Ticks(5);
    EXPECT_EQ(Record("002"), (TBoardRecord{1, 0, -1, -1}));
    EXPECT_EQ(OnDisk(), (std::map<TBoardStatistics::Key, TBoardRecord>{{{1, "002"}, {1, 0, -1, -1}}}));
}

TEST_F(StatisticsTest, TheEditorsBoardAndSavedGamesAreNotCounted)
{
    const struct {
        const char* what;
        int editor, saveGame;
        std::string filename;
    } cases[] = {
        {"the editor's board", 1, 0, "boards/001.board"},
        {"a saved game", 0, 1, "my save"},
        {"no board at all", 0, 0, ""},
    };
    for (const auto& c : cases) {
        State->Clear();
        State->stateCustomMode = c.editor;
        State->isSaveGame = c.saveGame;
        Mahjong->filename = c.filename;
        Mahjong->boardType = 1;
        CountGameStarted();
        CountGameWon();
        EXPECT_TRUE(BoardStatistics->Records().empty()) << c.what;
    }
    EXPECT_FALSE(world.SharedExists("statistics.txt"));
}

TEST_F(StatisticsTest, ADamagedFileIsReportedOnceAndReplacedByAnEmptyTable)
{
    const std::string damaged = kHeader + "built-in\t5\tthree\t-\t-\t001\r\n";
    const std::string normal = world.ReadShared("normal.ini"), config = world.ReadShared("config.ini");
    world.WriteShared("statistics.txt", damaged);
    const size_t before = world.Messages().size();

    EXPECT_EQ(BoardStatistics->Load(), 0);
    ASSERT_EQ(world.Messages().size(), before + 1);
    const std::string told = world.Messages().back().text;
    EXPECT_NE(told.find(GameText->FindString("Statistics Damaged")), std::string::npos) << told;
    EXPECT_NE(told.find("line 2"), std::string::npos) << told;
    EXPECT_TRUE(BoardStatistics->Records().empty());
    EXPECT_EQ(world.ReadShared("statistics.txt"), kHeader);
    EXPECT_EQ(world.ReadShared("statistics.txt.damaged"), damaged) << "the player's bytes are kept";
    EXPECT_EQ(world.ReadShared("normal.ini"), normal);
    EXPECT_EQ(world.ReadShared("config.ini"), config);

    // The next start reads the empty table without a word, and the game
    // counts on.
    EXPECT_EQ(BoardStatistics->Load(), 1);
    EXPECT_EQ(world.Messages().size(), before + 1);
    StartFromSelection(0);
    EXPECT_EQ(Record("001").started, 1);
}

// The pixels of the statistics line under the tile count.
std::vector<testsupport::Rgb> StatisticsBand(const testsupport::World& world)
{
    std::vector<testsupport::Rgb> pixels;
    for (int y = 487; y < 505; ++y)
        for (int x = 250; x < 550; ++x) pixels.push_back(world.Pixel(x, y));
    return pixels;
}

TEST_F(StatisticsTest, TheSelectionShowsTheSelectedBoardsRecordUnderItsTileCount)
{
    world.Show(PlayScreen);
    world.Frame(5);
    EXPECT_EQ(Selection().StatisticsLine(), "Not played yet");
    const auto notPlayed = StatisticsBand(world);

    BoardStatistics->CountStarted(1, "001");
    BoardStatistics->CountStarted(1, "001");
    world.DrawNow();
    EXPECT_EQ(Selection().StatisticsLine(), "Won 0 of 2");
    EXPECT_NE(StatisticsBand(world), notPlayed);

    BoardStatistics->CountWon(1, "001", 252999, 1840);
    BoardStatistics->CountStarted(1, "001");
    world.Frame(5);
    EXPECT_EQ(Selection().StatisticsLine(), "Won 1 of 3 \xC2\xB7 best 04:12 \xC2\xB7 1840 points");

    // Each board shows its own; a custom board of the same name is another.
    world.Click(TPlayScreen::SlotX(1) + 72, TPlayScreen::SlotY(1) + 48);
    EXPECT_EQ(Selection().StatisticsLine(), "Not played yet");
    BoardStatistics->CountStarted(2, "002");
    EXPECT_EQ(Selection().StatisticsLine(), "Not played yet");
}

}  // namespace
