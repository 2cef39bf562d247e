/*
 * Draws a cross-fade of two pictures. The old picture is drawn opaque, and the new one on top with
 * alpha from a single forward, non-cycling timer. Manage advances the timer once per tick, and
 * Draw reads its inverse ratio.
 */
#include "effects/cross_fade.h"

#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/game_image.h"

std::unique_ptr<TCrossFade> TCrossFade::Create(std::shared_ptr<TGameImage> oldPicture,
                                               std::shared_ptr<TGameImage> newPicture, int lengthMs)
{
    auto fade = std::make_unique<TCrossFade>();
    fade->Init(std::move(oldPicture), std::move(newPicture), lengthMs);
    return fade;
}

void TCrossFade::Init(std::shared_ptr<TGameImage> oldPicture, std::shared_ptr<TGameImage> newPicture, int lengthMs)
{
    Image1 = std::move(oldPicture);
    Image2 = std::move(newPicture);
    // Forward with leaveActive 0, so the ratio falls from 1 to 0 and the timer then turns inactive
    // with its counter at 0.
    Anim = TAnimation::Create(lengthMs, 0, 0, 0);
    Anim.Start();
}

void TCrossFade::SetImage1Coords(float x, float y)
{
    X1 = x;
    Y1 = y;
}

void TCrossFade::SetImage2Coords(float x, float y)
{
    X2 = x;
    Y2 = y;
}

void TCrossFade::Manage() { Anim.Manage(); }

void TCrossFade::Draw()
{
    platform::Graphics& g = *platform::Get().graphics;
    g.SetBlend(platform::BlendMode::Solid);
    if (Image1 && Image1->image) g.DrawImage(*Image1->image, X1, Y1, 0);
    g.SetBlend(platform::BlendMode::Alpha);
    // Once the timer has stopped its counter is 0, which keeps the new
    // picture fully opaque.
    g.SetAlpha(Anim.GetRatioInv());
    if (Image2 && Image2->image) g.DrawImage(*Image2->image, X2, Y2, 0);
    // Alpha goes back to 1 so drawing done after this is not faded.
    g.SetAlpha(1.0f);
}
