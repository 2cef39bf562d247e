/*
 * Runs a dialog that edits one line of text, with OK and optionally Cancel, built on TDialog with
 * a TTextInput line and a TLabel that sizes and places it. Create fills text and cursor;
 * MenuCreate must come before SetupText, which binds the line to its font and reads the menu for
 * Cancel and OK. Each Manage tick goes to whatever is in front: a screen opened by OKClickedFunc,
 * else an error message box, else transitions, key focus, the line and then the menu. OKClick
 * raises the first letter and runs ErrorCheckFunc before closing. Start sets Game->BlockKeys; Kill
 * clears it if the line still holds the keyboard.
 */
#include "ui/dialog_text_input.h"

#include "core/game.h"
#include "core/input.h"
#include "core/key_codes.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/font_label.h"
#include "resources/font_style.h"
#include "screens/screen.h"
#include "ui/redraw_due.h"

using platform::Gfx;

std::unique_ptr<TDialogTextInput> TDialogTextInput::Create(const std::string& caption, const std::string& text,
                                                           int maxLength, std::shared_ptr<platform::Image> background,
                                                           int width, int left, int top, int maxPixelWidth)
{
    auto dialog = std::make_unique<TDialogTextInput>();
    dialog->Init(caption, std::move(background), width, 0, left, top);
    dialog->Text = TLabel::CreateSpecial(text, 0, 0, 0, 0);
    dialog->BoxColor = TColor::Create(0, 0, 0, 1.0f);
    dialog->TextInput = std::make_unique<TTextInput>();
    dialog->TextInput->MaxLength = maxLength;
    dialog->TextInput->MaxPixelWidth = maxPixelWidth;
    dialog->TextInput->Text = text;
    // One past the length puts the cursor after the last character: for "abc" it is 4.
    dialog->TextInput->CurrentChar = dialog->TextInput->Length() + 1;
    return dialog;
}

bool TDialogTextInput::HasCancel() const
{
    // Cancel exists only when MenuCreate got a nonzero withCancel.
    return Menu && Menu->FindButton("Cancel") != nullptr;
}

void TDialogTextInput::MenuCreate(int withCancel, int gap)
{
    CreateStandardMenu();
    if (withCancel != 0)
        Menu->AddPair("OK", "Cancel", gap, "");
    else
        Menu->AddQuick("OK", "");
    Menu->FindButton("OK")->OKButton = 1;
    MenuPosition();
}

void TDialogTextInput::SetupText(std::shared_ptr<ImageFont> font, std::shared_ptr<TColor> colour,
                                 std::shared_ptr<TShadow> shadow, int fixedWidth)
{
    Text->Init(font, colour, shadow, fixedWidth, nullptr, "");
    Text->CalcSize();
    // The line starts where the label sits now; SetLabelsXY moves both later.
    TextInput->Init(font, Text->Text, static_cast<int>(Text->X), static_cast<int>(Text->Y));
    // The line takes the keyboard only once the dialog is started.
    Game->BlockKeys = 0;
    if (colour) TextInput->TextCol->Copy(*colour);
    // A copy, so the line's shadow is its own and not the caption's.
    TextInput->TextShadow = shadow ? std::make_shared<TShadow>(*shadow) : nullptr;
    TextInput->DrawDots = Text->FixedWidth;
    TextInput->AllowNull = AllowNull;
    // Without Cancel nothing could answer -1, so Escape must not abort the line.
    if (!HasCancel()) TextInput->AllowEscToAbort = 0;
    // Space types a space.
    KeyFocus.SpacePresses = 0;
    if (Menu)
        if (auto ok = Menu->FindButton("OK")) ok->OKButtonUseSpace = 0;
    MenuPosition();
}

void TDialogTextInput::PresetText(const std::string& text)
{
    if (Text) Text->Text = text;
    TextInput->Text = text;
    TextInput->CurrentChar = TextInput->Length() + 1;
}

void TDialogTextInput::Start()
{
    TDialog::Start();
    // Set after TDialog::Start; Kill puts it back to 0 if the line is still active then.
    Game->BlockKeys = 1;
}

void TDialogTextInput::CalcSize()
{
    TDialog::CalcSize();
    if (!Background) {
        const int menuHeight = Menu ? Menu->CalcHeight() : 0;
        const int captionHeight = Caption ? static_cast<int>(Caption->CalcHeight()) : 0;
        const int textHeight = Text ? static_cast<int>(Text->CalcHeight()) : 0;
        // Example: menu 40, caption 30, text 25, Gap 11 and Border 20 give 40 + 30 + 25 + 22 + 40
        // = 157.
        h = menuHeight + captionHeight + textHeight + 2 * Gap + 2 * Border;
        CalcXY();
    }
}

void TDialogTextInput::SetLabelsXY()
{
    TDialog::SetLabelsXY();
    if (!Text || !TextInput) return;
    if (TextOX == 0 && TextOY == 0) {
        // Automatic: BoxBorderH + TextBorder in from the left, Gap below the caption's bottom, or
        // below the dialog's top without a caption.
        Text->X = static_cast<float>(x + BoxBorderH + TextBorder);
        Text->Y = (Caption ? Caption->Y + Caption->CalcHeight() : static_cast<float>(y)) + static_cast<float>(Gap);
    } else {
        Text->X = static_cast<float>(TextOX);
        Text->Y = static_cast<float>(TextOY);
    }
    TextInput->X = static_cast<int>(Text->X);
    // TextYOffset shifts only the editable line, not the label.
    TextInput->Y = static_cast<int>(Text->Y) + TextYOffset;
}

void TDialogTextInput::MenuPosition()
{
    PlaceMenuAtBottom();
}

void TDialogTextInput::PlayOKClick()
{
    if (!Menu) return;
    if (auto ok = Menu->FindButton("OK")) ok->PlayClick();
}

void TDialogTextInput::ClickSound()
{
    PlayOKClick();
}

int TDialogTextInput::OKClick(int fromKey)
{
    std::string& text = TextInput->Text;
    // Only an ASCII a to z is raised: "bob" becomes "Bob", and a first accented letter stays as it
    // is.
    if (UppercaseFirstChar == 1 && !text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    if (ErrorCheckFunc) {
        std::string message;
        // A result of -1 rejects the text; message holds what the error box should say.
        if (ErrorCheckFunc(text, message) == -1) {
            if (fromKey != 0) PlayOKClick();
            if (ErrorDialogFunc) {
                DialogOK = ErrorDialogFunc(message);
                // The box must not give Escape back to the game on closing, since the input dialog
                // still takes it.
                if (DialogOK) DialogOK->ReenableEscapeKey = 0;
            }
            // Without a message box to wait for, editing goes on at once.
            if (!DialogOK) TextInput->Reset();
            return 0;
        }
    }
    // Empty text without AllowNull is refused: 0, and the dialog stays open.
    if (AllowNull == 0 && text.empty()) return 0;
    // Close's own return is not used; 1 tells the caller the text was taken.
    Close(1);
    return 1;
}

int TDialogTextInput::CancelClick()
{
    FlushInput();
    return Close(-1);
}

int TDialogTextInput::ProcessOKClickedFunc()
{
    if (!OKClickedFunc) return 1;
    const int result = OKClickedFunc(*this);
    // A positive result from the callback becomes the dialog's answer.
    if (result > 0) return result;
    // Kept open: the dialog takes Escape and, unless a screen now runs
    // inside it, the keyboard again.
    Active = 1;
    Game->IgnoreEscapeKey = 1;
    if (!OKClickedScreen && TextInput->Active == 0) TextInput->Reset();
    return 0;
}

int TDialogTextInput::Manage()
{
    if (Active == 0) return 0;
    if (OKClickedScreen) {
        // The screen takes every tick; when its Logic returns 1 it is killed and the dialog
        // answers 1.
        if (OKClickedScreen->Logic() == 1) {
            OKClickedScreen->Kill();
            OKClickedScreen = nullptr;
            return 1;
        }
        return 0;
    }
    if (DialogOK) {
        // The error box holds the ticks until it answers; then the dialog's menu gets one silent
        // update and the line is reset for more editing.
        if (DialogOK->Manage() == 0) return 0;
        DialogOK->Kill();
        DialogOK.reset();
        if (Menu) Menu->ManageNoSound();
        TextInput->Reset();
    }
    // The tick in which a closing transition ends gives 0; the answer was already returned when OK
    // or Cancel was chosen.
    if (ManageTransitions() == 1) return 0;
    CalcOffset();
    if (Transitioning != 0) return 0;

    // Tab and the arrows move the focus between OK and Cancel; Enter on
    // Cancel cancels before the line can take it as confirming.
    if (Menu && Disabled == 0) {
        KeyFocus.Manage({Menu.get()});
        if (KeyFocus.Pressed() != nullptr && KeyFocus.Pressed()->name == "CANCEL") {
            TextInput->Finish();
            PlayOKClick();
            CancelClick();
            return -1;
        }
    }
    const int edited = TextInput->Manage();
    if (edited == 1) {
        // The Enter that confirmed the line also left a key press behind.
        KeyHit(keys::kEnter);
        // Rejected text gives 0 and goes on to the menu below.
        if (OKClick(1) == 1) {
            PlayOKClick();
            return ProcessOKClickedFunc();
        }
    } else if (edited == -1) {
        PlayOKClick();
        CancelClick();
        return -1;
    }

    // The line takes one typed character per tick. While characters still
    // wait, an Enter pressed after them is left to the line, so a name typed
    // quickly and confirmed at once is not cut short by the OK button.
    if (TextInput->Active != 0 && CharsWaiting() > 0) return 0;
    if (Menu) {
        if (Disabled == 1)
            Menu->ManageFixedGlowOnly();
        else
            Menu->Manage();
        if (Menu->Clicked("OK") && OKClick(0) == 1) {
            TextInput->Finish();
            return ProcessOKClickedFunc();
        }
        const bool cancelClicked = Menu->Clicked("Cancel") == 1;
        // Escape cancels only when a Cancel button exists, and a click on Cancel is taken first.
        const bool cancelKey = !cancelClicked && HasCancel() && KeyHit(keys::kEscape);
        if (cancelClicked || cancelKey) {
            TextInput->Finish();
            // A click has already sounded through the button; Escape gets the click here.
            if (cancelKey) PlayOKClick();
            CancelClick();
            return -1;
        }
    }
    return 0;
}

int TDialogTextInput::Draw()
{
    if (DrawDisabled == 0) {
        // When TDialog::Draw returns 0 nothing more is drawn, not even a running OKClickedScreen.
        if (TDialog::Draw() == 0) return 0;
        platform::Graphics& g = Gfx();
        const float textHeight = Text ? Text->CalcHeight() : 0.0f;
        const float textY = Text ? Text->Y : static_cast<float>(y);
        if (DrawBox == 1 && BoxColor) {
            g.SetBlend(platform::BlendMode::Alpha);
            g.SetColor(BoxColor->R, BoxColor->G, BoxColor->B);
            g.SetAlpha(BoxColor->Alpha * Alpha);
            // Example: w 400, BoxBorderH 40, BoxBorderV 5 and text height 25 give a box 320 by 35,
            // reaching 5 above and below the text.
            g.DrawRect(static_cast<float>(x + BoxBorderH) + OffsetX, textY - static_cast<float>(BoxBorderV) + OffsetY,
                       static_cast<float>(w - 2 * BoxBorderH), textHeight + static_cast<float>(2 * BoxBorderV));
            TColor::Restore();
        }
        // The slide offset is added only for this draw; putting the position back keeps the one
        // SetLabelsXY set.
        const int savedX = TextInput->X, savedY = TextInput->Y;
        TextInput->X += static_cast<int>(OffsetX);
        TextInput->Y += static_cast<int>(OffsetY);
        TextInput->Draw();
        TextInput->X = savedX;
        TextInput->Y = savedY;
        if (DialogOK) DialogOK->Draw();
    }
    // The screen inside the dialog is drawn even while DrawDisabled hides the dialog itself.
    if (OKClickedScreen) OKClickedScreen->Draw();
    return 1;
}

void TDialogTextInput::Kill()
{
    // A dialog dropped while its line still had the keyboard gives it back.
    if (TextInput && TextInput->Active == 1) Game->BlockKeys = 0;
    if (DialogOK) DialogOK->Kill();
    DialogOK.reset();
    if (Text) Text->Kill();
    Text.reset();
    BoxColor.reset();
    TDialog::Kill();
}

int TDialogTextInput::RedrawDueIn(int sinceFrameMs) const
{
    // A screen at work inside the dialog draws every frame.
    if (OKClickedScreen) return redraw::kNow;
    // The soonest of the dialog's own redraw, the line's and any open error box's.
    int due = redraw::Sooner(TDialog::RedrawDueIn(sinceFrameMs), TextInput->RedrawDueIn());
    if (DialogOK) due = redraw::Sooner(due, DialogOK->RedrawDueIn(sinceFrameMs));
    return due;
}
