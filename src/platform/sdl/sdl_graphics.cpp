#include "platform/sdl/sdl_graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/pixmap_ops.h"

namespace platform {

namespace {

bool AllOpaque(const Pixmap& pixmap)
{
    for (size_t i = 3; i < pixmap.pixels.size(); i += 4) {
        if (pixmap.pixels[i] != 255) return false;
    }
    return true;
}

SDL_BlendMode ToSdl(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Solid:
        return SDL_BLENDMODE_NONE;
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Alpha:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

Uint8 ToByte(float unit)
{
    return static_cast<Uint8>(std::clamp(std::lround(unit * 255.0f), 0L, 255L));
}

}  // namespace

SdlImage::SdlImage(std::shared_ptr<SdlRenderContext> context, std::vector<Pixmap> frames, int flags)
    : Image(frames.front().width, frames.front().height, static_cast<int>(frames.size())),
      context_(std::move(context)),
      frames_(std::move(frames)),
      flags_(flags),
      textures_(frames_.size(), nullptr),
      smooth_(frames_.size(), false),
      generation_(context_->generation)
{
    for (const Pixmap& frame : frames_) opaque_.push_back(AllOpaque(frame));
}

SdlImage::~SdlImage()
{
    if (!context_->renderer || generation_ != context_->generation) return;
    for (SDL_Texture* texture : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
}

void SdlImage::ForgetStaleTextures() const
{
    if (generation_ == context_->generation) return;
    // The renderer they belonged to destroyed them.
    std::fill(textures_.begin(), textures_.end(), nullptr);
    generation_ = context_->generation;
}

SDL_Texture* SdlImage::Texture(int frame) const
{
    ForgetStaleTextures();
    if (!context_->renderer || frame < 0 || frame >= Frames()) return nullptr;
    SDL_Texture*& texture = textures_[static_cast<size_t>(frame)];
    if (!texture) {
        const Pixmap& pixels = frames_[static_cast<size_t>(frame)];
        texture = SDL_CreateTexture(context_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                    pixels.width, pixels.height);
        if (!texture) return nullptr;
        SDL_UpdateTexture(texture, nullptr, pixels.pixels.data(), pixels.width * 4);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        smooth_[static_cast<size_t>(frame)] = false;
        DropUploadedPixels(frame);
    }
    return texture;
}

void SdlImage::DropUploadedPixels(int frame) const
{
    if ((flags_ & kImageDynamic) != 0) return;
    frames_[static_cast<size_t>(frame)] = Pixmap();
}

bool SdlImage::Uploaded(int frame) const
{
    ForgetStaleTextures();
    return frame >= 0 && frame < Frames() && textures_[static_cast<size_t>(frame)] != nullptr;
}

void SdlImage::UseSmoothing(SDL_Texture* texture, int frame, bool smooth) const
{
    if (smooth_[static_cast<size_t>(frame)] == smooth) return;
    // Draws already queued must keep the sampling they were made with.
    SDL_RenderFlush(context_->renderer);
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    smooth_[static_cast<size_t>(frame)] = smooth;
}

void SdlImage::Replace(int frame, Pixmap pixels)
{
    if (frame < 0 || frame >= Frames() || pixels.width != Width() || pixels.height != Height()) return;
    frames_[static_cast<size_t>(frame)] = std::move(pixels);
    opaque_[static_cast<size_t>(frame)] = AllOpaque(frames_[static_cast<size_t>(frame)]);
    ForgetStaleTextures();
    if (SDL_Texture* texture = textures_[static_cast<size_t>(frame)]) {
        const Pixmap& p = frames_[static_cast<size_t>(frame)];
        SDL_UpdateTexture(texture, nullptr, p.pixels.data(), p.width * 4);
        DropUploadedPixels(frame);
    }
}

SdlGraphics::SdlGraphics(SdlDisplay& display) : display_(display) {}

std::vector<DisplayMode> SdlGraphics::Modes()
{
    if (!display_.Ready()) return {};
    int hz = display_.DesktopRefreshRate();
    if (hz <= 0) hz = 60;
    std::vector<DisplayMode> modes = {{800, 600, 32, hz}, {800, 600, 24, hz}, {800, 600, 16, hz}};
    int w = 0, h = 0;
    display_.DesktopSize(w, h);
    if (w > 0 && h > 0 && (w != 800 || h != 600)) modes.push_back({w, h, 32, hz});
    return modes;
}

bool SdlGraphics::OpenWindow(int width, int height)
{
    if (!display_.Open(width, height, false)) return false;
    // A new display starts cleared, with the whole area as viewport.
    SetViewport(0, 0, width, height);
    Cls();
    return true;
}

bool SdlGraphics::OpenFullScreen(int width, int height, int /*depth*/, int /*hz*/)
{
    // The desktop keeps its own depth and rate; the area is scaled into it.
    if (!display_.Open(width, height, true)) return false;
    SetViewport(0, 0, width, height);
    Cls();
    return true;
}

int SdlGraphics::RefreshRate()
{
    if (!display_.IsOpen()) return -1;
    const int hz = display_.DisplayRefreshRate();
    return hz > 0 ? hz : -1;
}

void SdlGraphics::SetClsColor(int r, int g, int b)
{
    clsR_ = std::clamp(r, 0, 255);
    clsG_ = std::clamp(g, 0, 255);
    clsB_ = std::clamp(b, 0, 255);
}

void SdlGraphics::Cls()
{
    SDL_Renderer* renderer = display_.Renderer();
    if (!renderer || !display_.CanDraw()) return;
    // The whole buffer, whatever the viewport.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(clsR_), static_cast<Uint8>(clsG_), static_cast<Uint8>(clsB_),
                           255);
    SDL_RenderClear(renderer);
    ApplyClip();
}

void SdlGraphics::Flip(bool sync)
{
    display_.Present(sync);
    // Switching render targets for the copy dropped the clip rectangle.
    ApplyClip();
}

std::shared_ptr<Image> SdlGraphics::MakeImage(std::vector<Pixmap> frames, int flags, bool mask)
{
    flags = EffectiveImageFlags(flags);
    if (mask && (flags & kImageMasked) != 0) {
        for (Pixmap& frame : frames) MaskBlack(frame);
    }
    auto image = std::make_shared<SdlImage>(display_.Context(), std::move(frames), flags);
    if (AutoMidHandle()) image->MidHandle();
    return image;
}

std::shared_ptr<Image> SdlGraphics::CreateImage(const Pixmap& pixmap, int flags)
{
    if (pixmap.Empty()) return nullptr;
    return MakeImage({pixmap}, flags, true);
}

std::shared_ptr<Image> SdlGraphics::CreateAnimImage(const Pixmap& pixmap, int cellWidth, int cellHeight,
                                                    int firstCell, int cellCount, int flags)
{
    auto frames = CutCells(pixmap, cellWidth, cellHeight, firstCell, cellCount);
    if (!frames) return nullptr;
    return MakeImage(std::move(*frames), flags, true);
}

std::shared_ptr<Image> SdlGraphics::CreateBlankImage(int width, int height, int frames, int flags)
{
    if (width <= 0 || height <= 0 || frames <= 0) return nullptr;
    return MakeImage(std::vector<Pixmap>(static_cast<size_t>(frames), Pixmap(width, height)), flags, false);
}

void SdlGraphics::GrabImage(Image& image, int x, int y, int frame)
{
    auto* sdl = dynamic_cast<SdlImage*>(&image);
    if (!sdl || frame < 0 || frame >= image.Frames()) return;
    const int left = static_cast<int>(std::floor(x + originX_ - image.HandleX()));
    const int top = static_cast<int>(std::floor(y + originY_ - image.HandleY()));
    sdl->Replace(frame, ReadPixels(left, top, image.Width(), image.Height()));
}

void SdlGraphics::PrecacheImage(const Image& image)
{
    const auto* sdl = dynamic_cast<const SdlImage*>(&image);
    if (!sdl) return;
    for (int frame = 0; frame < image.Frames(); ++frame) sdl->Texture(frame);
}

void SdlGraphics::ViewportChanged() { ApplyClip(); }

void SdlGraphics::ApplyClip()
{
    SDL_Renderer* renderer = display_.Renderer();
    if (!renderer) return;
    const int w = display_.LogicalWidth();
    const int h = display_.LogicalHeight();
    const long long x0 = std::max(0, viewX_);
    const long long y0 = std::max(0, viewY_);
    const long long x1 = std::min<long long>(w, static_cast<long long>(viewX_) + viewW_);
    const long long y1 = std::min<long long>(h, static_cast<long long>(viewY_) + viewH_);
    if (x0 == 0 && y0 == 0 && x1 == w && y1 == h) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    // SDL treats an empty clip rectangle as "no clipping"; a viewport with
    // nothing in it must still hide everything, so it clips to a pixel off
    // the buffer.
    SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::max(0LL, x1 - x0)),
                  static_cast<int>(std::max(0LL, y1 - y0))};
    if (clip.w == 0 || clip.h == 0) clip = {w + 1, h + 1, 1, 1};
    SDL_RenderSetClipRect(renderer, &clip);
}

bool SdlGraphics::Prepare()
{
    SDL_Renderer* renderer = display_.Renderer();
    if (!renderer || !display_.CanDraw()) return false;
    SDL_SetRenderDrawBlendMode(renderer, ToSdl(blend_));
    const SDL_Color c = DrawColour();
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    return true;
}

SDL_Color SdlGraphics::DrawColour() const
{
    const Uint8 a = blend_ == BlendMode::Solid ? 255 : ToByte(std::clamp(alpha_, 0.0f, 1.0f));
    return {static_cast<Uint8>(red_), static_cast<Uint8>(green_), static_cast<Uint8>(blue_), a};
}

void SdlGraphics::DrawImage(const Image& image, float x, float y, int frame)
{
    DrawSubImageRect(image, x, y, static_cast<float>(image.Width()), static_cast<float>(image.Height()), 0, 0,
                     static_cast<float>(image.Width()), static_cast<float>(image.Height()), frame);
}

void SdlGraphics::DrawSubImageRect(const Image& image, float x, float y, float width, float height, float sx, float sy,
                                   float sw, float sh, int frame)
{
    const auto* sdl = dynamic_cast<const SdlImage*>(&image);
    if (!sdl || sw <= 0 || sh <= 0 || width <= 0 || height <= 0 || scaleX_ == 0 || scaleY_ == 0) return;
    if (!Prepare()) return;
    SDL_Texture* texture = sdl->Texture(frame);
    if (!texture) return;
    // An opaque picture drawn at full alpha covers what is below: copying
    // it gives the same pixels as blending, for less work.
    const bool covers = blend_ == BlendMode::Alpha && alpha_ >= 1.0f && sdl->Opaque(frame);
    SDL_SetTextureBlendMode(texture, covers ? SDL_BLENDMODE_NONE : ToSdl(blend_));
    SDL_SetTextureColorMod(texture, static_cast<Uint8>(red_), static_cast<Uint8>(green_), static_cast<Uint8>(blue_));
    SDL_SetTextureAlphaMod(texture, ToByte(std::clamp(alpha_, 0.0f, 1.0f)));

    // The handle keeps its share of a stretched part; the picture spans
    // [-handle, size - handle] scaled, mirrored where the scale is negative,
    // and turns about the handle.
    const float hx = image.HandleX() * width / static_cast<float>(image.Width());
    const float hy = image.HandleY() * height / static_cast<float>(image.Height());
    const float px = x + originX_;
    const float py = y + originY_;
    const float ax = -hx * scaleX_, bx = (width - hx) * scaleX_;
    const float ay = -hy * scaleY_, by = (height - hy) * scaleY_;
    const SDL_FRect dst{px + std::min(ax, bx), py + std::min(ay, by), std::fabs(width * scaleX_),
                        std::fabs(height * scaleY_)};
    const SDL_FPoint centre{px - dst.x, py - dst.y};
    int flip = SDL_FLIP_NONE;
    if (scaleX_ < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (scaleY_ < 0) flip |= SDL_FLIP_VERTICAL;
    const SDL_Rect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
                       static_cast<int>(std::lround(sw)), static_cast<int>(std::lround(sh))};
    // Copied pixel for pixel, smoothing changes nothing but costs a lot
    // where the processor draws.
    const bool oneToOne = std::fabs(scaleX_) == 1 && std::fabs(scaleY_) == 1 && std::fmod(rotation_, 360.0f) == 0 &&
                          src.w == width && src.h == height && dst.x == std::floor(dst.x) &&
                          dst.y == std::floor(dst.y);
    sdl->UseSmoothing(texture, frame, sdl->Filtered() && !oneToOne);
    SDL_RenderCopyExF(display_.Renderer(), texture, &src, &dst, rotation_, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlGraphics::FillLocalPolygon(float x, float y, const std::vector<SDL_FPoint>& local)
{
    if (local.size() < 3 || scaleX_ == 0 || scaleY_ == 0 || !Prepare()) return;
    const double radians = static_cast<double>(rotation_) * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const SDL_Color colour = DrawColour();
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(local.size());
    for (const SDL_FPoint& p : local) {
        const float lx = p.x * scaleX_;
        const float ly = p.y * scaleY_;
        vertices.push_back({{x + originX_ + lx * c - ly * s, y + originY_ + lx * s + ly * c}, colour, {0, 0}});
    }
    std::vector<int> indices;
    indices.reserve((local.size() - 2) * 3);
    for (size_t i = 1; i + 1 < local.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    SDL_RenderGeometry(display_.Renderer(), nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SdlGraphics::DrawRect(float x, float y, float width, float height)
{
    if (width <= 0 || height <= 0) return;
    FillLocalPolygon(x, y, {{0, 0}, {width, 0}, {width, height}, {0, height}});
}

void SdlGraphics::DrawOval(float x, float y, float width, float height)
{
    if (width <= 0 || height <= 0) return;
    const float rx = width / 2, ry = height / 2;
    const float reach = std::max(std::fabs(rx * scaleX_), std::fabs(ry * scaleY_));
    const int segments = std::clamp(static_cast<int>(reach * 2), 16, 256);
    std::vector<SDL_FPoint> points;
    points.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / segments;
        points.push_back({rx + rx * static_cast<float>(std::cos(a)), ry + ry * static_cast<float>(std::sin(a))});
    }
    FillLocalPolygon(x, y, points);
}

void SdlGraphics::DrawLine(float x1, float y1, float x2, float y2)
{
    if (!Prepare()) return;
    // The line turns and scales about its first end.
    const double radians = static_cast<double>(rotation_) * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const float dx = (x2 - x1) * scaleX_;
    const float dy = (y2 - y1) * scaleY_;
    const float ax = x1 + originX_, ay = y1 + originY_;
    SDL_RenderDrawLineF(display_.Renderer(), std::floor(ax), std::floor(ay), std::floor(ax + dx * c - dy * s),
                        std::floor(ay + dx * s + dy * c));
}

void SdlGraphics::Plot(float x, float y)
{
    if (!Prepare()) return;
    SDL_RenderDrawPointF(display_.Renderer(), std::floor(x + originX_), std::floor(y + originY_));
}

Pixmap SdlGraphics::ReadPixels(int x, int y, int width, int height)
{
    Pixmap out(std::max(0, width), std::max(0, height));
    SDL_Renderer* renderer = display_.Renderer();
    if (!renderer || !display_.CanDraw() || out.Empty()) return out;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = static_cast<int>(std::min<long long>(display_.LogicalWidth(), static_cast<long long>(x) + width));
    const int y1 = static_cast<int>(std::min<long long>(display_.LogicalHeight(), static_cast<long long>(y) + height));
    if (x0 >= x1 || y0 >= y1) return out;
    Pixmap part(x1 - x0, y1 - y0);
    const SDL_Rect rect{x0, y0, part.width, part.height};
    if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, part.pixels.data(), part.width * 4) != 0) {
        return out;
    }
    // The back buffer is opaque whatever solid drawing left in its alpha.
    MakeOpaque(part);
    for (int row = 0; row < part.height; ++row) {
        std::memcpy(out.At(x0 - x, y0 - y + row), part.At(0, row), static_cast<size_t>(part.width) * 4);
    }
    return out;
}

}  // namespace platform
