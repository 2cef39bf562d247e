/*
 * A dialog that chooses a file of one extension from one folder, saved games or custom boards. It
 * offers Load, Delete and Cancel, arrow buttons that scroll the list, keys that move the
 * selection, and a yes/no question before deleting. Create sets up the list and buttons and reads
 * the folder; OpenSaveGameManager styles the dialog and then calls Start, which places the list
 * box and the arrow buttons. Each tick Manage returns 0 while the dialog stays open, 1 when a file
 * is to be loaded (read through SelectedPath) and -1 on cancel.
 */
#include "game/file_manager_dialog.h"

#include <algorithm>

#include "base/globals.h"
#include "core/game.h"
#include "core/input.h"
#include "core/key_codes.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/font_label.h"
#include "resources/font_style.h"
#include "resources/fonts.h"
#include "resources/game_image.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"
#include "ui/dialog_functions.h"
#include "ui/redraw_due.h"

namespace {

constexpr int kEscapeKey = 27;

void DimScreen()
{
    // Covers the whole screen with half-transparent black, then puts back white and full alpha so
    // that later drawing is not tinted.
    platform::Graphics* graphics = platform::Get().graphics;
    if (!graphics) return;
    graphics->SetBlend(platform::BlendMode::Alpha);
    graphics->SetColor(0, 0, 0);
    graphics->SetAlpha(0.5f);
    graphics->DrawRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight));
    graphics->SetColor(255, 255, 255);
    graphics->SetAlpha(1.0f);
}

// The name when its extension (the text after the last ".") is exactly
// `extension`; letter case counts, so "GAME.DAT" is no saved game.
bool HasExtension(const std::string& name, const std::string& extension)
{
    const size_t dot = name.rfind('.');
    // The last dot decides, so "a.b.dat" matches "dat"; a name without a dot never matches.
    return dot != std::string::npos && name.compare(dot + 1, std::string::npos, extension) == 0;
}

// A menu of a single button, used for each scroll arrow.
std::unique_ptr<TMenu> ArrowMenu(const std::string& button)
{
    auto menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 10);
    menu->AddQuick(button, "");
    return menu;
}

}  // namespace

std::unique_ptr<TSaveGameManager> TSaveGameManager::Create(const std::string& caption,
                                                           std::shared_ptr<platform::Image> background, int w, int x,
                                                           int y, const std::string& extension,
                                                           const std::string& directory,
                                                           const std::string& deleteMessage)
{
    auto manager = std::make_unique<TSaveGameManager>();
    // The order matters: Directory and Extension must be set before FillList reads the folder.
    manager->Init(caption, std::move(background), w, 0, x, y);
    manager->Directory = directory;
    manager->ListBox = PTListBox::Create(10, 5, 0, 1, 500);
    manager->MenuCreate(manager->ButtonGap);
    manager->Extension = extension;
    manager->FillList();
    manager->DeleteMessage = deleteMessage;
    // Up and Down walk the list; Tab walks the buttons.
    manager->KeyFocus.ArrowsMove = 0;
    return manager;
}

int TSaveGameManager::MenuCreate(int gap)
{
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 10);
    Menu->SetShadow(1, 3.0f, 3.0f, 0.4f);
    Menu->AddQuick("Cancel", "");
    Menu->AddQuick("Delete", "");
    Menu->AddQuick("Load", "");
    // The three buttons are set in a row, and Load becomes the OK button that Enter triggers.
    Menu->MakeRow(gap);
    Menu->FindButton("Load")->OKButton = 1;
    MenuPosition();
    return 0;
}

void TSaveGameManager::MenuPosition()
{
    CalcAll();
    if (!Menu) return;
    // The menu is centred across the dialog and its bottom sits Border above the dialog's bottom,
    // e.g. w 400 and a menu 300 wide put it at x + 50.
    Menu->SetX(static_cast<float>(x + (w - Menu->CalcWidth()) / 2));
    Menu->SetY(static_cast<float>(y + h - Menu->CalcHeight() - Border));
    Menu->ManageNoSound();
}

int TSaveGameManager::BoxSize()
{
    if (!ListBox) return 0;
    const int captionHeight = Caption ? static_cast<int>(Caption->CalcHeight()) : 0;
    const int menuHeight = Menu ? Menu->CalcHeight() : 0;
    // The box takes the dialog's width less the side borders, and the height left after the
    // borders, the caption and the menu.
    ListBox->SetCoords(static_cast<float>(x + BoxBorderH), static_cast<float>(y + Border + captionHeight + BoxBorderV),
                       static_cast<float>(w - 2 * BoxBorderH),
                       static_cast<float>(h - 2 * Border - captionHeight - menuHeight - 2 * BoxBorderV));
    ListBox->CalcLineHeight();
    if (BoxY != 0) {
        ListBox->Box->Y = static_cast<float>(BoxY);
    } else {
        const float captionBottom = (Caption ? Caption->Y : static_cast<float>(y)) + static_cast<float>(captionHeight);
        const float menuTop = Menu ? Menu->y : static_cast<float>(y + h);
        const int freeSpace = static_cast<int>(menuTop - captionBottom);
        // Without a fixed BoxY the box is centred between the caption's bottom and the menu's top.
        // With a caption bottom of 100, a menu top of 400 and a box 200 high, Y is 150.
        ListBox->Box->Y = captionBottom + (static_cast<float>(freeSpace) - ListBox->Box->H) / 2.0f;
    }
    return 0;
}

int TSaveGameManager::MenuArrowCreate()
{
    // Needs the list box already sized by BoxSize, which Start runs first.
    const TBox& box = *ListBox->Box;
    MenuArrowUp = ArrowMenu("Up");
    auto up = MenuArrowUp->Items.front();
    // The up arrow sits just above the box and the down arrow just below it.
    MenuArrowUp->SetY(box.Y - static_cast<float>(up->h));
    // By default both arrows line up with the box's right edge, using the up button's width; a
    // position already set above -1 is kept.
    if (NavButtonsXPosition == -1) NavButtonsXPosition = static_cast<int>(box.X + box.W - static_cast<float>(up->w));
    MenuArrowDown = ArrowMenu("Down");
    MenuArrowDown->SetY(box.Y + box.H);
    if (NavButtonsXPosition > -1) {
        MenuArrowUp->SetX(static_cast<float>(NavButtonsXPosition));
        MenuArrowDown->SetX(static_cast<float>(NavButtonsXPosition));
    }
    MenuArrowUp->ManageNoSound();
    MenuArrowDown->ManageNoSound();
    return 0;
}

void TSaveGameManager::Start()
{
    TDialog::Start();
    BoxSize();
    MenuArrowCreate();
    // With fewer names than the window shows, the window ends at the last name, e.g. 3 files turn
    // EndList 9 into 2, and no files give -1.
    if (ListBox->Count() < ListBox->EndList + 1) ListBox->EndList = ListBox->Count() - 1;
}

int TSaveGameManager::FillList()
{
    ListBox->Strings.clear();
    // An unreadable folder gives an empty list.
    std::vector<std::string> names = platform::ReadDir(Directory).value_or(std::vector<std::string>{});
    // Listings come in the file system's order; the player reads names.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (name == "." || name == ".." || !HasExtension(name, Extension)) continue;
        // Only the name without "." and the extension is listed, e.g. "save1.dat" shows as
        // "save1".
        ListBox->Strings.push_back(name.substr(0, name.size() - Extension.size() - 1));
    }
    ListBox->ClearIndex();
    return 0;
}

std::string TSaveGameManager::SelectedPath() const
{
    // The folder is joined to the name as it is, with no separator put between them.
    return Directory + ListBox->Value + "." + Extension;
}

int TSaveGameManager::Manage()
{
    if (DialogYesNo) {
        const int answer = DialogYesNo->Manage();
        // While the question is open it takes the whole tick.
        if (answer == 0) return 0;
        DialogYesNo->Kill();
        DialogYesNo.reset();
        if (Menu) Menu->ManageNoSound();
        if (answer == 1) {
            // A file that cannot be deleted stays listed: the list is reread.
            platform::DeleteFile(SelectedPath());
            ListBox->ClearIndex();
            FillList();
            // After a deletion the list is shown from the top with nothing selected, so Load does
            // nothing until a name is picked again.
            ListBox->StartList = 0;
            ListBox->EndList = std::min(PTListBox::LastItemInList, ListBox->Count() - 1);
            ListBox->Index = -1;
        }
    }

    // Nothing is handled while the dialog moves or is closing; once it is closed, its CloseResult
    // is returned.
    if (ManageCore() == 0 || Transitioning != 0) return 0;
    if (CloseResult != 0) return CloseResult;

    MenuArrowUp->Manage();
    MenuArrowDown->Manage();
    ListBox->Manage();
    ManageListKeys();

    if (ListBox->DoubleClicked != -1) {
        // A double click plays the Load button's click, as the button itself would.
        ClickSound();
        return OKClick();
    }
    if (Menu->Clicked("Load")) return OKClick();
    if (KeyHit(kEscapeKey)) {
        ClickSound();
        CancelClick();
        return -1;
    }
    if (Menu->Clicked("Cancel")) {
        CancelClick();
        return -1;
    }
    // Delete by button or by key only asks the question; the file is removed when it is answered
    // with yes.
    if (Menu->Clicked("Delete") || KeyHit(keys::kDelete)) DeleteSaveGameCheck();
    if (MenuArrowUp->Clicked("Up")) {
        // The arrows scroll the visible window by one name and leave the selection as it is; at
        // either end they stop.
        if (ListBox->StartList == 0) return 0;
        --ListBox->StartList;
        --ListBox->EndList;
    }
    if (MenuArrowDown->Clicked("Down")) {
        if (ListBox->EndList >= ListBox->Count() - 1) return 0;
        ++ListBox->StartList;
        ++ListBox->EndList;
    }
    return 0;
}

// The selection by key; Enter then loads through the Load button, which
// answers it as the dialog's OK button.
void TSaveGameManager::ManageListKeys()
{
    // Home and End step by the whole list's length, which from any index reaches past the first or
    // the last name.
    const int page = PTListBox::LastItemInList + 1;
    const int all = ListBox->Count();
    const struct {
        int key;
        int step;
    } moves[] = {{keys::kUp, -1},       {keys::kDown, 1},     {keys::kPageUp, -page},
                 {keys::kPageDown, page}, {keys::kHome, -all}, {keys::kEnd, all}};
    for (const auto& move : moves)
        if (KeyHit(move.key)) ListBox->StepSelection(move.step);
}

int TSaveGameManager::DeleteSaveGameCheck()
{
    // Without a selection or a way to make the question, nothing happens.
    if (ListBox->Index == -1 || !DialogYesNoFunc) return 0;
    DialogYesNo = DialogYesNoFunc(DeleteMessage);
    // Escape belongs to the manager again once the question is answered.
    DialogYesNo->ReenableEscapeKey = 0;
    return 0;
}

int TSaveGameManager::OKClick()
{
    // Without a selection the dialog stays open and reports 0.
    if (ListBox->Index == -1) return 0;
    Close(1);
    return 1;
}

int TSaveGameManager::CancelClick()
{
    Close(1);
    return 0;
}

// The Load button's click sound also serves for Enter by double click and for Escape.
int TSaveGameManager::ClickSound()
{
    if (Menu)
        if (auto load = Menu->FindButton("Load")) load->PlayClick();
    return 0;
}

int TSaveGameManager::Draw()
{
    // The screen is dimmed under the dialog, and again over it while the question is open, so the
    // question stands out.
    if (Active == 1 && DimWhenActive == 1) DimScreen();
    if (TDialog::Draw() == 0) return 0;
    ListBox->Draw();
    MenuArrowUp->Draw(0, 0);
    MenuArrowDown->Draw(0, 0);
    if (DimWhenShowingDialogs == 1 || (DialogYesNo && DialogYesNo->Active == 1)) DimScreen();
    if (DialogYesNo) DialogYesNo->Draw();
    return 1;
}

void TSaveGameManager::Kill()
{
    // The question and the arrow menus are killed before the dialog itself, and the list box last.
    if (DialogYesNo) DialogYesNo->Kill();
    DialogYesNo.reset();
    if (MenuArrowUp) MenuArrowUp->Kill();
    if (MenuArrowDown) MenuArrowDown->Kill();
    MenuArrowUp.reset();
    MenuArrowDown.reset();
    TDialog::Kill();
    if (ListBox) ListBox->Kill();
}

std::unique_ptr<TSaveGameManager> OpenSaveGameManager(TFileChoice choice)
{
    // Custom boards are listed as ".board" files and saved games as ".dat" files, both from the
    // profile folder.
    const bool boards = choice == TFileChoice::CustomBoards;
    auto manager = TSaveGameManager::Create(GameText->FindString(boards ? "Choose Board" : "Choose Savegame"),
                                            ImageBank1->Find("manager")->image, 0, 0, 0, boards ? "board" : "dat",
                                            Game->ProfilePath, GameText->FindString("Delete File"));
    manager->DrawHighlight = 0;
    manager->DimWhenActive = 1;
    manager->Shadow = TShadow::Create(3.0f, 3.0f, 0.4f);
    auto white = TColor::Create(255, 255, 255, 1.0f);
    auto textShadow = TShadow::Create(1.0f, 1.0f, 0.6f);
    manager->SetupCaption(Font20, white, textShadow);
    manager->ListBox->SetupFont(Font20, white, textShadow);
    manager->ListBox->SetupBox(TColor::Create(100, 100, 100, 0.5f));
    manager->ListBox->Centred = 1;
    manager->ListBox->HighlightCol = TColor::Create(255, 255, 255, 0.2f);
    manager->ListBox->HighlightUnder = 0;
    manager->DialogYesNoFunc = [](const std::string& question) { return YesNoDialog(question); };
    // Start comes after the fonts are set, since the caption's height decides where the list box
    // goes.
    manager->Start();
    Game->FixedRateLogic.Init();
    return manager;
}

std::unique_ptr<TDialogOK> FileFaultDialog(const std::string& text)
{
    Game->FixedRateLogic.Init();
    auto panel = ImageBank1->Find("inputlong")->image;
    // The dialog is as wide as the "inputlong" panel picture.
    auto dialog = TDialogOK::Create(text, panel, panel->Width(), 0, 0);
    dialog->DrawHighlight = 0;
    dialog->Shadow = TShadow::Create(3.0f, 3.0f, 0.4f);
    dialog->SetupCaption(Font20, TColor::Create(255, 255, 255, 1.0f), TShadow::Create(1.0f, 1.0f, 0.6f));
    dialog->Start();
    return dialog;
}

int TSaveGameManager::RedrawDueIn(int sinceFrameMs) const
{
    // The redraw is due at the soonest time that the dialog, either arrow menu or an open question
    // asks for.
    int due = TDialog::RedrawDueIn(sinceFrameMs);
    for (const TMenu* arrows : {MenuArrowUp.get(), MenuArrowDown.get()})
        if (arrows) due = redraw::Sooner(due, arrows->RedrawDueIn(sinceFrameMs));
    if (DialogYesNo) due = redraw::Sooner(due, DialogYesNo->RedrawDueIn(sinceFrameMs));
    return due;
}
