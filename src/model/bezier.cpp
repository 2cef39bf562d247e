/*
 * Evaluates a cubic Bezier curve with the Bernstein weights and steps its parameter once per tick.
 * Init stores the four points and rewinds to the start. MovePoint advances t by currSpeed times
 * Delta and evaluates it, and GetPoint wraps or holds t once it leaves 0 to 1.
 */
#include "model/bezier.h"

#include <cmath>

#include "base/globals.h"

void TBezier::Init(int ax_, int ay_, int bx_, int by_, int cx_, int cy_, int dx_, int dy_, float speed,
                   int speedCorr_, int goBackward_, int reset_)
{
    ax = static_cast<float>(ax_);
    ay = static_cast<float>(ay_);
    bx = static_cast<float>(bx_);
    by = static_cast<float>(by_);
    cx = static_cast<float>(cx_);
    cy = static_cast<float>(cy_);
    dx = static_cast<float>(dx_);
    dy = static_cast<float>(dy_);
    baseSpeed = speed;
    speedCorr = speedCorr_;
    goBackward = goBackward_;
    reset = reset_;
    // With speedCorr on, currSpeed keeps its earlier value until MovePoint derives it from the
    // slope.
    if (speedCorr == 0) currSpeed = speed;
    x = ax;
    y = ay;
    t = 0;
}

void TBezier::GetPoint(float at, float& outX, float& outY)
{
    // At at = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
    const float u = 1.0f - at;
    const float w0 = u * u * u;
    const float w1 = 3.0f * at * u * u;
    const float w2 = 3.0f * at * at * u;
    const float w3 = at * at * at;
    outX = w0 * ax + w1 * bx + w2 * cx + w3 * dx;
    outY = w0 * ay + w1 * by + w2 * cy + w3 * dy;
    // The point is still computed from the out-of-range value, so this tick lands past the end,
    // and only the stored t is moved.
    if (at > 1.0f) t = reset == 1 ? 0.0f : 1.0f;
    if (at < 0.0f) t = reset == 1 ? 1.0f : 0.0f;
}

void TBezier::MovePoint(float& outX, float& outY)
{
    if (goBackward == 1)
        t -= currSpeed * Delta;
    else
        t += currSpeed * Delta;
    GetPoint(t, x, y);
    if (speedCorr == 1) {
        // Divide by the length of the derivative so that every tick covers
        // about the same number of pixels.
        const float u = 1.0f - t;
        const float ddx = 3 * u * u * (bx - ax) + 6 * u * t * (cx - bx) + 3 * t * t * (dx - cx);
        const float ddy = 3 * u * u * (by - ay) + 6 * u * t * (cy - by) + 3 * t * t * (dy - cy);
        const float length = std::sqrt(ddx * ddx + ddy * ddy);
        if (length > 0.0f) currSpeed = baseSpeed / length;
    }
    outX = x;
    outY = y;
}
