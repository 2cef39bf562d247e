#pragma once
#include <functional>
#include <memory>
#include <string>

#include "effects/sine_counter.h"

class TGameImage;
class TColor;

// The toolkit's base picture: a bank image at a position, with frame
// animation, scaling, rotation, transparency, tint, drop shadow, an additive
// glow pass and simple motion. The owner drives it: the Manage... and Move
// operations once per logic tick (in the order glow, anim, scale, rotation,
// move), Draw once per frame. Every per-tick change is scaled by Delta.
//
// Drawing state of the drawing layer is global: every draw sets what it
// needs and leaves scale 1, rotation 0, alpha 1, white and alpha blending.
class TSprite {
public:
    virtual ~TSprite() = default;

    static std::shared_ptr<TSprite> Create(std::shared_ptr<TGameImage> image, float x, float y);
    // Loads the image folder + file + ".png" as a mid-handled picture outside
    // any bank; a non-zero centre places the sprite at the screen centre.
    static std::shared_ptr<TSprite> CreateFromFile(const std::string& file, float x, float y, int centre, int flags);

    virtual int AnimBoundsCheckLower();
    virtual int AnimBoundsCheckUpper();
    virtual int BoundsCheck();
    virtual int Centre();
    virtual int CentreX(int y);
    virtual int ClearRotation();
    virtual int ClearScale();
    virtual int ClearTransformations();
    virtual int DoDraw();
    virtual int Draw();
    // Draws the sprite again additively, brightened by intensity × colour;
    // with a null picture the sprite's own image: this is the glow.
    virtual int DrawLight(float intensity, float red, float green, float blue,
                          std::shared_ptr<TGameImage> picture);
    virtual int DrawNormal();
    virtual int DrawRounded();
    virtual int DrawShadow(const TGameImage& picture, int frame, int scrolled);
    virtual int DrawWithOffset();
    virtual int GetAnimFrame();
    virtual int GetSize();
    virtual float Height();
    virtual int Init();
    virtual int Kill();
    // 1 in a tick in which an end of the animation was reached.
    virtual int ManageAnim();
    virtual int ManageGlow();
    // When the glow next changes by itself (redraw_due.h): a pulse is an
    // endless ambient animation, a fading glow moves until it is out.
    int GlowRedrawDueIn(int sinceFrameMs) const;
    virtual int ManageRotation();
    virtual int ManageScale();
    virtual int Move();
    virtual int MoveAttachedSprite();
    virtual int MoveDown();
    virtual int MoveForward();
    virtual int MoveLeft();
    virtual int MoveOriginalCoords();
    virtual int MoveRight();
    virtual int MoveUp();
    virtual bool OutOfBounds();
    virtual int RandomiseAnimPos();
    virtual int ScaleOriginalCoords();
    virtual int SetGlow(int mode, float glow, float speed, float min, float max);
    virtual int SetImage(std::shared_ptr<TGameImage> picture);
    virtual int SetName(const std::string& newName);
    virtual int SetPosition(float newX, float newY);
    virtual int SetScaleXY(float sx, float sy);
    virtual int SetShadow(int on, float sx, float sy, float alpha);
    virtual int SetupAnim(int frames, int lengthMs, int counterDir, int reverse, int randomStart, int pingPong,
                          int loop);
    virtual int SetupRotation(float newSpeed, int lengthMs, int loop, int randomStart);
    virtual int SetupScale(float xSpeed, float ySpeed, int lengthMs);
    virtual int Stop();
    virtual int StopAnim();
    virtual int StoreCentreCoords();
    virtual int StoreOriginalCoords();
    virtual float Width();

    std::string name;
    int active = 0;
    int visible = 1;
    float x = 0, y = 0;
    float offx = 0, offy = 0;
    int UseOffset = 0;
    float dx = 0, dy = 0;
    float xspeed = 0, yspeed = 0;
    float speed = 0;
    float ygravity = 0;
    int w = 0, h = 0;
    float w2 = 0, h2 = 0;
    std::shared_ptr<TGameImage> image;
    int RoundCoords = 0;
    int ImageFrame = 0;
    std::shared_ptr<TColor> Color;
    int Shadow = 0;
    float ShadowX = 3.0f, ShadowY = 3.0f;
    float ShadowAlpha = 0.5f;
    int frame = 0;
    int FramesTotal = 1;
    float AnimCounter = 0;
    int AnimLength = 1000;
    int AnimCounterDir = 0;
    int AnimReverse = 0;
    int PingPong = 0;
    float FrameLength = 0;
    int Loop = 1;
    int LoopCount = 0;
    float ScaleX = 1.0f, ScaleY = 1.0f;
    float BaseScaleX = 1.0f, BaseScaleY = 1.0f;
    float ScaleXSpeed = 0.1f, ScaleYSpeed = 0.1f;
    float ScaleCounter = 0;
    int ScaleLength = 1000;
    float Rotation = 0;
    float RotationSpeed = 1.0f;
    float RotationCounter = 0;
    int RotationLength = 1000;
    int RotationLoop = 0;
    int UseAlpha = 1;
    float Alpha = 1.0f;
    int GlowMode = 0;  // 0 none, 1 fixed, 2 fading out, 3 pulsing
    float Glow = 0;
    float GlowSpeed = 0;
    float GlowMin = 0, GlowMax = 1.0f;
    float GlowRange = 1.0f;
    TSineCounter GlowCounter;
    std::shared_ptr<TGameImage> AlternativeImage;
    std::shared_ptr<TSineCounter> MiscSineCounter;
    float cx = 0, cy = 0;
    std::function<int(TSprite&)> AnimStoppedFunction;
    float ox = 0, oy = 0;
    std::shared_ptr<TSprite> AttachedSprite;
    int KillAttachedSprite = 1;

protected:
    // Draws the current frame of the current picture at (px, py), shadow first.
    void DrawAt(float px, float py);
    const TGameImage* CurrentPicture() const;
    int CurrentFrame();
    int AnimStopped();
    // Whether the animation counter runs up towards AnimLength.
    bool CountsUp() const
    {
        return (AnimCounterDir == 1 && AnimReverse == 0) || (AnimCounterDir == 0 && AnimReverse == 1);
    }
};
