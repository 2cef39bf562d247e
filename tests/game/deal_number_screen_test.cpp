// Numbered deals through the whole program: N on the board selection asks
// for a number and starts the selected board with that deal; the game
// screen shows the number; restart keeps it and a reshuffle draws another.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/key_codes.h"
#include "game/game_screen.h"
#include "game_screen_fixture.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "selection_world.h"
#include "ui/dialog_text_input.h"

namespace dealnumberscreen {

using selectiontest::SelectionWorld;

// The deal number's line on the game screen, left of the board.
constexpr int kLineLeft = 19, kLineTop = 438, kLineRight = 200, kLineBottom = 464;

// The bright pixels of the deal number's line: the text's own.
std::string LinePixels(const testsupport::World& world)
{
    std::string bright;
    for (int y = kLineTop; y < kLineBottom; ++y)
        for (int x = kLineLeft; x < kLineRight; ++x) {
            const testsupport::Rgb c = world.Pixel(x, y);
            bright.push_back(c.r > 200 && c.g > 200 && c.b > 200 ? '#' : '.');
        }
    return bright;
}

int Count(const std::string& pixels, char c) { return static_cast<int>(std::count(pixels.begin(), pixels.end(), c)); }

// Pixels bright in one line and not in the other. The text's edges blend
// with the background, which differs from visit to visit: the same text
// differs by a few pixels, another number by many.
int Differing(const std::string& a, const std::string& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
}
constexpr int kSameText = 12;

// N, the number typed, Enter: the board dealt and its game screen shown.
void StartWithNumber(SelectionWorld& s, const std::string& typed)
{
    s.world.Key(keys::kN, 'n');
    ASSERT_NE(s.Screen().DealNumberInput, nullptr) << "N asks for the number";
    s.world.Type(typed);
    s.world.Key(keys::kEnter, '\r');
    s.world.Wait(900);
    s.world.Settle();
}

BoardGrid<int> Dealt() { return Mahjong->boardCopy; }

TEST(DealNumberScreen, ATypedNumberStartsTheSelectedBoardWithThatDealEveryTime)
{
    SelectionWorld s(3);
    s.Show();
    s.ClickSlot(1);
    StartWithNumber(s, "4242");
    ASSERT_EQ(Game->CurrentTScreen, GameScreen);
    EXPECT_EQ(Mahjong->filename, s.world.Shared("game/boards/002.board"));
    EXPECT_EQ(Mahjong->dealNumber, 4242u);
    for (int i = 0; i < 400 && State->stateBuildingLevel != 0; ++i) s.world.Ticks(1);
    const std::string shown = LinePixels(s.world);
    EXPECT_GT(Count(shown, '#'), 40) << "the number is written on the game screen";
    const BoardGrid<int> first = Dealt();

    // Back, Play: a new number and another deal.
    s.Show();
    s.ClickSlot(1);
    s.ClickButton(*s.Screen().MainMenu, "play");
    s.world.Wait(900);
    s.world.Settle();
    ASSERT_EQ(Game->CurrentTScreen, GameScreen);
    EXPECT_NE(Mahjong->dealNumber, 4242u);
    EXPECT_NE(Dealt(), first);
    for (int i = 0; i < 400 && State->stateBuildingLevel != 0; ++i) s.world.Ticks(1);
    EXPECT_GT(Differing(LinePixels(s.world), shown), kSameText) << "another number is shown";

    // The same number again: the same deal, the same line.
    s.Show();
    s.ClickSlot(1);
    StartWithNumber(s, "4242");
    EXPECT_EQ(Mahjong->dealNumber, 4242u);
    EXPECT_EQ(Dealt(), first);
    for (int i = 0; i < 400 && State->stateBuildingLevel != 0; ++i) s.world.Ticks(1);
    EXPECT_LE(Differing(LinePixels(s.world), shown), kSameText);
}

TEST(DealNumberScreen, ANumberOutOfRangeIsRefusedAndEscapeStartsNothing)
{
    SelectionWorld s(3);
    s.Show();
    s.world.Key(keys::kN, 'n');
    TDialogTextInput* asked = s.Screen().DealNumberInput.get();
    ASSERT_NE(asked, nullptr);
    // Only digits can be typed; zero is no deal number.
    s.world.Type("0x");
    EXPECT_EQ(asked->Typed(), "0");
    s.world.Key(keys::kEnter, '\r');
    EXPECT_NE(asked->DialogOK, nullptr) << "the player is told what a deal number is";
    s.world.Key(keys::kEnter, '\r');
    s.world.Ticks(4);
    EXPECT_EQ(asked->DialogOK, nullptr);
    ASSERT_EQ(s.Screen().DealNumberInput.get(), asked) << "the question stays for another try";

    s.world.Key(keys::kEscape);
    s.world.Settle();
    EXPECT_EQ(s.Screen().DealNumberInput, nullptr);
    EXPECT_EQ(s.Overlay().Active, 0) << "no board is started";
    EXPECT_EQ(Game->CurrentTScreen, PlayScreen) << "Escape closed the question, not the screen";
    EXPECT_EQ(Mahjong->chosenDealNumber, 0u);
}

class DealNumberGameScreen : public GameScreenTest {};

TEST_F(DealNumberGameScreen, RestartKeepsTheNumberAndAReshuffleShowsANewOne)
{
    Mahjong->chosenDealNumber = 31337;
    Play(BuiltInBoard("001"));
    const std::string shown = LinePixels(world);
    ClickSolutionPair(0);
    WaitForFlights();

    world.Key(keys::kR);
    world.Wait(400);
    Answer(true);
    WaitForBuild();
    EXPECT_EQ(Mahjong->dealNumber, 31337u);
    EXPECT_LE(Differing(LinePixels(world), shown), kSameText);

    world.Key(keys::kF);
    world.Wait(400);
    Answer(true);
    world.Settle();
    WaitForBuild();
    EXPECT_NE(Mahjong->dealNumber, 31337u);
    EXPECT_NE(Mahjong->dealNumber, 0u);
    EXPECT_GT(Differing(LinePixels(world), shown), kSameText);
}

}  // namespace dealnumberscreen
