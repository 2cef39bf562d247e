/*
 * Defines one pointer per screen, each starting null until it is assigned.
 */
#include "game/screens.h"

TScreen* TitleScreen = nullptr;
TScreen* GameScreen = nullptr;
TScreen* PlayScreen = nullptr;
TScreen* GenerateScreen = nullptr;
TScreen* OptionsScreen = nullptr;
TScreen* HelpScreen = nullptr;
TScreen* HighScoreScreen = nullptr;
