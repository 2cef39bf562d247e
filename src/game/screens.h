#pragma once

class TScreen;

// The game's screens, one object each, created once by the program world and
// reused for the whole run. A screen names another as the destination of a
// change through these; what a screen needs to hand over (the board, the
// mode) travels through the board model and its flags, not through the
// screen objects.
extern TScreen* TitleScreen;
extern TScreen* GameScreen;
extern TScreen* PlayScreen;
extern TScreen* GenerateScreen;
extern TScreen* OptionsScreen;
extern TScreen* HelpScreen;
extern TScreen* HighScoreScreen;
