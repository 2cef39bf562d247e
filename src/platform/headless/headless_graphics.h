#pragma once
#include <memory>
#include <vector>

#include "platform/graphics.h"
#include "platform/pixmap.h"

namespace platform {

// An image of the headless layer: its frames kept as pixels in memory.
class HeadlessImage final : public Image {
public:
    HeadlessImage(std::vector<Pixmap> frames, int flags);
    const Pixmap& Frame(int frame) const { return frames_[static_cast<size_t>(frame)]; }
    Pixmap& Frame(int frame) { return frames_[static_cast<size_t>(frame)]; }
    int Flags() const { return flags_; }

private:
    std::vector<Pixmap> frames_;
    int flags_;
};

// The drawing layer for tests: draws into an RGBA back buffer in memory that
// a test reads back, and lets the test choose which display modes exist and
// whether opening a window or full screen fails.
class HeadlessGraphics final : public Graphics {
public:
    // One attempt to open a display, as the game asked for it.
    struct OpenRequest {
        bool fullScreen = false;
        int width = 0;
        int height = 0;
        int depth = 0;
        int hz = 0;
        bool opened = false;
    };

    // The back buffer starts as a black 800 x 600 area and is resized to
    // whatever display is opened. Drawing starts with alpha blending, white,
    // no scale or rotation, the whole buffer as viewport.
    HeadlessGraphics();

    // Test controls
    void SetModes(std::vector<DisplayMode> modes) { modes_ = std::move(modes); }
    void SetWindowFails(bool fails) { windowFails_ = fails; }
    void SetFullScreenFails(bool fails) { fullScreenFails_ = fails; }
    void SetRefreshRate(int hz) { refreshRate_ = hz; }
    const std::vector<OpenRequest>& OpenRequests() const { return openRequests_; }
    bool IsFullScreen() const { return open_ && fullScreen_; }
    int OpenDepth() const { return depth_; }
    int OpenHz() const { return hz_; }
    int FlipCount() const { return flipCount_; }
    bool LastFlipSync() const { return lastFlipSync_; }
    const Pixmap& BackBuffer() const { return back_; }
    // Off, clearing and drawing keep every setting as they would but leave
    // the pixels alone: for frames whose picture nobody reads.
    void SetRasterizing(bool on) { rasterizing_ = on; }
    // How much the test says the output enlarges the area. The back buffer
    // keeps the area's own size; only the choice of pictures follows.
    void SetOutputScale(float scale) { outputScale_ = scale; }
    float OutputScale() const override { return outputScale_; }

    // Display
    std::vector<DisplayMode> Modes() override { return modes_; }
    bool OpenWindow(int width, int height) override;
    bool OpenFullScreen(int width, int height, int depth, int hz) override;
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    int RefreshRate() override { return open_ ? refreshRate_ : -1; }
    void SetClsColor(int r, int g, int b) override;
    void Cls() override;
    void Flip(bool sync) override;

    // Images
    std::shared_ptr<Image> CreateImage(const Pixmap& pixmap, int flags) override;
    std::shared_ptr<Image> CreateAnimImage(const Pixmap& pixmap, int cellWidth, int cellHeight, int firstCell,
                                           int cellCount, int flags) override;
    std::shared_ptr<Image> CreateBlankImage(int width, int height, int frames, int flags) override;
    void GrabImage(Image& image, int x, int y, int frame = 0) override;

    // Drawing
    void DrawImage(const Image& image, float x, float y, int frame = 0) override;
    void DrawSubImageRect(const Image& image, float x, float y, float width, float height, float sx, float sy,
                          float sw, float sh, int frame = 0) override;
    void DrawRect(float x, float y, float width, float height) override;
    void DrawLine(float x1, float y1, float x2, float y2) override;
    void DrawOval(float x, float y, float width, float height) override;
    void Plot(float x, float y) override;

    Pixmap ReadPixels(int x, int y, int width, int height) override;

private:
    bool Open(const OpenRequest& request, bool allowed);
    std::shared_ptr<Image> MakeImage(std::vector<Pixmap> frames, int flags);

    Pixmap back_;
    std::vector<DisplayMode> modes_;
    std::vector<OpenRequest> openRequests_;
    bool windowFails_ = false;
    bool fullScreenFails_ = false;
    bool open_ = false;
    bool fullScreen_ = false;
    int depth_ = 0;
    int hz_ = 0;
    int refreshRate_ = 60;
    int flipCount_ = 0;
    bool lastFlipSync_ = false;
    int clsR_ = 0, clsG_ = 0, clsB_ = 0;
    float outputScale_ = 1;
    bool rasterizing_ = true;
};

}  // namespace platform
