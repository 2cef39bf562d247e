// Boards of other Mahjong games installed on this computer: offered once on
// the board selection, and imported again with the I key under My Boards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/key_codes.h"
#include "files/import_files.h"
#include "files/installed_layouts.h"
#include "resources/font_label.h"
#include "resources/game_text.h"
#include "selection_world.h"
#include "ui/dialog_buttons.h"

namespace {

using selectiontest::SelectionWorld;

// Returns an empty string when there is no dialog or it has no caption, so a missing dialog shows
// up as a plain mismatch in the comparison.
std::string Caption(const TDialog* dialog) { return dialog && dialog->Caption ? dialog->Caption->Text : ""; }

// The board selection with a stand-in for the folders where other games
// install their boards: one holding a .lay board, one that is not there.
struct FoundWorld {
    // Writes a small 2 by 2 board as a .lay file into one folder, then points the screen at that
    // folder and at one that is never created, so the search must pass over a missing folder and
    // still find the board.
    FoundWorld()
    {
        s.world.WriteShared("installed/kyodai/gate.lay",
                            importfiles::Lay("Gate", importfiles::SmallBoard(2, 2)));
        s.Screen().layoutFolders = {s.world.Shared("installed/kyodai"), s.world.Shared("installed/none")};
    }
    SelectionWorld s{2};
};

TEST(FoundBoards, TheFirstVisitOffersThemOnceAndYesImportsThem)
{
    FoundWorld f;
    f.s.Show();
    TPlayScreen& screen = f.s.Screen();
    ASSERT_NE(screen.ImportOffer, nullptr);
    EXPECT_EQ(Caption(screen.ImportOffer.get()), GameText->FindString("Import Found Offer"));
    // The flag is already in settings.txt while the offer is open, before Yes or No is pressed.
    EXPECT_NE(f.s.world.ReadShared("settings.txt").find("FoundBoardsOffered=1"), std::string::npos);

    // Y answers the offer; the four ticks let the dialog close and the import run before anything
    // is checked.
    f.s.world.Key(keys::kY, 'y');
    f.s.world.Ticks(4);
    EXPECT_EQ(screen.ImportOffer, nullptr);
    EXPECT_TRUE(f.s.world.SharedExists("profiles/Gate.board"));
    // After an import the selection is on board type 2, where the No case below stays on 1.
    EXPECT_EQ(screen.currentBoardType, 2);
    EXPECT_EQ(Caption(screen.OKInput.get()), "1 board imported into My Boards.");

    // Asked once for good: the next visit, and the next run, do not ask.
    f.s.world.Key(keys::kEnter);
    f.s.world.Ticks(3);
    // Enter closes the count message, and the second Show reads the remembered flag and offers
    // nothing.
    f.s.Show();
    EXPECT_EQ(screen.ImportOffer, nullptr);
}

TEST(FoundBoards, NoSaysNoAndNothingIsImported)
{
    FoundWorld f;
    f.s.Show();
    TPlayScreen& screen = f.s.Screen();
    ASSERT_NE(screen.ImportOffer, nullptr);
    f.s.world.Key(keys::kN, 'n');
    f.s.world.Ticks(4);
    EXPECT_EQ(screen.ImportOffer, nullptr);
    EXPECT_FALSE(f.s.world.SharedExists("profiles/Gate.board"));
    EXPECT_EQ(screen.OKInput, nullptr);
    EXPECT_EQ(screen.currentBoardType, 1);
}

TEST(FoundBoards, WithNothingInstalledNothingIsOfferedNorRemembered)
{
    SelectionWorld s(2);
    s.Screen().layoutFolders = {s.world.Shared("installed/none")};
    s.Show();
    EXPECT_EQ(s.Screen().ImportOffer, nullptr);
    // No settings file is written at all, so the flag is stored only when something was offered.
    EXPECT_FALSE(s.world.SharedExists("settings.txt"));
}

TEST(FoundBoards, TheIKeyUnderMyBoardsImportsThemOrSaysThereAreNone)
{
    FoundWorld f;
    f.s.world.WriteShared("settings.txt", "FoundBoardsOffered=1\n");
    f.s.Show();
    TPlayScreen& screen = f.s.Screen();
    ASSERT_EQ(screen.ImportOffer, nullptr);

    // Not under the built-in boards.
    f.s.world.Key(keys::kI, 'i');
    f.s.world.Ticks(3);
    EXPECT_FALSE(f.s.world.SharedExists("profiles/Gate.board"));

    f.s.ClickButton(*screen.BoardTypeMenu, "boardtype2");
    f.s.world.Key(keys::kI, 'i');
    f.s.world.Ticks(3);
    EXPECT_TRUE(f.s.world.SharedExists("profiles/Gate.board"));
    EXPECT_EQ(Caption(screen.OKInput.get()), "1 board imported into My Boards.");
    f.s.world.Key(keys::kEnter);
    f.s.world.Ticks(3);

    // With only the missing folder left, nothing is found, so the same key shows the "none"
    // message instead.
    screen.layoutFolders = {f.s.world.Shared("installed/none")};
    f.s.world.Key(keys::kI, 'i');
    f.s.world.Ticks(3);
    EXPECT_EQ(Caption(screen.OKInput.get()), GameText->FindString("Import Found None"));
}

TEST(FoundBoards, AFolderCountsOnlyWhenItHoldsABoardFile)
{
    testsupport::World world;
    world.WriteShared("a/notes.txt", "not a board\n");
    world.WriteShared("a/README", "Layouts of the game.\n");
    world.WriteShared("b/deep/winds.layout", importfiles::Layout10(importfiles::SmallBoard()));
    world.WriteShared("c/ox", importfiles::Triples(importfiles::SmallBoard()));
    world.WriteShared("d/.keep", "");
    const std::vector<std::string> folders = {world.Shared("a"), world.Shared("b"), world.Shared("missing"),
                                              world.Shared("c"), world.Shared("d")};
    // Folder a holds only files that are not boards, b holds a board one folder down, c holds a
    // board file with no extension, and d holds only an empty file; only b and c are expected, in
    // the order they were given.
    EXPECT_EQ(FoldersWithBoards(folders), (std::vector<std::string>{world.Shared("b"), world.Shared("c")}));
}

}  // namespace
