#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/pixmap.h"

// Software drawing into a Pixmap, used by the headless drawing layer. It
// follows the accelerated layer's rules: positions are in pixels of the
// target, every shape is scaled and rotated about its handle, and a pixel is
// covered when its centre falls inside the transformed shape (nearest
// neighbour sampling, no smoothing).
namespace platform::raster {

// Pixels that may be written: [x0, x1) x [y0, y1) of the target.
struct Clip {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

// Maps a shape's own coordinates (the handle at 0, 0) onto the target:
// target = (x, y) + rotate(scale(local)).
struct Transform {
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float cos = 1;
    float sin = 0;

    static Transform Make(float x, float y, float scaleX, float scaleY, float degrees);
    void Apply(float lx, float ly, float& tx, float& ty) const
    {
        const float sx = lx * scaleX;
        const float sy = ly * scaleY;
        tx = x + sx * cos - sy * sin;
        ty = y + sx * sin + sy * cos;
    }
};

// Colour and coverage of one source pixel, channels 0 ... 255, alpha 0 ... 1.
struct Colour {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
};

// Writes one pixel with the blend mode: solid replaces, alpha mixes by the
// alpha, additive adds the colour weighted by the alpha. The target stays
// opaque.
[[gnu::always_inline]] inline void BlendPixel(Pixmap& target, int x, int y, const Colour& c, BlendMode mode)
{
    uint8_t* p = target.At(x, y);
    // Halves round away from zero, as std::lround does, without its cost
    // on every channel of every pixel.
    auto put = [](float v) -> uint8_t {
        if (!(v > 0)) return 0;
        if (v >= 255) return 255;
        const int whole = static_cast<int>(v);
        return static_cast<uint8_t>(whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0));
    };
    // Full coverage mixes to the colour itself.
    if (mode == BlendMode::Alpha && c.a >= 1) mode = BlendMode::Solid;
    switch (mode) {
    case BlendMode::Solid:
        p[0] = put(c.r);
        p[1] = put(c.g);
        p[2] = put(c.b);
        break;
    case BlendMode::Alpha:
        if (c.a <= 0) return;
        p[0] = put(c.r * c.a + p[0] * (1 - c.a));
        p[1] = put(c.g * c.a + p[1] * (1 - c.a));
        p[2] = put(c.b * c.a + p[2] * (1 - c.a));
        break;
    case BlendMode::Additive:
        if (c.a <= 0) return;
        p[0] = put(p[0] + c.r * c.a);
        p[1] = put(p[1] + c.g * c.a);
        p[2] = put(p[2] + c.b * c.a);
        break;
    }
    p[3] = 255;
}

// Fills the target pixels whose centres fall inside the rectangle
// [left, left + width) x [top, top + height) of local space after the
// transform. `shade(u, v, colour)` gets the local point measured from the
// rectangle's top-left and returns false to leave the pixel alone.
template <typename Shade>
void FillTransformed(Pixmap& target, const Clip& clip, const Transform& t, float left, float top, float width,
                     float height, BlendMode mode, Shade&& shade)
{
    if (width <= 0 || height <= 0 || t.scaleX == 0 || t.scaleY == 0) return;
    float xs[4], ys[4];
    t.Apply(left, top, xs[0], ys[0]);
    t.Apply(left + width, top, xs[1], ys[1]);
    t.Apply(left, top + height, xs[2], ys[2]);
    t.Apply(left + width, top + height, xs[3], ys[3]);
    const float minX = *std::min_element(xs, xs + 4);
    const float maxX = *std::max_element(xs, xs + 4);
    const float minY = *std::min_element(ys, ys + 4);
    const float maxY = *std::max_element(ys, ys + 4);
    const int x0 = std::max(clip.x0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(clip.y0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(maxY)));
    const float invX = 1.0f / t.scaleX;
    const float invY = 1.0f / t.scaleY;
    Colour colour;
    if (t.sin == 0) {
        // Unturned, the way nearly everything is drawn: a column's u and a
        // row's v are worked out once, by the same sums as below.
        std::vector<float> us(static_cast<size_t>(std::max(0, x1 - x0)));
        for (int px = x0; px < x1; ++px) us[static_cast<size_t>(px - x0)] = (px + 0.5f - t.x) * t.cos * invX - left;
        for (int py = y0; py < y1; ++py) {
            const float v = (py + 0.5f - t.y) * t.cos * invY - top;
            if (v < 0 || v >= height) continue;
            for (int px = x0; px < x1; ++px) {
                const float u = us[static_cast<size_t>(px - x0)];
                if (u < 0 || u >= width) continue;
                if (shade(u, v, colour)) BlendPixel(target, px, py, colour, mode);
            }
        }
        return;
    }
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            // Undo the translation and rotation, then the scale.
            const float dx = px + 0.5f - t.x;
            const float dy = py + 0.5f - t.y;
            const float u = (dx * t.cos + dy * t.sin) * invX - left;
            const float v = (-dx * t.sin + dy * t.cos) * invY - top;
            if (u < 0 || v < 0 || u >= width || v >= height) continue;
            if (shade(u, v, colour)) BlendPixel(target, px, py, colour, mode);
        }
    }
}

// A one pixel wide line from (x1, y1) to (x2, y2) of the target, both ends
// included.
void DrawLine(Pixmap& target, const Clip& clip, float x1, float y1, float x2, float y2, const Colour& colour,
              BlendMode mode);

}  // namespace platform::raster
