/*
 * Runs the end-of-board panel. Init builds the three buttons anew, Logic turns one tick's clicks
 * into Selected, and Draw paints the background and the menu, taking out any button whose show
 * flag is 0. Nothing is managed or drawn before Init sets Show to 1.
 */
#include "game/end_level_menu.h"

#include <algorithm>
#include <string>

#include "base/globals.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/game_image.h"
#include "resources/image_bank.h"
#include "ui/menu.h"

namespace {
constexpr const char* ButtonNames[3] = {"nextpuzzle", "restartpuzzle", "backtomenu"};
}  // namespace

// Before Init the panel counts as centred on the screen.
PTEndLevelMenu::PTEndLevelMenu() : X(ScreenWidth / 2), Y(ScreenHeight / 2) {}

PTEndLevelMenu::~PTEndLevelMenu() = default;

int PTEndLevelMenu::Init(int x, int y)
{
    // The old menu is killed before the new one replaces it. So each Init brings back all three
    // buttons, even those a Draw had taken out.
    if (Menu != nullptr) Menu->Kill();
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 10);
    for (const char* name : ButtonNames) Menu->AddQuick(name, name);
    KeyFocus.Hide();
    orgX = x;
    orgY = y;
    PositionMenu();
    ImageBank1->Load("endlevelback", "", -1, 1);
    Show = 1;
    return 0;
}

// Any orgX other than -1 leaves the menu where it is, and leaves X and Y as they were.
int PTEndLevelMenu::PositionMenu()
{
    // The game only ever asks for the centre of the screen.
    if (orgX == -1) {
        Menu->Centre();
        X = ScreenWidth / 2;
        Y = ScreenHeight / 2;
    }
    return 0;
}

int PTEndLevelMenu::Logic(int acceptNext, int acceptRestart, int acceptBack)
{
    // Selected is cleared each tick, so a choice is reported by one Logic only.
    Selected = None;
    if (Show == 0) return 0;
    KeyFocus.Manage({Menu.get()});
    Menu->Manage();
    // One button at most is clicked in a tick; a refused one chooses nothing.
    if (acceptNext != 0 && Menu->Clicked(ButtonNames[0]) == 1) Selected = NextPuzzle;
    if (acceptRestart != 0 && Menu->Clicked(ButtonNames[1]) == 1) Selected = RestartPuzzle;
    if (acceptBack != 0 && Menu->Clicked(ButtonNames[2]) == 1) Selected = BackToMenu;
    // The click is forgotten after it is read, so the next tick does not report it again.
    Menu->ClickedName.clear();
    return 0;
}

int PTEndLevelMenu::Draw(int showNext, int showRestart, int showBack)
{
    if (Show == 0) return 0;
    const std::shared_ptr<TGameImage> back = ImageBank1->Find("endlevelback");
    if (back != nullptr && back->image != nullptr)
        platform::Get().graphics->DrawImage(*back->image, static_cast<float>(X), static_cast<float>(Y));

    // A button not to be shown leaves the menu for good; the rest are
    // centred again.
    const int show[3] = {showNext, showRestart, showBack};
    bool removed = false;
    for (int i = 0; i < 3; ++i) {
        if (show[i] != 0) continue;
        // Names are compared through UpperName on both sides, so letter case in the button names
        // does not matter.
        const std::string key = UpperName(ButtonNames[i]);
        auto& items = Menu->Items;
        const auto it = std::find_if(items.begin(), items.end(), [&](const std::shared_ptr<TButton>& button) {
            return UpperName(button->name) == key;
        });
        if (it == items.end()) continue;
        (*it)->Kill();
        items.erase(it);
        removed = true;
    }
    // The menu is placed again only when a button was taken out, and only if it is centred.
    if (removed) PositionMenu();
    Menu->Draw(0, 0);
    return 0;
}
