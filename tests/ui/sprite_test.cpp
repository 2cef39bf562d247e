/*
 * Tests TSprite's per-tick animation, rotation and motion, its screen bounds, its drawing with
 * tint, shadow and glow, and Kill on an attached sprite. The fixture builds solid square pictures
 * on the headless graphics device and reads single pixels back. Ticks sets Delta to one, so each
 * ManageAnim call advances exactly one tick, and it can record the frame after each call. The
 * drawing tests also check that the graphics state is back to neutral afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/globals.h"
#include "resources/font_style.h"
#include "resources/game_image.h"
#include "support/game_fixture.h"
#include "ui/sprite.h"

namespace {

class SpriteTest : public testsupport::GameFixture {
protected:
    // A solid square picture of one colour, handle at the top-left or centre.
    std::shared_ptr<TGameImage> Square(int size, uint8_t r, uint8_t g, uint8_t b, int mid)
    {
        platform::Pixmap pixmap(size, size);
        for (int py = 0; py < size; ++py)
            for (int px = 0; px < size; ++px) {
                uint8_t* p = pixmap.At(px, py);
                p[0] = r;
                p[1] = g;
                p[2] = b;
                p[3] = 255;
            }
        // The platform's automatic mid-handle is turned off so that the handle follows `mid`
        // alone, which the bounds tests rely on.
        headless_.graphics.SetAutoMidHandle(false);
        return TGameImage::CreateFromImage(headless_.graphics.CreateImage(pixmap, 0), "SQUARE", mid);
    }

    std::vector<int> Pixel(int x, int y)
    {
        const platform::Pixmap p = headless_.graphics.ReadPixels(x, y, 1, 1);
        // Only red, green and blue are returned; alpha is dropped.
        return {p.At(0, 0)[0], p.At(0, 0)[1], p.At(0, 0)[2]};
    }

    void Ticks(TSprite& s, int n, std::vector<int>* frames = nullptr)
    {
        // A Delta of one makes each call advance one tick.
        Delta = 1.0f;
        for (int i = 0; i < n; ++i) {
            s.ManageAnim();
            if (frames) frames->push_back(s.GetAnimFrame());
        }
    }
};

TEST_F(SpriteTest, NonLoopingAnimationHoldsItsLastFrameAndCallsBackEveryTick)
{
    TSprite s;
    int calls = 0;
    s.AnimStoppedFunction = [&](TSprite&) { return ++calls; };
    s.SetupAnim(4, 500, 1, 0, 0, 0, 0);  // 4 frames over 100 ticks
    std::vector<int> frames;
    Ticks(s, 99, &frames);
    EXPECT_EQ(frames.front(), 0);
    // 500 ms is 100 ticks of 5 ms, or 25 ticks per frame, so the 25th tick (index 24) shows frame
    // 1.
    EXPECT_EQ(frames[24], 1);
    EXPECT_EQ(frames[49], 2);
    EXPECT_EQ(frames[74], 3);
    EXPECT_EQ(calls, 0);
    // The end is reached on tick 100. From then on the callback runs every tick while the last
    // frame holds, so ticks 100 to 104 give 5 calls.
    Ticks(s, 5, &frames);
    EXPECT_EQ(frames.back(), 3);
    EXPECT_EQ(calls, 5);
}

TEST_F(SpriteTest, LimitedLoopsStopOnTheLastFrameWithoutCallBack)
{
    TSprite s;
    int calls = 0;
    s.AnimStoppedFunction = [&](TSprite&) { return ++calls; };
    s.SetupAnim(4, 100, 1, 0, 0, 0, 1);  // 20 ticks a pass
    s.LoopCount = 3;
    int ends = 0;
    Delta = 1.0f;
    // ManageAnim returns nonzero once per finished pass, and 60 ticks are three passes of 20
    // ticks.
    for (int i = 0; i < 60; ++i) ends += s.ManageAnim();
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(s.Loop, 0);
    EXPECT_EQ(s.frame, 3);
    // A run ended by LoopCount leaves Loop at 0 on the last frame and never calls
    // AnimStoppedFunction.
    EXPECT_EQ(calls, 0);
}

TEST_F(SpriteTest, PingPongTurnsAtBothEnds)
{
    TSprite s;
    s.SetupAnim(4, 100, 1, 0, 0, 1, 1);
    // The first pass of 20 ticks ends on the last frame, and the 21st tick turns it back; 20 more
    // ticks reach the first frame and turn it forward again.
    Ticks(s, 21);
    EXPECT_EQ(s.AnimReverse, 1);
    Ticks(s, 20);
    EXPECT_EQ(s.AnimReverse, 0);
    EXPECT_GT(s.AnimCounter, 0.0f);
}

TEST_F(SpriteTest, AnimationShorterThanATickStandsAtItsEnd)
{
    // Whichever way the counter runs, the frames go first to last, or last
    // to first when reversed; an animation of no length is always at its end.
    for (int ms : {0, 3})
        for (int counterDir : {0, 1})
            for (int reverse : {0, 1}) {
                SCOPED_TRACE(::testing::Message() << ms << " ms, counter " << counterDir << ", reverse " << reverse);
                TSprite s;
                s.SetupAnim(4, ms, counterDir, reverse, 0, 0, 0);
                std::vector<int> frames;
                Ticks(s, 3, &frames);
                // 0 ms and 3 ms are both shorter than one 5 ms tick, so from the first tick the
                // frame stands at 3, or at 0 when reversed.
                EXPECT_EQ(frames, std::vector<int>(3, reverse ? 0 : 3));
            }
}

TEST_F(SpriteTest, RotationScaleAndMotionPerTick)
{
    TSprite s;
    Delta = 1.0f;
    s.SetupRotation(2.0f, 0, 1, 0);
    s.Rotation = 359.0f;
    // 359 + 2 = 361, which wraps to 1.
    s.ManageRotation();
    EXPECT_FLOAT_EQ(s.Rotation, 1.0f);

    s.SetScaleXY(2.0f, 0.0f);
    // A zero Y scale takes the X value.
    EXPECT_FLOAT_EQ(s.ScaleY, 2.0f);

    TSprite m;
    m.dy = 1.0f;
    m.ygravity = 0.5f;
    m.Move();
    EXPECT_FLOAT_EQ(m.y, 1.0f);  // position first, then velocity
    EXPECT_FLOAT_EQ(m.dy, 1.5f);
    m.Rotation = 90.0f;
    m.speed = 2.0f;
    m.y = 0.0f;
    // At 90 degrees, forward is along +x: x gains the full speed of 2 and y stays at 0.
    m.MoveForward();
    EXPECT_NEAR(m.x, 2.0f, 1e-5);
    EXPECT_NEAR(m.y, 0.0f, 1e-5);
}

TEST_F(SpriteTest, BoundsOfMidHandledAndTopLeftSprites)
{
    struct Case {
        int mid;
        float x;
        bool out;
    } cases[] = {{1, -21, true}, {1, -20, false}, {1, 820, false}, {1, 821, true},
                 {0, -41, true}, {0, -40, false}, {0, 800, false}, {0, 801, true}};
    // For a 40-pixel square, a mid-handled sprite is out once its centre is more than 20 pixels
    // past either edge (below −20 or above 820); a top-left-handled one is out once x is below −40
    // or above 800.
    for (const Case& c : cases) {
        auto s = TSprite::Create(Square(40, 255, 0, 0, c.mid), c.x, 300);
        EXPECT_EQ(s->OutOfBounds(), c.out) << "mid " << c.mid << " x " << c.x;
    }
    auto s = TSprite::Create(Square(20, 255, 0, 0, 1), 5, 300);
    // BoundsCheck pushes the 20-pixel mid-handled square inward until half its width, 10, is on
    // screen.
    s->BoundsCheck();
    EXPECT_FLOAT_EQ(s->x, 10.0f);
}

TEST_F(SpriteTest, DrawsTintShadowAndGlowAndLeavesNeutralState)
{
    auto& g = headless_.graphics;
    g.SetClsColor(255, 255, 255);
    g.Cls();
    auto s = TSprite::Create(Square(8, 200, 200, 200, 0), 100, 100);
    // The shadow is offset 10 pixels to the right, so the 8-pixel shadow covers x 110 to 117: 115
    // is shaded and 120 is not.
    s->SetShadow(1, 10, 0, 0.5f);
    s->Draw();
    EXPECT_EQ(Pixel(104, 104), (std::vector<int>{200, 200, 200}));
    // Black at half alpha over white, beside the picture.
    EXPECT_NEAR(Pixel(115, 104)[0], 128, 2);
    EXPECT_EQ(Pixel(120, 104)[0], 255);

    g.SetClsColor(0, 0, 0);
    g.Cls();
    s->SetShadow(0, 0, 0, 0);
    s->Color = TColor::Create(255, 0, 0, 1.0f);
    s->Draw();
    // The tint multiplies the picture's colour: red stays at 200 × 255 / 255 = 200, while green
    // and blue drop to 0.
    EXPECT_EQ(Pixel(104, 104), (std::vector<int>{200, 0, 0}));

    g.Cls();
    s->Color.reset();
    s->SetGlow(1, 0.25f, 0, 0, 1);
    s->Draw();
    const std::vector<int> glowing = Pixel(104, 104);
    EXPECT_GT(glowing[0], 200);  // additive pass brightens

    // After all three draws, the colour is back to white, the blend mode to alpha, and alpha and
    // scale to 1.
    int r, gg, b;
    g.GetColor(r, gg, b);
    EXPECT_EQ(r + gg + b, 255 * 3);
    EXPECT_EQ(g.GetBlend(), platform::BlendMode::Alpha);
    EXPECT_FLOAT_EQ(g.GetAlpha(), 1.0f);
    float sx, sy;
    g.GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1.0f);
}

TEST_F(SpriteTest, AlphaIsLeftAloneWhenNotUsed)
{
    auto& g = headless_.graphics;
    g.Cls();
    auto s = TSprite::Create(Square(8, 200, 200, 200, 0), 100, 100);
    s->UseAlpha = 0;
    s->Alpha = 1.0f;
    g.SetAlpha(0.5f);
    s->Draw();
    // With UseAlpha at 0 the sprite's Alpha of 1 is ignored and the global 0.5 applies, so 200
    // over black gives about 100.
    EXPECT_NEAR(Pixel(104, 104)[0], 100, 2);
    EXPECT_FLOAT_EQ(g.GetAlpha(), 0.5f);
    // Restores the global alpha for later drawing.
    g.SetAlpha(1.0f);
}

TEST_F(SpriteTest, KillTakesTheAttachedSpriteAlong)
{
    struct Counting : TSprite {
        int kills = 0;
        int Kill() override { return ++kills; }
    };
    auto attached = std::make_shared<Counting>();
    TSprite s;
    s.AttachedSprite = attached;
    // Kill on the owner calls the attached sprite's Kill and clears the pointer.
    s.Kill();
    EXPECT_EQ(attached->kills, 1);
    EXPECT_FALSE(s.AttachedSprite);
    s.AttachedSprite = attached;
    // With KillAttachedSprite at 0, the attached sprite's Kill is not called.
    s.KillAttachedSprite = 0;
    s.Kill();
    EXPECT_EQ(attached->kills, 1);
}

}  // namespace
