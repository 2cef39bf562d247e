#pragma once
#include <SDL.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/graphics.h"
#include "platform/pixmap.h"
#include "platform/sdl/sdl_display.h"

namespace platform {

// An image as SDL textures, one per frame, made when the frame is first
// drawn or precached. A picture is held once: a frame's pixels are dropped
// from memory as soon as its texture holds them, except in images made
// dynamic (kImageDynamic), whose frames are grabbed from the screen. The
// display keeps its renderer for the whole run, so a texture once made is
// never lost.
class SdlImage final : public Image {
public:
    SdlImage(std::shared_ptr<SdlRenderContext> context, std::vector<Pixmap> frames, int flags);
    ~SdlImage() override;
    SdlImage(const SdlImage&) = delete;
    SdlImage& operator=(const SdlImage&) = delete;

    // The frame's texture, made on demand; null when there is no renderer.
    SDL_Texture* Texture(int frame) const;
    // Whether the frame's texture exists already.
    bool Uploaded(int frame) const;
    // Whether the frame's pixels are still held in memory besides.
    bool HoldsPixels(int frame) const { return !frames_[static_cast<size_t>(frame)].Empty(); }
    // New pixels for a frame (grabbed from the screen).
    void Replace(int frame, Pixmap pixels);
    bool Filtered() const { return (flags_ & kImageFiltered) != 0; }
    // Every pixel of the frame fully covers (alpha 255).
    bool Opaque(int frame) const { return opaque_[static_cast<size_t>(frame)]; }
    // Smooth or nearest sampling for the next draws of the frame's texture.
    void UseSmoothing(SDL_Texture* texture, int frame, bool smooth) const;
    // The frame's picture resampled smoothly to width x height, made at the
    // first draw of that size and kept, for a renderer that would otherwise
    // resample it on the processor at every draw. Four sizes are kept: drawn
    // at different places, a picture's edges round to whole output pixels
    // differently, giving it a pixel more or less each way. Null when it
    // cannot be made.
    SDL_Texture* ResizedTexture(int frame, int width, int height) const;

private:
    struct Resized {
        int width = 0;
        int height = 0;
        SDL_Texture* texture = nullptr;
    };
    using ResizedSizes = std::array<Resized, 4>;  // the latest first

    void ForgetStaleTextures() const;
    void DropResized(int frame) const;
    // Drops the frame's pixels once its texture holds them.
    void DropUploadedPixels(int frame) const;

    std::shared_ptr<SdlRenderContext> context_;
    mutable std::vector<Pixmap> frames_;
    int flags_;
    mutable std::vector<SDL_Texture*> textures_;
    mutable std::vector<bool> smooth_;  // sampling each texture is set to
    mutable std::vector<ResizedSizes> resized_;  // per frame
    std::vector<bool> opaque_;
    mutable unsigned generation_;
};

// The drawing layer over SDL's accelerated renderer. Drawing state follows
// the headless layer: alpha blending, white, no scale or rotation and the
// whole area as viewport to start with; the viewport only clips, the origin
// only moves.
class SdlGraphics final : public Graphics {
public:
    explicit SdlGraphics(SdlDisplay& display);

    // Display. Full screen always covers the desktop at its own mode and
    // scales the 800 x 600 area into it, so an 800 x 600 mode exists at
    // every depth the game asks for.
    std::vector<DisplayMode> Modes() override;
    bool OpenWindow(int width, int height) override;
    bool OpenFullScreen(int width, int height, int depth, int hz) override;
    void Close() override { display_.Close(); }
    bool IsOpen() const override { return display_.IsOpen(); }
    int RefreshRate() override;
    void SetClsColor(int r, int g, int b) override;
    void Cls() override;
    void Flip(bool sync) override;

    // Images
    std::shared_ptr<Image> CreateImage(const Pixmap& pixmap, int flags) override;
    std::shared_ptr<Image> CreateAnimImage(const Pixmap& pixmap, int cellWidth, int cellHeight, int firstCell,
                                           int cellCount, int flags) override;
    std::shared_ptr<Image> CreateBlankImage(int width, int height, int frames, int flags) override;
    void GrabImage(Image& image, int x, int y, int frame = 0) override;
    void PrecacheImage(const Image& image) override;

    // Drawing
    void DrawImage(const Image& image, float x, float y, int frame = 0) override;
    void DrawSubImageRect(const Image& image, float x, float y, float width, float height, float sx, float sy,
                          float sw, float sh, int frame = 0) override;
    void DrawRect(float x, float y, float width, float height) override;
    void DrawLine(float x1, float y1, float x2, float y2) override;
    void DrawOval(float x, float y, float width, float height) override;
    void Plot(float x, float y) override;

    Pixmap ReadPixels(int x, int y, int width, int height) override;
    // The rectangle of what is drawn now in its own pixels (DrawWidth x
    // DrawHeight of the display): finer than ReadPixels once the area is
    // drawn at an enlarged output's resolution.
    Pixmap ReadDrawnPixels(int x, int y, int width, int height);
    float OutputScale() const override { return display_.OutputScale(); }

private:
    std::shared_ptr<Image> MakeImage(std::vector<Pixmap> frames, int flags, bool mask);
    // Readies the renderer for a draw: the clip rectangle, blend mode and
    // colour. False when there is nothing to draw on.
    bool Prepare();
    void ViewportChanged() override;
    void ApplyClip();
    SDL_Color DrawColour() const;
    // Whether the area is drawn at an enlarged output's resolution: the
    // layer then turns logical coordinates into the output's itself.
    bool Enlarged() const { return display_.DrawScaleX() != 1 || display_.DrawScaleY() != 1; }
    // The logical rectangle from (x0, y0) to (x1, y1) on the output's pixels.
    SDL_Rect OutputRect(float x0, float y0, float x1, float y1) const;
    // Fills the polygon given in local coordinates (origin at (x, y) before
    // scale and rotation) as a fan about its first point.
    void FillLocalPolygon(float x, float y, const std::vector<SDL_FPoint>& local);

    SdlDisplay& display_;
    int clsR_ = 0, clsG_ = 0, clsB_ = 0;
    unsigned clippedTarget_ = 0;  // the display's target the clip was set on
};

}  // namespace platform
