#pragma once
#include <optional>
#include <string>

#include "model/board_solver.h"

// What the board model needs from the game around it: the pointer and its
// buttons, the Control keys, sounds, the puzzle menu's solution buttons, the
// pause flags and the hint option. The game screen implements it; tests
// script it. Every operation has a default that hears nothing and shows
// nothing, so a plain TBoardHost serves where no game is around the board;
// it must still be set on purpose (TMahjong::SetHost).
class TBoardHost {
public:
    virtual ~TBoardHost() = default;

    virtual int MouseX() { return -1; }
    virtual int MouseY() { return -1; }
    // Button 1 is the left, 2 the right button. Hit: clicked in this tick.
    virtual bool MouseHit(int /*button*/) { return false; }
    virtual bool MouseDown(int /*button*/) { return false; }
    // Either Control key (left or right) is held.
    virtual bool ControlDown() { return false; }

    virtual void PlaySound(const std::string& /*name*/) {}

    // The puzzle menu's "forward", "backward" and "resetsolution" buttons.
    virtual void SetSolutionButtonsActive(bool /*active*/) {}
    // The "backward" button is active: the player is stepping through the solution.
    virtual bool IsSolutionStepping() { return false; }

    // The game is paused or suspended.
    virtual bool IsPaused() { return false; }
    // The option that shows a hint after a quiet spell (ShowHint).
    virtual bool HintOptionOn();

    // A pair of the board on show whose taking leaves it still clearable, when
    // the game knows one at once (it never waits for one); the hint shows it.
    virtual std::optional<SolverPair> PairKeepingClearable() { return std::nullopt; }

    // Restarting a board hides the end-of-level menu.
    virtual void HideEndLevelMenu() {}
    // The editor's message box (a game text key), e.g. when no more tiles fit.
    virtual void ShowMessage(const std::string& /*textKey*/) {}
};
