/*
 * Keeps an RGBA back buffer in memory in place of a screen, records open requests and flips, and
 * draws into the buffer only while rasterizing is on. Each drawing call builds a transform from
 * the origin, scale and rotation, clips to the viewport, and fills pixels through a per-pixel
 * callback of the raster helpers, using the current colour, alpha and blend mode. Opens can be
 * made to fail, and a successful open replaces the buffer only when its size changes. Images are
 * pixmap frames, masked when they are created if their effective flags ask for it.
 */
#include "platform/headless/headless_graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/headless/raster.h"
#include "platform/pixmap_ops.h"

namespace platform {

namespace {

// The modes of a typical desktop: the game's own 800 x 600 at the three
// depths it tries, and a larger one.
std::vector<DisplayMode> DefaultModes()
{
    // OpenFullScreen compares width, height and depth against these but never the refresh rate.
    return {{800, 600, 32, 60}, {800, 600, 24, 60}, {800, 600, 16, 60}, {1024, 768, 32, 60}};
}

}  // namespace

// The first frame gives the size reported for the whole image.
HeadlessImage::HeadlessImage(std::vector<Pixmap> frames, int flags)
    : Image(frames.front().width, frames.front().height, static_cast<int>(frames.size())),
      frames_(std::move(frames)),
      flags_(flags)
{
}

// The buffer starts at 800 x 600, cleared, with the viewport covering all of it.
HeadlessGraphics::HeadlessGraphics() : back_(800, 600), modes_(DefaultModes())
{
    Cls();
    SetViewport(0, 0, back_.width, back_.height);
}

bool HeadlessGraphics::Open(const OpenRequest& request, bool allowed)
{
    OpenRequest record = request;
    // A refused open is still recorded, with opened false, and leaves the current mode and buffer
    // unchanged.
    record.opened = allowed && request.width > 0 && request.height > 0;
    openRequests_.push_back(record);
    if (!record.opened) return false;
    open_ = true;
    fullScreen_ = request.fullScreen;
    depth_ = request.depth;
    hz_ = request.hz;
    // A buffer of the same size is kept as it is; Cls below clears it either way.
    if (back_.width != request.width || back_.height != request.height) back_ = Pixmap(request.width, request.height);
    SetViewport(0, 0, back_.width, back_.height);
    Cls();
    return true;
}

bool HeadlessGraphics::OpenWindow(int width, int height)
{
    // A window asks for depth 0 at refreshRate_ and fails only while windowFails_ is set.
    return Open({false, width, height, 0, refreshRate_, false}, !windowFails_);
}

bool HeadlessGraphics::OpenFullScreen(int width, int height, int depth, int hz)
{
    const bool hasMode = std::any_of(modes_.begin(), modes_.end(), [&](const DisplayMode& m) {
        return m.width == width && m.height == height && m.depth == depth;
    });
    return Open({true, width, height, depth, hz, false}, hasMode && !fullScreenFails_);
}

void HeadlessGraphics::SetClsColor(int r, int g, int b)
{
    // Each part is held to 0..255, so 300 becomes 255 and -5 becomes 0.
    clsR_ = std::clamp(r, 0, 255);
    clsG_ = std::clamp(g, 0, 255);
    clsB_ = std::clamp(b, 0, 255);
}

void HeadlessGraphics::Cls()
{
    // With rasterizing off, the buffer keeps whatever pixels it had.
    if (!rasterizing_) return;
    // Only whole four-byte pixels are written; a trailing partial pixel is left alone.
    for (size_t i = 0; i + 3 < back_.pixels.size(); i += 4) {
        back_.pixels[i] = static_cast<uint8_t>(clsR_);
        back_.pixels[i + 1] = static_cast<uint8_t>(clsG_);
        back_.pixels[i + 2] = static_cast<uint8_t>(clsB_);
        back_.pixels[i + 3] = 255;
    }
}

void HeadlessGraphics::Flip(bool sync)
{
    // A flip is only counted; the buffer is neither shown nor cleared.
    ++flipCount_;
    lastFlipSync_ = sync;
}

std::shared_ptr<Image> HeadlessGraphics::MakeImage(std::vector<Pixmap> frames, int flags)
{
    // frames is taken by value, so masking changes the image's pixmaps and not the caller's.
    flags = EffectiveImageFlags(flags);
    if ((flags & kImageMasked) != 0) {
        for (Pixmap& frame : frames) MaskBlack(frame);
    }
    auto image = std::make_shared<HeadlessImage>(std::move(frames), flags);
    if (AutoMidHandle()) image->MidHandle();
    return image;
}

std::shared_ptr<Image> HeadlessGraphics::CreateImage(const Pixmap& pixmap, int flags)
{
    // An empty pixmap gives no image.
    if (pixmap.Empty()) return nullptr;
    return MakeImage({pixmap}, flags);
}

std::shared_ptr<Image> HeadlessGraphics::CreateAnimImage(const Pixmap& pixmap, int cellWidth, int cellHeight,
                                                         int firstCell, int cellCount, int flags)
{
    auto frames = CutCells(pixmap, cellWidth, cellHeight, firstCell, cellCount);
    // When CutCells gives nothing, no image is made.
    if (!frames) return nullptr;
    return MakeImage(std::move(*frames), flags);
}

std::shared_ptr<Image> HeadlessGraphics::CreateBlankImage(int width, int height, int frames, int flags)
{
    // Any size or frame count of zero or less gives no image.
    if (width <= 0 || height <= 0 || frames <= 0) return nullptr;
    // Blank frames are transparent, not black, so masking is left out.
    std::vector<Pixmap> pixmaps(static_cast<size_t>(frames), Pixmap(width, height));
    auto image = std::make_shared<HeadlessImage>(std::move(pixmaps), EffectiveImageFlags(flags));
    if (AutoMidHandle()) image->MidHandle();
    return image;
}

void HeadlessGraphics::GrabImage(Image& image, int x, int y, int frame)
{
    auto* headless = dynamic_cast<HeadlessImage*>(&image);
    if (!headless || frame < 0 || frame >= image.Frames()) return;
    // The grab starts where the image would be drawn, at position plus origin minus handle,
    // floored: x 10, origin 0 and handle 4.5 give column 5.
    const int left = static_cast<int>(std::floor(x + originX_ - image.HandleX()));
    const int top = static_cast<int>(std::floor(y + originY_ - image.HandleY()));
    CopyRect(back_, left, top, headless->Frame(frame));
    // A finer version kept from before shows other pixels.
    DropDetail(image);
}


namespace {

raster::Clip MakeClip(const Pixmap& target, int x, int y, int w, int h)
{
    // The viewport is cut to the buffer, so x -10 with width 100 on an 800-wide buffer clips to
    // columns 0 to 90.
    return {std::max(0, x), std::max(0, y), std::min(target.width, x + w), std::min(target.height, y + h)};
}

}  // namespace

void HeadlessGraphics::DrawImage(const Image& image, float x, float y, int frame)
{
    DrawSubImageRect(image, x, y, static_cast<float>(image.Width()), static_cast<float>(image.Height()), 0, 0,
                     static_cast<float>(image.Width()), static_cast<float>(image.Height()), frame);
}

void HeadlessGraphics::DrawSubImageRect(const Image& image, float x, float y, float width, float height, float sx,
                                        float sy, float sw, float sh, int frame)
{
    float densityX = 1, densityY = 1;
    // Sampled may give another image with densities above 1, and source coordinates are multiplied
    // by them to read its pixels.
    const auto* headless = dynamic_cast<const HeadlessImage*>(&Sampled(image, densityX, densityY));
    // Nothing is drawn for a non-headless image, an out-of-range frame or an empty source
    // rectangle.
    if (!headless || frame < 0 || frame >= image.Frames() || sw <= 0 || sh <= 0 || !rasterizing_) return;
    const Pixmap& pixels = headless->Frame(frame);
    // A whole frame turns about the handle; a stretched part keeps the
    // handle's share of the stretch.
    const float hx = image.HandleX() * width / static_cast<float>(image.Width());
    const float hy = image.HandleY() * height / static_cast<float>(image.Height());
    const auto t = raster::Transform::Make(x + originX_, y + originY_, scaleX_, scaleY_, rotation_);
    const float tint[3] = {red_ / 255.0f, green_ / 255.0f, blue_ / 255.0f};
    const float alpha = std::clamp(alpha_, 0.0f, 1.0f);
    // Source pixels per drawn unit: a 16-pixel source drawn 64 wide steps 0.25 per unit.
    const float stepX = sw / width;
    const float stepY = sh / height;
    raster::FillTransformed(back_, MakeClip(back_, viewX_, viewY_, viewW_, viewH_), t, -hx, -hy, width, height, blend_,
                            [&](float u, float v, raster::Colour& c) {
                                // Outside the picture on the left or top is no pixel;
                                // inside, the floor is the truncation.
                                const float fx = (sx + u * stepX) * densityX;
                                const float fy = (sy + v * stepY) * densityY;
                                // Without this test, -0.5 would truncate to 0 and sample the first
                                // row or column.
                                if (fx < 0 || fy < 0) return false;
                                const int px = static_cast<int>(fx);
                                const int py = static_cast<int>(fy);
                                if (px >= pixels.width || py >= pixels.height) return false;
                                const uint8_t* p = pixels.At(px, py);
                                // The current colour tints each channel by its share of 255, and
                                // alpha scales the pixel's own alpha.
                                c.r = p[0] * tint[0];
                                c.g = p[1] * tint[1];
                                c.b = p[2] * tint[2];
                                c.a = p[3] / 255.0f * alpha;
                                return true;
                            });
}

void HeadlessGraphics::DrawRect(float x, float y, float width, float height)
{
    if (!rasterizing_) return;
    // Red, green and blue stay in 0..255 while alpha is held to 0..1.
    const raster::Colour colour{static_cast<float>(red_), static_cast<float>(green_), static_cast<float>(blue_),
                                std::clamp(alpha_, 0.0f, 1.0f)};
    const auto t = raster::Transform::Make(x + originX_, y + originY_, scaleX_, scaleY_, rotation_);
    raster::FillTransformed(back_, MakeClip(back_, viewX_, viewY_, viewW_, viewH_), t, 0, 0, width, height, blend_,
                            [&](float, float, raster::Colour& c) {
                                c = colour;
                                return true;
                            });
}

void HeadlessGraphics::DrawOval(float x, float y, float width, float height)
{
    if (!rasterizing_) return;
    const raster::Colour colour{static_cast<float>(red_), static_cast<float>(green_), static_cast<float>(blue_),
                                std::clamp(alpha_, 0.0f, 1.0f)};
    const auto t = raster::Transform::Make(x + originX_, y + originY_, scaleX_, scaleY_, rotation_);
    const float rx = width / 2;
    const float ry = height / 2;
    raster::FillTransformed(back_, MakeClip(back_, viewX_, viewY_, viewW_, viewH_), t, 0, 0, width, height, blend_,
                            [&](float u, float v, raster::Colour& c) {
                                // The offset from the centre is measured in radii, so a width of
                                // 20 puts u 10 at 0 and u 0 at -1; outside the unit circle is no
                                // pixel.
                                const float dx = (u - rx) / rx;
                                const float dy = (v - ry) / ry;
                                if (dx * dx + dy * dy > 1.0f) return false;
                                c = colour;
                                return true;
                            });
}

void HeadlessGraphics::DrawLine(float x1, float y1, float x2, float y2)
{
    if (!rasterizing_) return;
    const raster::Colour colour{static_cast<float>(red_), static_cast<float>(green_), static_cast<float>(blue_),
                                std::clamp(alpha_, 0.0f, 1.0f)};
    // The line turns and scales about its first end.
    const auto t = raster::Transform::Make(x1 + originX_, y1 + originY_, scaleX_, scaleY_, rotation_);
    float ex = 0, ey = 0;
    // The second end, taken relative to the first, goes through the same transform to give the end
    // point in buffer coordinates.
    t.Apply(x2 - x1, y2 - y1, ex, ey);
    raster::DrawLine(back_, MakeClip(back_, viewX_, viewY_, viewW_, viewH_), t.x, t.y, ex, ey, colour, blend_);
}

void HeadlessGraphics::Plot(float x, float y)
{
    if (!rasterizing_) return;
    const raster::Colour colour{static_cast<float>(red_), static_cast<float>(green_), static_cast<float>(blue_),
                                std::clamp(alpha_, 0.0f, 1.0f)};
    const float px = x + originX_;
    const float py = y + originY_;
    // A point is drawn as a line of zero length and is not affected by scale or rotation.
    raster::DrawLine(back_, MakeClip(back_, viewX_, viewY_, viewW_, viewH_), px, py, px, py, colour, blend_);
}

Pixmap HeadlessGraphics::ReadPixels(int x, int y, int width, int height)
{
    // Negative sizes give an empty pixmap; the rest is filled from the back buffer at x, y.
    Pixmap out(std::max(0, width), std::max(0, height));
    CopyRect(back_, x, y, out);
    return out;
}

}  // namespace platform
