/*
 * Shows the high-score table as a list of sliding lines, one per entry, each holding a copy of its
 * entry for Draw to read. Load builds the menu and the lines. Each tick, Logic runs the header
 * glow, the clear question, the menu and the slides. Draw paints the headings and each line at its
 * current slide position. A yes to the clear question resets and saves the table, then rebuilds
 * the lines so they slide in again.
 */
#include "game/high_score_screen.h"

#include <string>

#include "base/globals.h"
#include "core/game.h"
#include "effects/slide_line.h"
#include "files/high_score_list.h"
#include "game/screens.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/font_text.h"
#include "resources/fonts.h"
#include "resources/game_image.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"
#include "ui/button.h"
#include "ui/dialog_buttons.h"
#include "ui/dialog_functions.h"
#include "ui/menu.h"

namespace {

constexpr float kMenuDrop = 260.0f;
constexpr int kRowGap = 15;
constexpr int kLineHeight = 25;
constexpr int kHeadingAbove = 30;
// Each line waits this much longer than the one above it before it slides.
constexpr int kLineDelayMs = 30;
constexpr int kSlideMs = 600;
constexpr int kArrivalMs = 500;
// The phase in which a line stands at its place, flashing from green to white.
constexpr int kArrivalPhase = 2;

}  // namespace

THighScoreScreen::THighScoreScreen()
{
    name = "HighScore";
}

THighScoreScreen::~THighScoreScreen() = default;

int THighScoreScreen::Load()
{
    SetBackground("optionsscreen");
    HeaderLoad("highscoresheader", 400, 50);

    Menu = CreateMenu();
    AddButton(*Menu, "oksmall", "oksmallMO", "ok")->OKButton = 1;
    AddButton(*Menu, "clear", "clearMO", "clear");
    Menu->MakeRow(kRowGap);
    Menu->SetY(Menu->y + kMenuDrop);

    FinishLoad();
    Game->FadeMusic = 0;
    SetSlideLines();
    ClearHighscore.reset();
    ShowingInput = 0;
    return 0;
}

int THighScoreScreen::SetSlideLines()
{
    int lineY = StartY;
    // With the defaults w = 720 - 150 = 570, so a line parked at x = -570 keeps the table's width
    // left of the screen.
    w = col3 - col1;
    SetImageFont(Font34);
    SlideLines = std::make_unique<TSlideLineList>();
    int k = 0;
    for (const TMahjongHighScore& entry : HighScoreList->Entries()) {
        const bool fromLeft = k % 2 == 0;
        // Each line waits parked at -w for k * 30 ms before it moves; the fourth entry (k = 3)
        // waits 90 ms.
        TSlideLine& line = SlideLines->Add("", -w, lineY, -w, lineY, k * kLineDelayMs);
        // Phase 1 slides over 600 ms to col1: even entries come from x = -w on the left, odd ones
        // from the screen's right edge.
        line.AddPhaseSpecial(fromLeft ? -w : ScreenWidth, lineY, col1, lineY, kSlideMs);
        // Phase 2 holds the line still at col1 for 500 ms; Draw tints the line only during this
        // phase.
        line.AddPhaseSpecial(col1, lineY, col1, lineY, kArrivalMs);
        line.AttachObject(std::make_shared<TMahjongHighScore>(entry));
        lineY += kLineHeight;
        ++k;
    }
    SlideLines->Start();
    return 0;
}

int THighScoreScreen::RedrawDueIn(int sinceFrameMs) const
{
    // Both cases need a frame every tick; otherwise the menu screen's header and buttons decide.
    if (ClearHighscore || (SlideLines && SlideLines->Moving())) return redraw::kNow;
    return TMenuScreen::RedrawDueIn(sinceFrameMs);
}

int THighScoreScreen::Logic()
{
    ManageHeader();
    if (ClearHighscore) {
        ShowingInput = 1;
        // Manage returns 0 while the question is still open; any other value is the answer.
        if (const int answer = ClearHighscore->Manage(); answer != 0) Answered(answer);
    }
    // While the question is open, the menu takes no keys or clicks.
    if (ShowingInput == 0) {
        KeyFocus.Manage(FocusMenus());
        Menu->Manage();
    }
    if (Menu->Clicked("ok")) LeaveTo(TitleScreen);
    if (Menu->Clicked("clear")) {
        ClearHighscore = YesNoDialog(GameText->FindString("Clear Highscore"));
        ClearHighscore->Start();
    }
    SlideLines->Manage();
    return 0;
}

void THighScoreScreen::Answered(int answer)
{
    if (answer == 1) {
        // The default entries replace the table and are saved before the lines are rebuilt from
        // the list.
        HighScoreList->Clear();
        HighScoreList->CreateDefault();
        HighScoreList->Save();
        SetSlideLines();
    }
    ShowingInput = 0;
    // The dialog is killed before it is released, as in Kill below.
    ClearHighscore->Kill();
    ClearHighscore.reset();
    // From now on Escape stays on this screen; OK still leaves it.
    Game->IgnoreEscapeKey = 1;
}

int THighScoreScreen::Draw()
{
    platform::Graphics* graphics = platform::Get().graphics;
    graphics->Cls();
    DrawBackground();
    SetImageFont(Font34);
    graphics->DrawImage(*ImageBank1->Find("blackback")->image, 400, 284);
    DrawHeader();
    Menu->Draw(0, 0);

    graphics->SetColor(255, 255, 0);
    const float headingY = static_cast<float>(StartY - kHeadingAbove);
    DrawText(GameText->FindString("Name"), static_cast<float>(col1), headingY);
    DrawTextRight(GameText->FindString("Score"), static_cast<float>(col2), headingY, 0, 0);

    for (const TSlideLine& line : SlideLines->Lines()) {
        const auto* entry = static_cast<const TMahjongHighScore*>(line.AttachedObject.get());
        if (line.Active && line.CurrentPhase == kArrivalPhase) {
            const float r = line.GetRatio();
            // At ratio 0 the colour is white (255, 255, 255); at ratio 1 it is (100, 255, 0).
            graphics->SetColor(static_cast<int>(255.0f - r * 155.0f), 255, static_cast<int>(255.0f - r * 255.0f));
        } else {
            graphics->SetColor(255, 255, 255);
        }
        const float lineX = line.GetX();
        // The y is cut to a whole pixel; the x stays fractional.
        const float lineY = static_cast<float>(static_cast<int>(line.GetY()));
        DrawText(entry->name, lineX, lineY);
        // The score's right edge is the line's x plus col2 - col1 (500 with the defaults). It
        // moves with its name and settles on col2.
        DrawTextRight(std::to_string(entry->score), lineX + static_cast<float>(col2 - col1), lineY, 0, 0);
    }
    graphics->SetColor(255, 255, 255);

    if (ClearHighscore) ClearHighscore->Draw();
    return 0;
}

int THighScoreScreen::Kill()
{
    if (ClearHighscore) {
        ClearHighscore->Kill();
        ClearHighscore.reset();
    }
    ShowingInput = 0;
    SlideLines.reset();
    return TMenuScreen::Kill();
}

int THighScoreScreen::SetEscDestination()
{
    Game->DestinationTScreen = TitleScreen;
    return 0;
}
