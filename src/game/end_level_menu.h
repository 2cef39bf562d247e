#pragma once
#include <memory>

#include "ui/key_focus.h"

class TMenu;

// The panel shown over a finished board: the picture "endlevelback" with the
// buttons "nextpuzzle", "restartpuzzle" and "backtomenu". It only reports
// which button was clicked; the game screen decides what each choice does
// and which choices are allowed.
//
// The game screen's contract:
//   - create it once with the screen (it shows nothing until Init);
//   - Init(-1, -1) when the board is finished and no high-score entry is
//     open (again after the entry closes): builds the buttons anew, centred;
//   - each logic tick while finished and buttons are enabled:
//     Logic(acceptNext, 1, 1), then read Selected: 0 nothing, 1 next board,
//     2 restart, 3 back to the board selection. A click on a button whose
//     accept flag is 0 chooses nothing (next board is refused for custom
//     boards and saved games);
//   - each frame while finished: Draw(1, 1, 1). A show flag of 0 takes its
//     button out of the menu for good;
//   - Show = 0 hides it again (a restart does that).
class PTEndLevelMenu {
public:
    // The choices Logic reports in Selected.
    enum Choice { None = 0, NextPuzzle = 1, RestartPuzzle = 2, BackToMenu = 3 };

    PTEndLevelMenu();
    ~PTEndLevelMenu();
    PTEndLevelMenu(const PTEndLevelMenu&) = delete;
    PTEndLevelMenu& operator=(const PTEndLevelMenu&) = delete;

    std::unique_ptr<TMenu> Menu;
    TKeyFocus KeyFocus;  // Tab or arrows, then Enter
    int X;         // centre of the background picture
    int Y;
    int orgX = 0;  // requested position; -1 centres the panel on the screen
    int orgY = 0;
    int Selected = None;  // the choice of the last Logic
    int Show = 0;         // 1 once initialised; nothing is managed or drawn before

    int Init(int x, int y);
    int PositionMenu();
    int Logic(int acceptNext, int acceptRestart, int acceptBack);
    int Draw(int showNext, int showRestart, int showBack);
};
