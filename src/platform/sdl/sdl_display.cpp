#include "platform/sdl/sdl_display.h"

#include <algorithm>
#include <cstdlib>

#include "platform/graphics.h"
#include "platform/letterbox.h"
#include "platform/os.h"

namespace platform {

namespace {

constexpr int kDisplayAttempts = 5;
constexpr Uint32 kDisplayRetryMs = 200;

// A window made smaller than this would show the game too small to play.
constexpr int kMinimumWindowWidth = 320;
constexpr int kMinimumWindowHeight = 240;

}  // namespace

SdlDisplay::SdlDisplay()
{
    // The accelerated OpenGL renderer unless the cost rule or the user
    // (through SDL_RENDER_DRIVER) asks for another.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_DEFAULT);
    // Naming a driver turns SDL's batching of draws off unless asked for;
    // a frame of many small tiles needs it.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, "1", SDL_HINT_DEFAULT);
    // Closing the window is a request the game answers (it fades out and
    // saves); it must not also arrive as a second, separate quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Left to itself SDL falls back to a driver that draws into memory when
    // the window system refuses the connection, and the game would run with
    // no window at all. Only window systems are tried unless the user names
    // a driver; a refused connection is tried again for a moment (a display
    // server that is just starting or busy) before it counts as no display.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked == nullptr || *asked == '\0') SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,kmsdrm");
    for (int attempt = 0; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0; ++attempt) {
        if (attempt == kDisplayAttempts - 1) {
            lastError_ = SDL_GetError();
            Trace("no video: " + lastError_);
            return;
        }
        SDL_Delay(kDisplayRetryMs);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    Trace(std::string("video driver ") + (driver ? driver : "none"));
    ready_ = true;
}

SdlDisplay::~SdlDisplay()
{
    if (target_) SDL_DestroyTexture(target_);
    if (context_->renderer) {
        SDL_DestroyRenderer(context_->renderer);
        context_->renderer = nullptr;
        ++context_->generation;
    }
    if (window_) {
        SDL_DelEventWatch(&SdlDisplay::WatchResize, this);
        SDL_DestroyWindow(window_);
    }
    if (ready_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlDisplay::CreateWindowAndRenderer(int width, int height)
{
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        lastError_ = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
    const bool software = rendererChoice_.Result() == RendererChoice::Kind::Software;
    Trace(std::string("renderer ") + (software ? "software" : "opengl") + ", " + rendererChoice_.Why());
    SDL_Renderer* renderer =
        software ? nullptr : SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        // Left to itself SDL would show the software renderer's frames
        // through an OpenGL texture, loading the very driver it replaces.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window_, RendererChoice::DriverIndex("software"), SDL_RENDERER_TARGETTEXTURE);
    }
    SDL_RendererInfo info;
    softwareRenderer_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && std::string(info.name) == "software";
    if (!renderer || !SDL_RenderTargetSupported(renderer)) {
        lastError_ = SDL_GetError();
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    context_->renderer = renderer;
    ++context_->generation;
    // Watched after the renderer's own watch, which has just rebuilt its
    // viewport for the new size.
    SDL_AddEventWatch(&SdlDisplay::WatchResize, this);
    vsync_ = -1;
    ApplyIcon();
    return true;
}

bool SdlDisplay::EnsureTarget(int width, int height)
{
    if (target_ && targetW_ == width && targetH_ == height) return true;
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(Renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target_) {
        lastError_ = SDL_GetError();
        return false;
    }
    targetW_ = width;
    targetH_ = height;
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    return true;
}

bool SdlDisplay::Open(int width, int height, bool fullScreen)
{
    if (!ready_ || width <= 0 || height <= 0) return false;
    if (!window_ && !CreateWindowAndRenderer(width, height)) return false;
    logicalW_ = width;
    logicalH_ = height;
    if (fullScreen) {
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            lastError_ = SDL_GetError();
            return false;
        }
    } else {
        if (SDL_SetWindowFullscreen(window_, 0) != 0) {
            lastError_ = SDL_GetError();
            return false;
        }
        SDL_SetWindowSize(window_, width, height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    Trace("window shown");
    open_ = true;
    fullScreen_ = fullScreen;
    ChooseDrawTarget();
    if (!CanDraw()) return false;
    SDL_SetRenderDrawBlendMode(Renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(Renderer(), 0, 0, 0, 255);
    SDL_RenderClear(Renderer());
    pacer_.Reset();
    pacer_.SetRefreshRate(DisplayRefreshRate());
    return true;
}

void SdlDisplay::Close()
{
    if (window_) {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_HideWindow(window_);
    }
    open_ = false;
}

void SdlDisplay::ChooseDrawTarget()
{
    SDL_Renderer* renderer = Renderer();
    if (!renderer) return;
    // The window's own size: the renderer's output is the target's while
    // one is set.
    int outW = 0, outH = 0;
    SDL_GetWindowSizeInPixels(window_, &outW, &outH);
    const AreaBox fit = FitArea(outW, outH, logicalW_, logicalH_);
    outputScale_ = std::min(static_cast<float>(fit.w) / static_cast<float>(logicalW_),
                            static_cast<float>(fit.h) / static_cast<float>(logicalH_));
    // A window of the logical size is drawn into as it is. Enlarged this
    // much, an area drawn at its own size and scaled up looks blurred: it is
    // drawn at the letterbox's size instead. Where the processor draws, that
    // is straight into the window at the letterbox's place, since copying
    // the whole area once a frame would cost about as much as drawing it;
    // OpenGL draws into an offscreen target of that size, whose copy costs
    // it next to nothing. In between, the area is drawn at its own size into
    // an offscreen target that the flip scales onto the window. The target
    // is only made once it is needed: a window of the logical size never
    // needs its 1.9 MB.
    const bool exact = outW == logicalW_ && outH == logicalH_ && !fullScreen_;
    const bool enlarged = outputScale_ >= kDetailScale;
    const bool direct = open_ && (exact || (enlarged && softwareRenderer_));
    if (!direct && !EnsureTarget(enlarged ? fit.w : logicalW_, enlarged ? fit.h : logicalH_)) {
        direct_ = false;
        return;
    }
    const int drawnW = direct ? fit.w : targetW_;
    const int drawnH = direct ? fit.h : targetH_;
    const float scaleX = static_cast<float>(drawnW) / static_cast<float>(logicalW_);
    const float scaleY = static_cast<float>(drawnH) / static_cast<float>(logicalH_);
    const SDL_Rect box = direct ? SDL_Rect{fit.x, fit.y, fit.w, fit.h} : SDL_Rect{0, 0, targetW_, targetH_};
    if (direct == direct_ && SDL_GetRenderTarget(renderer) == (direct ? nullptr : target_) && scaleX == drawScaleX_ &&
        scaleY == drawScaleY_ && SDL_RectEquals(&box, &box_))
        return;
    direct_ = direct;
    drawScaleX_ = scaleX;
    drawScaleY_ = scaleY;
    box_ = box;
    SelectDrawTarget();
}

void SdlDisplay::SelectDrawTarget()
{
    SDL_Renderer* renderer = Renderer();
    SDL_SetRenderTarget(renderer, direct_ ? nullptr : target_);
    // Drawn straight into the window, the area is the letterbox's place in
    // it: drawing, clipping and reading back are relative to it.
    SDL_RenderSetViewport(renderer, direct_ ? &box_ : nullptr);
    ++targetChanges_;
}

void SdlDisplay::ClearBars()
{
    SDL_Renderer* renderer = Renderer();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    if (box_.x == 0 && box_.y == 0 && box_.w == outW && box_.h == outH) return;
    // Only the area is drawn each frame; the bars beside or above and below
    // it are cleared here, as a window's back buffer keeps nothing across a
    // flip.
    const SDL_Rect bars[] = {{0, 0, box_.x, outH},
                             {box_.x + box_.w, 0, outW - box_.x - box_.w, outH},
                             {box_.x, 0, box_.w, box_.y},
                             {box_.x, box_.y + box_.h, box_.w, outH - box_.y - box_.h}};
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer, &bar);
    SDL_RenderSetViewport(renderer, &box_);
}

int SdlDisplay::WatchResize(void* self, SDL_Event* event)
{
    auto* display = static_cast<SdlDisplay*>(self);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED && display->window_ &&
        event->window.windowID == SDL_GetWindowID(display->window_))
        display->Resized();
    return 0;
}

void SdlDisplay::Resized()
{
    SDL_Renderer* renderer = Renderer();
    if (!renderer) return;
    // SDL rebuilds the window's viewport on a resize by passing through the
    // window and back, which leaves the area's offscreen target drawn
    // through the window's viewport: a frame drawn before the next flip
    // would lose whatever lies outside a smaller window. Choosing the target
    // afresh also stops drawing straight into a window no longer the area's
    // size before that frame rather than after it.
    SDL_SetRenderTarget(renderer, nullptr);
    ++targetChanges_;
    direct_ = true;
    drawScaleX_ = drawScaleY_ = 1;
    box_ = {};
    ChooseDrawTarget();
}

void SdlDisplay::Present(bool sync)
{
    SDL_Renderer* renderer = Renderer();
    if (!renderer || !CanDraw()) return;
    if (vsync_ != static_cast<int>(sync)) {
        const bool refused = SDL_RenderSetVSync(renderer, sync ? 1 : 0) != 0;
        if (sync) pacer_.SetDisplayCannotWait(refused);
        vsync_ = sync;
    }
    pacer_.BeforeFlip();
    if (direct_) {
        ClearBars();
        SDL_RenderPresent(renderer);
    } else {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
        const AreaBox fit = FitArea(outW, outH, logicalW_, logicalH_);
        const SDL_Rect box{fit.x, fit.y, fit.w, fit.h};
        // Unscaled, the copy need not smooth anything.
        SDL_SetTextureScaleMode(target_, box.w == targetW_ && box.h == targetH_ ? SDL_ScaleModeNearest
                                                                                : SDL_ScaleModeLinear);
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_RenderCopy(renderer, target_, nullptr, &box);
        SDL_RenderPresent(renderer);
        SelectDrawTarget();
    }
    ++presents_;
    pacer_.AfterFlip(sync);
    // The window may have changed size since the last frame.
    ChooseDrawTarget();
}

AreaBox SdlDisplay::Letterbox() const
{
    int w = logicalW_, h = logicalH_;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return FitArea(w, h, logicalW_, logicalH_);
}

void SdlDisplay::WindowToLogical(int wx, int wy, int& lx, int& ly) const
{
    OutputToArea(Letterbox(), logicalW_, logicalH_, wx, wy, lx, ly);
}

void SdlDisplay::LogicalToWindow(int lx, int ly, int& wx, int& wy) const
{
    AreaToOutput(Letterbox(), logicalW_, logicalH_, lx, ly, wx, wy);
}

int SdlDisplay::DisplayIndex() const
{
    const int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    return index >= 0 ? index : 0;
}

int SdlDisplay::DisplayRefreshRate() const
{
    SDL_DisplayMode mode;
    if (!ready_ || SDL_GetCurrentDisplayMode(DisplayIndex(), &mode) != 0) return 0;
    return mode.refresh_rate;
}

int SdlDisplay::DesktopRefreshRate() const
{
    SDL_DisplayMode mode;
    if (!ready_ || SDL_GetDesktopDisplayMode(DisplayIndex(), &mode) != 0) return 0;
    return mode.refresh_rate;
}

void SdlDisplay::DesktopSize(int& width, int& height) const
{
    SDL_DisplayMode mode;
    if (!ready_ || SDL_GetDesktopDisplayMode(DisplayIndex(), &mode) != 0) {
        width = height = 0;
        return;
    }
    width = mode.w;
    height = mode.h;
}

void SdlDisplay::SetTitle(const std::string& title)
{
    title_ = title;
    if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlDisplay::SetIcon(const Pixmap& icon)
{
    icon_ = icon;
    ApplyIcon();
}

void SdlDisplay::ApplyIcon()
{
    if (!window_ || icon_.Empty()) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon_.pixels.data(), icon_.width, icon_.height, 32,
                                                              icon_.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

}  // namespace platform
