#pragma once
#include <memory>
#include <vector>

class TButton;
class TMenu;
class TSlider;

// The keyboard's way through the buttons of a screen or a dialog. Tab and
// Shift+Tab step through the active buttons of the given menus in their
// order, the arrow keys go to the nearest button that way, and Enter (and
// Space, where it does not type) presses the focused button. The focused
// button looks hovered (its hover picture, glow and growth) and plays its
// hover sound when the focus arrives.
//
// Sliders take the focus too: on a focused slider Left and Right move the
// value a step, Home and End to either end, and Up and Down go on to the
// nearest stop that way.
//
// The focus appears with the first Tab or arrow key, on the button under the
// pointer, else on the OK button (the one Enter clicks anyway), else on the
// first; it goes when the pointer moves. Until it appears, Enter and Space
// keep clicking the OK button as ever. With no active button nothing is
// read, so the keys stay for whoever else listens.
//
// Owner's contract: Manage once per logic tick, just before the menus'
// Manage; the button pressed reports Clicked in that Manage, the slider
// moved is Changed() until the next Manage.
class TKeyFocus {
public:
    void Manage(const std::vector<TMenu*>& menus);
    // Shows the focus at once on the first active button of the menus (a
    // key that leads into a menu), unless it is shown already.
    void Show(const std::vector<TMenu*>& menus);
    // Forgets the focus (a screen or dialog starting again).
    void Hide();
    bool Shown() const { return focused_ != nullptr || slider_ != nullptr; }
    // The focused button, or null.
    TButton* Focused() const { return focused_.get(); }
    // The focused slider, or null.
    TSlider* FocusedSlider() const { return slider_; }
    // The button pressed by key in the last Manage, or null.
    TButton* Pressed() const { return pressed_; }
    // The slider whose value a key set in the last Manage, or null.
    TSlider* Changed() const { return changed_; }
    // 0 where Space types (a text line): only Enter presses then.
    int SpacePresses = 1;
    // 0 where the owner keeps the arrow keys for itself: only Tab moves.
    int ArrowsMove = 1;
    // Sliders among the stops, in the Tab order before the buttons of the
    // menu numbered SlidersAt (after them all when past the last menu).
    std::vector<TSlider*> Sliders;
    int SlidersAt = 0;
    // How far one Left or Right moves a slider's value.
    static constexpr int kSliderStep = 5;

private:
    struct Stop {
        std::shared_ptr<TButton> button;
        TSlider* slider = nullptr;
        bool operator==(const Stop& o) const { return button == o.button && slider == o.slider; }
    };
    std::vector<Stop> Stops(const std::vector<TMenu*>& menus) const;
    void FocusOn(const Stop& stop);
    void NoteMouse();
    bool SliderKeys();
    std::shared_ptr<TButton> focused_;
    TSlider* slider_ = nullptr;
    TButton* pressed_ = nullptr;
    TSlider* changed_ = nullptr;
    bool mouseSeen_ = false;
    int mouseX_ = 0, mouseY_ = 0;
};
