#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "files/files_context.h"
#include "files/high_score_list.h"
#include "model/mahjong.h"

TEST(MahjongInitTest, InitMakesTheTileSetAndReadsTheHighScores)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("orielwyn_model_init_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string savedPath = FilesContext().profilePath;
    FilesContext().profilePath = folder.string() + "/";
    TMahjongHighScoreList table;
    HighScoreList = &table;

    TMahjong m;
    m.Init();
    EXPECT_EQ(m.tileSet[143].imageName, "d9");
    ASSERT_NE(m.solution, nullptr);
    EXPECT_EQ(table.MaxNameLength, 20);
    EXPECT_EQ(table.filepath, folder.string() + "/hs.hsdat");
    EXPECT_EQ(table.Count(), 10);  // no file yet: the default table, written at once
    EXPECT_TRUE(fs::exists(folder / "hs.hsdat"));
    // Cells read as empty before any board is loaded.
    EXPECT_EQ(m.board[3][3][0].tile, -1);

    HighScoreList = nullptr;
    FilesContext().profilePath = savedPath;
    fs::remove_all(folder);
}
