#pragma once
#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/frame_pacer.h"
#include "platform/letterbox.h"
#include "platform/pixmap.h"
#include "platform/sdl/renderer_choice.h"

namespace platform {

// What images need to know about the renderer their textures belong to. A
// renderer that goes away takes its textures with it; the generation tells
// images that theirs are gone and must be made again.
struct SdlRenderContext {
    SDL_Renderer* renderer = nullptr;
    unsigned generation = 0;
};

// The one SDL window, its renderer and the logical drawing area, shared by
// the drawing layer and the system. A window of exactly the logical size
// (800 x 600) is drawn into directly. Any other (a full desktop, a window
// the player resized or maximised) shows the area letterboxed: while it is
// shown less than kDetailScale times as large, drawn at its own size into
// an offscreen target that each flip scales onto the window; from there on
// drawn at the output's full resolution, by the software renderer straight
// into the window at the letterbox's place (each flip clearing the bars
// around it), by OpenGL into an offscreen target of the letterbox's size
// that each flip copies onto the window. Either way the back buffer reads
// back in logical pixels; like any back buffer its pixels are not kept
// across a flip.
class SdlDisplay {
public:
    // Starts SDL's video; Ready() is false when there is no display.
    SdlDisplay();
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    bool Ready() const { return ready_; }
    // Why the video could not start, or the window not open.
    const std::string& LastError() const { return lastError_; }

    // Shows the window with a drawing area of width x height: a centred
    // window of that size, or the whole desktop. The window, renderer and
    // textures are made once and kept across later opens.
    bool Open(int width, int height, bool fullScreen);
    // Hides the window; images stay usable.
    void Close();
    bool IsOpen() const { return open_; }
    bool IsFullScreen() const { return open_ && fullScreen_; }

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return context_->renderer; }
    const std::shared_ptr<SdlRenderContext>& Context() const { return context_; }
    // Whether there is something to draw on.
    bool CanDraw() const { return context_->renderer && (direct_ || target_); }
    int LogicalWidth() const { return logicalW_; }
    int LogicalHeight() const { return logicalH_; }
    // Output pixels per logical pixel of what is drawn now: 1 unless the
    // area is drawn enlarged at the letterbox's size.
    float DrawScaleX() const { return drawScaleX_; }
    float DrawScaleY() const { return drawScaleY_; }
    // Where the area lies in what is drawn into (the window's letterbox
    // place while drawing straight into an enlarged window, else 0, 0).
    int DrawLeft() const { return box_.x; }
    int DrawTop() const { return box_.y; }
    // Size of the area as drawn, in output pixels.
    int DrawWidth() const { return static_cast<int>(std::lround(logicalW_ * drawScaleX_)); }
    int DrawHeight() const { return static_cast<int>(std::lround(logicalH_ * drawScaleY_)); }
    // How large the letterbox shows the area (the smaller direction), as
    // chosen for the frames from now on.
    float OutputScale() const { return outputScale_; }

    // Copies the logical area onto the window and shows it. With `sync` it
    // waits for the vertical blank, or paces itself where it cannot.
    void Present(bool sync);

    // Window pixels to the logical area and back, through the letterbox.
    void WindowToLogical(int wx, int wy, int& lx, int& ly) const;
    void LogicalToWindow(int lx, int ly, int& wx, int& wy) const;

    // Refresh rate of the window's display, 0 when unknown.
    int DisplayRefreshRate() const;
    int DesktopRefreshRate() const;
    void DesktopSize(int& width, int& height) const;

    // Applied now, and again whenever the window is made.
    void SetTitle(const std::string& title);
    void SetIcon(const Pixmap& icon);

    const FramePacer& Pacer() const { return pacer_; }
    // Whether SDL's software renderer draws (else OpenGL's); known once the
    // window has been made.
    bool SoftwareRenderer() const { return softwareRenderer_; }
    // Counts the changes of what is drawn into; each drops the clip rectangle.
    unsigned TargetChanges() const { return targetChanges_; }
    // How many frames have been shown.
    unsigned Presents() const { return presents_; }

private:
    bool CreateWindowAndRenderer(int width, int height);
    // Makes the offscreen area of the given size unless it exists.
    bool EnsureTarget(int width, int height);
    // Draws into the window (at the area's place in it) or the offscreen
    // area.
    void SelectDrawTarget();
    // Clears the window outside the area, when the area does not fill it.
    void ClearBars();
    void ApplyIcon();
    // The window area the logical area is shown in (window coordinates).
    AreaBox Letterbox() const;
    int DisplayIndex() const;
    // Chooses between drawing into the window and into the offscreen target
    // for the frames from now on.
    void ChooseDrawTarget();
    static int SDLCALL WatchResize(void* self, SDL_Event* event);
    void Resized();

    bool ready_ = false;
    bool open_ = false;
    bool fullScreen_ = false;
    bool direct_ = false;  // drawing straight into the window
    bool softwareRenderer_ = false;
    RendererChoice rendererChoice_;
    std::string lastError_;
    SDL_Window* window_ = nullptr;
    std::shared_ptr<SdlRenderContext> context_ = std::make_shared<SdlRenderContext>();
    SDL_Texture* target_ = nullptr;
    int logicalW_ = 800;
    int logicalH_ = 600;
    int targetW_ = 0;
    int targetH_ = 0;
    SDL_Rect box_{};  // where the area is drawn in what is drawn into
    float drawScaleX_ = 1;
    float drawScaleY_ = 1;
    float outputScale_ = 1;
    int vsync_ = -1;  // as last set on the renderer; -1 not yet
    unsigned presents_ = 0;
    unsigned targetChanges_ = 0;
    std::string title_ = "Orielwyn";
    Pixmap icon_;
    FramePacer pacer_;
};

}  // namespace platform
