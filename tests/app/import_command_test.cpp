// `orielwyn --import` with the game's own deal generator judging the boards,
// and the generator's trial leaving the running game as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/generator_deal_trial.h"
#include "app/import_command.h"
#include "base/globals.h"
#include "files/board_file.h"
#include "files/import_layout_reader.h"
#include "files/imported_board.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/services.h"
#include "support/temp_folder.h"

namespace {

// A .layout file of version 1.1 from rows of '#' anchors, one group of rows
// per layer; the other cells are left as dots (the reader needs only "1").
std::string LayoutFile(const std::vector<std::vector<std::string>>& layers)
{
    std::string text = "kmahjongg-layout-v1.1\nw12\nh4\nd" + std::to_string(layers.size()) + "\n";
    for (const auto& rows : layers)
        for (std::string row : rows) {
            for (char& c : row) c = c == '#' ? '1' : '.';
            text += row + std::string(12 - row.size(), '.') + "\n";
        }
    return text;
}

// Six tiles in a row, two on top: dealt every time.
const std::string kDealable = LayoutFile({{"#.#.#.#.#.#", "", "", ""}, {"..#...#", "", "", ""}});
// Three tiles in one stack and one beside it: whichever pair goes first,
// the two left stand one on the other and never are free together.
const std::string kStuck = LayoutFile({{"#.....#", "", "", ""}, {"#", "", "", ""}, {"#", "", "", ""}});

class ImportCommand : public ::testing::Test {
protected:
    int Run(const std::vector<std::string>& files)
    {
        out.str("");
        errors.str("");
        std::vector<std::string> paths;
        for (const std::string& file : files) paths.push_back(folder.Path(file));
        return ImportBoardFiles(paths, boards, out, errors);
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fixtures::TempFolder folder;
    // Not there yet: the command makes it, as the game would.
    const std::string boards = folder.Path("player/profiles") + "/";
    std::ostringstream out, errors;
};

TEST_F(ImportCommand, PrintsALineABoardAndTellsByItsStatusWhetherAllWereImported)
{
    folder.Write("good.layout", kDealable);
    folder.Write("stuck.layout", kStuck);

    EXPECT_EQ(Run({"good.layout"}), 0);
    EXPECT_EQ(Lines(), std::vector<std::string>{folder.Path("good.layout") + ": imported as good"});
    EXPECT_EQ(platform::FileType(boards + "good.board"), platform::FileKind::File);

    EXPECT_EQ(Run({"stuck.layout", "good.layout"}), 1);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind(folder.Path("stuck.layout") + ": refused: the game's deal generator cannot deal it", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[1], folder.Path("good.layout") + ": imported as good (it was there already)");
    EXPECT_EQ(platform::FileType(boards + "stuck.board"), platform::FileKind::None);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(ImportCommand, SaysSoWhenTheBoardsFolderCannotBeMade)
{
    folder.Write("good.layout", kDealable);
    folder.Write("player", "a file where the folder should be");
    EXPECT_EQ(Run({"good.layout"}), 2);
    EXPECT_NE(errors.str().find("cannot make the folder"), std::string::npos) << errors.str();
    EXPECT_EQ(out.str(), "");
}

TEST(GeneratorDealTrial, JudgesByTheGeneratorAndLeavesTheGameAsItWas)
{
    // The game's own clock, flags, board and random generator.
    platform::ManualClock clock{4242};
    platform::Clock* const oldClock = platform::Get().clock;
    platform::Get().clock = &clock;
    TState state;
    TMahjong board;
    TState* const oldState = State;
    TMahjong* const oldBoard = Mahjong;
    State = &state;
    Mahjong = &board;
    platform::Rng().Seed(77);
    platform::Random expected = platform::Rng();

    const auto layoutOf = [](const std::string& text) {
        const SourceReading reading = ReadLayoutFile(text);
        return reading.boards.empty() ? BoardLayout{} : FitToGrid(reading.boards[0]).layout.value_or(BoardLayout{});
    };
    GeneratorDealTrial trial;
    EXPECT_TRUE(trial.Deals(layoutOf(kDealable)));
    EXPECT_FALSE(trial.Deals(layoutOf(kStuck)));

    EXPECT_EQ(platform::Get().clock, &clock);
    EXPECT_EQ(State, &state);
    EXPECT_EQ(Mahjong, &board);
    EXPECT_EQ(platform::Rng().Next(), expected.Next());
    EXPECT_EQ(board.numActiveTiles, 0);
    platform::Get().clock = oldClock;
    State = oldState;
    Mahjong = oldBoard;
}

}  // namespace
