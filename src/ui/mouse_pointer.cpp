/*
 * Implements the pointer's picture and the button bookkeeping that the game object's event
 * handling feeds. Press and Release keep held flags b1…b3 and hit counts h1…h3, and
 * CalcButtonTotals folds them into mb and mh after each change; GetMh(1) hands the hits to the
 * first caller and clears them. Manage runs the trail hook and moves its particles each tick while
 * active. Draw puts the trail, the optional second picture and then the main picture at
 * DrawnPosition, and finally calls UserDraw at that spot.
 */
#include "ui/mouse_pointer.h"

#include <stdexcept>

#include "base/load_or_fail.h"
#include "core/game.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "platform/system.h"

int TMousePointer::On()
{
    Active = 1;
    return 0;
}

int TMousePointer::Off()
{
    Active = 0;
    // Emptying the trail here means that a pointer switched back on starts without old particles.
    ParticleList.Clear();
    return 0;
}

int TMousePointer::Load(const std::string& name)
{
    Image = LoadImageOrFail(Game->ImagePath + name + Ext, platform::kImageDefaultFlags);
    // The hot spot is taken from offsetx and offsety only when the picture is loaded, so changing
    // them later has no effect until the next Load.
    Image->SetHandle(static_cast<float>(offsetx), static_cast<float>(offsety));
    CalcSize();
    return 0;
}

int TMousePointer::CalcSize()
{
    // Without a picture both sizes read 0.
    w = Image ? Image->Width() : 0;
    h = Image ? Image->Height() : 0;
    return 0;
}

int TMousePointer::Manage()
{
    if (!Active) return 0;
    if (ParticleFunc) {
        ParticleFunc();
        ParticleList.Manage();
    }
    return 1;
}

void TMousePointer::DrawnPosition(int& px, int& py) const
{
    px = x;
    py = y;
    // In full screen the picture stands at the event position x, y.
    if (Game->FullScreen != 0) return;
    platform::System* system = platform::Get().system;
    int cx = 0, cy = 0;
    // Without a system service, or when it reports no position, the event position is kept.
    if (!system || !system->PointerPosition(cx, cy)) return;
    // The system maps the pointer into the area as it maps clicks, so the
    // picture stands where a click would land whatever the window's size.
    px = cx;
    py = cy;
}

int TMousePointer::ClearButtons()
{
    b1 = b2 = b3 = 0;
    mb = 0;
    ClearMouseHit();
    return 0;
}

int TMousePointer::ClearMouseHit()
{
    h1 = h2 = h3 = 0;
    mh = 0;
    return 0;
}

int TMousePointer::GetMh(int clear)
{
    const int hits = mh;
    if (clear) ClearMouseHit();
    return hits;
}

int TMousePointer::CalcButtonTotals()
{
    mb = b1 + b2 + b3;
    mh = h1 + h2 + h3;
    return 0;
}

void TMousePointer::Press(int button)
{
    // Clearing first leaves mh counting this press alone: with h1 at 2 from an earlier press, a
    // right press leaves h1 0, h2 1 and mh 1.
    ClearMouseHit();
    switch (button) {
    case 1: b1 = 1; h1 += 1; break;
    case 2: b2 = 1; h2 += 1; break;
    case 3: b3 = 1; h3 += 1; break;
    default: break;
    }
    CalcButtonTotals();
}

void TMousePointer::Release(int button)
{
    // Hits are left alone, so a press and release in one tick still read mh 1.
    switch (button) {
    case 1: b1 = 0; break;
    case 2: b2 = 0; break;
    case 3: b3 = 0; break;
    default: break;
    }
    CalcButtonTotals();
}

int TMousePointer::Draw()
{
    // This check comes before Active, so it fires even for a hidden pointer.
    if (Game == nullptr) throw std::logic_error("pointer drawn without the game object");
    if (!Active) return 0;
    int px = 0, py = 0;
    DrawnPosition(px, py);
    platform::Graphics* graphics = platform::Get().graphics;
    // Without a graphics service nothing is drawn, not even UserDraw.
    if (!graphics) return 0;
    ParticleList.Draw();
    graphics->SetBlend(platform::BlendMode::Alpha);
    // The rotation turns both pictures; the scale is set for Image2 alone and is back at 1 before
    // the main picture is drawn.
    graphics->SetRotation(static_cast<float>(Rotation));
    if (Image2) {
        graphics->SetScale(Image2Scale, Image2Scale);
        graphics->DrawImage(*Image2, static_cast<float>(px + Image2xoff), static_cast<float>(py + Image2yoff),
                            Image2Frame);
        graphics->SetScale(1.0f, 1.0f);
    }
    if (Image)
        graphics->DrawImage(*Image, static_cast<float>(px), static_cast<float>(py), ImageFrame);
    else
        graphics->Plot(static_cast<float>(px), static_cast<float>(py));
    // The rotation is reset before UserDraw, so extra drawing is not turned.
    graphics->SetRotation(0.0f);
    if (UserDraw) UserDraw(px, py);
    return 0;
}
