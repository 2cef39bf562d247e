#include "ui/key_focus.h"

#include <algorithm>

#include "core/game.h"
#include "core/input.h"
#include "core/key_codes.h"
#include "ui/key_navigation.h"
#include "ui/menu.h"

void TKeyFocus::Hide()
{
    if (focused_) focused_->KeyFocus = 0;
    focused_.reset();
}

void TKeyFocus::FocusOn(const std::shared_ptr<TButton>& button)
{
    if (button == focused_) return;
    Hide();
    focused_ = button;
    focused_->KeyFocus = 1;
    if (focused_->NoSound == 0) focused_->PlayMouseOver();
}

void TKeyFocus::Manage(const std::vector<TMenu*>& menus)
{
    pressed_ = nullptr;
    std::vector<std::shared_ptr<TButton>> buttons;
    for (TMenu* menu : menus) {
        if (menu == nullptr) continue;
        for (const auto& button : menu->Items) {
            // A press the menu never managed is not kept for later.
            button->KeyPressed = 0;
            if (button->Active == 1 && button->Disabled == 0) buttons.push_back(button);
        }
    }
    const TMousePointer& mouse = Game->Mouse;
    const bool moved = mouseSeen_ && (mouse.x != mouseX_ || mouse.y != mouseY_);
    mouseSeen_ = true;
    mouseX_ = mouse.x;
    mouseY_ = mouse.y;
    const auto index = [&buttons](const std::shared_ptr<TButton>& b) {
        return static_cast<int>(std::find(buttons.begin(), buttons.end(), b) - buttons.begin());
    };
    if (moved || (focused_ && index(focused_) == static_cast<int>(buttons.size()))) Hide();
    if (buttons.empty()) return;

    KeyDirection direction = KeyDirection::Left;
    const bool arrow = ArrowsMove == 1 && ArrowKeyHit(direction);
    const bool tab = KeyHit(keys::kTab) != 0;
    if (!focused_) {
        if (!arrow && !tab) return;
        std::shared_ptr<TButton> first;
        for (const auto& button : buttons)
            if (button->MouseOver == 1 && !first) first = button;
        for (const auto& button : buttons)
            if (button->OKButton == 1 && !first) first = button;
        FocusOn(first ? first : buttons.front());
        return;
    }
    const int at = index(focused_);
    const int n = static_cast<int>(buttons.size());
    if (tab) FocusOn(buttons[(at + (ShiftHeld() ? n - 1 : 1)) % n]);
    if (arrow) {
        std::vector<ScreenPoint> points;
        for (const auto& button : buttons)
            points.push_back({static_cast<int>(button->x) + button->w / 2, static_cast<int>(button->y) + button->h / 2});
        const int nearest = NearestInDirection(points[index(focused_)], points, direction);
        if (nearest >= 0) FocusOn(buttons[nearest]);
    }
    const bool enter = KeyHit(keys::kEnter) != 0;
    const bool space = SpacePresses == 1 && KeyHit(keys::kSpace) != 0;
    if (enter || space) {
        focused_->KeyPressed = 1;
        pressed_ = focused_.get();
    }
}
