/*
 * Builds a slider from a bar picture and a marker picture and maps the pointer onto its value.
 * SetValue is the only place that moves the marker: it clamps the value and puts DotX at the
 * matching point between the Borders. Manage reads the mouse each tick and calls SetValue, and
 * Draw shows the bar, the marker and the focus glow.
 */
#include "ui/slider.h"

#include <cmath>

#include "core/game.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/game_image.h"

namespace {

// Pixels left and right of the bar that still count as over it.
constexpr int kSlack = 10;

}  // namespace

std::unique_ptr<TSlider> TSlider::CreateSpecial(const std::string& bar, const std::string& marker, int nx, int ny,
                                                int border, const std::string& newName, int borderY)
{
    auto slider = std::make_unique<TSlider>();
    slider->Load(bar, marker, newName);
    slider->SetPosition(static_cast<float>(nx), static_cast<float>(ny));
    slider->Border = border;
    slider->BorderY = borderY;
    // SetValue needs the bar's width from Load and the position, so it comes after both; every
    // slider starts in the middle.
    slider->SetValue(50);
    // DotY is set only here, so the marker's top stays at the creation y.
    slider->DotY = ny;
    slider->active = 1;
    return slider;
}

void TSlider::Load(const std::string& bar, const std::string& marker, const std::string& newName)
{
    SetName(newName);
    LoadImages(bar, marker);
    Init();
}

void TSlider::LoadImages(const std::string& bar, const std::string& marker)
{
    SetImage(TGameImage::Create(Game->ImagePath + bar + Ext, -1, 0));
    DotImage = TGameImage::Create(Game->ImagePath + marker + Ext, -1, 0);
}

int TSlider::Init()
{
    TSprite::Init();
    // GetSize copies the bar's sizes into w and h, which SetValue and Manage use.
    GetSize();
    return 0;
}

void TSlider::SetValue(int v)
{
    Value = v < 0 ? 0 : (v > 100 ? 100 : v);
    const float markerHalf = DotImage ? DotImage->w2 : 0.0f;
    // The marker's left edge is placed so that its centre sits on the value: with x 100, Border
    // 10, w 220, Value 50 and a half width of 8, DotX = 100 + 10 + 100 − 8 = 202.
    DotX = static_cast<int>(x + static_cast<float>(Border) +
                            static_cast<float>(w - 2 * Border) * static_cast<float>(Value) / 100.0f - markerHalf);
}

int TSlider::Manage()
{
    if (active == 0) return 0;
    const int px = Game->Mouse.x;
    const int py = Game->Mouse.y;
    const float fx = static_cast<float>(px);
    const float fy = static_cast<float>(py);
    // The left and top edges of the band count as over; the right and bottom edges do not.
    const bool over = fx >= x - kSlack && fx < x + static_cast<float>(w + kSlack) &&
                      fy >= y - static_cast<float>(BorderY) && fy < y + static_cast<float>(h + BorderY);
    if (!over) {
        MouseOver = 0;
        return 0;
    }
    MouseOver = 1;
    // A press let go before the tick saw it held (a touchpad tap) still
    // counts, through its hit; the hit is left for others.
    if (Game->Mouse.GetMb() == 0 && Game->Mouse.mh == 0) return 0;
    // Any point within Border of the left end, slack included, reads 0.
    if (fx <= x + static_cast<float>(Border)) {
        SetValue(0);
    } else if (fx >= x + static_cast<float>(w - Border)) {
        SetValue(100);
    } else {
        const float span = static_cast<float>(w - 2 * Border);
        // Rounded to the nearest step: with x 100, Border 10, w 220 and the pointer at 165, (165 −
        // 110) / 200 × 100 = 27.5, which gives 28.
        SetValue(static_cast<int>(std::floor((fx - x - static_cast<float>(Border)) / span * 100.0f + 0.5f)));
    }
    return 1;
}

int TSlider::Draw()
{
    if (active == 0) return 0;
    platform::Graphics& g = *platform::Get().graphics;
    g.SetBlend(platform::BlendMode::Alpha);
    if (image && image->image) g.DrawImage(*image->image, x, y, 0);
    if (DotImage && DotImage->image) {
        g.DrawImage(*DotImage->image, static_cast<float>(DotX), static_cast<float>(DotY), 0);
        // The second, additive copy lands exactly on the first, which brightens the marker.
        if (KeyFocus == 1) {
            // Drawn once more, added on, so the focused marker shines.
            g.SetBlend(platform::BlendMode::Additive);
            g.DrawImage(*DotImage->image, static_cast<float>(DotX), static_cast<float>(DotY), 0);
            g.SetBlend(platform::BlendMode::Alpha);
        }
    }
    return 1;
}
