#pragma once
#include "game/menu_screen.h"

// How to play: a picture and two blocks of text, and OK back to the title.
class THelpScreen : public TMenuScreen {
public:
    THelpScreen() { name = "Help"; }

    int Load() override;
    int Logic() override;
    int Draw() override;
    int SetEscDestination() override;
};
