// `orielwyn --solve FILE` on saved games that can and cannot be cleared,
// and on files it cannot read.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/solve_command.h"
#include "files/saved_game_file.h"
#include "model/mahjong.h"
#include "support/temp_folder.h"

namespace {

class SolveCommand : public ::testing::Test {
protected:
    // A saved game holding `tiles` (cells and tile values) on the board.
    std::string Save(const std::vector<std::array<int, 4>>& tiles)
    {
        SavedGame game;
        for (auto& column : game.tiles)
            for (auto& row : column) row.fill(-1);
        game.dealt = game.tiles;
        game.solutionBoard = game.tiles;
        for (const auto& [x, y, d, value] : tiles) {
            game.tiles[x][y][d] = value;
            game.dealt[x][y][d] = value;
            game.solutionBoard[x][y][d] = value;
        }
        game.numActiveTiles = game.numActiveTilesCopy = static_cast<int>(tiles.size());
        return Write(WriteSavedGame(game));
    }
    std::string Write(const std::string& bytes)
    {
        const std::string path = (folder.Folder() / ("game" + std::to_string(++files) + ".dat")).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    int Run(const std::string& path, long limit = BoardSolver::kDefaultWorkLimit)
    {
        out.str("");
        errors.str("");
        return SolveSavedGameFile(path, out, errors, limit);
    }

    fixtures::TempFolder folder;
    int files = 0;
    std::ostringstream out, errors;
    // Tile values 0 and 34 show the same face (a set deals 34 faces four
    // times over, then flowers and seasons); 1 and 35 another.
    static constexpr int kA = 0, kA2 = 34, kB = 1, kB2 = 35;
};

TEST_F(SolveCommand, PrintsTheVerdictAndThePairsAndTellsByItsStatus)
{
    TMahjong faces;
    faces.InitTiles();
    ASSERT_EQ(faces.areTilesIdentical(kA, kA2), 1);
    ASSERT_EQ(faces.areTilesIdentical(kB, kB2), 1);
    ASSERT_EQ(faces.areTilesIdentical(kA, kB), 0);

    // A row: the ends pair, then the middle.
    EXPECT_EQ(Run(Save({{{4, 2, 0, kA}}, {{6, 2, 0, kB}}, {{8, 2, 0, kB2}}, {{10, 2, 0, kA2}}})), 0);
    EXPECT_EQ(out.str(), "can be cleared\n4,2,0 10,2,0\n6,2,0 8,2,0\n");
    EXPECT_EQ(errors.str(), "");

    // A tile lying on its only partner.
    EXPECT_EQ(Run(Save({{{4, 2, 0, kA}}, {{4, 2, 1, kA2}}})), 1);
    EXPECT_EQ(out.str(), "cannot be cleared\n");

    EXPECT_EQ(Run(Save({{{4, 2, 0, kA}}, {{6, 2, 0, kB}}, {{8, 2, 0, kB2}}, {{10, 2, 0, kA2}}}), 1), 2);
    EXPECT_EQ(out.str(), "unknown\n");
}

TEST_F(SolveCommand, AFileThatCannotBeReadOrIsDamagedIsNamedWithItsReason)
{
    EXPECT_EQ(Run((folder.Folder() / "missing.dat").string()), 3);
    EXPECT_NE(errors.str().find("missing.dat"), std::string::npos) << errors.str();
    EXPECT_EQ(out.str(), "");

    const std::string damaged = Write("Quorrelstane SaveGame\r\nLayer 0\r\n001001");
    EXPECT_EQ(Run(damaged), 3);
    EXPECT_NE(errors.str().find("is damaged: "), std::string::npos) << errors.str();
    EXPECT_EQ(out.str(), "");
}

}  // namespace
