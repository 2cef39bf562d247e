#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "files/files_context.h"
#include "files/high_score_list.h"
#include "model/board_host.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "support/restore.h"
#include "support/temp_folder.h"

TEST(MahjongInitTest, InitMakesTheTileSetAndLeavesTheHighScoresToStartUp)
{
    fixtures::TempFolder folder;
    testsupport::Restore<std::string> profile(FilesContext().profilePath, folder.Root());
    TMahjongHighScoreList table;
    testsupport::Restore<TMahjongHighScoreList*> tableInUse(HighScoreList, &table);

    TMahjong m;
    m.Init();
    EXPECT_EQ(m.tileSet[143].imageName, "d9");
    ASSERT_NE(m.solution, nullptr);
    // Cells read as empty before any board is loaded.
    EXPECT_EQ(m.board[3][3][0].tile, -1);
    // The board model neither names nor reads the high-score table.
    EXPECT_EQ(table.filepath, "");
    EXPECT_EQ(table.Count(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("hs.hsdat")));
}

// A board used before its State or its host is installed says so, instead
// of running against flags or input that nobody else sees.
TEST(MahjongInitTest, ABoardWithoutItsWorldFailsLoudly)
{
    TMahjong m;
    m.Init();
    testsupport::Restore<TState*> flags(State, nullptr);
    try {
        m.ClearPuzzle();
        FAIL() << "no error without State";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "board model used without State");
    }

    TState state;
    State = &state;
    m.ClearPuzzle();
    try {
        m.ManageNormal();
        FAIL() << "no error without a host";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "board model used without a host");
    }
    TBoardHost host;
    m.SetHost(&host);
    EXPECT_NO_THROW(m.ManageNormal());

    // Timing comes from the platform's clock, never from a stand-in 0.
    {
        testsupport::Restore<platform::Clock*> noClock(platform::Get().clock, nullptr);
        try {
            BoardNow();
            ADD_FAILURE() << "no error without a clock";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "board model used without a clock");
        }
    }

    // Dealing needs the board file reader that start-up points it at.
    m.filename = "some.board";
    EXPECT_THROW(m.MakeBoard(), std::logic_error);
    EXPECT_EQ(state.isMakingLevel, 0);
}
