#include "game/help_screen.h"

#include "base/globals.h"
#include "core/game.h"
#include "game/screens.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/font_text.h"
#include "resources/fonts.h"
#include "resources/game_image.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"
#include "ui/button.h"
#include "ui/menu.h"

namespace {

constexpr float kHelpOkDrop = 260.0f;
constexpr float kTextLeft = 285.0f;
// The blocks grow upwards: their last lines stay on these rows whatever the
// length of the texts.
constexpr float kFirstBlockBottom = 240.0f;
constexpr float kSecondBlockBottom = 435.0f;

}  // namespace

int THelpScreen::Load()
{
    SetBackground("optionsscreen");
    HeaderLoad("helpheader", 400, 50);
    Menu = CreateMenu();
    AddButton(*Menu, "oksmall", "oksmallMO", "ok")->OKButton = 1;
    Menu->Centre();
    Menu->SetY(Menu->y + kHelpOkDrop);
    FinishLoad();
    Game->FadeMusic = 0;
    return 0;
}

int THelpScreen::Logic()
{
    TScreen::Logic();
    ManageHeader();
    if (Menu->Clicked("ok")) LeaveTo(TitleScreen);
    return 0;
}

int THelpScreen::Draw()
{
    DrawBackground();
    platform::Graphics* graphics = platform::Get().graphics;
    graphics->DrawImage(*ImageBank1->Find("blackback")->image, 400, 300);
    graphics->DrawImage(*ImageBank1->Find("helpimage")->image, 165, 300);
    DrawTextBlock(GameText->FindString("Help Message 1"), kTextLeft, kFirstBlockBottom, Font25, 1, 1, 0, 0);
    DrawTextBlock(GameText->FindString("Help Message 2"), kTextLeft, kSecondBlockBottom, Font25, 1, 1, 0, 0);
    Header->Draw();
    Menu->Draw(0, 0);
    return 0;
}

int THelpScreen::SetEscDestination()
{
    Game->DestinationTScreen = TitleScreen;
    return 0;
}
