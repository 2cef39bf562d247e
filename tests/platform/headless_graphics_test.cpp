/*
 * Checks the headless graphics backend by drawing into its 800 x 600 back buffer, which starts
 * black, and reading pixels back. Helpers build RGBA pixmaps, read one pixel's colour through
 * ReadPixels, and count matching pixels straight from BackBuffer. Drawing state set on the
 * fixture's HeadlessGraphics lasts between draws within a test, so each test sets what it depends
 * on first. That state covers auto mid handle, blend, alpha, colour, scale, rotation, origin,
 * viewport and output scale. The cases cover handles, blend arithmetic, transforms, clipping,
 * shapes, animation frames, masking, grabbing, full-screen requests and finer versions drawn at
 * higher output scales.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

#include "platform/headless/headless_graphics.h"

namespace {

using platform::BlendMode;
using platform::HeadlessGraphics;
using platform::Pixmap;
using Rgb = std::array<int, 3>;

// Each pixel is written red, green, blue, alpha, the byte order At and CountColour read back.
Pixmap Filled(int w, int h, Rgb rgb, int a = 255)
{
    Pixmap p(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* q = p.At(x, y);
            q[0] = static_cast<uint8_t>(rgb[0]);
            q[1] = static_cast<uint8_t>(rgb[1]);
            q[2] = static_cast<uint8_t>(rgb[2]);
            q[3] = static_cast<uint8_t>(a);
        }
    }
    return p;
}

void Set(Pixmap& p, int x, int y, Rgb rgb, int a = 255)
{
    uint8_t* q = p.At(x, y);
    q[0] = static_cast<uint8_t>(rgb[0]);
    q[1] = static_cast<uint8_t>(rgb[1]);
    q[2] = static_cast<uint8_t>(rgb[2]);
    q[3] = static_cast<uint8_t>(a);
}

Rgb At(HeadlessGraphics& g, int x, int y)
{
    // Reads a 1 x 1 region and drops its alpha byte.
    const Pixmap p = g.ReadPixels(x, y, 1, 1);
    return {p.At(0, 0)[0], p.At(0, 0)[1], p.At(0, 0)[2]};
}

int CountColour(HeadlessGraphics& g, Rgb rgb)
{
    // Alpha is ignored, so a colour counts whatever its alpha.
    const Pixmap& p = g.BackBuffer();
    int n = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* q = p.At(x, y);
            if (q[0] == rgb[0] && q[1] == rgb[1] && q[2] == rgb[2]) ++n;
        }
    }
    return n;
}

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

class HeadlessGraphicsTest : public ::testing::Test {
protected:
    HeadlessGraphics g;
};

TEST_F(HeadlessGraphicsTest, ImageLandsWithItsHandleAtThePosition)
{
    Pixmap pix = Filled(4, 2, kRed);
    Set(pix, 3, 1, kGreen);
    // With auto mid handle off the handle is the top-left corner, so the 4 x 2 image covers x 10
    // to 13 and y 20 to 21, which is 8 pixels.
    g.SetAutoMidHandle(false);
    auto topLeft = g.CreateImage(pix, 0);
    g.DrawImage(*topLeft, 10, 20);
    EXPECT_EQ(At(g, 10, 20), kRed);
    EXPECT_EQ(At(g, 13, 21), kGreen);
    EXPECT_EQ(At(g, 14, 21), kBlack);
    EXPECT_EQ(At(g, 9, 20), kBlack);
    EXPECT_EQ(CountColour(g, kRed) + CountColour(g, kGreen), 8);

    g.SetAutoMidHandle(true);
    // With auto mid handle on, a 4 x 4 image gets its handle at (2, 2), so drawn at (100, 100) it
    // covers x and y 98 to 101.
    auto centred = g.CreateImage(Filled(4, 4, kBlue), 0);
    EXPECT_FLOAT_EQ(centred->HandleX(), 2.0f);
    g.DrawImage(*centred, 100, 100);
    EXPECT_EQ(At(g, 98, 98), kBlue);
    EXPECT_EQ(At(g, 101, 101), kBlue);
    EXPECT_EQ(At(g, 102, 101), kBlack);
    EXPECT_EQ(At(g, 97, 98), kBlack);
}

// One blend case: the background is painted solid, then a 2 x 2 image of source colour and
// sourceAlpha is drawn under mode, alpha and tint. The result is expected within 1 per channel.
struct BlendCase {
    const char* name;
    BlendMode mode;
    Rgb background;
    Rgb source;
    int sourceAlpha;
    float alpha;
    Rgb tint;
    Rgb expected;
};

TEST_F(HeadlessGraphicsTest, BlendModesAlphaAndTintMixAsDocumented)
{
    // Worked traces: half pixel alpha gives 200 * 128/255 ≈ 100 red and 200 * 0.5 = 100 blue.
    // Additive at alpha 0.5 adds half the source, so 100 + 100, 100 + 25, 100 + 0. Tint with half
    // alpha gives 200 * (255/255) * 0.5 = 100 red and blue.
    const BlendCase cases[] = {
        {"alpha opaque", BlendMode::Alpha, {0, 0, 255}, {255, 0, 0}, 255, 1.0f, kWhite, {255, 0, 0}},
        {"alpha half by SetAlpha", BlendMode::Alpha, {0, 0, 255}, {255, 0, 0}, 255, 0.5f, kWhite, {128, 0, 128}},
        {"alpha half by pixel", BlendMode::Alpha, {0, 0, 200}, {200, 0, 0}, 128, 1.0f, kWhite, {100, 0, 100}},
        {"alpha transparent pixel", BlendMode::Alpha, {10, 20, 30}, {255, 255, 255}, 0, 1.0f, kWhite, {10, 20, 30}},
        {"additive", BlendMode::Additive, {100, 100, 100}, {200, 50, 0}, 255, 0.5f, kWhite, {200, 125, 100}},
        {"additive saturates", BlendMode::Additive, {200, 200, 200}, {100, 100, 100}, 255, 1.0f, kWhite, {255, 255, 255}},
        {"solid ignores alpha", BlendMode::Solid, {255, 255, 255}, {0, 0, 0}, 0, 0.25f, kWhite, {0, 0, 0}},
        {"tint multiplies", BlendMode::Alpha, {0, 0, 0}, {255, 255, 255}, 255, 1.0f, {255, 128, 0}, {255, 128, 0}},
        {"tint and half alpha", BlendMode::Alpha, {0, 0, 0}, {200, 200, 200}, 255, 0.5f, {255, 0, 255}, {100, 0, 100}},
    };
    g.SetAutoMidHandle(false);
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The background is repainted each case with Solid and alpha 1 so the previous case's mode
        // and alpha do not leak into it.
        g.SetBlend(BlendMode::Solid);
        g.SetAlpha(1);
        g.SetColor(c.background[0], c.background[1], c.background[2]);
        g.DrawRect(0, 0, 4, 4);
        auto image = g.CreateImage(Filled(2, 2, c.source, c.sourceAlpha), 0);
        g.SetBlend(c.mode);
        g.SetAlpha(c.alpha);
        g.SetColor(c.tint[0], c.tint[1], c.tint[2]);
        // The 2 x 2 image at (1, 1) covers (1, 1) to (2, 2), inside the 4 x 4 background, leaving
        // (0, 0) as background.
        g.DrawImage(*image, 1, 1);
        const Rgb got = At(g, 1, 1);
        // A tolerance of 1 absorbs rounding, for example 255 * 0.5 = 127.5 taken as 128.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], c.expected[k], 1) << "channel " << k;
        EXPECT_EQ(At(g, 0, 0), c.background);  // outside the image
    }
}

TEST_F(HeadlessGraphicsTest, ScaleAndRotationTurnAboutTheHandle)
{
    g.SetAutoMidHandle(false);
    Pixmap pix = Filled(2, 2, kRed);
    Set(pix, 1, 0, kGreen);
    Set(pix, 0, 1, kBlue);
    Set(pix, 1, 1, kWhite);
    auto image = g.CreateImage(pix, 0);

    // Scale (2, 3) makes each source pixel 2 wide and 3 tall: red at x 10 to 11 and y 10 to 12,
    // green to its right, blue and white below from y 13 to 15.
    g.SetScale(2, 3);
    g.DrawImage(*image, 10, 10);
    EXPECT_EQ(At(g, 10, 10), kRed);
    EXPECT_EQ(At(g, 11, 12), kRed);
    EXPECT_EQ(At(g, 12, 12), kGreen);
    EXPECT_EQ(At(g, 13, 13), kWhite);
    EXPECT_EQ(At(g, 10, 15), kBlue);
    EXPECT_EQ(At(g, 14, 10), kBlack);
    EXPECT_EQ(At(g, 10, 16), kBlack);

    // A quarter turn is clockwise on the screen: the image's x axis points
    // down. About the top-left handle the picture lands left of the point.
    g.Cls();
    g.SetScale(1, 1);
    g.SetRotation(90);
    // Turned 90 degrees about the top-left corner, source (x, y) maps to screen (-y, x): red to
    // (49, 50), green to (49, 51), blue to (48, 50).
    g.DrawImage(*image, 50, 50);
    EXPECT_EQ(At(g, 49, 50), kRed);
    EXPECT_EQ(At(g, 49, 51), kGreen);
    EXPECT_EQ(At(g, 48, 50), kBlue);
    EXPECT_EQ(At(g, 48, 51), kWhite);
    // Only the four source pixels are drawn, which shows the scale is back to 1.
    EXPECT_EQ(CountColour(g, kBlack), 800 * 600 - 4);

    // About a centred handle a half turn swaps the corners in place.
    g.Cls();
    // The mid handle (1, 1) puts the picture around (50, 50), so a half turn sends red from (49,
    // 49) to (50, 50) and white the other way.
    image->MidHandle();
    g.SetRotation(180);
    g.DrawImage(*image, 50, 50);
    EXPECT_EQ(At(g, 49, 49), kWhite);
    EXPECT_EQ(At(g, 50, 50), kRed);
    EXPECT_EQ(At(g, 50, 49), kBlue);
    EXPECT_EQ(At(g, 49, 50), kGreen);
}

TEST_F(HeadlessGraphicsTest, ViewportClipsAndOriginShifts)
{
    g.SetColor(255, 0, 0);
    // The viewport clips the 100 x 100 rectangle to 5 x 4 = 20 pixels at x 10 to 14 and y 20 to
    // 23.
    g.SetViewport(10, 20, 5, 4);
    g.DrawRect(0, 0, 100, 100);
    EXPECT_EQ(CountColour(g, kRed), 20);
    EXPECT_EQ(At(g, 10, 20), kRed);
    EXPECT_EQ(At(g, 14, 23), kRed);
    EXPECT_EQ(At(g, 15, 23), kBlack);
    EXPECT_EQ(At(g, 9, 20), kBlack);

    // The viewport is in screen pixels; the origin moves drawing only.
    g.Cls();
    // The viewport is reset to the full screen because the clipped one from above would still
    // apply.
    g.SetViewport(0, 0, 800, 600);
    g.SetOrigin(656, 504);
    g.DrawRect(0, 0, 2, 2);
    g.Plot(10, 0);
    EXPECT_EQ(At(g, 656, 504), kRed);
    EXPECT_EQ(At(g, 657, 505), kRed);
    EXPECT_EQ(At(g, 666, 504), kRed);
    // The 2 x 2 rectangle at (656, 504) gives 4 pixels and the plot at (666, 504) the fifth.
    EXPECT_EQ(CountColour(g, kRed), 5);
}

TEST_F(HeadlessGraphicsTest, ShapesCoverTheirPixels)
{
    g.SetColor(0, 255, 0);
    g.DrawLine(0, 5, 9, 5);
    // Both end points are drawn: x 0 to 9 is 10 pixels, and the vertical line adds 10 more.
    EXPECT_EQ(CountColour(g, kGreen), 10);
    g.DrawLine(20, 0, 20, 9);
    EXPECT_EQ(CountColour(g, kGreen), 20);
    g.Cls();
    g.DrawLine(0, 0, 5, 5);  // a diagonal, one pixel a step
    EXPECT_EQ(CountColour(g, kGreen), 6);
    EXPECT_EQ(At(g, 3, 3), kGreen);

    g.Cls();
    g.DrawOval(100, 100, 20, 10);
    EXPECT_EQ(At(g, 110, 105), kGreen);
    EXPECT_EQ(At(g, 100, 100), kBlack);  // corner of the box, outside the oval
    EXPECT_EQ(At(g, 119, 109), kBlack);
    const int area = CountColour(g, kGreen);
    // The box of 20 x 10 holds an oval of radii 10 and 5, area π * 10 * 5 ≈ 157, allowed to differ
    // by 8.
    EXPECT_NEAR(area, 3.14159 * 10 * 5, 8);

    // A rectangle scaled and turned about its corner.
    g.Cls();
    g.SetScale(2, 1);
    g.SetRotation(90);
    // Shapes follow the same scale and rotation as images: the 3 x 1 rectangle scaled to 6 x 1 and
    // turned about (200, 200) covers x 199, y 200 to 205.
    g.DrawRect(200, 200, 3, 1);
    EXPECT_EQ(CountColour(g, kGreen), 6);
    EXPECT_EQ(At(g, 199, 200), kGreen);
    EXPECT_EQ(At(g, 199, 205), kGreen);
}

TEST_F(HeadlessGraphicsTest, AnimImagesCutFramesLeftToRightTopToBottom)
{
    g.SetAutoMidHandle(false);
    Pixmap strip(4, 4);
    const Rgb colours[4] = {kRed, kGreen, kBlue, kWhite};
    for (int cell = 0; cell < 4; ++cell) {
        for (int y = 0; y < 2; ++y) {
            // Cells are numbered left to right, then top to bottom: red top-left, green top-right,
            // blue bottom-left, white bottom-right.
            for (int x = 0; x < 2; ++x) Set(strip, (cell % 2) * 2 + x, (cell / 2) * 2 + y, colours[cell]);
        }
    }
    // Three 2 x 2 frames starting at cell 1 give green, blue and white.
    auto anim = g.CreateAnimImage(strip, 2, 2, 1, 3, 0);
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->Frames(), 3);
    EXPECT_EQ(anim->Width(), 2);
    for (int frame = 0; frame < 3; ++frame) {
        g.DrawImage(*anim, 10.0f * frame, 0, frame);
        EXPECT_EQ(At(g, 10 * frame + 1, 1), colours[frame + 1]);
    }
    g.DrawImage(*anim, 50, 0, 3);  // no such frame: nothing drawn
    EXPECT_EQ(At(g, 50, 0), kBlack);

    // Starting at cell 2, three frames would need cell 4 of four; a cell width of 0 or one wider
    // than the 4-pixel strip is refused, as is an empty pixmap.
    EXPECT_FALSE(g.CreateAnimImage(strip, 2, 2, 2, 3, 0));  // past the last cell
    EXPECT_FALSE(g.CreateAnimImage(strip, 0, 2, 0, 1, 0));
    EXPECT_FALSE(g.CreateAnimImage(strip, 5, 2, 0, 1, 0));
    EXPECT_FALSE(g.CreateImage(Pixmap(), 0));
}

TEST_F(HeadlessGraphicsTest, MaskedImagesDropPureBlack)
{
    g.SetAutoMidHandle(false);
    Pixmap pix = Filled(2, 1, kBlack);
    Set(pix, 1, 0, {1, 0, 0});
    g.SetColor(0, 0, 255);
    g.DrawRect(0, 0, 10, 10);
    g.SetColor(255, 255, 255);
    // The white tint leaves colours unchanged, so only masking decides what shows. Pure black (0,
    // 0, 0) is skipped and the blue background stays, while (1, 0, 0) is drawn.
    g.DrawImage(*g.CreateImage(pix, platform::kImageMasked), 0, 0);
    g.DrawImage(*g.CreateImage(pix, platform::kImageDefaultFlags), 0, 1);
    EXPECT_EQ(At(g, 0, 0), kBlue);
    EXPECT_EQ(At(g, 1, 0), (Rgb{1, 0, 0}));
    EXPECT_EQ(At(g, 0, 1), kBlack);  // the default flags do not mask
}

TEST_F(HeadlessGraphicsTest, GrabbedImageRedrawsThePictureItCameFrom)
{
    g.SetColor(255, 0, 0);
    g.DrawRect(30, 40, 3, 2);
    g.SetColor(0, 255, 0);
    g.Plot(32, 41);
    // Auto mid handle is on in this test, so the 6 x 4 blank image with 2 frames gets its handle
    // at (3, 2).
    auto grabbed = g.CreateBlankImage(6, 4, 2, platform::kImageDynamic);
    ASSERT_TRUE(grabbed);
    EXPECT_FLOAT_EQ(grabbed->HandleX(), 3.0f);
    g.SetOrigin(10, 10);
    // The grabbed 6 x 4 region, x 28 to 33 and y 39 to 42, holds the red rectangle at x 30 to 32,
    // y 40 to 41 and the green plot.
    g.GrabImage(*grabbed, 21, 31, 1);  // top-left (21 + 10 - 3, 31 + 10 - 2) = (28, 39)
    const Pixmap before = g.ReadPixels(0, 0, 100, 100);
    g.Cls();
    g.SetColor(255, 255, 255);
    // Drawn back at the same point and origin with a white tint, frame 1 gives the first 100 x 100
    // pixels exactly as they were.
    g.DrawImage(*grabbed, 21, 31, 1);
    EXPECT_EQ(g.ReadPixels(0, 0, 100, 100).pixels, before.pixels);
    g.Cls();
    g.DrawImage(*grabbed, 21, 31, 0);  // the other frame is still empty
    EXPECT_EQ(CountColour(g, kBlack), 800 * 600);
}

TEST_F(HeadlessGraphicsTest, ClsColourAndReadPixelsOutsideTheBuffer)
{
    g.SetClsColor(10, 20, 30);
    g.Cls();
    EXPECT_EQ(At(g, 799, 599), (Rgb{10, 20, 30}));
    // The region starts at (798, 598), so its pixel (1, 1) is screen (799, 599), and pixels past x
    // or y 799 or 599 lie off the buffer.
    const Pixmap edge = g.ReadPixels(798, 598, 4, 4);
    EXPECT_EQ(edge.At(1, 1)[2], 30);
    EXPECT_EQ(edge.At(1, 1)[3], 255);
    EXPECT_EQ(edge.At(2, 2)[3], 0);  // off the buffer: transparent
    EXPECT_EQ(edge.At(3, 0)[0], 0);
}

TEST_F(HeadlessGraphicsTest, FullScreenOpensOnlyListedModesAndSwitchesForceFailures)
{
    g.SetModes({{800, 600, 16, 75}, {1024, 768, 32, 60}});
    // Only 800 x 600 at depth 16 is listed, so depths 32 and 24 fail.
    EXPECT_FALSE(g.OpenFullScreen(800, 600, 32, 60));
    EXPECT_FALSE(g.OpenFullScreen(800, 600, 24, 60));
    // The listed mode has refresh 75 yet a request for 60 opens, so only size and depth are
    // matched.
    EXPECT_TRUE(g.OpenFullScreen(800, 600, 16, 60));
    EXPECT_TRUE(g.IsOpen());
    EXPECT_TRUE(g.IsFullScreen());
    EXPECT_EQ(g.OpenDepth(), 16);
    // Every attempt is logged, failed ones included, in call order.
    ASSERT_EQ(g.OpenRequests().size(), 3u);
    EXPECT_EQ(g.OpenRequests()[0].depth, 32);
    EXPECT_FALSE(g.OpenRequests()[0].opened);
    EXPECT_TRUE(g.OpenRequests()[2].opened);

    // SetFullScreenFails makes even the listed mode fail.
    g.SetFullScreenFails(true);
    EXPECT_FALSE(g.OpenFullScreen(800, 600, 16, 60));
    g.SetWindowFails(true);
    g.Close();
    EXPECT_FALSE(g.OpenWindow(800, 600));
    EXPECT_FALSE(g.IsOpen());
    // With no window open the refresh rate reads -1, and an opened window reports 60.
    EXPECT_EQ(g.RefreshRate(), -1);
    g.SetWindowFails(false);
    EXPECT_TRUE(g.OpenWindow(800, 600));
    EXPECT_FALSE(g.IsFullScreen());
    EXPECT_EQ(g.RefreshRate(), 60);

    g.Flip(true);
    g.Flip(false);
    EXPECT_EQ(g.FlipCount(), 2);
    // Every Flip is counted, and LastFlipSync holds the argument of the most recent one.
    EXPECT_FALSE(g.LastFlipSync());
}

// Pictures with a finer version: the version drawn follows the output's
// scale, the picture's own size and handle place it either way.
TEST_F(HeadlessGraphicsTest, FinerVersionIsDrawnFromOneAndAHalfTimesTheAreaOn)
{
    g.SetAutoMidHandle(false);
    auto image = g.CreateImage(Filled(4, 3, kRed), 0);
    Pixmap fine = Filled(8, 6, kBlue);
    Set(fine, 7, 5, kGreen);  // the finer version's last pixel
    // The finer 8 x 6 version is exactly twice the 4 x 3 image, the size AttachDetail accepts at
    // factor 2.
    ASSERT_TRUE(g.AttachDetail(*image, fine, 2, 0, 0));
    const struct {
        float scale;
        Rgb expected;
    } cases[] = {{1.0f, kRed}, {1.49f, kRed}, {1.5f, kBlue}, {2.0f, kBlue}, {2.4f, kBlue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        g.SetOutputScale(c.scale);
        g.Cls();
        g.DrawImage(*image, 10, 20);
        EXPECT_EQ(c.expected, At(g, 10, 20));
        EXPECT_EQ(kBlack, At(g, 14, 20)) << "the picture keeps its own width";
        EXPECT_EQ(kBlack, At(g, 10, 23)) << "and height";
        // Its last area pixel samples the finer version's last pixel.
        EXPECT_EQ(c.scale >= 1.5f ? kGreen : kRed, At(g, 13, 22));
    }
}

TEST_F(HeadlessGraphicsTest, AFinerVersionGivenBySourceIsReadOnceWhenFirstDrawnEnlarged)
{
    g.SetAutoMidHandle(false);
    for (bool there : {true, false}) {
        SCOPED_TRACE(there);
        auto image = g.CreateImage(Filled(4, 3, kRed), 0);
        int reads = 0;
        // The source counts its reads. When there is false it returns nothing, which leaves the
        // image to be drawn itself.
        platform::Graphics::SetDetailSource(
            *image,
            [&]() -> std::optional<Pixmap> {
                ++reads;
                if (!there) return std::nullopt;
                return Filled(8, 6, kBlue);
            },
            2, 0, 0);
        g.SetOutputScale(1.49f);
        g.DrawImage(*image, 10, 20);
        // At 1.49 the finer version is not needed, so the source is not read.
        EXPECT_EQ(reads, 0);
        g.SetOutputScale(2);
        for (int i = 0; i < 2; ++i) {
            g.DrawImage(*image, 10, 20);
            EXPECT_EQ(there ? kBlue : kRed, At(g, 11, 21)) << "missing, the picture itself is drawn";
        }
        // One read in both cases: the source's result is kept after the first enlarged draw, even
        // when it was missing.
        EXPECT_EQ(reads, 1);
    }
}

TEST_F(HeadlessGraphicsTest, WithoutAFinerVersionThePictureItselfIsDrawnEnlarged)
{
    g.SetAutoMidHandle(false);
    auto image = g.CreateImage(Filled(4, 3, kRed), 0);
    // Pictures that are not the image's at twice its size are refused.
    EXPECT_FALSE(g.AttachDetail(*image, Filled(8, 7, kBlue), 2, 0, 0));
    // An 8 x 7 picture is not twice 4 x 3, and a factor of 1 is refused, so no detail is attached.
    EXPECT_FALSE(g.AttachDetail(*image, Filled(4, 3, kBlue), 1, 0, 0));
    EXPECT_EQ(image->Detail(), nullptr);
    g.SetOutputScale(2);
    g.DrawImage(*image, 10, 20);
    EXPECT_EQ(kRed, At(g, 12, 21));
}

TEST_F(HeadlessGraphicsTest, FinerFramesAreCutAsTheImageWas)
{
    g.SetAutoMidHandle(false);
    // Three frames of 2 x 2 from a strip of four, starting at the second.
    const Pixmap strip = Filled(8, 2, kBlack);
    Pixmap fine = Filled(16, 4, kBlack);
    const Rgb colours[] = {kRed, kGreen, kBlue, kWhite};
    for (int cell = 0; cell < 4; ++cell)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) Set(fine, cell * 4 + x, y, colours[cell]);
    auto frames = g.CreateAnimImage(strip, 2, 2, 1, 3, 0);
    ASSERT_TRUE(frames);
    // The finer strip holds four 4 x 4 cells; frame k must show cell k + 1, the same cells the
    // image's frames were cut from.
    ASSERT_TRUE(g.AttachDetail(*frames, fine, 2, 1, 0));
    g.SetOutputScale(2);
    for (int frame = 0; frame < 3; ++frame) {
        // Frames stay at the image's own 2 x 2 size, so draws 4 apart never overlap.
        g.DrawImage(*frames, 10.0f + 4 * frame, 10, frame);
        EXPECT_EQ(colours[frame + 1], At(g, 11 + 4 * frame, 11)) << frame;
    }
}

TEST_F(HeadlessGraphicsTest, AGrabbedPictureDropsAFinerVersionItNoLongerMatches)
{
    g.SetAutoMidHandle(false);
    auto image = g.CreateImage(Filled(2, 2, kRed), platform::kImageDynamic);
    ASSERT_TRUE(g.AttachDetail(*image, Filled(4, 4, kBlue), 2, 0, 0));
    g.SetColor(0, 255, 0);
    g.DrawRect(0, 0, 2, 2);
    // The grab replaces the 2 x 2 pixels with green, and the finer blue version no longer matches,
    // so it is dropped.
    g.GrabImage(*image, 0, 0);
    EXPECT_EQ(image->Detail(), nullptr);
    g.SetColor(255, 255, 255);
    g.SetOutputScale(2);
    g.DrawImage(*image, 30, 30);
    // At output scale 2 the grabbed green is drawn, not the old blue.
    EXPECT_EQ(kGreen, At(g, 31, 31));
}

}  // namespace
