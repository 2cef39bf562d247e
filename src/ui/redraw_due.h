#pragma once
#include <algorithm>
#include <limits>

// How soon a picture changes by itself, the player doing nothing: the
// milliseconds from now until the next frame must be drawn, the last one
// having been drawn `sinceFrameMs` ago. Screens and the widgets on them
// answer with these; the game draws a frame when the soonest is due and
// sleeps otherwise.
namespace redraw {

// Something moves: every frame is drawn.
inline constexpr int kNow = 0;
// Nothing changes until the player acts.
inline constexpr int kStill = std::numeric_limits<int>::max();
// Endless slow animations (a header's pulsing glow, the pointer's sparkles
// while it stands still) look the same drawn every kAmbientFrameMs as at
// the display's rate, for a fraction of the work: between two such frames a
// falling sparkle moves 3 pixels at most while it is still bright, turns a
// few degrees, and the glow changes by under 3 %.
inline constexpr int kAmbientFrameMs = 60;

inline int Ambient(int sinceFrameMs) { return kAmbientFrameMs - sinceFrameMs; }

// The sooner of two answers.
inline int Sooner(int a, int b) { return std::min(a, b); }

}  // namespace redraw
