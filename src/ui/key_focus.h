#pragma once
#include <memory>
#include <vector>

class TButton;
class TMenu;

// The keyboard's way through the buttons of a screen or a dialog. Tab and
// Shift+Tab step through the active buttons of the given menus in their
// order, the arrow keys go to the nearest button that way, and Enter (and
// Space, where it does not type) presses the focused button. The focused
// button looks hovered (its hover picture, glow and growth) and plays its
// hover sound when the focus arrives.
//
// The focus appears with the first Tab or arrow key, on the button under the
// pointer, else on the OK button (the one Enter clicks anyway), else on the
// first; it goes when the pointer moves. Until it appears, Enter and Space
// keep clicking the OK button as ever. With no active button nothing is
// read, so the keys stay for whoever else listens.
//
// Owner's contract: Manage once per logic tick, just before the menus'
// Manage; the button pressed reports Clicked in that Manage.
class TKeyFocus {
public:
    void Manage(const std::vector<TMenu*>& menus);
    // Forgets the focus (a screen or dialog starting again).
    void Hide();
    bool Shown() const { return focused_ != nullptr; }
    // The focused button, or null.
    TButton* Focused() const { return focused_.get(); }
    // The button pressed by key in the last Manage, or null.
    TButton* Pressed() const { return pressed_; }
    // 0 where Space types (a text line): only Enter presses then.
    int SpacePresses = 1;
    // 0 where the owner keeps the arrow keys for itself: only Tab moves.
    int ArrowsMove = 1;

private:
    void FocusOn(const std::shared_ptr<TButton>& button);
    std::shared_ptr<TButton> focused_;
    TButton* pressed_ = nullptr;
    bool mouseSeen_ = false;
    int mouseX_ = 0, mouseY_ = 0;
};
