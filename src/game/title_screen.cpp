#include "game/title_screen.h"

#include "base/globals.h"
#include "core/game.h"
#include "game/play_screen.h"
#include "game/screens.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/font_text.h"
#include "base/version.h"
#include "resources/fonts.h"
#include "resources/game_text.h"
#include "ui/button.h"
#include "ui/menu.h"

namespace {

constexpr float kVersionRight = 790.0f;
constexpr float kVersionTop = 576.0f;
// The buttons sit this far below the middle of the screen, clear of the logo.
constexpr float kMenuDrop = 50.0f;

}  // namespace

int TTitleScreen::Load()
{
    // Only the first title screen after start-up finds no screen current:
    // the music starts once and then plays on across every screen.
    if (Game->CurrentTScreen == nullptr) {
        Game->MusicLoad("music.ogg", 1);
        Game->MusicPlay(1);
    }
    // Leaving the game with Escape takes the music down with the picture.
    Game->FadeMusic = 1;

    SetBackground("titlescreen");
    HeaderLoad("logo", 400, 100);

    Menu = CreateMenu();
    AddButton(*Menu, "play", "playMO", "")->OKButton = 1;
    AddButton(*Menu, "help", "helpMO", "");
    AddButton(*Menu, "options", "optionsMO", "");
    AddButton(*Menu, "highscore", "highscoreMO", "");
    AddButton(*Menu, "Exit", "exitMO", "");
    Menu->Centre();
    Menu->SetY(Menu->y + kMenuDrop);

    FinishLoad();
    return 0;
}

int TTitleScreen::Logic()
{
    TScreen::Logic();
    ManageHeader();
    if (Menu->Clicked("play")) {
        // A new visit to the board selection starts on its first page.
        ForgetBoardSelection();
        LeaveTo(PlayScreen);
    } else if (Menu->Clicked("help")) {
        LeaveTo(HelpScreen);
    } else if (Menu->Clicked("options")) {
        LeaveTo(OptionsScreen);
    } else if (Menu->Clicked("highscore")) {
        LeaveTo(HighScoreScreen);
    } else if (Game->HasDroppedFiles() && Game->GameFade.Active == 0) {
        // Files dropped on the window are imported on the board selection.
        ForgetBoardSelection();
        LeaveTo(PlayScreen);
    } else if (Menu->Clicked("exit")) {
        // The same way out as Escape: the music fades with the picture.
        Game->DestinationTScreen = &Game->ExitScreen;
        Game->GameFade.Init(static_cast<float>(DefaultFadeLength), 1, Game->MusicChannel, 1);
    }
    return 0;
}

int TTitleScreen::Draw()
{
    DrawBackground();
    Header->Draw();
    Menu->Draw(0, 0);

    SetTextShadow(2, 2, 0.6f);
    SetImageFont(Font18);
    // The text table's "Version" brings its own separator.
    DrawTextRight(GameText->FindString("Version") + kOrielwynVersion, kVersionRight, kVersionTop, 1, 0);
    return 0;
}

int TTitleScreen::SetEscDestination()
{
    Game->DestinationTScreen = &Game->ExitScreen;
    return 0;
}
