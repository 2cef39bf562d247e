#pragma once
#include "game/menu_screen.h"
#include "resources/text_fit.h"

// How to play: a picture and two blocks of text, and OK back to the title.
class THelpScreen : public TMenuScreen {
public:
    THelpScreen() { name = "Help"; }

    int Load() override;
    int Logic() override;
    int Draw() override;
    int SetEscDestination() override;

    // The room of the two blocks: the panel's width right of the picture,
    // and as many rows of the 25-pixel font as the English pages fill.
    static constexpr float kHelpTextWidth = 465.0f;
    static constexpr int kFirstBlockLines = 5;
    static constexpr int kSecondBlockLines = 7;
    // How help page 1 or 2 is set in the current language: its own lines
    // in the 25-pixel font when they fit (English does), else wrapped anew
    // and smaller.
    static FittedBlock HelpBlockFit(int page);
};
