/*
 * Builds the game's standard dialogs from a few shared helpers. Each public function resets the
 * fixed-rate logic timing, takes its panel picture from ImageBank1 and gives the dialog the
 * standard caption and shadow. The message and question dialogs come back started; the text-input
 * ones come back unstarted, with the text line limited by length, banned characters or digits
 * only.
 */
#include "ui/dialog_functions.h"

#include "core/game.h"
#include "core/input.h"
#include "resources/font_style.h"
#include "resources/fonts.h"
#include "resources/image_bank.h"

namespace {

std::shared_ptr<platform::Image> Panel(const std::string& name)
{
    // A missing panel is fatal (the bank reports it).
    return ImageBank1->Find(name)->image;
}

std::shared_ptr<TColor> CaptionColour()
{
    return TColor::Create(255, 255, 255, 1.0f);
}

std::shared_ptr<TShadow> TextShadowOfDialogs()
{
    return TShadow::Create(1.0f, 1.0f, 0.6f);
}

void StandardLook(TDialog& dialog)
{
    // No light edge; the panel's shadow falls 3 pixels right and down at alpha 0.4.
    dialog.DrawHighlight = 0;
    dialog.Shadow = TShadow::Create(3.0f, 3.0f, 0.4f);
    dialog.SetupCaption(Font20, CaptionColour(), TextShadowOfDialogs());
}

std::unique_ptr<TDialogOK> MessageOn(const std::string& panel, const std::string& text)
{
    // Timing restarts before building, so the time spent here is not caught up as extra logic
    // ticks.
    Game->FixedRateLogic.Init();
    auto dialog = TDialogOK::Create(text, Panel(panel), 0, 0, 0);
    StandardLook(*dialog);
    dialog->Start();
    return dialog;
}

std::unique_ptr<TDialogTextInput> TextDialog(const std::string& panel, const std::string& caption, int maxLength,
                                             int withCancel, int boxBorder)
{
    Game->FixedRateLogic.Init();
    // Starts with empty text and no pixel limit; the caller may preset the text before Start.
    auto dialog = TDialogTextInput::Create(caption, "", maxLength, Panel(panel), 0, 0, 0, 0);
    dialog->DrawHighlight = 0;
    // Only 11 pixels between caption and text line, against the 50 of the button dialogs.
    dialog->Gap = 11;
    // The menu must exist before SetupText: that call looks for Cancel to let Escape abort the
    // line and for OK to take Space away from it.
    dialog->MenuCreate(withCancel, 50);
    dialog->Shadow = TShadow::Create(3.0f, 3.0f, 0.4f);
    dialog->SetupCaption(Font20, CaptionColour(), TextShadowOfDialogs());
    dialog->SetupText(Font20, CaptionColour(), TextShadowOfDialogs(), 0);
    // Insets the black box from both sides: with 40 and a panel 400 wide the box is 320 wide.
    dialog->BoxBorderH = boxBorder;
    dialog->TextInput->DotCol->Set(255, 255, 255, 1.0f);
    return dialog;
}

}  // namespace

std::unique_ptr<TDialogOK> MessageDialog(const std::string& text)
{
    return MessageOn("input", text);
}

std::unique_ptr<TDialogOK> MessageDialogLong(const std::string& text)
{
    return MessageOn("inputlong", text);
}

std::unique_ptr<TDialogYesNo> YesNoDialog(const std::string& text)
{
    FlushKeys();
    Game->FixedRateLogic.Init();
    auto dialog = TDialogYesNo::Create(text, Panel("input"), 0, 0, 0, 1);
    StandardLook(*dialog);
    dialog->Start();
    return dialog;
}

std::unique_ptr<TDialogTextInput> FileNameInputDialog(int withCancel, const std::string& caption)
{
    auto dialog = TextDialog("input", caption, 14, withCancel, 40);
    // Any of these characters is refused as the player types.
    dialog->TextInput->BannedChars = kFileNameBannedChars;
    dialog->TextInput->AllowExtendedChars = 1;
    return dialog;
}

std::unique_ptr<TDialogTextInput> NumberInputDialog(int withCancel, int number, const std::string& text)
{
    // With text "Place " and number 3 the caption reads "Place 3!"; the long panel gets a wider
    // inset of 80.
    auto dialog = TextDialog("inputlong", text + std::to_string(number) + "!", 13, withCancel, 80);
    // Any letter of the game's languages: the high-score file keeps a name
    // beyond ISO-8859-1 in UTF-8 behind a mark. What the game's faces cannot
    // draw is not taken (the text input refuses it).
    dialog->TextInput->AllowExtendedChars = 1;
    return dialog;
}

std::unique_ptr<TDialogTextInput> DigitsInputDialog(const std::string& caption, int digits)
{
    auto dialog = TextDialog("input", caption, digits, 1, 40);
    // Cancel is always offered here (withCancel 1).
    dialog->TextInput->NumbersOnly = 1;
    return dialog;
}
