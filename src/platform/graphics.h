#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pixmap.h"

namespace platform {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int depth = 0;  // bits per pixel
    int hz = 0;
};

enum class BlendMode { Solid, Alpha, Additive };

// Flags of a new image, as the drawing layer understands them.
enum ImageFlags : int {
    kImageMasked = 1,     // colour key: pure black pixels become transparent
    kImageFiltered = 2,   // smooth scaling
    kImageMipmapped = 4,
    kImageDynamic = 8,    // pixels may be replaced later (GrabImage)
    kImageDefaultFlags = -1,  // the layer's own choice: filtered
};

// The output scale from which the area is drawn at the output's own
// resolution and pictures with a finer version are drawn from it.
constexpr float kDetailScale = 1.5f;

class Graphics;

// A drawable picture of one or more frames of equal size with a handle
// point; drawing at (x, y) puts the handle there, and scaling and rotation
// turn about it. Backends keep their textures in subclasses.
//
// A picture may carry a finer version of itself: the same frames drawn at a
// higher density (twice the pixels each way for a "@2x" file). Sizes,
// handles and source rectangles stay those of the picture itself; the
// drawing layer samples the finer frames instead while the output shows
// the area at kDetailScale or more.
class Image {
public:
    virtual ~Image() = default;
    int Width() const { return width_; }    // of one frame
    int Height() const { return height_; }
    int Frames() const { return frames_; }
    float HandleX() const { return handleX_; }
    float HandleY() const { return handleY_; }
    void SetHandle(float x, float y)
    {
        handleX_ = x;
        handleY_ = y;
    }
    void MidHandle() { SetHandle(width_ / 2.0f, height_ / 2.0f); }
    // The finer version, once made.
    const Image* Detail() const { return detail_.get(); }

protected:
    Image(int width, int height, int frames) : width_(width), height_(height), frames_(frames) {}

private:
    int width_;
    int height_;
    int frames_;
    float handleX_ = 0;
    float handleY_ = 0;
    // Made by the drawing layer when first drawn enlarged (a draw of a
    // const picture), so the pixels of finer versions never drawn are never
    // decoded or held.
    struct DetailSource {
        std::function<std::optional<Pixmap>()> load;
        int density;
        int firstCell;
        int flags;
    };
    mutable std::shared_ptr<Image> detail_;
    mutable std::unique_ptr<DetailSource> detailSource_;

    friend class Graphics;
};

// The accelerated 2D drawing layer. The game always draws into a logical
// 800 x 600 area; how that reaches the screen (window, letterboxed desktop
// full screen) is the backend's business.
class Graphics {
public:
    virtual ~Graphics() = default;

    // Display
    virtual std::vector<DisplayMode> Modes() = 0;
    // A display that opens starts cleared to the Cls colour, with the whole
    // area as viewport; images made before stay usable.
    virtual bool OpenWindow(int width, int height) = 0;
    virtual bool OpenFullScreen(int width, int height, int depth, int hz) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Refresh rate of the open display, or -1 when unknown.
    virtual int RefreshRate() = 0;
    virtual void SetClsColor(int r, int g, int b) = 0;
    virtual void Cls() = 0;
    // Shows the back buffer. With `sync` the flip waits for the vertical
    // blank, or, where the display cannot, paces itself to the refresh rate.
    virtual void Flip(bool sync) = 0;

    // Images. Frames are cut left to right, top to bottom. New images get a
    // centred handle while automatic centring is on, else (0, 0).
    virtual std::shared_ptr<Image> CreateImage(const Pixmap& pixmap, int flags) = 0;
    virtual std::shared_ptr<Image> CreateAnimImage(const Pixmap& pixmap, int cellWidth, int cellHeight, int firstCell,
                                                   int cellCount, int flags) = 0;
    // An empty image of the given size whose pixels GrabImage fills.
    virtual std::shared_ptr<Image> CreateBlankImage(int width, int height, int frames, int flags) = 0;
    // Copies the back-buffer rectangle whose top-left is (x, y) minus the
    // image's handle into frame `frame` of the image.
    virtual void GrabImage(Image& image, int x, int y, int frame = 0) = 0;
    // Makes the image ready to draw now (uploads its frames), so its first
    // draw does not stall a frame. A layer that draws from memory has
    // nothing to do. Before a display is open it waits for the first draw.
    virtual void PrecacheImage(const Image& /*image*/) {}
    void SetAutoMidHandle(bool on) { autoMidHandle_ = on; }

    // Gives `image` its finer version: `pixmap` is the image's whole
    // picture drawn `density` times as large, cut the way the image was
    // (cells of the image's frame size times the density, from `firstCell`
    // on). False, leaving the image as it was, when the picture does not
    // hold the image's frames at that size.
    bool AttachDetail(Image& image, const Pixmap& pixmap, int density, int firstCell, int flags);
    // The same made when the image is first drawn enlarged: `load` gives
    // the picture then, or nothing, and the image goes without.
    static void SetDetailSource(Image& image, std::function<std::optional<Pixmap>()> load, int density,
                                int firstCell, int flags);
    // Drops the finer version (its pixels no longer show the picture).
    static void DropDetail(Image& image)
    {
        image.detail_.reset();
        image.detailSource_.reset();
    }
    // How many output pixels one pixel of the area covers (the smaller of
    // the two directions); 1 where the area is shown at its own size.
    virtual float OutputScale() const { return 1.0f; }
    bool AutoMidHandle() const { return autoMidHandle_; }

    // Drawing state. Every layer keeps the same state and reads it when it
    // draws; a layer that must pass the viewport on overrides
    // ViewportChanged.
    void SetBlend(BlendMode mode) { blend_ = mode; }
    BlendMode GetBlend() const { return blend_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    float GetAlpha() const { return alpha_; }
    void SetColor(int r, int g, int b);
    void GetColor(int& r, int& g, int& b) const;
    void SetScale(float x, float y);
    void GetScale(float& x, float& y) const;
    void SetRotation(float degrees) { rotation_ = degrees; }
    float GetRotation() const { return rotation_; }
    void SetOrigin(float x, float y);
    void SetViewport(int x, int y, int width, int height);

    // Drawing, in logical coordinates
    virtual void DrawImage(const Image& image, float x, float y, int frame = 0) = 0;
    // A part (sx, sy, sw, sh) of a frame, stretched to width x height.
    virtual void DrawSubImageRect(const Image& image, float x, float y, float width, float height, float sx, float sy,
                                  float sw, float sh, int frame = 0) = 0;
    virtual void DrawRect(float x, float y, float width, float height) = 0;
    virtual void DrawLine(float x1, float y1, float x2, float y2) = 0;
    virtual void DrawOval(float x, float y, float width, float height) = 0;
    virtual void Plot(float x, float y) = 0;

    // The back buffer's pixels (screenshots, tests).
    virtual Pixmap ReadPixels(int x, int y, int width, int height) = 0;

protected:
    virtual void ViewportChanged() {}
    // The frames a draw samples: the finer version when the output is
    // enlarged enough and the image has one, else the image. `densityX/Y`
    // turn the image's pixel coordinates into the chosen frames'.
    const Image& Sampled(const Image& image, float& densityX, float& densityY);
    static void SetDetail(Image& image, std::shared_ptr<Image> detail)
    {
        image.detail_ = std::move(detail);
        image.detailSource_.reset();
    }
    static Image* DetailOf(Image& image) { return image.detail_.get(); }

    BlendMode blend_ = BlendMode::Alpha;
    float alpha_ = 1;
    int red_ = 255, green_ = 255, blue_ = 255;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float originX_ = 0, originY_ = 0;
    int viewX_ = 0, viewY_ = 0, viewW_ = 1 << 20, viewH_ = 1 << 20;

private:
    bool MakeDetail(const Image& image, const Pixmap& pixmap, int density, int firstCell, int flags);

    bool autoMidHandle_ = true;
};

}  // namespace platform
