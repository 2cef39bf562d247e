/*
 * Implements the general on-screen object: picture, position, motion, scale, rotation, frame
 * animation and glow. Methods called each logic tick (ManageAnim, ManageGlow, ManageScale,
 * ManageRotation, Move and the like) advance state by the global Delta, and the drawing methods
 * only read that state. Draw calls DoDraw, which sets scale, rotation, alpha and tint, draws
 * shadow and picture through DrawAt, then restores the defaults; DrawLight reuses DoDraw under
 * additive blending. Animation progress is AnimCounter, between 0 and AnimLength ticks, which
 * GetAnimFrame turns into a frame.
 */
#include "ui/sprite.h"

#include <cctype>
#include <cmath>

#include "base/globals.h"
#include "core/game.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/services.h"
#include "resources/font_style.h"
#include "resources/game_image.h"
#include "ui/redraw_due.h"

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// The game never scrolls its screens; scrolled drawing keeps the framework's
// arithmetic with a scroll position of zero.
constexpr float kScrollX = 0.0f;
constexpr float kScrollY = 0.0f;

using platform::Gfx;

}  // namespace

std::shared_ptr<TSprite> TSprite::Create(std::shared_ptr<TGameImage> picture, float px, float py)
{
    auto sprite = std::make_shared<TSprite>();
    sprite->SetImage(std::move(picture));
    sprite->SetPosition(px, py);
    return sprite;
}

std::shared_ptr<TSprite> TSprite::CreateFromFile(const std::string& file, float px, float py, int centre, int flags)
{
    std::shared_ptr<TGameImage> picture = TGameImage::Create(Game->ImagePath + file + ".png", flags, 1);
    auto sprite = Create(std::move(picture), px, py);
    // Only the position is centred; unlike Centre, the picture's handle is not changed here.
    if (centre != 0) sprite->SetPosition(static_cast<float>(ScreenWidth / 2), static_cast<float>(ScreenHeight / 2));
    return sprite;
}

int TSprite::SetImage(std::shared_ptr<TGameImage> picture)
{
    image = std::move(picture);
    // With a null picture GetSize keeps the previous sizes.
    GetSize();
    return 0;
}

int TSprite::GetSize()
{
    if (image) {
        w = image->w;
        h = image->h;
        w2 = image->w2;
        h2 = image->h2;
    }
    return 0;
}

int TSprite::SetName(const std::string& newName)
{
    name = newName;
    // Names are kept upper-cased, which MenuSelectRadio relies on when it compares them with
    // UpperName(selected).
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return 0;
}

int TSprite::SetPosition(float newX, float newY)
{
    x = newX;
    y = newY;
    return 0;
}

int TSprite::Centre()
{
    // With the handle in the middle of the picture, the screen centre is the picture's centre.
    if (image) image->MidHandle(1);
    x = static_cast<float>(ScreenWidth / 2);
    y = static_cast<float>(ScreenHeight / 2);
    return 0;
}

int TSprite::CentreX(int newY)
{
    if (image) image->MidHandle(1);
    x = static_cast<float>(ScreenWidth / 2);
    y = static_cast<float>(newY);
    return 0;
}

int TSprite::SetScaleXY(float sx, float sy)
{
    ScaleX = sx;
    // A sy of 0 means uniform scale: SetScaleXY(2, 0) gives 2 and 2.
    ScaleY = sy == 0.0f ? sx : sy;
    return 0;
}

int TSprite::SetShadow(int on, float sx, float sy, float alpha)
{
    Shadow = on;
    ShadowX = sx;
    ShadowY = sy;
    ShadowAlpha = alpha;
    return 0;
}

int TSprite::SetGlow(int mode, float glow, float glowSpeed, float min, float max)
{
    GlowMode = mode;
    Glow = glow;
    GlowSpeed = glowSpeed;
    GlowMin = min;
    GlowMax = max;
    GlowRange = max - min;
    // Only mode 3 starts the counter; ManageGlow maps its ratio into GlowMin … GlowMax.
    if (mode == 3) GlowCounter.Init(0.0f, 360.0f, glowSpeed);
    return 0;
}

int TSprite::SetupAnim(int frames, int lengthMs, int counterDir, int reverse, int randomStart, int pingPong, int loop)
{
    frame = 0;
    FramesTotal = frames;
    AnimLength = static_cast<int>(MsToTicks(lengthMs));
    AnimCounterDir = counterDir;
    AnimReverse = reverse;
    PingPong = pingPong;
    Loop = loop;
    // Ticks per frame: 4 frames over 20 ticks give 5, which the ping-pong bounces use.
    FrameLength = frames != 0 ? static_cast<float>(AnimLength) / static_cast<float>(frames) : 0.0f;
    // Unless started at random, the counter starts at the end the animation runs from; 0.01 rather
    // than 0 keeps a counter that runs down above the ended mark of AnimBoundsCheckLower and
    // CurrentFrame.
    if (randomStart != 0) {
        RandomiseAnimPos();
    } else if (counterDir == 1) {
        AnimCounter = reverse == 0 ? 0.0f : static_cast<float>(AnimLength);
    } else {
        AnimCounter = reverse == 0 ? static_cast<float>(AnimLength) : 0.01f;
    }
    return 0;
}

int TSprite::SetupScale(float xSpeed, float ySpeed, int lengthMs)
{
    ScaleXSpeed = xSpeed;
    ScaleYSpeed = ySpeed;
    ScaleLength = static_cast<int>(MsToTicks(lengthMs));
    ScaleCounter = static_cast<float>(ScaleLength);
    return 0;
}

int TSprite::SetupRotation(float newSpeed, int lengthMs, int loop, int randomStart)
{
    RotationSpeed = newSpeed;
    // A looping rotation spins without end; otherwise it runs for RotationLength ticks.
    if (loop != 0) {
        RotationLoop = 1;
        if (randomStart != 0) Rotation = platform::Rng().Rnd(0.0f, 360.0f);
    } else {
        RotationLength = static_cast<int>(MsToTicks(lengthMs));
        RotationCounter = static_cast<float>(RotationLength);
    }
    return 0;
}

int TSprite::Init() { return 0; }

int TSprite::Kill()
{
    if (AttachedSprite) {
        // The attached sprite is killed only when KillAttachedSprite is 1, but the reference is
        // dropped in any case.
        if (KillAttachedSprite == 1) AttachedSprite->Kill();
        AttachedSprite.reset();
    }
    return 0;
}

// --- drawing ---------------------------------------------------------------

int TSprite::Draw()
{
    DoDraw();
    // A positive GlowMode adds a second, additive copy whose brightness is Glow.
    if (GlowMode > 0) DrawLight(Glow, 1.0f, 1.0f, 1.0f, nullptr);
    return 0;
}

int TSprite::DoDraw()
{
    if (visible == 0) return 0;
    platform::Graphics& g = Gfx();
    g.SetScale(BaseScaleX * ScaleX, BaseScaleY * ScaleY);
    g.SetRotation(Rotation);
    if (UseAlpha == 1) g.SetAlpha(Alpha);
    // The tint set here is reset to white after drawing, so it does not leak into later draws.
    if (Color) g.SetColor(Color->R, Color->G, Color->B);
    if (RoundCoords == 1)
        DrawRounded();
    else
        DrawNormal();
    g.SetScale(1.0f, 1.0f);
    g.SetRotation(0.0f);
    if (UseAlpha == 1) g.SetAlpha(1.0f);
    if (Color) g.SetColor(255, 255, 255);
    return 0;
}

const TGameImage* TSprite::CurrentPicture() const { return AlternativeImage ? AlternativeImage.get() : image.get(); }

// A counter at 0 or below, as StopAnim leaves it, falls back to the fixed ImageFrame.
int TSprite::CurrentFrame() { return AnimCounter > 0.0f ? GetAnimFrame() : ImageFrame; }

void TSprite::DrawAt(float px, float py)
{
    const TGameImage* picture = CurrentPicture();
    if (!picture || !picture->image) return;  // nothing loaded, nothing to draw
    const int shown = CurrentFrame();
    // The shadow goes first so that it lies beneath; it is placed from x and y themselves, so
    // RoundCoords does not round it.
    DrawShadow(*picture, shown, 0);
    Gfx().DrawImage(*picture->image, px, py, shown);
}

int TSprite::DrawNormal()
{
    if (UseOffset == 1)
        DrawAt(x + offx, y + offy);
    else
        DrawAt(x, y);
    return 0;
}

int TSprite::DrawRounded()
{
    const float px = UseOffset == 1 ? x + offx : x;
    const float py = UseOffset == 1 ? y + offy : y;
    // Half-way values round up: 10.5 gives 11 and −10.5 gives −10.
    DrawAt(std::floor(px + 0.5f), std::floor(py + 0.5f));
    return 0;
}

int TSprite::DrawShadow(const TGameImage& picture, int shownFrame, int scrolled)
{
    if (Shadow == 0 || !picture.image) return 0;
    platform::Graphics& g = Gfx();
    int r, gr, b;
    // The current colour is saved to be restored when the sprite has no tint.
    g.GetColor(r, gr, b);
    g.SetColor(0, 0, 0);
    // The shadow fades with the sprite: a ShadowAlpha of 0.5 and an Alpha of 0.8 draw it at 0.4.
    g.SetAlpha(ShadowAlpha * Alpha);
    float px = x + ShadowX;
    float py = y + ShadowY;
    if (UseOffset == 1) {
        px += offx;
        py += offy;
    }
    if (scrolled == 1) {
        px -= kScrollX;
        py -= kScrollY;
    }
    g.DrawImage(*picture.image, px, py, shownFrame);
    if (Color)
        g.SetColor(Color->R, Color->G, Color->B);
    else
        g.SetColor(r, gr, b);
    g.SetAlpha(Alpha);
    return 0;
}

int TSprite::DrawLight(float intensity, float red, float green, float blue, std::shared_ptr<TGameImage> picture)
{
    if (visible == 0) return 0;
    platform::Graphics& g = Gfx();
    g.SetBlend(platform::BlendMode::Additive);
    // Each channel is intensity × 255 × its factor: an intensity of 0.4 on white gives 102.
    g.SetColor(static_cast<int>(intensity * 255.0f * red), static_cast<int>(intensity * 255.0f * green),
               static_cast<int>(intensity * 255.0f * blue));
    // A null picture makes CurrentPicture fall back to the sprite's own picture; the reset below
    // keeps later plain draws on it.
    AlternativeImage = std::move(picture);
    DoDraw();
    AlternativeImage.reset();
    g.SetBlend(platform::BlendMode::Alpha);
    g.SetColor(255, 255, 255);
    return 1;
}

// Works like DoDraw with the position shifted by the scroll, but without the tint or rounding.
int TSprite::DrawWithOffset()
{
    if (visible == 0) return 0;
    platform::Graphics& g = Gfx();
    g.SetScale(BaseScaleX * ScaleX, BaseScaleY * ScaleY);
    g.SetRotation(Rotation);
    if (UseAlpha == 1) g.SetAlpha(Alpha);
    const TGameImage* picture = CurrentPicture();
    if (picture && picture->image) {
        const int shown = CurrentFrame();
        DrawShadow(*picture, shown, 1);
        float px = x - kScrollX;
        float py = y - kScrollY;
        if (UseOffset == 1) {
            px += offx;
            py += offy;
        }
        g.DrawImage(*picture->image, px, py, shown);
    }
    g.SetScale(1.0f, 1.0f);
    g.SetRotation(0.0f);
    if (UseAlpha == 1) g.SetAlpha(1.0f);
    return 0;
}

// --- frame animation ---------------------------------------------------------

int TSprite::GetAnimFrame()
{
    // An animation shorter than a tick always stands at the end it runs to.
    const float part = AnimLength > 0 ? AnimCounter / static_cast<float>(AnimLength) : (CountsUp() ? 1.0f : 0.0f);
    const float position = AnimCounterDir == 1 ? part : 1.0f - part;
    int shown = static_cast<int>(std::floor(position * static_cast<float>(FramesTotal)));
    if (shown >= FramesTotal) shown = FramesTotal - 1;
    if (shown < 0) shown = 0;
    return shown;
}

int TSprite::RandomiseAnimPos()
{
    AnimCounter = platform::Rng().Rnd(0.01f, static_cast<float>(AnimLength));
    return 0;
}

int TSprite::AnimStopped()
{
    if (AnimStoppedFunction) AnimStoppedFunction(*this);
    return 0;
}

int TSprite::AnimBoundsCheckLower()
{
    if (AnimCounter > 0.0f) return 0;
    if (PingPong == 1) {
        // The overshoot below 0 is reflected and one frame length added: −1 with FrameLength 5
        // becomes 6. AnimReverse flips.
        AnimCounter = -AnimCounter + FrameLength;
        if (AnimCounter == 0.0f) AnimCounter = 0.01f;
        AnimReverse = 1 - AnimReverse;
    } else if (Loop == 1 && LoopCount > 0) {
        --LoopCount;
        if (LoopCount == 0) {
            Loop = 0;
            AnimCounter = 0.01f;
        } else {
            AnimCounter += static_cast<float>(AnimLength);
        }
    } else if (Loop == 1) {
        // An endless loop wraps and calls AnimStoppedFunction on every lap.
        AnimCounter += static_cast<float>(AnimLength);
        AnimStopped();
    } else {
        // The counter rests just above 0, so each later ManageAnim crosses it again and calls
        // AnimStoppedFunction once more every tick.
        AnimCounter = 0.01f;
        AnimStopped();
    }
    return 1;
}

int TSprite::AnimBoundsCheckUpper()
{
    const float length = static_cast<float>(AnimLength);
    if (AnimCounter < length) return 0;
    if (PingPong == 1) {
        // Reflection at the top: length 20, counter 21 and FrameLength 5 give 20 − 1 − 5 = 14.
        AnimCounter = length - (AnimCounter - length) - FrameLength;
        AnimReverse = 1 - AnimReverse;
    } else if (Loop == 1 && LoopCount > 0) {
        --LoopCount;
        if (LoopCount == 0) {
            Loop = 0;
            AnimCounter = length;
        } else {
            AnimCounter -= length;
        }
    } else if (Loop == 1) {
        AnimCounter -= length;
        AnimStopped();
    } else {
        // The counter stays at the end, so each later tick meets this bound again and calls
        // AnimStoppedFunction again.
        AnimCounter = length;
        AnimStopped();
    }
    return 1;
}

int TSprite::ManageAnim()
{
    // Fewer than 2 frames is no animation; StopAnim uses this by setting FramesTotal to 1.
    if (FramesTotal < 2) return 0;
    const bool up = CountsUp();
    int ended;
    if (up) {
        AnimCounter += Delta;
        ended = AnimBoundsCheckUpper();
    } else {
        AnimCounter -= Delta;
        ended = AnimBoundsCheckLower();
    }
    // frame is kept for callers; drawing chooses its own frame through CurrentFrame.
    frame = GetAnimFrame();
    return ended;
}

int TSprite::StopAnim()
{
    AnimCounter = 0.0f;
    FramesTotal = 1;
    return 0;
}

// --- glow, scale, rotation -----------------------------------------------------

int TSprite::ManageGlow()
{
    if (GlowMode == 2) {
        if (Glow > 0.0f) {
            // Mode 2 fades linearly to 0 and stays there until Glow is set again.
            Glow -= GlowSpeed * Delta;
            if (Glow <= 0.0f) Glow = 0.0f;
        }
    } else if (GlowMode == 3) {
        GlowCounter.Manage();
        Glow = GlowMin + GlowRange * std::fabs(GlowCounter.ratio);
    }
    return 0;
}

int TSprite::GlowRedrawDueIn(int sinceFrameMs) const
{
    // A cycling glow redraws at the ambient rate, a fading one every frame, and an idle one never.
    if (GlowMode == 3) return redraw::Ambient(sinceFrameMs);
    if (GlowMode == 2 && Glow > 0.0f) return redraw::kNow;
    return redraw::kStill;
}

int TSprite::ManageScale()
{
    // The last step is a full Delta, so the scale can move slightly past ScaleLength ticks' worth.
    if (ScaleCounter > 0.0f) {
        ScaleCounter -= Delta;
        ScaleX += ScaleXSpeed * Delta;
        ScaleY += ScaleYSpeed * Delta;
    }
    return 0;
}

int TSprite::ManageRotation()
{
    if (RotationLoop != 0) {
        Rotation += RotationSpeed * Delta;
        // One correction per tick keeps the angle within 0 … 360 as long as a tick turns it by
        // less than a full circle.
        if (Rotation >= 360.0f) Rotation -= 360.0f;
        if (Rotation < 0.0f) Rotation += 360.0f;
    } else if (RotationCounter > 0.0f) {
        RotationCounter -= Delta;
        Rotation += RotationSpeed * Delta;
    }
    return 0;
}

int TSprite::ClearScale()
{
    ScaleX = 1.0f;
    ScaleY = 1.0f;
    return 0;
}

int TSprite::ClearRotation()
{
    Rotation = 0.0f;
    return 0;
}

int TSprite::ClearTransformations()
{
    ClearScale();
    ClearRotation();
    return 0;
}

// BaseScaleX is not part of this width.
float TSprite::Width() { return static_cast<float>(w) * ScaleX; }

float TSprite::Height() { return static_cast<float>(h) * ScaleY; }

// --- motion ------------------------------------------------------------------

int TSprite::Move()
{
    x += dx * Delta;
    y += dy * Delta;
    // Gravity is added after the move, so it acts from the next tick on.
    if (ygravity > 0.0f) dy += ygravity * Delta;
    return 0;
}

int TSprite::MoveOriginalCoords()
{
    ox += dx * Delta;
    oy += dy * Delta;
    if (ygravity > 0.0f) dy += ygravity * Delta;
    return 0;
}

int TSprite::MoveAttachedSprite()
{
    if (AttachedSprite) {
        AttachedSprite->x += dx * Delta;
        AttachedSprite->y += dy * Delta;
    }
    return 0;
}

int TSprite::MoveForward()
{
    // Angle 0 moves up the screen and 90 moves right: dx = speed, dy ≈ 0.
    dx = std::sin(Rotation * kDegToRad) * speed;
    dy = -std::cos(Rotation * kDegToRad) * speed;
    return Move();
}

int TSprite::MoveLeft()
{
    x -= xspeed * Delta;
    return BoundsCheck();
}

int TSprite::MoveRight()
{
    x += xspeed * Delta;
    return BoundsCheck();
}

int TSprite::MoveUp()
{
    y -= yspeed * Delta;
    return BoundsCheck();
}

int TSprite::MoveDown()
{
    y += yspeed * Delta;
    return BoundsCheck();
}

int TSprite::BoundsCheck()
{
    const float width = static_cast<float>(ScreenWidth);
    const float height = static_cast<float>(ScreenHeight);
    // Keeps a centre-handled sprite wholly on screen: with a screen 800 wide and w2 20, x stays
    // within 20 … 780.
    if (x < w2)
        x = w2;
    else if (x > width - w2)
        x = width - w2;
    if (y < h2)
        y = h2;
    else if (y > height - h2)
        y = height - h2;
    return 0;
}

bool TSprite::OutOfBounds()
{
    const float width = static_cast<float>(ScreenWidth);
    const float height = static_cast<float>(ScreenHeight);
    // With a centred handle the sprite is out only once its centre is more than half its size
    // outside; otherwise x, y is the top-left corner.
    if (image && image->midhandled != 0) return x < -w2 || x > width + w2 || y < -h2 || y > height + h2;
    return x < -static_cast<float>(w) || x > width || y < -static_cast<float>(h) || y > height;
}

int TSprite::Stop()
{
    dx = 0.0f;
    dy = 0.0f;
    return 0;
}

int TSprite::StoreCentreCoords()
{
    cx = x;
    cy = y;
    return 0;
}

int TSprite::StoreOriginalCoords()
{
    ox = x;
    oy = y;
    return 0;
}

int TSprite::ScaleOriginalCoords()
{
    // Example: ox 100 with BaseScaleX 1.5 puts x at 150.
    x = ox * BaseScaleX;
    y = oy * BaseScaleY;
    return 0;
}
