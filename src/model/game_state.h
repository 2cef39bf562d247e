#pragma once
#include <stdexcept>

#include "model/state.h"

// The board model reads the game screen's flags through the global State,
// which start-up (or a test) installs before the board is used. Without it
// the model raises an error instead of playing against flags nobody sees.
inline TState& GameState()
{
    if (State == nullptr) throw std::logic_error("board model used without State");
    return *State;
}
