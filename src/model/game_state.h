#pragma once
#include "model/state.h"

// The board model reads the game screen's flags through the global State.
// Before start-up (or in a test that has not made one) a quiet set of flags
// with every mode off stands in, so no model operation can crash on it.
inline TState& GameState()
{
    static TState fallback;
    return State != nullptr ? *State : fallback;
}
