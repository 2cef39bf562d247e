// The game screen's menus, its background and its score and time lines.
#include "base/globals.h"
#include "core/game.h"
#include "core/input.h"
#include "effects/cross_fade.h"
#include "files/game_options.h"
#include "game/game_screen.h"
#include "game/play_time.h"
#include "model/mahjong.h"
#include "model/solution.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/font_text.h"
#include "resources/fonts.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"
#include "ui/dialog_buttons.h"
#include "ui/dialog_functions.h"
#include "ui/dialog_text_input.h"
#include "ui/menu.h"
#include "ui/menu_toggles.h"
#include "resources/text_fit.h"
#include "resources/text_places.h"

namespace {
// The key code KeyHit is polled with for Escape; ManageMainMenu reads it on every tick, so a press
// is used up even while the menus are blocked.
constexpr int kKeyEscape = 27;
// The backgrounds take turns every two and a half minutes, crossing over in
// two seconds.
constexpr int32_t kBackgroundMs = 150000;
constexpr int kCrossFadeMs = 2000;
// The backgrounds are the images gamescreen1 to gamescreen4, taken in turn: after LastImage 4
// comes 4 % 4 + 1 = 1.
constexpr int kBackgrounds = 4;
// The deal number's line, between the puzzle menu and the score.
constexpr int kDealNumberY = 440;

// For example, 3 gives "gamescreen3".
std::string BackgroundName(int number) { return "gamescreen" + std::to_string(number); }
}  // namespace

// The buttons depend on Editing() at the time of the call: the editor gets savecustom and
// loadcustom but no pause, savegame or shuffleboard, and its puzzle menu stays empty.
void TGameScreen::CreateMenus()
{
    MainMenu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 10);
    PuzzleMenu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 10);
    const bool playing = !Editing();
    if (playing) MainMenu->AddQuick("pause", "pause");
    if (!playing) {
        MainMenu->AddQuick("savecustom", "savecustom");
        MainMenu->AddQuick("loadcustom", "loadcustom");
    }
    if (playing) {
        MainMenu->AddQuick("savegame", "savegame");
        MainMenu->AddQuick("shuffleboard", "shuffleboard");
    }
    MainMenu->AddQuick("restartpuzzle", "restartpuzzle");
    MainMenu->AddQuick("backtomenu", "backtomenu");
    if (playing) {
        PuzzleMenu->AddQuick("undo", "undo");
        PuzzleMenu->AddQuick("redo", "redo");
        const auto hint = PuzzleMenu->AddQuick("ingameshowhint", "ingameShowHint");
        for (const char* button : {"showSolution", "forward", "backward", "resetsolution"})
            PuzzleMenu->AddQuick(button, button);
        // The solution buttons stay inactive until a solution is asked for; the hint button shows
        // the stored ShowHint option.
        SetSolutionButtonsActive(false);
        ButtonSetToggle(*PuzzleMenu, *hint, ShowHint);
    }
    // The main menu sits at (20, 100) and the puzzle menu below it at (20, 265).
    MainMenu->SetX(20);
    MainMenu->SetY(100);
    PuzzleMenu->SetX(20);
    PuzzleMenu->SetY(265);
}

// Each Clicked check stands alone, so more than one action can fire in the same tick.
void TGameScreen::ManageMainMenu()
{
    if (!ButtonsEnabled()) {
        // An Escape pressed while the board builds or a dialog is open does
        // not ask later.
        KeyHit(kKeyEscape);
        return;
    }
    const bool flying = TileFlying();
    if (MainMenu->Clicked("savegame") && !flying && !Finished()) {
        SaveGameNameInput = FileNameInputDialog(1, GameString("Enter Save Name"));
        SaveGameNameInput->Start();
    }
    if (MainMenu->Clicked("savecustom") && !Finished()) SaveCustomBoard();
    if (MainMenu->Clicked("loadcustom")) ShowSaveGameManager();
    // Reshuffle and restart share RestartInput; OnRestartAnswered reads isReShuffling to choose
    // between dealing a new board and resetting this one, so shuffle sets the flag and restart
    // clears it.
    if (MainMenu->Clicked("shuffleboard") && !flying) {
        AskYesNo(RestartInput, "Reshuffle Puzzle");
        State->isReShuffling = 1;
    }
    if (MainMenu->Clicked("restartpuzzle") && !flying) {
        State->isReShuffling = 0;
        AskYesNo(RestartInput, "Restart Puzzle");
    }
    // Escape asks even while tiles fly; the button waits for them.
    const bool escape = KeyHit(kKeyEscape) != 0;
    // The back button and Escape both open QuitInput, with the question worded for the editor or
    // for play.
    if ((MainMenu->Clicked("backtomenu") && !flying) || escape)
        AskYesNo(QuitInput, Editing() ? "Exit Editing" : "Exit Playing");
    if (MainMenu->Clicked("pause")) {
        Game->Paused = 1;
        Game->Pause();
    }
}

// On a finished board the puzzle menu does nothing.
void TGameScreen::ManagePuzzleMenu()
{
    if (Finished() || !ButtonsEnabled()) return;
    const bool flying = TileFlying();
    TMahjong& m = *Mahjong;
    if (PuzzleMenu->Clicked("undo") && !flying) m.Undo();
    if (PuzzleMenu->Clicked("redo") && !flying) m.Redo();
    if (PuzzleMenu->Clicked("ingameShowHint") && !flying) ToggleHint();
    if (PuzzleMenu->Clicked("showSolution") && !flying) AskYesNo(SolutionInput, "Reset Show Solution");
    // Stepping forward may overtake tiles still in the air, so pairs can be
    // sent off in quick succession; the pair shown under the board stays.
    if (PuzzleMenu->Clicked("forward")) {
        // previous1 and previous2 are copied before ClearUndos and written back after it, so
        // Forward starts from the values they had before the clear.
        const int first = m.previous1, second = m.previous2;
        m.solution->ClearUndos();
        m.previous1 = first;
        m.previous2 = second;
        m.solution->Forward();
    }
    if (PuzzleMenu->Clicked("backward") && !flying) {
        m.solution->ClearUndos();
        m.solution->Backward();
    }
    if (PuzzleMenu->Clicked("resetsolution") && !flying) m.solution->InitShowSolution();
}

// Flips the option and saves it at once. Turning it on sets hintCounter to now so that a hint is
// looked for at once; turning it off sets hintCounter to -1 and drops any marked pair. The
// button's toggle is then set to match.
void TGameScreen::ToggleHint()
{
    ShowHint = ShowHint != 0 ? 0 : 1;
    SaveOptions();
    if (ShowHint != 0) {
        // A hint is looked for at once.
        State->hintCounter = BoardNow();
    } else {
        State->hintCounter = -1;
        Mahjong->identical1x = -1;
    }
    if (const auto button = PuzzleMenu->FindButton("ingameShowHint")) ButtonSetToggle(*PuzzleMenu, *button, ShowHint);
}

// For example, a LastFade of 10000 gives 160000.
int32_t TGameScreen::NextBackgroundAt() const { return LastFade + kBackgroundMs; }

// Once 150000 ms have passed since LastFade, Image moves to the next background and a two-second
// cross fade from the old one to the new one starts at the centre of the screen. The fade object
// is dropped when its animation stops.
void TGameScreen::ManageBackground()
{
    const int32_t now = BoardNow();
    if (now - LastFade >= kBackgroundMs) {
        const int next = LastImage % kBackgrounds + 1;
        Image = ImageBank1->Find(BackgroundName(next))->image;
        CrossFade = TCrossFade::Create(ImageBank1->Find(BackgroundName(LastImage)), ImageBank1->Find(BackgroundName(next)),
                                       kCrossFadeMs);
        CrossFade->SetImage1Coords(ScreenWidth / 2.0f, ScreenHeight / 2.0f);
        CrossFade->SetImage2Coords(ScreenWidth / 2.0f, ScreenHeight / 2.0f);
        LastImage = next;
        LastFade = now;
    }
    if (CrossFade) {
        CrossFade->Manage();
        if (CrossFade->Anim.Active == 0) CrossFade.reset();
    }
}

// Nothing is drawn in the editor. With ShowTimer off the time value is empty and is skipped, so
// its label is not drawn either. Each line is its label from the text table followed by the value,
// fitted to the width of its place.
void TGameScreen::DrawScoreAndTime() const
{
    if (Editing()) return;
    platform::Get().graphics->SetColor(255, 255, 255);
    SetImageFont(Font34);
    for (const auto& [place, value] :
         {std::pair{&textplaces::kScoreField, std::to_string(Mahjong->score)},
          std::pair{&textplaces::kTimeField, ShowTimer != 0 ? PlayTimeText() : std::string()}}) {
        if (value.empty()) continue;
        DrawTextBlockFitted(GameString(place->key) + value, place->x, place->y, Font34, 0, place->alignment,
                            place->width);
    }
    // The deal's number, to play it again or pass it on; a saved game whose
    // number was not kept shows none.
    if (Mahjong->dealNumber != 0) {
        SetImageFont(Font20);
        // Drawn at x 21 in the smaller font, with a shadow.
        DrawTextShadowed(21, kDealNumberY, GameString("Deal Number Field") + std::to_string(Mahjong->dealNumber), 0);
    }
}
