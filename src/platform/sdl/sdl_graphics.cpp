/*
 * Draws through the shared SdlDisplay's renderer in logical coordinates and keeps each image's
 * frames as lazily uploaded textures. SdlImage holds the frame pixmaps and their textures, and
 * records the renderer generation it was made under so that textures destroyed along with a
 * renderer are forgotten, never reused. For enlarged drawing on the software renderer it also
 * keeps resized copies of whole frames. Every SdlGraphics draw first goes through Prepare, which
 * sets the clip again whenever the display has changed what is drawn into, then sets blend mode
 * and colour; where Enlarged() holds, logical coordinates are multiplied by the display's draw
 * scale. Reading back maps each logical pixel to the drawn pixel under its middle, and Flip
 * presents and then restores the clip.
 */
#include "platform/sdl/sdl_graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/pixmap_ops.h"

namespace platform {

namespace {

// Reads only the alpha byte of each RGBA pixel, starting at index 3 and stepping by 4. An empty
// pixmap counts as opaque.
bool AllOpaque(const Pixmap& pixmap)
{
    for (size_t i = 3; i < pixmap.pixels.size(); i += 4) {
        if (pixmap.pixels[i] != 255) return false;
    }
    return true;
}

// Alpha, and any value not listed in the switch, falls through to ordinary alpha blending.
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

// Rounds to the nearest step and clamps, so 0.5 gives lround(127.5) = 128 and 1.2 gives 255.
Uint8 ToByte(float unit)
{
    return static_cast<Uint8>(std::clamp(std::lround(unit * 255.0f), 0L, 255L));
}

}  // namespace

// The size comes from the first pixmap, so frames must hold at least one. Every per-frame vector
// gets one slot per frame. The copied generation is what later shows whether the textures still
// belong to the living renderer.
SdlImage::SdlImage(std::shared_ptr<SdlRenderContext> context, std::vector<Pixmap> frames, int flags)
    : Image(frames.front().width, frames.front().height, static_cast<int>(frames.size())),
      context_(std::move(context)),
      frames_(std::move(frames)),
      flags_(flags),
      textures_(frames_.size(), nullptr),
      smooth_(frames_.size(), false),
      resized_(frames_.size()),
      generation_(context_->generation)
{
    // Opacity is worked out here, while every frame still has its pixels, because uploading a
    // frame may drop them.
    for (const Pixmap& frame : frames_) opaque_.push_back(AllOpaque(frame));
}

SdlImage::~SdlImage()
{
    // Textures are destroyed only under the renderer that made them. After a renderer change, the
    // old renderer has already freed them.
    if (!context_->renderer || generation_ != context_->generation) return;
    for (SDL_Texture* texture : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    for (int frame = 0; frame < Frames(); ++frame) DropResized(frame);
}

// Called first by Texture, Uploaded and Replace, so that no stale pointer is ever used or updated.
// It is const because it only resets cached state.
void SdlImage::ForgetStaleTextures() const
{
    if (generation_ == context_->generation) return;
    // The renderer they belonged to destroyed them.
    std::fill(textures_.begin(), textures_.end(), nullptr);
    std::fill(resized_.begin(), resized_.end(), ResizedSizes{});
    generation_ = context_->generation;
}

// Each emptied slot has a null texture, so ResizedTexture's lookup skips it.
void SdlImage::DropResized(int frame) const
{
    for (Resized& kept : resized_[static_cast<size_t>(frame)]) {
        if (kept.texture) SDL_DestroyTexture(kept.texture);
        kept = {};
    }
}

// Keeps a small set of resized copies per frame, the most recently used first. A hit such as C in
// [A, B, C] is rotated to [C, A, B]. A miss destroys the last slot's texture, rotates [A, B, C] to
// [C, A, B] and writes the new copy into the front. Texture() runs first, so stale copies from a
// dead renderer have already been cleared.
SDL_Texture* SdlImage::ResizedTexture(int frame, int width, int height) const
{
    SDL_Texture* source = Texture(frame);
    if (!source || width <= 0 || height <= 0) return nullptr;
    auto& kept = resized_[static_cast<size_t>(frame)];
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->texture && it->width == width && it->height == height) {
            std::rotate(kept.begin(), it, it + 1);  // the latest first
            return kept.front().texture;
        }
    }

    SDL_Renderer* renderer = context_->renderer;
    SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!made) return nullptr;
    // What is drawn into, with its viewport and clip, is left as it was.
    SDL_Texture* drawnInto = SDL_GetRenderTarget(renderer);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_Rect clip{};
    // Whether clipping is on is kept apart from the rectangle, so that it can be restored as off
    // (nullptr) rather than as an empty rectangle.
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer, &clip);
    // Resampled as a draw of that size would be, channel by channel,
    // replacing the cleared texture's pixels.
    SDL_SetRenderTarget(renderer, made);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // With no blending, the source's alpha is copied as it is rather than blended onto the cleared
    // pixels. Full colour and alpha mods keep the tint of an earlier draw out of the copy; the
    // caller sets its own mods on the copy.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    // Linear sampling, so the copy looks like a smoothed draw enlarged to that size.
    UseSmoothing(source, frame, true);
    SDL_RenderCopy(renderer, source, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, drawnInto);
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);

    // Eviction of the least recently used slot, as traced above.
    if (kept.back().texture) SDL_DestroyTexture(kept.back().texture);
    std::rotate(kept.begin(), kept.end() - 1, kept.end());
    kept.front() = {width, height, made};
    return made;
}

// Uploads a frame on first use as a static RGBA texture. It returns null when there is no
// renderer, when the frame is out of range, or when creation fails.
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
        // The cached flag must match the nearest mode just set; otherwise UseSmoothing would skip
        // a change that is needed.
        smooth_[static_cast<size_t>(frame)] = false;
        DropUploadedPixels(frame);
    }
    return texture;
}

// Only images without kImageDynamic give up their CPU pixels once uploaded. Dynamic ones keep them
// for later reads and replacements.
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

// The per-frame flag avoids a flush when the mode does not change.
void SdlImage::UseSmoothing(SDL_Texture* texture, int frame, bool smooth) const
{
    if (smooth_[static_cast<size_t>(frame)] == smooth) return;
    // Draws already queued must keep the sampling they were made with.
    SDL_RenderFlush(context_->renderer);
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    smooth_[static_cast<size_t>(frame)] = smooth;
}

// Ignored when the frame is out of range or the size differs from the image's. Opacity is worked
// out again for the new pixels, and resized copies are dropped because they show the old picture.
// A frame not yet uploaded keeps the new pixels for its lazy upload.
void SdlImage::Replace(int frame, Pixmap pixels)
{
    if (frame < 0 || frame >= Frames() || pixels.width != Width() || pixels.height != Height()) return;
    frames_[static_cast<size_t>(frame)] = std::move(pixels);
    opaque_[static_cast<size_t>(frame)] = AllOpaque(frames_[static_cast<size_t>(frame)]);
    ForgetStaleTextures();
    DropResized(frame);
    if (SDL_Texture* texture = textures_[static_cast<size_t>(frame)]) {
        const Pixmap& p = frames_[static_cast<size_t>(frame)];
        SDL_UpdateTexture(texture, nullptr, p.pixels.data(), p.width * 4);
        DropUploadedPixels(frame);
    }
}

SdlGraphics::SdlGraphics(SdlDisplay& display) : display_(display) {}

// Offers 800 x 600 at three depths, plus the desktop size at 32 bits when it differs. An unknown
// rate counts as 60: a 1920 x 1080 desktop reporting 0 Hz gives four modes, all at 60.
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
    // -1 both while closed and when the display reports no rate.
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

// The colour was already clamped to 0..255 in SetClsColor, so the casts keep it. ApplyClip then
// puts back the viewport's clip that the clear had to remove.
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
    // Masking happens only when the caller asks for it and the effective flags include
    // kImageMasked; blank images pass false.
    flags = EffectiveImageFlags(flags);
    if (mask && (flags & kImageMasked) != 0) {
        for (Pixmap& frame : frames) MaskBlack(frame);
    }
    auto image = std::make_shared<SdlImage>(display_.Context(), std::move(frames), flags);
    // The handle is centred only while auto mid-handle is on; GrabImage turns it off for its
    // detail images.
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
    // An empty result from CutCells yields no image.
    if (!frames) return nullptr;
    return MakeImage(std::move(*frames), flags, true);
}

std::shared_ptr<Image> SdlGraphics::CreateBlankImage(int width, int height, int frames, int flags)
{
    // Any non-positive size or frame count yields no image.
    if (width <= 0 || height <= 0 || frames <= 0) return nullptr;
    return MakeImage(std::vector<Pixmap>(static_cast<size_t>(frames), Pixmap(width, height)), flags, false);
}

void SdlGraphics::GrabImage(Image& image, int x, int y, int frame)
{
    auto* sdl = dynamic_cast<SdlImage*>(&image);
    if (!sdl || frame < 0 || frame >= image.Frames()) return;
    // The grabbed rectangle is the image's top-left in logical pixels: position plus origin minus
    // handle, floored. For example, x = 10.6 with origin and handle 0 gives left = 10.
    const int left = static_cast<int>(std::floor(x + originX_ - image.HandleX()));
    const int top = static_cast<int>(std::floor(y + originY_ - image.HandleY()));
    sdl->Replace(frame, ReadPixels(left, top, image.Width(), image.Height()));
    const float scaleX = display_.DrawScaleX();
    const float scaleY = display_.DrawScaleY();
    // At a draw scale of 1 the logical grab is already at full resolution.
    if (scaleX == 1 && scaleY == 1) {
        // A finer version kept from an earlier grab shows other pixels.
        DropDetail(image);
        return;
    }
    // The grab keeps the resolution it was drawn at, so a screen faded
    // through its grabbed picture stays as sharp as it was drawn.
    const int width = static_cast<int>(std::lround(image.Width() * scaleX));
    const int height = static_cast<int>(std::lround(image.Height() * scaleY));
    auto* detail = dynamic_cast<SdlImage*>(DetailOf(image));
    if (!detail || detail->Width() != width || detail->Height() != height) {
        // Auto mid-handle is switched off while the detail image is made, so its handle stays at
        // 0, 0, and is restored afterwards.
        const bool autoMid = AutoMidHandle();
        SetAutoMidHandle(false);
        SetDetail(image, CreateBlankImage(width, height, image.Frames(), kImageFiltered | kImageDynamic));
        SetAutoMidHandle(autoMid);
        detail = dynamic_cast<SdlImage*>(DetailOf(image));
        if (!detail) return;
    }
    detail->Replace(frame, ReadDrawnPixels(static_cast<int>(std::lround(left * scaleX)),
                                           static_cast<int>(std::lround(top * scaleY)), width, height));
}

void SdlGraphics::PrecacheImage(const Image& image)
{
    float densityX = 1, densityY = 1;
    // Uploads every frame of the image that Sampled picks, so that the first draw need not upload.
    // The densities are not used here.
    const auto* sdl = dynamic_cast<const SdlImage*>(&Sampled(image, densityX, densityY));
    if (!sdl) return;
    for (int frame = 0; frame < image.Frames(); ++frame) sdl->Texture(frame);
}

void SdlGraphics::ViewportChanged() { ApplyClip(); }

void SdlGraphics::ApplyClip()
{
    SDL_Renderer* renderer = display_.Renderer();
    if (!renderer) return;
    // Recording the target count lets Prepare tell when a later target change has dropped this
    // clip.
    clippedTarget_ = display_.TargetChanges();
    const int w = display_.LogicalWidth();
    const int h = display_.LogicalHeight();
    // The viewport is intersected with the logical area in long long, so viewX_ + viewW_ cannot
    // overflow. For example, a viewport of (-10, 20, 100, 1000) on 800 x 600 gives x 0..90 and y
    // 20..600.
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
    SDL_Rect clip = x1 > x0 && y1 > y0 ? OutputRect(static_cast<float>(x0), static_cast<float>(y0),
                                                    static_cast<float>(x1), static_cast<float>(y1))
                                       : SDL_Rect{0, 0, 0, 0};
    // The fallback pixel lies past DrawWidth and DrawHeight, beyond anything drawn, so every draw
    // is clipped away.
    if (clip.w <= 0 || clip.h <= 0) clip = {display_.DrawWidth() + 1, display_.DrawHeight() + 1, 1, 1};
    SDL_RenderSetClipRect(renderer, &clip);
}

SDL_Rect SdlGraphics::OutputRect(float x0, float y0, float x1, float y1) const
{
    // Rounded edge by edge, so that neighbours drawn at an enlarged output
    // share their edge: no seam and no overlap between them.
    const float sx = display_.DrawScaleX(), sy = display_.DrawScaleY();
    // At scale 1.5, logical [0, 1) maps to 0..lround(1.5) = 2 and [1, 2) maps to 2..lround(3) = 3.
    // The widths are 2 and 1, meeting at 2.
    const int left = static_cast<int>(std::lround(x0 * sx)), top = static_cast<int>(std::lround(y0 * sy));
    return {left, top, static_cast<int>(std::lround(x1 * sx)) - left, static_cast<int>(std::lround(y1 * sy)) - top};
}

bool SdlGraphics::Prepare()
{
    SDL_Renderer* renderer = display_.Renderer();
    // False means there is nothing to draw on, and every caller then draws nothing.
    if (!renderer || !display_.CanDraw()) return false;
    // Setting another target (a resized window) dropped the clip rectangle.
    if (clippedTarget_ != display_.TargetChanges()) ApplyClip();
    SDL_SetRenderDrawBlendMode(renderer, ToSdl(blend_));
    const SDL_Color c = DrawColour();
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    return true;
}

SDL_Color SdlGraphics::DrawColour() const
{
    // Solid drawing always uses full alpha, whatever alpha_ holds.
    const Uint8 a = blend_ == BlendMode::Solid ? 255 : ToByte(std::clamp(alpha_, 0.0f, 1.0f));
    return {static_cast<Uint8>(red_), static_cast<Uint8>(green_), static_cast<Uint8>(blue_), a};
}

void SdlGraphics::DrawImage(const Image& image, float x, float y, int frame)
{
    // The whole frame is drawn at its own size.
    DrawSubImageRect(image, x, y, static_cast<float>(image.Width()), static_cast<float>(image.Height()), 0, 0,
                     static_cast<float>(image.Width()), static_cast<float>(image.Height()), frame);
}

void SdlGraphics::DrawSubImageRect(const Image& image, float x, float y, float width, float height, float sx, float sy,
                                   float sw, float sh, int frame)
{
    float densityX = 1, densityY = 1;
    const auto* sdl = dynamic_cast<const SdlImage*>(&Sampled(image, densityX, densityY));
    // A zero scale, or an empty source or destination, draws nothing.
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
    SDL_FRect dst{px + std::min(ax, bx), py + std::min(ay, by), std::fabs(width * scaleX_),
                  std::fabs(height * scaleY_)};
    SDL_FPoint centre{px - dst.x, py - dst.y};
    int flip = SDL_FLIP_NONE;
    if (scaleX_ < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (scaleY_ < 0) flip |= SDL_FLIP_VERTICAL;
    // The source rectangle is given in pixels of the sampled image: at density 2, sx = 10 becomes
    // 20.
    const SDL_Rect src{static_cast<int>(std::lround(sx * densityX)), static_cast<int>(std::lround(sy * densityY)),
                       static_cast<int>(std::lround(sw * densityX)), static_cast<int>(std::lround(sh * densityY))};
    // Any whole number of turns, such as 360 or -720, counts as unturned.
    const bool turned = std::fmod(rotation_, 360.0f) != 0;
    const bool enlarged = Enlarged();
    if (enlarged) {
        const float outX = display_.DrawScaleX(), outY = display_.DrawScaleY();
        centre = {centre.x * outX, centre.y * outY};
        // A turned rectangle cannot land on pixel edges, so it is only scaled. An unturned one is
        // snapped edge by edge through OutputRect, so that tiles meet.
        if (turned) {
            dst = {dst.x * outX, dst.y * outY, dst.w * outX, dst.h * outY};
        } else {
            const SDL_Rect snapped = OutputRect(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
            dst = {static_cast<float>(snapped.x), static_cast<float>(snapped.y), static_cast<float>(snapped.w),
                   static_cast<float>(snapped.h)};
        }
    }
    // Copied pixel for pixel, smoothing changes nothing but costs a lot
    // where the processor draws.
    const bool oneToOne = !turned && src.w == dst.w && src.h == dst.h && dst.x == std::floor(dst.x) &&
                          dst.y == std::floor(dst.y);
    // Where the processor draws, resampling a whole picture costs many times
    // copying it. A picture drawn enlarged at its own size (a background, a
    // tile, a button: drawn every frame at the same size) is resampled once
    // and then copied.
    if (enlarged && !oneToOne && !turned && scaleX_ == 1 && scaleY_ == 1 && display_.SoftwareRenderer() &&
        src.x == 0 && src.y == 0 && src.w == sdl->Width() && src.h == sdl->Height()) {
        if (SDL_Texture* resized =
                sdl->ResizedTexture(frame, static_cast<int>(dst.w), static_cast<int>(dst.h))) {
            SDL_SetTextureBlendMode(resized, covers ? SDL_BLENDMODE_NONE : ToSdl(blend_));
            SDL_SetTextureColorMod(resized, static_cast<Uint8>(red_), static_cast<Uint8>(green_),
                                   static_cast<Uint8>(blue_));
            SDL_SetTextureAlphaMod(resized, ToByte(std::clamp(alpha_, 0.0f, 1.0f)));
            SDL_RenderCopyF(display_.Renderer(), resized, nullptr, &dst);
            return;
        }
    }
    // Drawn at an enlarged output's resolution, a picture without smoothing
    // would show its pixels as blocks where the whole area used to be
    // smoothed as it was enlarged.
    sdl->UseSmoothing(texture, frame, (sdl->Filtered() || enlarged) && !oneToOne);
    SDL_RenderCopyExF(display_.Renderer(), texture, &src, &dst, rotation_, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlGraphics::FillLocalPolygon(float x, float y, const std::vector<SDL_FPoint>& local)
{
    // Fewer than three points or a zero scale draws nothing.
    if (local.size() < 3 || scaleX_ == 0 || scaleY_ == 0 || !Prepare()) return;
    // Each local point is scaled, turned about the local origin, then moved to (x, y) plus the
    // origin.
    const double radians = static_cast<double>(rotation_) * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const SDL_Color colour = DrawColour();
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(local.size());
    const bool enlarged = Enlarged();
    const float outX = display_.DrawScaleX(), outY = display_.DrawScaleY();
    for (const SDL_FPoint& p : local) {
        const float lx = p.x * scaleX_;
        const float ly = p.y * scaleY_;
        SDL_FPoint at{x + originX_ + lx * c - ly * s, y + originY_ + lx * s + ly * c};
        // On whole output pixels, as the processor's renderer fills them.
        if (enlarged) at = {std::round(at.x * outX), std::round(at.y * outY)};
        vertices.push_back({at, colour, {0, 0}});
    }
    std::vector<int> indices;
    indices.reserve((local.size() - 2) * 3);
    // A fan from the first point: four points give 0, 1, 2 and 0, 2, 3. It fills correctly for
    // shapes convex as seen from that point, as rectangles and ovals are.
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
    // The local origin is the top-left corner, so rotation turns the rectangle about (x, y).
    FillLocalPolygon(x, y, {{0, 0}, {width, 0}, {width, height}, {0, height}});
}

void SdlGraphics::DrawOval(float x, float y, float width, float height)
{
    if (width <= 0 || height <= 0) return;
    const float rx = width / 2, ry = height / 2;
    const float reach = std::max(std::fabs(rx * scaleX_), std::fabs(ry * scaleY_));
    // About two segments per pixel of the larger scaled radius, kept within 16..256. Width 40 at
    // scale 1 gives 40 segments, width 4 gives 16, and width 1000 gives 256.
    const int segments = std::clamp(static_cast<int>(reach * 2), 16, 256);
    std::vector<SDL_FPoint> points;
    points.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / segments;
        // Points lie around the box's centre (rx, ry) in local coordinates, so the oval turns
        // about its box's top-left corner.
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
    // Both ends are floored to whole logical pixels.
    const float ax = std::floor(x1 + originX_), ay = std::floor(y1 + originY_);
    const float bx = std::floor(x1 + originX_ + dx * c - dy * s), by = std::floor(y1 + originY_ + dx * s + dy * c);
    if (!Enlarged()) {
        SDL_RenderDrawLineF(display_.Renderer(), ax, ay, bx, by);
        return;
    }
    // Enlarged, the line keeps the width of an area pixel: a band through
    // the middles of its end pixels, reaching half a pixel past each.
    const float lx = bx - ax, ly = by - ay;
    const float length = std::hypot(lx, ly);
    // A zero-length line takes u = (1, 0) and still fills its one pixel.
    const float ux = length > 0 ? lx / length : 1, uy = length > 0 ? ly / length : 0;
    const float hx = (ux - uy) * 0.5f, hy = (uy + ux) * 0.5f;  // half along plus half across
    const float kx = (ux + uy) * 0.5f, ky = (uy - ux) * 0.5f;  // half along minus half across
    const SDL_Color colour = DrawColour();
    const float outX = display_.DrawScaleX(), outY = display_.DrawScaleY();
    const auto vertex = [&](float px, float py) {
        return SDL_Vertex{{std::round((px + 0.5f) * outX), std::round((py + 0.5f) * outY)}, colour, {0, 0}};
    };
    const SDL_Vertex band[4] = {vertex(ax - hx, ay - hy), vertex(ax - kx, ay - ky), vertex(bx + hx, by + hy),
                                vertex(bx + kx, by + ky)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(display_.Renderer(), nullptr, band, 4, indices, 6);
}

void SdlGraphics::Plot(float x, float y)
{
    if (!Prepare()) return;
    const float px = std::floor(x + originX_), py = std::floor(y + originY_);
    if (!Enlarged()) {
        SDL_RenderDrawPointF(display_.Renderer(), px, py);
        return;
    }
    // Enlarged, a point fills its whole scaled square, with edges matching OutputRect's rounding.
    const SDL_Rect pixel = OutputRect(px, py, px + 1, py + 1);
    SDL_RenderFillRect(display_.Renderer(), &pixel);
}

// Coordinates are in drawn pixels, relative to the area. Whatever lies outside the drawn area, and
// everything when the read fails, stays as the blank pixmap's zeros.
Pixmap SdlGraphics::ReadDrawnPixels(int x, int y, int width, int height)
{
    Pixmap out(std::max(0, width), std::max(0, height));
    SDL_Renderer* renderer = display_.Renderer();
    if (!renderer || !display_.CanDraw() || out.Empty()) return out;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // The right and bottom edges are clamped to the drawn size in long long, so x + width cannot
    // overflow.
    const int x1 = static_cast<int>(std::min<long long>(display_.DrawWidth(), static_cast<long long>(x) + width));
    const int y1 = static_cast<int>(std::min<long long>(display_.DrawHeight(), static_cast<long long>(y) + height));
    if (x0 >= x1 || y0 >= y1) return out;
    Pixmap part(x1 - x0, y1 - y0);
    // Read in the coordinates of what is drawn into, not of the area's place.
    const SDL_Rect rect{x0 + display_.DrawLeft(), y0 + display_.DrawTop(), part.width, part.height};
    if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, part.pixels.data(), part.width * 4) != 0) {
        return out;
    }
    // The back buffer is opaque whatever solid drawing left in its alpha.
    MakeOpaque(part);
    for (int row = 0; row < part.height; ++row) {
        // Rows go in at their offset from the requested corner: with x = -5, the first column read
        // lands at column 5.
        std::memcpy(out.At(x0 - x, y0 - y + row), part.At(0, row), static_cast<size_t>(part.width) * 4);
    }
    return out;
}

Pixmap SdlGraphics::ReadPixels(int x, int y, int width, int height)
{
    const float scaleX = display_.DrawScaleX();
    const float scaleY = display_.DrawScaleY();
    // At scale 1, drawn pixels and logical pixels are the same.
    if (scaleX == 1 && scaleY == 1) return ReadDrawnPixels(x, y, width, height);
    // Each logical pixel reads the drawn pixel under its middle, as clicks
    // land (the letterbox's mapping).
    Pixmap out(std::max(0, width), std::max(0, height));
    if (out.Empty()) return out;
    const auto drawn = [](int logical, float scale) {
        // At scale 2.4, logical 0 reads drawn floor(1.2) = 1 and logical 1 reads floor(3.6) = 3.
        return static_cast<int>(std::floor((logical + 0.5) * scale));
    };
    const int left = drawn(x, scaleX), top = drawn(y, scaleY);
    // One read spans every sampled drawn pixel, from the first to the last. Each logical pixel
    // then picks its own pixel out of that block.
    const Pixmap fine = ReadDrawnPixels(left, top, drawn(x + width - 1, scaleX) - left + 1,
                                        drawn(y + height - 1, scaleY) - top + 1);
    for (int row = 0; row < out.height; ++row) {
        const int fy = drawn(y + row, scaleY) - top;
        for (int col = 0; col < out.width; ++col) {
            std::memcpy(out.At(col, row), fine.At(drawn(x + col, scaleX) - left, fy), 4);
        }
    }
    // What lies off the area stays transparent black, as unscaled.
    for (int row = 0; row < out.height; ++row) {
        for (int col = 0; col < out.width; ++col) {
            const int lx = x + col, ly = y + row;
            if (lx < 0 || ly < 0 || lx >= display_.LogicalWidth() || ly >= display_.LogicalHeight())
                std::memset(out.At(col, row), 0, 4);
        }
    }
    return out;
}

}  // namespace platform
