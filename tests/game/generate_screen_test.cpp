// The deal overlay over the board selection: the fade-in, the deal after
// it, and the way back from a board that cannot be dealt.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/headless/fake_audio.h"
#include "resources/font_label.h"
#include "resources/game_sound.h"
#include "resources/game_text.h"
#include "resources/sound_bank.h"
#include "selection_world.h"

namespace {

using selectiontest::SelectionWorld;

// This counts the Cue calls the fake audio device recorded for this sound's id. The result is 0
// when the sound is not a FakeSound.
int CuesOf(const platform::FakeAudioDevice& audio, const TGameSound& sound)
{
    const auto* fake = dynamic_cast<const platform::FakeSound*>(sound.sound.get());
    int n = 0;
    for (const auto& call : audio.CallsOf(platform::AudioCall::Kind::Cue))
        if (fake && call.sound == fake->Id()) ++n;
    return n;
}

// The sum of the three channels, used only to compare how dark two pixels are.
int Brightness(const testsupport::Rgb& c) { return c.r + c.g + c.b; }

TEST(DealOverlay, FadesInWithThePointerHiddenThenDealsTheSelectedBoard)
{
    SelectionWorld s(3);
    s.Show();
    s.ClickSlot(1);  // twelve tiles
    // A pixel near the bottom left, sampled before the overlay, as the reference for how far it
    // darkens.
    const auto before = s.world.Pixel(10, 590);
    const int clicks = CuesOf(s.world.audio, *SoundBank->Find("buttonclick"));

    s.ClickButton(*s.Screen().MainMenu, "play");
    TGenerateScreen& overlay = s.Overlay();
    ASSERT_EQ(overlay.Active, 1);
    EXPECT_EQ(CuesOf(s.world.audio, *SoundBank->Find("buttonclick")), clicks + 1) << "the overlay's sound, once";
    // The pointer is hidden as soon as the overlay starts, and it stays hidden until the deal is
    // done.
    EXPECT_EQ(Game->Mouse.Active, 0);
    EXPECT_EQ(Mahjong->boardType, 1);
    EXPECT_EQ(State->isSaveGame, 0);

    s.world.Wait(300);
    EXPECT_EQ(overlay.HasGenerated, 0) << "no deal while the overlay fades in";
    EXPECT_EQ(Game->Mouse.Active, 0);
    const auto halfway = s.world.Pixel(10, 590);
    EXPECT_LT(Brightness(halfway), Brightness(before));

    // After 800 ms in all, the fade-in has ended and the board has been dealt once.
    s.world.Wait(500);
    EXPECT_EQ(overlay.FadeIn->Active, 0);
    EXPECT_EQ(overlay.HasGenerated, 1);
    EXPECT_EQ(Mahjong->numActiveTiles, 12);
    EXPECT_EQ(Mahjong->filename, s.world.Shared("game/boards/002.board"));
    EXPECT_EQ(State->stateBuildingLevel, 1);
    EXPECT_EQ(Game->Mouse.Active, 1);
    const auto shown = s.world.Pixel(10, 590);
    // With no game screen, the overlay stays and the picture is exactly half as bright. With one,
    // the game screen's fade darkens it further.
    if (GameScreen == nullptr) {
        EXPECT_NEAR(shown.r, before.r / 2, 2) << "the screen is darkened by half";
        EXPECT_NEAR(shown.g, before.g / 2, 2);
    } else {
        // The dealt board fades over to the game screen at once: darker still.
        EXPECT_LE(shown.r, before.r / 2 + 2) << "the screen is darkened by half or more";
        EXPECT_LE(shown.g, before.g / 2 + 2);
    }
    if (GameScreen != nullptr) {
        s.world.Settle();
        EXPECT_EQ(Game->CurrentTScreen, GameScreen);
    }
}

TEST(DealOverlay, ABoardThatCannotBeDealtComesBackAtOnceOnItsPageAndSlot)
{
    for (const int type : {1, 2}) {
        SCOPED_TRACE(type == 1 ? "built-in boards" : "custom boards");
        // Twenty boards of each kind; the fourteenth cannot be dealt.
        SelectionWorld s(20);
        s.AddBuiltIn(14, selectiontest::UnsolvableLayout());
        for (int i = 1; i <= 20; ++i)
            s.AddCustom(selectiontest::BoardName(i),
                        WriteBoardFile(i == 14 ? selectiontest::UnsolvableLayout() : selectiontest::SmallLayout()));
        s.Show();
        TPlayScreen& screen = s.Screen();
        if (type == 2) s.ClickButton(*screen.BoardTypeMenu, "boardtype2");
        s.ClickButton(*screen.NavMenu, "arrowRight");
        // One page step moves the first shown board to 8. Slot 5 on that page is board index 13
        // from zero, the fourteenth board.
        ASSERT_EQ(screen.startIndex, 8);
        s.ClickSlot(5);
        s.ClickButton(*screen.MainMenu, "play");
        // 900 ms covers the fade-in and the failed attempt to deal.
        s.world.Wait(900);

        TGenerateScreen& overlay = s.Overlay();
        ASSERT_NE(overlay.OKInput, nullptr) << "\"Not Solvable\"";
        EXPECT_EQ(State->disableButtons, 1);
        EXPECT_EQ(State->stateBuildingLevel, 0) << "nothing was dealt";

        auto ok = overlay.OKInput->Menu->FindButton("OK");
        // This clicks the middle of the OK button of the Not Solvable message.
        s.world.Click(static_cast<int>(ok->x) + ok->w / 2, static_cast<int>(ok->y) + ok->h / 2);
        s.world.Ticks(2);
        EXPECT_EQ(Game->CurrentTScreen, PlayScreen);
        // The play screen is restored on the same board type, page and slot. Its overlay is reset
        // to inactive.
        EXPECT_EQ(overlay.Active, 0) << "the screen came back with a fresh overlay";
        EXPECT_EQ(State->disableButtons, 0);
        EXPECT_EQ(screen.currentBoardType, type);
        EXPECT_EQ(screen.startIndex, 8);
        EXPECT_EQ(screen.currentSelected, 5);
        // The file name still points at the board that failed, built-in or from the profile
        // folder.
        EXPECT_EQ(Mahjong->filename,
                  type == 1 ? s.world.Shared("game/boards/014.board") : Game->ProfilePath + "014.board");
    }
}

TEST(DealOverlay, EscapeDoesNotLeaveWhileTheBoardIsDealt)
{
    SelectionWorld s(3);
    selectiontest::TitleStandIn title;
    s.Show();
    s.ClickButton(*s.Screen().MainMenu, "play");
    // Escape is pressed during the fade-in. The deal still completes, and no move toward the title
    // screen is started.
    s.world.Key(27);
    s.world.Wait(900);
    EXPECT_EQ(s.Overlay().HasGenerated, 1);
    EXPECT_NE(Game->CurrentTScreen, TitleScreen);
    EXPECT_NE(Game->DestinationTScreen, TitleScreen);
}

// Starts the only custom board and lets the overlay try to deal it.
void StartOnlyCustomBoard(SelectionWorld& s)
{
    s.Show();
    s.ClickButton(*s.Screen().BoardTypeMenu, "boardtype2");
    // Exactly one custom board must exist for play to pick it.
    ASSERT_EQ(s.Screen().Total(), 1);
    s.ClickButton(*s.Screen().MainMenu, "play");
    ASSERT_EQ(s.Overlay().Active, 1);
    s.world.Wait(900);
}

TEST(DealOverlay, ABoardWithoutTilesIsNotSolvableRatherThanWonAtOnce)
{
    SelectionWorld s(0);
    s.AddCustom("nothing.board", WriteBoardFile(BoardLayout{}));
    StartOnlyCustomBoard(s);
    ASSERT_NE(s.Overlay().OKInput, nullptr);
    // An empty layout is refused as not solvable, so it does not count as a board already cleared.
    EXPECT_EQ(s.Overlay().OKInput->Caption->Text, GameText->FindString("Not Solvable"));
    EXPECT_EQ(State->stateBuildingLevel, 0);
}

TEST(DealOverlay, ABoardFileDamagedAfterItsThumbnailIsReportedByName)
{
    SelectionWorld s(0);
    s.AddCustom("late.board", WriteBoardFile(selectiontest::SmallLayout()));
    s.Show();
    s.ClickButton(*s.Screen().BoardTypeMenu, "boardtype2");
    // The thumbnail's tile count, 8, was read while the file was still whole.
    EXPECT_EQ(s.Screen().customBoards.tileCounts[0], "8");
    const std::string damaged = "Quorrelstane Tile Board\r\nLayer 0\r\n";
    // The file is overwritten with a header and a layer line only, after the selection has read
    // it.
    s.AddCustom("late.board", damaged);
    s.ClickButton(*s.Screen().MainMenu, "play");
    s.world.Wait(900);
    ASSERT_NE(s.Overlay().OKInput, nullptr);
    const std::string& message = s.Overlay().OKInput->Caption->Text;
    EXPECT_NE(message.find("late.board"), std::string::npos) << message;
    EXPECT_EQ(State->stateBuildingLevel, 0);
    // The failed deal leaves the damaged file as it was.
    EXPECT_EQ(s.world.ReadShared("profiles/late.board"), damaged);

    // The Enter key answers the message, and the selection screen comes back with its overlay
    // closed.
    s.world.Key(13);
    s.world.Ticks(3);
    EXPECT_EQ(Game->CurrentTScreen, PlayScreen);
    EXPECT_EQ(s.Overlay().Active, 0);
}

TEST(DealOverlay, CustomOpensTheEditorOnAnEmptyBoard)
{
    SelectionWorld s(3);
    s.Show();
    s.ClickButton(*s.Screen().MainMenu, "custom");
    EXPECT_EQ(s.Overlay().Active, 1);
    // Custom mode is set at the click, before the overlay deals anything.
    EXPECT_EQ(State->stateCustomMode, 1);
    s.world.Wait(900);
    EXPECT_EQ(s.Overlay().HasGenerated, 1);
    EXPECT_EQ(s.Overlay().OKInput, nullptr);
    EXPECT_EQ(Mahjong->IsATileSelected(), 0);
    // Every cell of the 36 by 16 by 9 grid must be empty, -1.
    for (int x = 0; x < 36; ++x)
        for (int y = 0; y < 16; ++y)
            for (int d = 0; d < 9; ++d) ASSERT_EQ(Mahjong->board[x][y][d].tile, -1);
    s.world.Settle();
    EXPECT_EQ(Game->CurrentTScreen, GameScreen);
    EXPECT_EQ(State->stateCustomMode, 1) << "the game screen opens as the editor";
}

}  // namespace
