#pragma once
#include "game/menu_screen.h"

// The first screen after start-up and the hub of the menus: Play, Help,
// Options, High Scores and Exit under the glowing logo, and the version in
// the bottom-right corner. The music starts with the first title screen and
// plays on across every screen.
class TTitleScreen : public TMenuScreen {
public:
    TTitleScreen() { name = "Title"; }

    int Load() override;
    int Logic() override;
    int Draw() override;
    // Escape leaves the game, as Exit does.
    int SetEscDestination() override;
};
