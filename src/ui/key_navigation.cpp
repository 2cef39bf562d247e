/*
 * Finds the next thing to move to with the arrow keys, and reads the arrow and modifier keys from
 * the input layer. NearestInDirection turns each offset into a distance ahead and a distance
 * sideways for the chosen direction, then scores the points on them.
 */
#include "ui/key_navigation.h"

#include <cstdlib>

#include "core/input.h"
#include "core/key_codes.h"

int NearestInDirection(ScreenPoint from, const std::vector<ScreenPoint>& points, KeyDirection direction,
                       int minAhead)
{
    int best = -1;
    long bestScore = 0;
    bool bestInCone = false;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const int dx = points[i].x - from.x, dy = points[i].y - from.y;
        int along = 0, across = 0;
        switch (direction) {
        // Only the size of across is used later, so its sign does not matter.
        case KeyDirection::Left: along = -dx, across = dy; break;
        case KeyDirection::Right: along = dx, across = dy; break;
        case KeyDirection::Up: along = -dy, across = dx; break;
        case KeyDirection::Down: along = dy, across = dx; break;
        }
        if (along < minAhead) continue;
        // For example, 10 ahead and 10 sideways is still inside the 45-degree cone.
        const bool inCone = std::abs(across) <= along;
        // A point straight ahead at 100 scores 100. One at 40 ahead and 25 sideways scores 40 + 75
        // = 115, so the point straight ahead wins.
        const long score = along + 3L * std::abs(across);
        // The strict < keeps the earlier point when scores tie.
        if (best < 0 || (inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
            best = i;
            bestScore = score;
            bestInCone = inCone;
        }
    }
    return best;
}

bool ArrowKeyHit(KeyDirection& direction)
{
    const struct {
        int key;
        KeyDirection direction;
    } arrows[] = {{keys::kLeft, KeyDirection::Left},
                  {keys::kRight, KeyDirection::Right},
                  {keys::kUp, KeyDirection::Up},
                  {keys::kDown, KeyDirection::Down}};
    bool hit = false;
    for (const auto& arrow : arrows)
        if (KeyHit(arrow.key) && !hit) {
            direction = arrow.direction;
            hit = true;
        }
    return hit;
}

bool ShiftHeld() { return KeyDown(keys::kShift) || KeyDown(keys::kLeftShift) || KeyDown(keys::kRightShift); }

bool ControlHeld()
{
    return KeyDown(keys::kControl) || KeyDown(keys::kLeftControl) || KeyDown(keys::kRightControl);
}
