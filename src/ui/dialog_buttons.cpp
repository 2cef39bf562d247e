/*
 * Builds and runs the two fixed-button dialogs, OK and Yes/No, on top of TDialog. Create calls
 * Init and then MenuCreate, which builds the standard menu, adds the buttons, marks the confirming
 * one with OKButton and places the row at the bottom; Yes/No builds it only when withMenu is
 * nonzero. Each Manage runs ManageCore first, hands back a result that Close chose, and reads keys
 * and clicks only while no transition runs and a menu exists. Each answer flushes input and goes
 * through Close. Without a background, CalcSize grows h to hold caption, Gap and buttons and
 * recentres.
 */
#include "ui/dialog_buttons.h"

#include "core/input.h"
#include "core/key_codes.h"
#include "resources/font_label.h"

namespace {

// Without a background the panel grows to hold caption, gap and buttons.
int PanelHeight(TDialog& dialog, int gap)
{
    const int menuHeight = dialog.Menu ? dialog.Menu->CalcHeight() : 0;
    const int captionHeight = dialog.Caption ? static_cast<int>(dialog.Caption->CalcHeight()) : 0;
    // Example: menu 40, caption 30, gap 50 and Border 20 give 40 + 30 + 50 + 40 = 160 pixels.
    return menuHeight + captionHeight + gap + 2 * dialog.Border;
}

}  // namespace

// --- OK ----------------------------------------------------------------------

std::unique_ptr<TDialogOK> TDialogOK::Create(const std::string& caption, std::shared_ptr<platform::Image> background,
                                             int width, int height, int left)
{
    auto dialog = std::make_unique<TDialogOK>();
    dialog->Init(caption, std::move(background), width, height, left, 0);
    // MenuCreate runs after Init, so the row is placed against the size and position Init set.
    dialog->MenuCreate();
    return dialog;
}

void TDialogOK::MenuCreate()
{
    CreateStandardMenu();
    // OKButton marks this as the dialog's default button, the one a confirming key presses.
    Menu->AddQuick("OK", "")->OKButton = 1;
    MenuPosition();
}

int TDialogOK::OKClick()
{
    // Flushed so the key or click that answered does not also reach the screen beneath.
    FlushInput();
    return Close(1);
}

void TDialogOK::CalcSize()
{
    TDialog::CalcSize();
    if (!Background) {
        h = PanelHeight(*this, Gap);
        CalcXY();
    }
}

void TDialogOK::MenuPosition()
{
    PlaceMenuAtBottom();
}

int TDialogOK::Manage()
{
    if (ManageCore() == 0) return 0;
    // A result chosen by Close, whether at once or when the closing transition ended, is handed
    // back here.
    if (CloseResult != 0) return CloseResult;
    // A killed dialog has no menu left to answer with.
    if (Transitioning != 0 || !Menu) return 0;
    if (KeyHit(keys::kEscape)) {
        // Escape answers like OK; SimulateClick lets the button show its press first.
        if (auto ok = Menu->FindButton("OK")) ok->SimulateClick();
        return OKClick();
    }
    if (Menu->Clicked("OK")) return OKClick();
    return 0;
}

// --- Yes / No ----------------------------------------------------------------

std::unique_ptr<TDialogYesNo> TDialogYesNo::Create(const std::string& caption,
                                                   std::shared_ptr<platform::Image> background, int width, int height,
                                                   int left, int withMenu)
{
    auto dialog = std::make_unique<TDialogYesNo>();
    dialog->Init(caption, std::move(background), width, height, left, 0);
    // With withMenu 0 no menu is built, and Manage returns 0 until one exists.
    if (withMenu != 0) dialog->MenuCreate(dialog->ButtonGap);
    return dialog;
}

void TDialogYesNo::MenuCreate(int gap)
{
    CreateStandardMenu();
    Menu->AddPair("Yes", "No", gap, "");
    Menu->FindButton("Yes")->OKButton = 1;
    MenuPosition();
}

int TDialogYesNo::YesClick()
{
    FlushInput();
    return Close(1);
}

int TDialogYesNo::NoClick()
{
    FlushInput();
    return Close(-1);
}

void TDialogYesNo::ClickSound()
{
    // Silent without a menu or a Yes button.
    if (!Menu) return;
    if (auto yes = Menu->FindButton("Yes")) yes->PlayClick();
}

void TDialogYesNo::CalcSize()
{
    TDialog::CalcSize();
    if (!Background) {
        h = PanelHeight(*this, Gap);
        CalcXY();
    }
}

void TDialogYesNo::MenuPosition()
{
    PlaceMenuAtBottom();
}

int TDialogYesNo::Manage()
{
    if (ManageCore() == 0) return 0;
    if (CloseResult != 0) return CloseResult;
    if (Transitioning != 0 || !Menu) return 0;
    // Escape and N are checked before Y, so Y and N hit in the same tick answer -1.
    if (KeyHit(keys::kEscape) || KeyHit(keys::kN)) {
        if (auto no = Menu->FindButton("No")) no->SimulateClick();
        return NoClick();
    }
    if (KeyHit(keys::kY)) {
        if (auto yes = Menu->FindButton("Yes")) yes->SimulateClick();
        return YesClick();
    }
    // No is checked before Yes for clicks as well.
    if (Menu->Clicked("No")) return NoClick();
    if (Menu->Clicked("Yes")) return YesClick();
    return 0;
}
