#pragma once
#include <vector>

// Moving with the arrow keys between things on the screen (buttons, tiles).
enum class KeyDirection { Left, Right, Up, Down };

struct ScreenPoint {
    int x = 0, y = 0;
};

// The point nearest to `from` in that direction, as an index into `points`;
// -1 when none lies that way. A point within 45 degrees of the direction
// beats any outside it; sideways distance counts three times the distance
// ahead, so the point straight ahead wins over a nearer one off to the
// side. Of equally near points the earlier wins. A point must lie at least
// `minAhead` pixels that way to count.
int NearestInDirection(ScreenPoint from, const std::vector<ScreenPoint>& points, KeyDirection direction,
                       int minAhead = 1);

// The arrow key pressed since the last call, if any; every arrow press
// waiting is used up.
bool ArrowKeyHit(KeyDirection& direction);

// Either Shift key, or either Control key, is held.
bool ShiftHeld();
bool ControlHeld();
