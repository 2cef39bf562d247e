// The board selection through the whole program world: pages, selection by
// click, slide and double click, the deal overlay, and what the screen
// remembers between visits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/files.h"
#include "selection_world.h"
#include "support/case_names.h"
#include "ui/mouse_clicks.h"

namespace {

using selectiontest::SelectionWorld;

struct PagingCase {
    int boards;
    std::vector<char> arrows;  // 'r' right, 'l' left
    int startIndex;            // list position of slot 0 afterwards
    int shownOnPage;           // boards on the page
};

class Paging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(Paging, ArrowsMoveThroughThePagesAndTheLastPageShowsTheLastEight)
{
    const PagingCase& c = GetParam();
    SelectionWorld s(c.boards);
    s.Show();
    for (char arrow : c.arrows) s.ClickButton(*s.Screen().NavMenu, arrow == 'r' ? "arrowRight" : "arrowLeft");
    TPlayScreen& screen = s.Screen();
    EXPECT_EQ(screen.startIndex, c.startIndex);
    int shown = 0;
    for (int slot = 0; slot < TPlayScreen::kSlots; ++slot)
        if (screen.IndexOfSlot(slot) >= 0) ++shown;
    EXPECT_EQ(shown, c.shownOnPage);
    // The page's first board is selected and is the one a start would deal.
    EXPECT_EQ(screen.currentSelected, 0);
    EXPECT_EQ(Mahjong->filename, s.world.Shared("game/boards/" + selectiontest::BoardName(c.startIndex + 1)));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, Paging,
    ::testing::Values(PagingCase{8, {'r'}, 0, 8},                // exactly one page: right does nothing
                      PagingCase{9, {'r'}, 1, 8},                // the last page shows boards 2 to 9
                      PagingCase{20, {'r', 'r'}, 12, 8},         // 0, 8, then 12 (not 16)
                      PagingCase{20, {'r', 'r', 'l'}, 4, 8},     // back from 12: boards 5 to 12
                      PagingCase{20, {'r', 'r', 'r'}, 12, 8},    // no page after the last
                      PagingCase{20, {'l'}, 0, 8},               // no page before the first
                      PagingCase{5, {'r'}, 0, 5},                // fewer than eight: the arrow is not even asked
                      PagingCase{16, {'r', 'r', 'l', 'l'}, 0, 8}),
    // Named by the boards and the arrows clicked: 20BoardsRightRightLeft.
    [](const auto& info) {
        std::string name = std::to_string(info.param.boards) + "Boards";
        for (char arrow : info.param.arrows) name += arrow == 'r' ? "Right" : "Left";
        return name;
    });

struct DoubleClickCase {
    const char* what;
    int dx, dy;     // second press relative to the first
    int delayMs;    // between the two presses
    bool starts;
    bool taps = false;  // each press released before the game sees it held
};

class DoubleClicks : public ::testing::TestWithParam<DoubleClickCase> {};

// Presses with the button held for one tick, `delayMs` apart.
void Press(testsupport::World& world, int x, int y)
{
    world.headless.system.PushMouseMove(x, y);
    world.headless.system.PushMouseDown(1);
    world.Frame(5);
    world.headless.system.PushMouseUp(1);
    world.Frame(5);
}

// A press and its release that reach the game between two frames, as a
// quick click or a touchpad's tap does: the button is never seen held.
void Tap(testsupport::World& world, int x, int y)
{
    world.headless.system.PushMouseMove(x, y);
    world.headless.system.PushMouseDown(1);
    world.headless.system.PushMouseUp(1);
    world.Frame(10);
}

TEST_P(DoubleClicks, OnlyTwoPressesCloseInSpaceAndTimeStartTheBoard)
{
    const DoubleClickCase& c = GetParam();
    SelectionWorld s(8);
    s.Show();
    const int x = TPlayScreen::SlotX(1) + 40, y = TPlayScreen::SlotY(1) + 40;
    const auto press = c.taps ? Tap : Press;
    press(s.world, x, y);
    s.world.Wait(c.delayMs - 10, 10);
    press(s.world, x + c.dx, y + c.dy);
    EXPECT_EQ(s.Overlay().Active == 1, c.starts) << c.what;
    EXPECT_EQ(s.Screen().currentSelected, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Presses, DoubleClicks,
    ::testing::Values(DoubleClickCase{"same place, quickly", 0, 0, 100, true},
                      DoubleClickCase{"29 pixels right", 29, 0, 100, true},
                      DoubleClickCase{"29 pixels up", 0, -29, 100, true},
                      DoubleClickCase{"30 pixels right", 30, 0, 100, false},
                      DoubleClickCase{"30 pixels down", 0, 30, 100, false},
                      DoubleClickCase{"after 450 ms", 0, 0, 450, true},
                      DoubleClickCase{"after 500 ms", 0, 0, 500, false},
                      DoubleClickCase{"after 600 ms", 0, 0, 600, false},
                      DoubleClickCase{"two taps", 0, 0, 100, true, true},
                      DoubleClickCase{"two taps 500 ms apart", 0, 0, 500, false, true}),
    fixtures::NamedByDescription());

TEST(PlayScreenSelection, ClickingAThumbnailSelectsItAndSlidingThePressedPointerMovesTheSelection)
{
    SelectionWorld s(8);
    s.Show();
    TPlayScreen& screen = s.Screen();
    EXPECT_EQ(screen.currentSelected, 0) << "the first board is selected on arrival";

    s.ClickSlot(6);
    EXPECT_EQ(screen.currentSelected, 6);
    EXPECT_EQ(Mahjong->filename, s.world.Shared("game/boards/007.board"));
    Tap(s.world, SelectionWorld::SlotCentreX(5), SelectionWorld::SlotCentreY(5));
    EXPECT_EQ(screen.currentSelected, 5) << "a tap selects as a click does";

    // Pressed over slot 2, slid to slot 3, released there.
    s.world.MoveTo(SelectionWorld::SlotCentreX(2), SelectionWorld::SlotCentreY(2));
    s.world.headless.system.PushMouseDown(1);
    s.world.Ticks(2);
    EXPECT_EQ(screen.currentSelected, 2);
    s.world.MoveTo(SelectionWorld::SlotCentreX(3), SelectionWorld::SlotCentreY(3));
    EXPECT_EQ(screen.currentSelected, 3);
    s.world.headless.system.PushMouseUp(1);
    s.world.Ticks(4);
    EXPECT_EQ(screen.currentSelected, 3);
    EXPECT_EQ(s.Overlay().Active, 0) << "releasing starts nothing";

    // Sliding over the gap between thumbnails leaves the selection alone.
    s.world.MoveTo(TPlayScreen::SlotX(0) + 160, SelectionWorld::SlotCentreY(0));
    s.world.headless.system.PushMouseDown(1);
    s.world.Ticks(3);
    s.world.headless.system.PushMouseUp(1);
    s.world.Ticks(2);
    EXPECT_EQ(screen.currentSelected, 3);
}

TEST(PlayScreenSelection, BoardTypeButtonsSwitchListsAndReturnToTheFirstPage)
{
    SelectionWorld s(12);
    s.AddCustom("mine.board", WriteBoardFile(selectiontest::SmallLayout()));
    s.AddCustom("MINE2.BOARD", WriteBoardFile(selectiontest::SmallLayout()));
    s.AddCustom("notes.txt", "x");
    s.Show();
    TPlayScreen& screen = s.Screen();
    s.ClickButton(*screen.NavMenu, "arrowRight");
    EXPECT_EQ(screen.startIndex, 4);

    s.ClickButton(*screen.BoardTypeMenu, "boardtype2");
    EXPECT_EQ(screen.currentBoardType, 2);
    EXPECT_EQ(screen.startIndex, 0);
    ASSERT_EQ(screen.Total(), 1) << "only exact \".board\" files are boards";
    EXPECT_EQ(Mahjong->filename, Game->ProfilePath + "mine.board");

    s.ClickButton(*screen.BoardTypeMenu, "boardtype1");
    s.ClickButton(*screen.NavMenu, "arrowRight");
    s.ClickButton(*screen.BoardTypeMenu, "boardtype1");
    EXPECT_EQ(screen.startIndex, 0) << "the type already on also returns to the first page";
}

// The pixels of the tile-count line under the page.
std::vector<testsupport::Rgb> TileCountLine(const testsupport::World& world)
{
    std::vector<testsupport::Rgb> pixels;
    for (int y = 455; y < 483; ++y)
        for (int x = 320; x < 480; ++x) pixels.push_back(world.Pixel(x, y));
    return pixels;
}

TEST(PlayScreenSelection, TheTileCountIsTheNumberOfTilesOfTheSelectedBoard)
{
    SelectionWorld s(4);  // boards of 10, 12, 8 and 10 tiles
    s.Show();
    TPlayScreen& screen = s.Screen();
    for (int slot = 0; slot < 4; ++slot) {
        s.ClickSlot(slot);
        EXPECT_EQ(screen.Shelf().tileCounts[static_cast<size_t>(slot)], std::to_string(8 + 2 * ((slot + 1) % 3)));
    }
    // The line under the page follows the selected board.
    s.ClickSlot(0);
    const auto ten = TileCountLine(s.world);
    s.ClickSlot(1);
    EXPECT_NE(TileCountLine(s.world), ten);
    s.ClickSlot(3);
    EXPECT_EQ(TileCountLine(s.world), ten);
}

struct EmptyListCase {
    const char* what;
    int builtInBoards;
    bool showMyBoards;  // switch to the player's own (none) first
    bool byKey;         // Enter instead of the Play button
};

class EmptyList : public ::testing::TestWithParam<EmptyListCase> {};

// However the shown list came to be empty, nothing is dealt: not the board
// selected in the other list before, nor any other.
TEST_P(EmptyList, ShowsNoBoardsAndPlayDoesNothing)
{
    const EmptyListCase& c = GetParam();
    SelectionWorld s(c.builtInBoards);
    s.Show();
    TPlayScreen& screen = s.Screen();
    if (c.showMyBoards) s.ClickButton(*screen.BoardTypeMenu, "boardtype2");
    ASSERT_EQ(screen.Total(), 0);
    EXPECT_EQ(screen.currentSelected, -1);
    EXPECT_TRUE(Mahjong->filename.empty()) << "the name follows the shown list: " << Mahjong->filename;
    if (c.byKey)
        s.world.Key(13);
    else
        s.ClickButton(*screen.MainMenu, "play");
    s.world.Wait(900);
    EXPECT_EQ(s.Overlay().Active, 0);
    EXPECT_EQ(State->stateBuildingLevel, 0) << "nothing was dealt";
    EXPECT_EQ(Game->CurrentTScreen, PlayScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, EmptyList,
    ::testing::Values(EmptyListCase{"no built-in boards", 0, false, false},
                      EmptyListCase{"my boards after a built-in one was selected", 3, true, false},
                      EmptyListCase{"my boards and Enter", 3, true, true}),
    fixtures::NamedByDescription());

// The pixels of the place where a slot's check mark goes.
std::vector<testsupport::Rgb> CheckArea(const testsupport::World& world, int slot)
{
    std::vector<testsupport::Rgb> pixels;
    for (int y = TPlayScreen::SlotY(slot) - 16; y < TPlayScreen::SlotY(slot) + 8; ++y)
        for (int x = TPlayScreen::SlotX(slot) - 16; x < TPlayScreen::SlotX(slot) + 8; ++x) pixels.push_back(world.Pixel(x, y));
    return pixels;
}

TEST(PlayScreenThumbnails, WonBoardsCarryACheckMark)
{
    SelectionWorld s(3);
    s.Show();
    s.world.Frame(5);
    const auto plain0 = CheckArea(s.world, 0), plain1 = CheckArea(s.world, 1);
    Mahjong->filename = s.world.Shared("game/boards/002.board");
    Mahjong->boardType = 1;
    Mahjong->AddBoardAsWon();
    s.world.DrawNow();
    EXPECT_EQ(CheckArea(s.world, 0), plain0);
    EXPECT_NE(CheckArea(s.world, 1), plain1);
}

TEST(PlayScreenThumbnails, PagingDrawsKeptThumbnailsWithoutReadingTheFilesAgain)
{
    SelectionWorld s(16);
    s.Show();
    TPlayScreen& screen = s.Screen();
    const auto first = screen.builtInBoards.thumbnails[0];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(screen.builtInBoards.thumbnails[8], nullptr) << "the second page is not made before it is shown";

    s.ClickButton(*screen.NavMenu, "arrowRight");
    ASSERT_NE(screen.builtInBoards.thumbnails[8], nullptr);
    // With the files gone, paging back still shows the same pictures.
    for (int i = 1; i <= 16; ++i) platform::DeleteFile(s.world.Shared("game/boards/" + selectiontest::BoardName(i)));
    s.ClickButton(*screen.NavMenu, "arrowLeft");
    EXPECT_EQ(screen.builtInBoards.thumbnails[0], first);
    EXPECT_EQ(screen.builtInBoards.faults[0], "");
}

TEST(PlayScreenVisits, ABuiltInBoardStartedHereIsShownAgainOnReturnButNotAfterTheTitle)
{
    SelectionWorld s(20);
    s.Show();
    TPlayScreen& screen = s.Screen();
    s.ClickButton(*screen.NavMenu, "arrowRight");
    s.ClickSlot(5);
    s.ClickButton(*screen.MainMenu, "play");
    s.world.Wait(900);
    ASSERT_EQ(s.Overlay().HasGenerated, 1);
    s.world.Settle();  // the dealt board fades over to the game screen

    // Back from the game.
    s.Show();
    EXPECT_EQ(screen.currentBoardType, 1);
    EXPECT_EQ(screen.startIndex, 8);
    EXPECT_EQ(screen.currentSelected, 5);
    EXPECT_EQ(Mahjong->filename, s.world.Shared("game/boards/014.board"));

    // Remembered once only: the next visit starts afresh.
    s.Show();
    EXPECT_EQ(screen.startIndex, 0);
    EXPECT_EQ(screen.currentSelected, 0);

    // Through the title the board is forgotten.
    s.ClickButton(*screen.NavMenu, "arrowRight");
    s.ClickSlot(5);
    s.ClickButton(*screen.MainMenu, "play");
    s.world.Wait(900);
    s.world.Settle();  // the dealt board fades over to the game screen
    s.world.Show(TitleScreen);
    s.ClickButton(*TitleScreen->Menu, "play");
    s.world.Settle();
    ASSERT_EQ(Game->CurrentTScreen, PlayScreen);
    EXPECT_EQ(screen.startIndex, 0);
    EXPECT_EQ(screen.currentSelected, 0);
    EXPECT_EQ(Mahjong->filename, s.world.Shared("game/boards/001.board"));
}

TEST(PlayScreenVisits, AStartedCustomBoardIsNotRememberedAndTheTypeShownLastStays)
{
    SelectionWorld s(3);
    for (int i = 0; i < 10; ++i)
        s.AddCustom("mine" + std::to_string(i) + ".board", WriteBoardFile(selectiontest::SmallLayout()));
    s.Show();
    TPlayScreen& screen = s.Screen();
    s.ClickButton(*screen.BoardTypeMenu, "boardtype2");
    s.ClickButton(*screen.NavMenu, "arrowRight");
    s.ClickSlot(7);
    s.ClickButton(*screen.MainMenu, "play");
    s.world.Wait(900);
    ASSERT_EQ(s.Overlay().HasGenerated, 1);
    s.world.Settle();  // the dealt board fades over to the game screen
    EXPECT_EQ(Mahjong->boardType, 2);

    s.Show();
    EXPECT_EQ(screen.currentBoardType, 2);
    EXPECT_EQ(screen.startIndex, 0);
    EXPECT_EQ(screen.currentSelected, 0);
}

TEST(PlayScreenVisits, BoardListsAreScannedAgainAfterBackAndCustomBoardsOnEveryVisit)
{
    SelectionWorld s(8);
    selectiontest::TitleStandIn title;
    s.Show();
    TPlayScreen& screen = s.Screen();
    ASSERT_EQ(screen.Total(), 8);
    s.AddBuiltIn(9, selectiontest::SmallLayout());
    s.AddCustom("new.board", WriteBoardFile(selectiontest::SmallLayout()));

    s.Show();  // back from a game
    EXPECT_EQ(screen.totalNumBuiltInBoardIndexes, 8) << "built-in boards are kept between games";
    EXPECT_EQ(screen.totalNumCustomBoardIndexes, 1) << "a board saved in the editor shows at once";

    s.ClickButton(*screen.MainMenu, "back");
    s.world.Settle();
    EXPECT_EQ(Game->CurrentTScreen, TitleScreen);
    s.Show();
    EXPECT_EQ(screen.totalNumBuiltInBoardIndexes, 9);
    EXPECT_EQ(BuiltInBoardCount(), 9);

    s.world.Key(27);
    s.world.Settle();
    EXPECT_EQ(Game->CurrentTScreen, TitleScreen) << "Escape leads to the title too";
}

}  // namespace
