// Numbered deals on the board selection: N asks for a number and starts the
// selected board with the deal of that number, the same deal on every
// computer.
#include "base/globals.h"
#include "core/game.h"
#include "game/play_screen.h"
#include "model/deal_random.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/font_text.h"
#include "resources/fonts.h"
#include "resources/game_text.h"
#include "ui/dialog_functions.h"

namespace {
// Between the board-type buttons and the page's numbers.
constexpr int kDealHintY = 128;
}  // namespace

void TPlayScreen::AskDealNumber()
{
    if (IndexOfSlot(currentSelected) < 0) return;
    DealNumberInput = DigitsInputDialog(GameText->FindString("Enter Deal Number"), kDealNumberDigits);
    DealNumberInput->ErrorCheckFunc = [](const std::string& text, std::string& message) {
        if (ParseDealNumber(text)) return 0;
        message = GameText->FindString("Deal Number Invalid");
        return -1;
    };
    DealNumberInput->ErrorDialogFunc = [](const std::string& message) { return MessageDialog(message); };
    DealNumberInput->Start();
}

void TPlayScreen::ManageDealNumberInput()
{
    State->disableButtons = 1;
    const int answer = DealNumberInput->Manage();
    if (answer == 0) return;
    const std::string typed = DealNumberInput->Typed();
    DealNumberInput->Kill();
    DealNumberInput.reset();
    State->disableButtons = 0;
    if (answer != 1) return;
    if (const auto number = ParseDealNumber(typed)) {
        chosenDealNumber_ = *number;
        StartLevel();
        chosenDealNumber_ = 0;
    }
}

void TPlayScreen::DrawDealNumberHint() const
{
    platform::Get().graphics->SetColor(255, 255, 255);
    DrawTextBlock(GameText->FindString("Deal Number Hint"), -1, kDealHintY, Font16, 1, 0, 1, 0);
}
