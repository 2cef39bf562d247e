#pragma once
#include <memory>
#include <string>

class TButton;
class TMenu;

// Check boxes, toggles and radio buttons are plain buttons whose pictures
// show their state: "name" / "nameMO" off, "nameOn" / "nameOnMO" on, and
// "check" / "checkOn" for check boxes. Changing the state reloads the
// pictures; the button keeps its name and the menu's sounds.

std::shared_ptr<TButton> MenuAddToggle(TMenu& menu, int on, const std::string& name);
std::shared_ptr<TButton> MenuAddCheckBox(TMenu& menu, int on, const std::string& name);
void ButtonSetToggle(TMenu& menu, TButton& button, int on);
void ButtonSetCheckBox(TMenu& menu, TButton& button, int on);
// A radio button named `name`, shown selected when it is `selected` (any
// case). The selected one hovers with "nameOnMO" when `onHover` is 1, else
// with the plain "nameMO".
std::shared_ptr<TButton> MenuAddRadio(TMenu& menu, const std::string& name, const std::string& selected, int onHover);
void MenuSelectRadio(TMenu& menu, const std::string& selected, int onHover);
