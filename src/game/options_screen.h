#pragma once
#include <map>
#include <memory>
#include <string>

#include "files/own_settings.h"
#include "resources/game_image.h"
#include "game/menu_screen.h"

class TSlider;

// The options: five check boxes (full screen, timer, grid, hints, darkened
// locked tiles), the music and sound volumes, and the language between two
// arrows that step through the twelve (kept in the game's own settings and
// shown at once). Every change takes effect
// at once; OK writes the options file and the configuration and goes back
// to the title, Escape goes back keeping the changes in memory only (the
// options file is written again when the program ends).
class TOptionsScreen : public TMenuScreen {
public:
    TOptionsScreen();
    ~TOptionsScreen() override;

    int Load() override;
    int Logic() override;
    // The check boxes, then OK.
    std::vector<TMenu*> FocusMenus() override;
    int Draw() override;
    int RedrawDueIn(int sinceFrameMs) const override;
    int Kill() override;
    int SetEscDestination() override;
    // The OK button's click, as a sample of the sound volume just chosen.
    virtual int ClickSound();

    std::unique_ptr<TMenu> OptionsMenu;
    std::unique_ptr<TMenu> LanguageMenu;
    std::unique_ptr<TSlider> MusicSlider;
    std::unique_ptr<TSlider> SoundSlider;
    // Clock reading of the last volume sample played.
    int LastClickTime = 0;

    // The language `step` places further along the list (wrapping round),
    // shown at once and kept for the next start.
    void StepLanguage(int step);

private:
    // The label of a volume slider: its picture, or in a language other
    // than English its wordless copy with the words drawn over it.
    void DrawVolumeLabel(const std::string& name, float y) const;
    // Flips the flag and shows it on the check box of that name.
    void Toggle(const std::string& name, int& flag);

    TOwnSettings ownSettings_;
    mutable std::map<std::string, std::shared_ptr<TGameImage>> wordlessLabels_;
};
