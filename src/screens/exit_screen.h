#pragma once
#include "screens/screen.h"

// The pseudo-screen that ends the program: a fade-out whose destination is
// this screen ends the game in the next tick.
class TExitScreen : public TScreen {
public:
    TExitScreen() { name = "Exit"; }
};
