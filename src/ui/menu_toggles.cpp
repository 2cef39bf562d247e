#include "ui/menu_toggles.h"

#include "ui/button.h"
#include "ui/menu.h"

namespace {

// Loads other pictures into the button, keeping its name and sounds. The
// pointer has not moved, so the hover state stays: a button under the
// pointer does not play its hover sound again after a click changed its
// pictures.
void Reload(TMenu& menu, TButton& button, const std::string& image, const std::string& mouseOver)
{
    const std::string name = button.name;
    const int mouseOverState = button.MouseOver;
    button.Load(image, mouseOver, "", "", 0, 0, 1);
    button.SetName(name);
    button.MouseOver = mouseOverState;
    button.SoundMouseOver = menu.SoundMouseOver;
    button.SoundClick = menu.SoundClick;
}

}  // namespace

std::shared_ptr<TButton> MenuAddToggle(TMenu& menu, int on, const std::string& name)
{
    return on ? menu.AddQuick(name + "On", name) : menu.AddQuick(name, name);
}

std::shared_ptr<TButton> MenuAddCheckBox(TMenu& menu, int on, const std::string& name)
{
    return on ? menu.AddQuick("checkOn", name) : menu.AddQuick("check", name);
}

void ButtonSetToggle(TMenu& menu, TButton& button, int on)
{
    const std::string name = button.name;
    if (on)
        Reload(menu, button, name + "On", name + "OnMO");
    else
        Reload(menu, button, name, name + "MO");
}

void ButtonSetCheckBox(TMenu& menu, TButton& button, int on)
{
    if (on)
        Reload(menu, button, "checkOn", "checkOnMO");
    else
        Reload(menu, button, "check", "checkMO");
}

std::shared_ptr<TButton> MenuAddRadio(TMenu& menu, const std::string& name, const std::string& selected, int onHover)
{
    if (UpperName(name) == UpperName(selected))
        return menu.AddNew(name + "On", onHover == 1 ? name + "OnMO" : name + "MO", name, 0, 0, 1);
    return menu.AddQuick(name, name);
}

void MenuSelectRadio(TMenu& menu, const std::string& selected, int onHover)
{
    const std::string wanted = UpperName(selected);
    for (const auto& button : menu.Items) {
        const std::string name = button->name;
        if (name == wanted)
            Reload(menu, *button, name + "On", onHover == 1 ? name + "OnMO" : name + "MO");
        else
            Reload(menu, *button, name, name + "MO");
    }
}
