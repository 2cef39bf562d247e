/*
 * Builds the transforms the rasterizer maps shapes with, and draws one-pixel lines by stepping
 * between the floored endpoints.
 */
#include "platform/headless/raster.h"

namespace platform::raster {

Transform Transform::Make(float x, float y, float scaleX, float scaleY, float degrees)
{
    Transform t;
    t.x = x;
    t.y = y;
    t.scaleX = scaleX;
    t.scaleY = scaleY;
    const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    double c = std::cos(radians);
    double s = std::sin(radians);
    // Quarter turns must map pixels exactly onto pixels; the rounding error
    // of cos(90) would otherwise shift whole columns.
    auto snap = [](double v) { return std::fabs(v) < 1e-6 ? 0.0 : (std::fabs(std::fabs(v) - 1) < 1e-6 ? (v > 0 ? 1.0 : -1.0) : v); };
    // Values within 1e-6 of 0 or ±1 become exactly that; at 90 degrees cos becomes 0 and sin 1.
    t.cos = static_cast<float>(snap(c));
    t.sin = static_cast<float>(snap(s));
    return t;
}

void DrawLine(Pixmap& target, const Clip& clip, float x1, float y1, float x2, float y2, const Colour& colour,
              BlendMode mode)
{
    const int ax = static_cast<int>(std::floor(x1));
    const int ay = static_cast<int>(std::floor(y1));
    const int bx = static_cast<int>(std::floor(x2));
    const int by = static_cast<int>(std::floor(y2));
    // One point per pixel along the longer axis: from 0, 0 to 5, 2 there are six points, and at i
    // = 1 y = lround(0.4) = 0.
    const int steps = std::max(std::abs(bx - ax), std::abs(by - ay));
    for (int i = 0; i <= steps; ++i) {
        const float f = steps == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(steps);
        const int x = static_cast<int>(std::lround(ax + (bx - ax) * f));
        const int y = static_cast<int>(std::lround(ay + (by - ay) * f));
        // Points outside the clip are skipped one at a time, so the visible part is still drawn.
        if (x < clip.x0 || y < clip.y0 || x >= clip.x1 || y >= clip.y1) continue;
        BlendPixel(target, x, y, colour, mode);
    }
}

}  // namespace platform::raster
