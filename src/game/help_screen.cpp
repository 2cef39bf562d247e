/*
 * Draws the help screen: a backdrop, a picture, two blocks of help text and one OK button that
 * fades back to the title. Each Draw asks HelpBlockFit for both pages again, so the text always
 * follows the current language. DrawHelpBlock places each fitted block so that its last line ends
 * on a fixed row, and the block grows upwards as it gains lines.
 */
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
#include "resources/text_fit.h"
#include "ui/button.h"
#include "ui/menu.h"

namespace {

constexpr float kHelpOkDrop = 260.0f;
constexpr float kTextLeft = 285.0f;
// The blocks grow upwards: their last lines stay on these rows whatever the
// length of the texts.
constexpr float kFirstBlockBottom = 240.0f;
constexpr float kSecondBlockBottom = 435.0f;
constexpr float kBlockLineGap = 25.0f;

// Draws a help block laid out by HelpBlockFit, its last line's foot where
// a 25-pixel line on `bottom` has it.
void DrawHelpBlock(const FittedBlock& block, float bottom)
{
    // An empty block draws nothing; this also keeps lines.size() - 1 below from wrapping round as
    // an unsigned value.
    if (block.lines.empty()) return;
    const auto gap = static_cast<float>(block.size.lineHeight);
    // Five 25-pixel lines on bottom 240 give first = 240 + 25 - 25 - 4 * 25 = 140, so the rows sit
    // at 140 to 240. With 19-pixel lines the last row sits at bottom + 6, so its foot still meets
    // a 25-pixel line's.
    const float first = bottom + kBlockLineGap - gap - static_cast<float>(block.lines.size() - 1) * gap;
    platform::Get().graphics->SetColor(255, 255, 255);
    SetImageFont(block.size.font);
    for (size_t i = 0; i < block.lines.size(); ++i)
        DrawTextExt(block.lines[i], kTextLeft, first + static_cast<float>(i) * gap, 1, 0);
}

}  // namespace

FittedBlock THelpScreen::HelpBlockFit(int page)
{
    const char* key = page == 1 ? "Help Message 1" : "Help Message 2";
    const int lines = page == 1 ? kFirstBlockLines : kSecondBlockLines;
    // The room is the row count times 25 pixels: 125 pixels for page 1 and 175 for page 2. Each
    // font is paired with the line height it is set at, largest first.
    return FitBlock(GameText->FindString(key), kHelpTextWidth, lines * static_cast<int>(kBlockLineGap),
                    {{Font25, 25}, {Font20, 21}, {Font18, 19}});
}

int THelpScreen::Load()
{
    SetBackground("optionsscreen");
    HeaderLoad("helpheader", 400, 50);
    Menu = CreateMenu();
    AddButton(*Menu, "oksmall", "oksmallMO", "ok")->OKButton = 1;
    Menu->Centre();
    // The OK button drops 260 pixels below its centred place, under the second text block.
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
    DrawHelpBlock(HelpBlockFit(1), kFirstBlockBottom);
    DrawHelpBlock(HelpBlockFit(2), kSecondBlockBottom);
    DrawHeader();
    Menu->Draw(0, 0);
    return 0;
}

int THelpScreen::SetEscDestination()
{
    Game->DestinationTScreen = TitleScreen;
    return 0;
}
