// The SDL drawing layer on a real display. Skipped when there is none (no
// DISPLAY); the test command runs it under Xvfb.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/restore.h"
#include "platform/headless/headless_graphics.h"
#include "platform/image_decoder.h"
#include "platform/sdl/sdl_platform.h"

// SDL loads D-Bus and the system's GL driver, which keep allocations to the
// end of the process; the driver is unloaded before the leak check runs, so
// those leaks cannot even be told apart by name. Leak checking is left to
// the headless tests; every other check of the sanitizers stays on here.
extern "C" const char* __lsan_default_options()
{
    return "detect_leaks=0";
}

namespace {

using platform::BlendMode;
using platform::Graphics;
using platform::Pixmap;

Pixmap Checker(int w, int h)
{
    Pixmap p(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* q = p.At(x, y);
            q[0] = static_cast<uint8_t>(40 * x);
            q[1] = static_cast<uint8_t>(60 * y);
            q[2] = static_cast<uint8_t>((x + y) % 2 ? 255 : 0);
            q[3] = static_cast<uint8_t>(x == 0 ? 128 : 255);
        }
    }
    return p;
}

// One scene drawn the same way on any drawing layer: images with alpha,
// additive blending, tint, scale, quarter turns about the handle, a sub
// rectangle, viewport and origin.
void DrawScene(Graphics& g)
{
    g.SetClsColor(20, 30, 40);
    g.Cls();
    g.SetAutoMidHandle(false);
    auto checker = g.CreateImage(Checker(6, 4), 0);
    g.SetAutoMidHandle(true);
    auto centred = g.CreateImage(Checker(6, 4), 0);

    g.SetBlend(BlendMode::Solid);
    g.SetColor(200, 100, 50);
    g.DrawRect(5, 5, 30, 20);

    g.SetBlend(BlendMode::Alpha);
    g.SetColor(255, 255, 255);
    g.DrawImage(*checker, 10, 10);
    g.SetAlpha(0.5f);
    g.DrawImage(*checker, 40, 10);
    g.SetAlpha(1);
    g.SetColor(255, 128, 0);
    g.DrawImage(*checker, 60, 10);
    g.SetColor(255, 255, 255);
    g.SetBlend(BlendMode::Additive);
    g.DrawImage(*checker, 12, 12);
    g.SetBlend(BlendMode::Alpha);

    g.SetScale(3, 2);
    g.DrawImage(*checker, 80, 40);
    g.SetScale(1, 1);
    g.SetRotation(90);
    g.DrawImage(*checker, 120, 40);
    g.DrawImage(*centred, 140, 60);
    g.SetRotation(180);
    g.DrawImage(*centred, 160, 60);
    g.SetRotation(0);
    g.DrawSubImageRect(*checker, 10, 100, 8, 4, 2, 0, 4, 2);
    // Smoothed images drawn pixel for pixel are not blurred.
    g.SetAutoMidHandle(false);
    auto smooth = g.CreateImage(Checker(6, 4), platform::kImageDefaultFlags);
    g.DrawImage(*smooth, 30, 100);
    // An opaque picture, at full and at half alpha, and tinted.
    Pixmap opaque = Checker(5, 5);
    for (size_t i = 3; i < opaque.pixels.size(); i += 4) opaque.pixels[i] = 255;
    auto solid = g.CreateImage(opaque, platform::kImageDefaultFlags);
    g.DrawImage(*solid, 170, 100);
    g.SetAlpha(0.5f);
    g.DrawImage(*solid, 180, 100);
    g.SetAlpha(1);
    g.SetColor(100, 200, 255);
    g.DrawImage(*solid, 190, 100);

    g.SetViewport(100, 100, 20, 10);
    g.SetOrigin(90, 90);
    g.SetColor(0, 255, 0);
    g.DrawRect(0, 0, 100, 100);
    g.SetOrigin(0, 0);
    g.SetViewport(0, 0, 800, 600);
    g.SetColor(255, 255, 255);
}

// Every drawing test runs on both renderers the game may choose, forced
// through the environment as a player could.
class SdlGraphicsTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        renderer_.emplace("ORIELWYN_RENDERER", GetParam());
        sdl = std::make_unique<platform::SdlPlatform>();
        ASSERT_TRUE(sdl->display.Ready()) << sdl->display.LastError();
    }

    // Has the window system make the open window 1280 x 1024, which shows
    // the area 1.6 times as large (1280 x 960, 32 pixels of bar above and
    // below), and flips once so the frames from then on are drawn so. Empty,
    // or why the window could not be made that size.
    std::string Enlarge()
    {
        sdl->system.SetClientSize(1280, 1024);
        SDL_PumpEvents();
        int w = 0, h = 0;
        sdl->system.ClientSize(w, h);
        if (w != 1280 || h != 1024)
            return "the window system keeps the window at " + std::to_string(w) + "x" + std::to_string(h);
        sdl->graphics.Flip(false);
        return "";
    }

    std::optional<testsupport::ScopedEnv> renderer_;
    std::unique_ptr<platform::SdlPlatform> sdl;
};

TEST_P(SdlGraphicsTest, ListsThe800x600ModesAtEveryDepthTheGameTries)
{
    const auto modes = sdl->graphics.Modes();
    for (int depth : {32, 24, 16}) {
        bool found = false;
        for (const auto& m : modes) found |= m.width == 800 && m.height == 600 && m.depth == depth;
        EXPECT_TRUE(found) << depth;
    }
}

TEST_P(SdlGraphicsTest, DrawsTheSamePixelsAsTheHeadlessLayer)
{
    ASSERT_TRUE(sdl->graphics.OpenWindow(800, 600)) << sdl->display.LastError();
    platform::HeadlessGraphics reference;
    DrawScene(reference);
    DrawScene(sdl->graphics);
    const Pixmap want = reference.ReadPixels(0, 0, 200, 130);
    const Pixmap got = sdl->graphics.ReadPixels(0, 0, 200, 130);
    int differing = 0;
    for (int y = 0; y < want.height; ++y) {
        for (int x = 0; x < want.width; ++x) {
            for (int k = 0; k < 4; ++k) {
                if (std::abs(want.At(x, y)[k] - got.At(x, y)[k]) > 3) {
                    if (differing < 10) ADD_FAILURE() << "pixel " << x << "," << y << " channel " << k << ": "
                                                      << int(got.At(x, y)[k]) << " not " << int(want.At(x, y)[k]);
                    ++differing;
                    break;
                }
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

int CountBright(const Pixmap& p)
{
    int n = 0;
    for (size_t i = 0; i < p.pixels.size(); i += 4) n += p.pixels[i + 1] > 128;
    return n;
}

TEST_P(SdlGraphicsTest, LinesPointsRectanglesAndOvalsCoverWhatTheHeadlessLayerCovers)
{
    ASSERT_TRUE(sdl->graphics.OpenWindow(800, 600));
    platform::HeadlessGraphics reference;
    struct Shape {
        const char* name;
        void (*draw)(Graphics&);
        int tolerance;  // pixels; rasterising a curve's edge may differ
    };
    const Shape shapes[] = {
        {"horizontal line", [](Graphics& g) { g.DrawLine(10, 5, 19, 5); }, 0},
        {"vertical line", [](Graphics& g) { g.DrawLine(30, 2, 30, 40); }, 0},
        {"points", [](Graphics& g) { g.Plot(3, 3); g.Plot(7, 3); g.SetOrigin(10, 10); g.Plot(3, 3); }, 0},
        {"turned scaled rectangle", [](Graphics& g) { g.SetScale(2, 1); g.SetRotation(90); g.DrawRect(50, 50, 3, 1); }, 0},
        {"oval", [](Graphics& g) { g.DrawOval(100, 100, 40, 20); }, 20},
        {"clipped rectangle", [](Graphics& g) { g.SetViewport(5, 5, 10, 10); g.DrawRect(0, 0, 50, 50); }, 0},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        int covered[2] = {0, 0};
        Graphics* layers[2] = {&reference, &sdl->graphics};
        for (int i = 0; i < 2; ++i) {
            Graphics& g = *layers[i];
            g.SetClsColor(0, 0, 0);
            g.Cls();
            g.SetBlend(BlendMode::Solid);
            g.SetColor(0, 255, 0);
            shape.draw(g);
            g.SetOrigin(0, 0);
            g.SetScale(1, 1);
            g.SetRotation(0);
            g.SetViewport(0, 0, 800, 600);
            covered[i] = CountBright(g.ReadPixels(0, 0, 200, 200));
        }
        EXPECT_GT(covered[0], 0);
        EXPECT_NEAR(covered[1], covered[0], shape.tolerance);
    }
}

TEST_P(SdlGraphicsTest, SmoothingChosenPerDrawDoesNotLeakIntoEarlierDraws)
{
    auto& g = sdl->graphics;
    ASSERT_TRUE(g.OpenWindow(800, 600));
    g.SetAutoMidHandle(false);
    auto image = g.CreateImage(Checker(6, 4), platform::kImageDefaultFlags);
    auto drawScaled = [&] {
        g.SetScale(3.5f, 3.5f);
        g.DrawImage(*image, 10, 10);
        g.SetScale(1, 1);
    };
    g.Cls();
    drawScaled();
    const Pixmap alone = g.ReadPixels(0, 0, 40, 30);
    g.Cls();
    drawScaled();
    g.DrawImage(*image, 100, 100);  // pixel for pixel: nearest sampling
    EXPECT_EQ(g.ReadPixels(0, 0, 40, 30).pixels, alone.pixels);
}

TEST_P(SdlGraphicsTest, GrabbedImageRedrawsThePictureItCameFrom)
{
    auto& g = sdl->graphics;
    ASSERT_TRUE(g.OpenWindow(800, 600));
    g.SetColor(255, 0, 0);
    g.DrawRect(30, 40, 3, 2);
    g.SetColor(0, 255, 0);
    g.Plot(32, 41);
    auto grabbed = g.CreateBlankImage(6, 4, 1, platform::kImageDynamic);
    g.GrabImage(*grabbed, 31, 41);
    const Pixmap before = g.ReadPixels(0, 0, 100, 100);
    EXPECT_EQ(before.At(32, 41)[1], 255);
    EXPECT_EQ(before.At(30, 40)[0], 255);
    g.Cls();
    g.SetColor(255, 255, 255);
    g.DrawImage(*grabbed, 31, 41);
    EXPECT_EQ(g.ReadPixels(0, 0, 100, 100).pixels, before.pixels);
}

TEST_P(SdlGraphicsTest, ImagesMadeBeforeTheWindowAndKeptAcrossModeChangesDraw)
{
    auto& g = sdl->graphics;
    g.SetAutoMidHandle(false);
    Pixmap blue(2, 2);
    for (size_t i = 0; i < blue.pixels.size(); i += 4) blue.pixels[i + 2] = blue.pixels[i + 3] = 255;
    auto image = g.CreateImage(blue, 0);
    g.PrecacheImage(*image);  // no renderer yet: left for the first draw
    EXPECT_FALSE(dynamic_cast<platform::SdlImage&>(*image).Uploaded(0));
    ASSERT_TRUE(g.OpenWindow(800, 600));
    g.PrecacheImage(*image);
    EXPECT_TRUE(dynamic_cast<platform::SdlImage&>(*image).Uploaded(0));
    g.DrawImage(*image, 5, 5);
    EXPECT_EQ(g.ReadPixels(5, 5, 1, 1).At(0, 0)[2], 255);
    ASSERT_TRUE(g.OpenFullScreen(800, 600, 32, 60)) << sdl->display.LastError();
    EXPECT_TRUE(sdl->display.IsFullScreen());
    g.DrawImage(*image, 7, 7);
    g.Flip(false);
    EXPECT_EQ(g.ReadPixels(7, 7, 1, 1).At(0, 0)[2], 255);
    ASSERT_TRUE(g.OpenWindow(800, 600));
    EXPECT_FALSE(sdl->display.IsFullScreen());
}

TEST_P(SdlGraphicsTest, LetterboxedPointerPositionsMapToTheLogicalArea)
{
    ASSERT_TRUE(sdl->graphics.OpenFullScreen(800, 600, 32, 60));
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl->display.Window(), &w, &h);
    ASSERT_GT(w, 0);
    // The centre of the window is the centre of the area, whatever the
    // desktop's shape; the corners of the scaled area are its corners.
    int lx = 0, ly = 0;
    sdl->display.WindowToLogical(w / 2, h / 2, lx, ly);
    EXPECT_NEAR(lx, 400, 1);
    EXPECT_NEAR(ly, 300, 1);
    const double scale = std::min(w / 800.0, h / 600.0);
    const int left = static_cast<int>((w - 800 * scale) / 2);
    const int top = static_cast<int>((h - 600 * scale) / 2);
    sdl->display.WindowToLogical(left, top, lx, ly);
    EXPECT_EQ(lx, 0);
    EXPECT_EQ(ly, 0);
    int wx = 0, wy = 0;
    sdl->display.LogicalToWindow(799, 599, wx, wy);
    sdl->display.WindowToLogical(wx, wy, lx, ly);
    EXPECT_EQ(lx, 799);
    EXPECT_EQ(ly, 599);
}

TEST_P(SdlGraphicsTest, PointerPositionIsMappedAsClicksAreInAWindowOfAnotherSize)
{
    ASSERT_TRUE(sdl->graphics.OpenWindow(800, 600));
    SDL_Window* window = sdl->display.Window();
    SDL_SetWindowSize(window, 400, 300);
    SDL_PumpEvents();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w != 400 || h != 300) GTEST_SKIP() << "the window system keeps the window at " << w << "x" << h;
    const struct {
        int x, y;
    } points[] = {{0, 0}, {400, 300}, {123, 456}, {799, 599}};
    for (const auto& p : points) {
        SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y);
        int wx = 0, wy = 0;
        sdl->display.LogicalToWindow(p.x, p.y, wx, wy);
        // The window system moves the pointer in its own time, and a warp
        // into a window it has not shown yet is lost: warp on the screen,
        // to the window's current place, until the pointer stands there.
        bool arrived = false;
        int left = 0, top = 0, gx = 0, gy = 0;
        for (int i = 0; i < 200 && !arrived; ++i) {
            SDL_GetWindowPosition(window, &left, &top);
            if (i % 10 == 0) SDL_WarpMouseGlobal(left + wx, top + wy);
            SDL_PumpEvents();
            SDL_GetWindowPosition(window, &left, &top);
            SDL_GetGlobalMouseState(&gx, &gy);
            arrived = gx == left + wx && gy == top + wy;
            if (!arrived) SDL_Delay(5);
        }
        if (!arrived)
            GTEST_SKIP() << "the window system did not move the pointer: it is at " << gx << ", " << gy
                         << ", the window at " << left << ", " << top;
        int x = 0, y = 0;
        ASSERT_TRUE(sdl->system.PointerPosition(x, y));
        // A click at the same window pixel.
        int cx = 0, cy = 0;
        sdl->display.WindowToLogical(wx, wy, cx, cy);
        EXPECT_EQ(x, cx);
        EXPECT_EQ(y, cy);
        EXPECT_NEAR(x, p.x, 1);
        EXPECT_NEAR(y, p.y, 1);
    }
}

TEST_P(SdlGraphicsTest, FramesDrawnBetweenFlipsReadBackInWindowAndFullScreen)
{
    // Whether this display waits for the blank or the pacer steps in is the
    // display's business (the pacer's own tests cover the choice); either
    // way synced and unsynced flips go on and every frame reads back as
    // drawn.
    auto& g = sdl->graphics;
    for (bool fullScreen : {false, true, false}) {
        ASSERT_TRUE(fullScreen ? g.OpenFullScreen(800, 600, 32, 60) : g.OpenWindow(800, 600));
        for (int i = 0; i < 2 * platform::FramePacer::kEarlyFramesToPace; ++i) {
            g.SetClsColor(0, 0, i);
            g.Cls();
            g.SetColor(255, 255, 255);
            g.DrawRect(static_cast<float>(i), 0, 1, 1);
            const Pixmap row = g.ReadPixels(0, 0, 40, 1);
            ASSERT_EQ(row.At(i, 0)[0], 255) << fullScreen << " frame " << i;
            ASSERT_EQ(row.At(i + 1, 0)[2], i);
            g.Flip(i % 2 == 0);
        }
    }
}

TEST_P(SdlGraphicsTest, SystemEventsPassThroughTheQueue)
{
    ASSERT_TRUE(sdl->graphics.OpenWindow(800, 600));
    platform::Event e;
    sdl->system.FlushInputEvents();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_p;
    key.key.keysym.scancode = SDL_SCANCODE_P;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    bool seen = false;
    while (sdl->system.PollEvent(e)) seen |= e.kind == platform::EventKind::KeyDown && e.data == 80;
    EXPECT_TRUE(seen);
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    sdl->system.FlushInputEvents();
    seen = false;
    while (sdl->system.PollEvent(e)) seen |= e.kind == platform::EventKind::KeyDown;
    EXPECT_FALSE(seen);

    // A file dropped on the window arrives with its path, and forgetting
    // the player's typing ahead does not lose it.
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup("/home/player/boards/tower.lay");
    drop.drop.windowID = SDL_GetWindowID(sdl->display.Window());
    ASSERT_EQ(SDL_PushEvent(&drop), 1);
    sdl->system.FlushInputEvents();
    std::string dropped;
    while (sdl->system.PollEvent(e))
        if (e.kind == platform::EventKind::FileDropped) dropped = e.text;
    EXPECT_EQ(dropped, "/home/player/boards/tower.lay");

    sdl->system.SetWindowTitle("Orielwyn");
    EXPECT_STREQ(SDL_GetWindowTitle(sdl->display.Window()), "Orielwyn");
    int dw = 0, dh = 0;
    sdl->system.DesktopSize(dw, dh);
    EXPECT_GT(dw, 0);
    EXPECT_GT(dh, 0);
}

TEST_P(SdlGraphicsTest, ForcedRendererIsTheOneThatDraws)
{
    ASSERT_TRUE(sdl->graphics.OpenWindow(800, 600));
    EXPECT_EQ(sdl->display.SoftwareRenderer(), std::string(GetParam()) == "software");
}

TEST_P(SdlGraphicsTest, PicturesAreHeldOnlyByTheRendererOnceUploaded)
{
    auto& g = sdl->graphics;
    g.SetAutoMidHandle(false);
    auto still = g.CreateImage(Checker(6, 4), 0);
    auto frames = g.CreateAnimImage(Checker(6, 4), 3, 2, 0, 4, 0);
    auto grabbed = g.CreateImage(Checker(6, 4), platform::kImageDynamic);
    auto& stillSdl = dynamic_cast<platform::SdlImage&>(*still);
    auto& framesSdl = dynamic_cast<platform::SdlImage&>(*frames);
    auto& grabbedSdl = dynamic_cast<platform::SdlImage&>(*grabbed);
    // Before there is a renderer the pixels are all there is.
    EXPECT_TRUE(stillSdl.HoldsPixels(0));
    ASSERT_TRUE(g.OpenWindow(800, 600));
    g.PrecacheImage(*still);
    EXPECT_FALSE(stillSdl.HoldsPixels(0));
    g.DrawImage(*frames, 50, 50, 2);
    EXPECT_FALSE(framesSdl.HoldsPixels(2));
    EXPECT_TRUE(framesSdl.HoldsPixels(1)) << "frames not drawn yet keep theirs";
    g.PrecacheImage(*grabbed);
    EXPECT_TRUE(grabbedSdl.HoldsPixels(0)) << "a dynamic image keeps its pixels";

    // The texture alone still draws the picture, again and again.
    platform::HeadlessGraphics reference;
    reference.SetAutoMidHandle(false);
    auto referenceImage = reference.CreateImage(Checker(6, 4), 0);
    for (int i = 0; i < 2; ++i) {
        g.Cls();
        g.DrawImage(*still, 10, 10);
        reference.Cls();
        reference.DrawImage(*referenceImage, 10, 10);
        const Pixmap got = g.ReadPixels(10, 10, 6, 4);
        const Pixmap want = reference.ReadPixels(10, 10, 6, 4);
        for (size_t k = 0; k < want.pixels.size(); ++k)
            ASSERT_NEAR(got.pixels[k], want.pixels[k], 3) << "byte " << k << ", draw " << i;
        g.Flip(false);
    }
}

TEST_P(SdlGraphicsTest, ClicksReachAButtonAtItsScaledPlaceInAResizedWindow)
{
    auto& g = sdl->graphics;
    ASSERT_TRUE(g.OpenWindow(800, 600)) << sdl->display.LastError();
    // A button of the game's area, drawn each frame.
    struct Rect {
        int x, y, w, h;
    };
    const Rect button{612, 530, 150, 40};
    const struct {
        int width, height;
    } sizes[] = {{1024, 768}, {1280, 720}, {640, 480}, {500, 700}, {1200, 900}, {1280, 1024}, {800, 600}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        sdl->system.SetClientSize(size.width, size.height);
        SDL_PumpEvents();
        int w = 0, h = 0;
        sdl->system.ClientSize(w, h);
        if (w != size.width || h != size.height) GTEST_SKIP() << "the window system keeps the window at " << w << "x" << h;
        g.SetClsColor(0, 0, 0);
        g.Cls();
        g.SetBlend(BlendMode::Solid);
        g.SetColor(40, 200, 90);
        g.DrawRect(button.x, button.y, button.w, button.h);
        g.SetColor(255, 255, 255);
        // The back buffer stays the game's area whatever the window's size.
        const Pixmap drawn = g.ReadPixels(button.x + 1, button.y + 1, 1, 1);
        EXPECT_EQ(drawn.At(0, 0)[1], 200);
        g.Flip(false);

        const struct {
            int x, y;
        } spots[] = {{button.x, button.y},
                     {button.x + button.w - 1, button.y + button.h - 1},
                     {button.x + button.w / 2, button.y + button.h / 2}};
        for (const auto& spot : spots) {
            int wx = 0, wy = 0;
            sdl->display.LogicalToWindow(spot.x, spot.y, wx, wy);
            EXPECT_LT(wx, w);
            EXPECT_LT(wy, h);
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = wx;
            e.button.y = wy;
            std::deque<platform::Event> out;
            sdl->system.Translate(e, out);
            ASSERT_EQ(out.size(), 2u);
            const platform::Event& click = out.back();
            EXPECT_EQ(click.kind, platform::EventKind::MouseDown);
            EXPECT_GE(click.x, button.x);
            EXPECT_LT(click.x, button.x + button.w);
            EXPECT_GE(click.y, button.y);
            EXPECT_LT(click.y, button.y + button.h);
        }
    }
}

// How much a picture changes from pixel to pixel: steep edges score high, a
// picture smoothed by enlarging it low (squared, as an edge spread over more
// pixels changes by as much in all).
double Sharpness(const Pixmap& p)
{
    const auto luma = [&](int x, int y) {
        const uint8_t* q = p.At(x, y);
        return 0.3 * q[0] + 0.59 * q[1] + 0.11 * q[2];
    };
    double sum = 0;
    for (int y = 0; y + 1 < p.height; ++y)
        for (int x = 0; x + 1 < p.width; ++x)
            sum += std::pow(luma(x + 1, y) - luma(x, y), 2) + std::pow(luma(x, y + 1) - luma(x, y), 2);
    return sum / (p.width * p.height);
}

TEST_P(SdlGraphicsTest, AnEnlargedAreaIsDrawnAtTheOutputsResolutionFromTheFinerPictures)
{
    auto& g = sdl->graphics;
    ASSERT_TRUE(g.OpenWindow(800, 600)) << sdl->display.LastError();
    if (const std::string kept = Enlarge(); !kept.empty()) GTEST_SKIP() << kept;
    ASSERT_EQ(g.OutputScale(), 1.6f);
    ASSERT_EQ(sdl->display.DrawWidth(), 1280);
    ASSERT_EQ(sdl->display.DrawHeight(), 960);

    // A tile as the game ships it, once alone and once with its finer picture.
    const std::string art = std::string(ORIELWYN_SOURCE_ROOT) + "/art/pak/";
    const auto own = platform::DecodeImage(*platform::ReadWholeFile(art + "t_d5.png"));
    const auto twice = platform::DecodeImage(*platform::ReadWholeFile(art + "t_d5@2x.png"));
    ASSERT_TRUE(own && twice);
    g.SetAutoMidHandle(false);
    auto plain = g.CreateImage(*own, platform::kImageDefaultFlags);
    auto fine = g.CreateImage(*own, platform::kImageDefaultFlags);
    ASSERT_TRUE(g.AttachDetail(*fine, *twice, 2, 0, platform::kImageDefaultFlags));
    g.SetClsColor(0, 0, 0);
    g.Cls();
    g.DrawImage(*plain, 100, 100);
    g.DrawImage(*fine, 200, 100);
    // Inside the tile's face, where its picture is: the outline of the tile
    // is sharp either way.
    const auto drawn = [&](int x) {
        return g.ReadDrawnPixels(static_cast<int>((x + 9) * 1.6f), static_cast<int>(103 * 1.6f),
                                 static_cast<int>(26 * 1.6f), static_cast<int>(42 * 1.6f));
    };
    const double plainSharpness = Sharpness(drawn(100));
    const double fineSharpness = Sharpness(drawn(200));
    EXPECT_GT(fineSharpness, 1.25 * plainSharpness) << plainSharpness << " against " << fineSharpness;
    // Read in the area's pixels both are the same tile.
    const Pixmap a = g.ReadPixels(100, 100, own->width, own->height);
    const Pixmap b = g.ReadPixels(200, 100, own->width, own->height);
    double difference = 0;
    for (size_t k = 0; k < a.pixels.size(); ++k) difference += std::abs(a.pixels[k] - b.pixels[k]);
    EXPECT_LT(difference / static_cast<double>(a.pixels.size()), 20);

    // Lines and shapes keep an area pixel's width at the output's resolution.
    g.Cls();
    g.SetColor(255, 255, 255);
    g.DrawLine(10, 300, 60, 300);
    g.Plot(100, 300);
    const Pixmap line = g.ReadDrawnPixels(16, 478, 80, 6);
    int lit = 0;
    for (int y = 0; y < line.height; ++y) lit += line.At(20, y)[0] > 128;
    EXPECT_EQ(lit, 2) << "a line one area pixel wide covers 1.6 output pixels, rounded";
    EXPECT_EQ(g.ReadPixels(100, 300, 1, 1).At(0, 0)[0], 255);
    EXPECT_EQ(g.ReadPixels(101, 300, 1, 1).At(0, 0)[0], 0);
}

TEST_P(SdlGraphicsTest, AnEnlargedAreaKeepsItsDrawingInsideTheLetterboxAndItsBarsBlack)
{
    auto& g = sdl->graphics;
    ASSERT_TRUE(g.OpenWindow(800, 600)) << sdl->display.LastError();
    if (const std::string kept = Enlarge(); !kept.empty()) GTEST_SKIP() << kept;
    ASSERT_EQ(g.OutputScale(), 1.6f);  // 1280 x 960, 32 pixels of bar above and below

    // Two frames: the second must not show what the first left behind.
    for (int frame = 0; frame < 2; ++frame) {
        g.SetClsColor(20, 30, 40);
        g.Cls();
        g.SetColor(255, 255, 255);
        g.DrawRect(-100, -100, 1000, 800);  // far past every edge of the area
        g.SetViewport(700, 500, 100, 100);  // the game's own clip, in the corner
        g.SetColor(255, 0, 0);
        g.DrawRect(0, 0, 800, 600);
        g.SetViewport(0, 0, 800, 600);
        EXPECT_EQ(g.ReadPixels(0, 0, 1, 1).At(0, 0)[1], 255) << frame;
        EXPECT_EQ(g.ReadPixels(799, 599, 1, 1).At(0, 0)[1], 0) << frame;
        EXPECT_EQ(g.ReadPixels(699, 499, 1, 1).At(0, 0)[1], 255) << frame;
        g.Flip(false);
    }
    // The software renderer's window keeps its pixels across a flip, so what
    // was shown reads back; OpenGL's does not (it shows the area through an
    // offscreen copy).
    if (!sdl->display.SoftwareRenderer()) return;
    SDL_Renderer* renderer = sdl->display.Renderer();
    SDL_RenderSetViewport(renderer, nullptr);
    Pixmap shown(1280, 1024);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shown.pixels.data(), 1280 * 4), 0);
    for (const int y : {0, 31, 992, 1023})
        for (const int x : {0, 640, 1279})
            EXPECT_EQ(shown.At(x, y)[0] + shown.At(x, y)[1] + shown.At(x, y)[2], 0) << x << ", " << y;
    EXPECT_EQ(shown.At(0, 32)[1], 255);
    EXPECT_EQ(shown.At(1279, 991)[0], 255);
    EXPECT_EQ(shown.At(1279, 991)[1], 0);
}

TEST_P(SdlGraphicsTest, APictureDrawnEnlargedAgainTakesItsTintAlphaClipAndNewPixels)
{
    auto& g = sdl->graphics;
    ASSERT_TRUE(g.OpenWindow(800, 600)) << sdl->display.LastError();
    if (const std::string kept = Enlarge(); !kept.empty()) GTEST_SKIP() << kept;
    ASSERT_EQ(g.OutputScale(), 1.6f);

    Pixmap white(10, 10);
    std::fill(white.pixels.begin(), white.pixels.end(), uint8_t{255});
    g.SetAutoMidHandle(false);
    auto image = g.CreateImage(white, platform::kImageDynamic);
    auto other = g.CreateImage(white, 0);
    const auto at = [&](int x, int y) {
        const Pixmap p = g.ReadPixels(x, y, 1, 1);
        return std::array<int, 3>{p.At(0, 0)[0], p.At(0, 0)[1], p.At(0, 0)[2]};
    };
    // Drawn in frame after frame, as a background or a tile is.
    for (int frame = 0; frame < 3; ++frame) {
        g.SetClsColor(0, 0, 0);
        g.Cls();
        g.SetColor(255, 255, 255);
        g.SetAlpha(0.5f);
        g.DrawImage(*image, 100, 100);
        EXPECT_NEAR(at(105, 105)[0], 128, 2) << frame;
        g.SetAlpha(1);
        g.SetColor(0, 255, 0);
        g.DrawImage(*image, 200, 100);
        EXPECT_EQ(at(205, 105), (std::array<int, 3>{0, 255, 0})) << frame;
        EXPECT_EQ(at(211, 105), (std::array<int, 3>{0, 0, 0})) << frame;
        g.SetColor(255, 255, 255);
        g.Flip(false);
    }
    // A picture drawn the first time while the game clips keeps to the clip,
    // and so does what is drawn after it.
    g.Cls();
    g.SetViewport(300, 100, 5, 10);
    g.DrawImage(*other, 300, 100);
    g.DrawImage(*image, 295, 100);
    g.SetViewport(0, 0, 800, 600);
    EXPECT_EQ(at(302, 105)[0], 255);
    EXPECT_EQ(at(297, 105)[0], 0);
    EXPECT_EQ(at(307, 105)[0], 0);
    // Pixels grabbed into the picture are what it shows from then on.
    g.Cls();
    g.SetColor(0, 0, 255);
    g.DrawRect(400, 100, 10, 10);
    g.GrabImage(*image, 400, 100);
    g.Cls();
    g.SetColor(255, 255, 255);
    g.DrawImage(*image, 100, 100);
    EXPECT_EQ(at(105, 105), (std::array<int, 3>{0, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(BothRenderers, SdlGraphicsTest, ::testing::Values("opengl", "software"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Without a window system to talk to, the display is not ready and says why;
// it must not quietly draw into memory with no window for the player.
TEST(SdlDisplayTest, AWindowSystemThatCannotBeReachedIsNoDisplay)
{
    testsupport::ScopedEnv display("DISPLAY", ":987");  // a display nobody serves
    testsupport::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    testsupport::ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    {
        platform::SdlPlatform sdl;
        EXPECT_FALSE(sdl.display.Ready());
        EXPECT_FALSE(sdl.display.LastError().empty());
    }
}

TEST(RendererChoice, ASoftwareRasteriserOrNoOpenGLAtAllDrawsWithTheSoftwareRenderer)
{
    using Kind = platform::RendererChoice::Kind;
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Kind::Software},
        {"softpipe", Kind::Software},
        {"Mesa DRI swrast", Kind::Software},
        {"Software Rasterizer", Kind::Software},
        {"", Kind::Software},  // no OpenGL driver answered
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Kind::OpenGL},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", Kind::OpenGL},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", Kind::OpenGL},
        {"virgl (Mesa Intel(R) Xe Graphics)", Kind::OpenGL},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::RendererChoice::ForOpenGLDriver(c.name), c.kind) << c.name;
}

}  // namespace
