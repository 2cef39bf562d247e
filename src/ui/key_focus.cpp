/*
 * Keeps the keyboard focus on one stop at a time, either a menu button or a slider, from a list of
 * stops rebuilt on every call out of the menus' active, enabled buttons and the active sliders in
 * Sliders. Manage first clears the last tick's results. It then hides the focus when the pointer
 * has moved or the focused stop has left the list. After that a focused slider takes its keys, Tab
 * or an arrow moves the focus, and Enter or Space mark the focused button KeyPressed. FocusOn and
 * Hide are the only places that set and clear the KeyFocus flags. The pointer position kept by
 * NoteMouse is what the next Manage compares against to detect movement.
 */
#include "ui/key_focus.h"

#include <algorithm>

#include "core/game.h"
#include "core/input.h"
#include "core/key_codes.h"
#include "ui/key_navigation.h"
#include "ui/menu.h"
#include "ui/slider.h"

void TKeyFocus::Hide()
{
    // The old stop's flag is cleared before the pointer is dropped, so nothing keeps drawing as
    // focused once the focus has gone.
    if (focused_) focused_->KeyFocus = 0;
    if (slider_) slider_->KeyFocus = 0;
    focused_.reset();
    slider_ = nullptr;
}

void TKeyFocus::FocusOn(const Stop& stop)
{
    // Focusing the stop already held returns at once, so the hover sound does not play again.
    if (stop.button == focused_ && stop.slider == slider_) return;
    Hide();
    // A slider stop has a null button, so it must leave before the button branch. No sound is
    // played for a slider.
    if (stop.slider != nullptr) {
        slider_ = stop.slider;
        slider_->KeyFocus = 1;
        return;
    }
    focused_ = stop.button;
    focused_->KeyFocus = 1;
    if (focused_->NoSound == 0) focused_->PlayMouseOver();
}

std::vector<TKeyFocus::Stop> TKeyFocus::Stops(const std::vector<TMenu*>& menus) const
{
    std::vector<Stop> stops;
    const auto addSliders = [&] {
        for (TSlider* slider : Sliders)
            if (slider != nullptr && slider->active == 1) stops.push_back({nullptr, slider});
    };
    for (size_t i = 0; i < menus.size(); ++i) {
        // The sliders go in before the menu numbered SlidersAt, even when that menu is null. For
        // example, SlidersAt 1 with two menus gives menu 0's buttons, then the sliders, then menu
        // 1's buttons.
        if (static_cast<int>(i) == SlidersAt) addSliders();
        if (menus[i] == nullptr) continue;
        for (const auto& button : menus[i]->Items) {
            // A press the menu never managed is not kept for later.
            button->KeyPressed = 0;
            if (button->Active == 1 && button->Disabled == 0) stops.push_back({button, nullptr});
        }
    }
    // A SlidersAt at or past the menu count appends the sliders after every button.
    if (SlidersAt >= static_cast<int>(menus.size())) addSliders();
    return stops;
}

void TKeyFocus::NoteMouse()
{
    mouseSeen_ = true;
    mouseX_ = Game->Mouse.x;
    mouseY_ = Game->Mouse.y;
}

void TKeyFocus::Show(const std::vector<TMenu*>& menus)
{
    // The pointer is noted before the early return, so the next Manage does not take an earlier
    // pointer move as a reason to hide the focus just shown.
    NoteMouse();
    if (Shown()) return;
    for (const Stop& stop : Stops(menus))
        if (stop.button) {
            FocusOn(stop);
            return;
        }
}

// A focused slider keeps Left, Right, Home and End for its value.
bool TKeyFocus::SliderKeys()
{
    const int value = slider_->Value;
    int wanted = value;
    // Every key is read. Home and End come last, so they win: value 50 with Left and End both hit
    // gives 100.
    if (KeyHit(keys::kLeft)) wanted -= kSliderStep;
    if (KeyHit(keys::kRight)) wanted += kSliderStep;
    if (KeyHit(keys::kHome)) wanted = 0;
    if (KeyHit(keys::kEnd)) wanted = 100;
    // Changed() stays null unless the wanted value differs from the current one.
    if (wanted == value) return false;
    slider_->SetValue(wanted);
    changed_ = slider_;
    return true;
}

void TKeyFocus::Manage(const std::vector<TMenu*>& menus)
{
    pressed_ = nullptr;
    changed_ = nullptr;
    const std::vector<Stop> stops = Stops(menus);
    const TMousePointer& mouse = Game->Mouse;
    // The first Manage after construction never counts as movement, because no position has been
    // seen yet.
    const bool moved = mouseSeen_ && (mouse.x != mouseX_ || mouse.y != mouseY_);
    NoteMouse();
    const auto index = [&stops](const Stop& s) {
        return static_cast<int>(std::find(stops.begin(), stops.end(), s) - stops.begin());
    };
    // index returns stops.size() when the focused stop is no longer in the list, for example when
    // its button went inactive, and then the focus is dropped.
    if (moved || (Shown() && index({focused_, slider_}) == static_cast<int>(stops.size()))) Hide();
    // With no stops the keys are left unread, so Enter and Space still reach the menus.
    if (stops.empty()) return;

    // This runs before the arrow check, so a focused slider takes Left and Right for its value.
    if (slider_ != nullptr) SliderKeys();
    KeyDirection direction = KeyDirection::Left;
    const bool arrow = ArrowsMove == 1 && ArrowKeyHit(direction);
    const bool tab = KeyHit(keys::kTab) != 0;
    if (!Shown()) {
        if (!arrow && !tab) return;
        const Stop* first = nullptr;
        // The order of preference is the button under the pointer, then the OK button, then the
        // first stop, which may be a slider. The !first test keeps the earliest match.
        for (const Stop& stop : stops)
            if (stop.button && stop.button->MouseOver == 1 && !first) first = &stop;
        for (const Stop& stop : stops)
            if (stop.button && stop.button->OKButton == 1 && !first) first = &stop;
        FocusOn(first ? *first : stops.front());
        return;
    }
    const int at = index({focused_, slider_});
    const int n = static_cast<int>(stops.size());
    // Shift+Tab adds n-1, which steps back one place without going negative: at 0 with n 4 it
    // gives 3.
    if (tab) FocusOn(stops[(at + (ShiftHeld() ? n - 1 : 1)) % n]);
    if (arrow) {
        std::vector<ScreenPoint> points;
        for (const Stop& stop : stops) {
            // Both stop kinds are sprites, so each stop's point is the centre of its rectangle.
            const TSprite& s = stop.slider ? static_cast<const TSprite&>(*stop.slider) : *stop.button;
            points.push_back({static_cast<int>(s.x) + s.w / 2, static_cast<int>(s.y) + s.h / 2});
        }
        // The index is looked up again because Tab may already have moved the focus in this tick.
        // A result of -1 leaves the focus where it is.
        const int nearest = NearestInDirection(points[index({focused_, slider_})], points, direction);
        if (nearest >= 0) FocusOn(stops[nearest]);
    }
    const bool enter = KeyHit(keys::kEnter) != 0;
    // With SpacePresses 0 the short-circuit never calls KeyHit for Space, so the press stays for
    // the text line.
    const bool space = SpacePresses == 1 && KeyHit(keys::kSpace) != 0;
    if ((enter || space) && focused_) {
        focused_->KeyPressed = 1;
        pressed_ = focused_.get();
    }
}
