// Files dropped on the game's window: imported as the player's boards and
// shown under My Boards at once, with a message of what was imported and
// what was refused and why.
#include <gtest/gtest.h>

#include <string>

#include "core/key_codes.h"
#include "files/import_files.h"
#include "game/board_import.h"
#include "menu_screens.h"
#include "model/mahjong.h"
#include "resources/font_label.h"
#include "resources/game_text.h"
#include "ui/dialog_buttons.h"
#include "selection_world.h"

namespace {

using selectiontest::SelectionWorld;

// The text of the open OK message, or "" when no message or caption is open, so the assertions
// never follow a null pointer.
std::string Message(const TPlayScreen& screen)
{
    return screen.OKInput && screen.OKInput->Caption ? screen.OKInput->Caption->Text : "";
}

// A .lay board the game deals, named `name`.
std::string DealableLay(const std::string& name) { return importfiles::Lay(name, importfiles::SmallBoard(2, 2)); }

TEST(BoardImportDrop, ADroppedFileIsImportedAndShownSelectedUnderMyBoards)
{
    SelectionWorld s(3);
    // One custom board exists before the drop, so the imported board is the second of two and is
    // expected at index 1.
    s.AddCustom("Aaa.board", WriteBoardFile(selectiontest::SmallLayout()));
    s.world.WriteShared("drops/gate.lay", DealableLay("Gate"));
    s.Show();
    TPlayScreen& screen = s.Screen();
    // The selection starts on the built-in boards (type 1); the drop must switch it to My Boards
    // (type 2).
    ASSERT_EQ(screen.currentBoardType, 1);

    s.world.headless.system.PushFileDrop(s.world.Shared("drops/gate.lay"));
    s.world.Ticks(3);
    // The dropped .lay is stored in the profile folder as a .board in written form. It takes the
    // name held inside the file ("Gate"), not the file's own name "gate.lay".
    EXPECT_EQ(s.world.ReadShared("profiles/Gate.board"),
              WriteBoardFile(importfiles::LayoutOf(importfiles::SmallBoard(2, 2))));
    EXPECT_EQ(screen.currentBoardType, 2);
    ASSERT_EQ(screen.Total(), 2);
    EXPECT_EQ(screen.IndexOfSlot(screen.currentSelected), 1);
    // The imported board also becomes the board the game will deal.
    EXPECT_EQ(Mahjong->filename, Game->ProfilePath + "Gate.board");
    EXPECT_EQ(Message(screen), "1 board imported into My Boards.");

    // The message goes with OK, and the board is played like any other.
    s.world.Key(keys::kEnter);
    s.world.Ticks(3);
    // Enter closes the message, which leaves OKInput null.
    EXPECT_EQ(screen.OKInput, nullptr);

    // The same file dropped again is named as there already, not imported.
    s.world.headless.system.PushFileDrop(s.world.Shared("drops/gate.lay"));
    s.world.Ticks(3);
    // A second drop of the same file adds nothing: there are still two boards.
    EXPECT_EQ(screen.Total(), 2);
    EXPECT_EQ(Message(screen), "1 board was in My Boards already.");
}

TEST(BoardImportDrop, TheMessageListsWhatWasRefusedAndWhyAndHowManyMore)
{
    SelectionWorld s;
    s.world.WriteShared("drops/a.lay", DealableLay("A"));
    s.world.WriteShared("drops/b.lay", DealableLay("B"));
    // One tile can't be paired, so this file is refused.
    s.world.WriteShared("drops/odd.lay", importfiles::Lay("Odd", {{0, 0, 0}}));
    s.world.WriteShared("drops/cut.layout", "kmahjongg-layout-v1.0\n....\n");
    // Tiles at columns 0 and 40; this file is refused as well, but the message names only three
    // refusals and counts this one as "1 more".
    s.world.WriteShared("drops/wide.map", importfiles::Map("Wide", {{0, 0, 0}, {40, 0, 0}}));
    s.world.WriteShared("drops/e.lay", "Kyodai 2.0\nE\n");
    // Not a board file; when a folder is dropped it is skipped without being counted as refused.
    s.world.WriteShared("drops/z.txt", "no board, and passed over in a folder\n");
    s.Show();
    // Dropping the folder imports each board file in it.
    s.world.headless.system.PushFileDrop(s.world.Shared("drops"));
    s.world.Ticks(3);
    const std::string message = Message(s.Screen());
    // Refusals are listed by file name in alphabetical order (cut, e, odd) and the rest are folded
    // into a count.
    EXPECT_EQ(message, "2 boards imported into My Boards.\n"
                       "Not imported:\n"
                       "cut.layout: the file ends early: its size is 32 x 16 x 5 cells, but it stops in row 1 of "
                       "layer 0 (layer 0 is the bottom)\n"
                       "e.lay: its first line is not \"Kyodai 3.0\"\n"
                       "odd.lay: it holds an odd number of tiles (1), so one would be left unmatched\n"
                       "... and 1 more.")
        << message;
    // Only a.lay and b.lay are added.
    EXPECT_EQ(s.Screen().Total(), 2);
}

TEST(BoardImportDrop, ADropWaitsWhileAMessageIsOpen)
{
    SelectionWorld s;
    s.world.WriteShared("drops/a.lay", DealableLay("A"));
    s.world.WriteShared("drops/b.lay", DealableLay("B"));
    s.Show();
    TPlayScreen& screen = s.Screen();
    s.world.headless.system.PushFileDrop(s.world.Shared("drops/a.lay"));
    s.world.Ticks(3);
    ASSERT_NE(screen.OKInput, nullptr);
    s.world.headless.system.PushFileDrop(s.world.Shared("drops/b.lay"));
    s.world.Ticks(3);
    // While the first message is open, the second drop waits and nothing is written.
    EXPECT_FALSE(s.world.SharedExists("profiles/B.board")) << "imported under the open message";
    s.world.Key(keys::kEnter);
    // Closing the message lets the waiting drop be handled in the ticks that follow.
    s.world.Ticks(6);
    EXPECT_TRUE(s.world.SharedExists("profiles/B.board"));
    // The new message is for the second drop alone.
    EXPECT_EQ(Message(screen), "1 board imported into My Boards.");
}

TEST(BoardImportDrop, AFileDroppedOnTheTitleIsImportedOnTheBoardSelection)
{
    testsupport::World world;
    menutest::Settle(world);
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    world.WriteShared("drops/gate.lay", DealableLay("Gate"));
    world.headless.system.PushFileDrop(world.Shared("drops/gate.lay"));
    menutest::Settle(world);
    // A drop on the title screen moves to the board selection and imports there, selecting My
    // Boards.
    ASSERT_EQ(Game->CurrentTScreen, PlayScreen);
    EXPECT_TRUE(world.SharedExists("profiles/Gate.board"));
    EXPECT_EQ(dynamic_cast<TPlayScreen*>(PlayScreen)->currentBoardType, 2);
}

}  // namespace
