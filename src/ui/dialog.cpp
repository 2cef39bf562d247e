/*
 * Implements a modal panel with a caption, a background image or a filled rectangle, an optional
 * menu of buttons, a header sprite and up to two pictures, sliding or fading in and out. It is set
 * up with Init, then SetupCaption, the menu and SetTransitions, then Start. After that, Manage
 * runs once per tick and Draw once per frame. Close either starts the out-transition or calls
 * Finalise at once. Finalise marks the dialog inactive, publishes CloseResult and may restore
 * IgnoreEscapeKey, which Start saved and set. OffsetX and OffsetY, set by CalcOffset, shift
 * everything drawn during a slide.
 */
#include "ui/dialog.h"

#include <algorithm>

#include "base/globals.h"
#include "audio/channel_array.h"
#include "core/game.h"
#include "core/input.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/services.h"
#include "resources/font_label.h"
#include "resources/font_style.h"
#include "resources/game_image.h"
#include "resources/game_sound.h"
#include "ui/redraw_due.h"
#include "ui/sprite.h"
#include "ui/toolkit_sound.h"

namespace {

using platform::Gfx;

}  // namespace

TDialog::~TDialog() = default;

void TDialog::Init(const std::string& caption, std::shared_ptr<platform::Image> background, int width, int height,
                   int left, int top)
{
    Caption = TLabel::CreateSpecial(caption, 0, 0, 1, 0);
    Background = std::move(background);
    DialogColor = TColor::Create(150, 150, 150, 1.0f);
    w = width;
    h = height;
    x = left;
    y = top;
    // A width of 0 lets CalcSize size the panel from its caption.
    FixedWidth = width != 0 ? 1 : 0;
}

void TDialog::SetupCaption(std::shared_ptr<ImageFont> font, std::shared_ptr<TColor> colour,
                           std::shared_ptr<TShadow> shadow)
{
    Caption->Init(std::move(font), std::move(colour), std::move(shadow), 0, nullptr, "");
    // With the font set, sizes and label positions can be measured, and then the menu is laid out.
    CalcAll();
    MenuPosition();
}

void TDialog::PlaySound(const std::shared_ptr<TGameSound>& sound)
{
    std::shared_ptr<platform::Channel> none;
    PlayToolkitSound(sound.get(), none);
}

void TDialog::SetTransitions(int inMs, int outMs, float dim, int fade)
{
    if (inMs > 0) {
        // The in-transition and its sound begin here, not in Start.
        TransitionIn = std::make_unique<TAnimation>(TAnimation::Create(inMs, 0, 0, 0));
        TransitionIn->Start();
        Transitioning = 1;
        PlaySound(SlideInSound);
    }
    if (outMs > 0) TransitionOut = std::make_unique<TAnimation>(TAnimation::Create(outMs, 0, 0, 0));
    DimBackground = dim;
    FadeDialog = fade;
}

void TDialog::Start()
{
    CalcAll();
    MenuPosition();
    // Escape is ignored while the dialog is open. The previous value is kept for Finalise.
    OldIgnoreEscapeKey = Game->IgnoreEscapeKey;
    Game->IgnoreEscapeKey = 1;
    Active = 1;
    KeyFocus.Hide();
    // A dialog opened again must not hand out the result of its last run.
    CloseResult = 0;
    CloseResultTemp = 0;
    FirstTick = 1;
    startedAtFrame_ = Game->FramesDrawn();
    // The random side is chosen once and stored, so a dialog opened again slides from the same
    // side.
    if (Slide == kRandomSide) Slide = platform::Rng().Rand(kFromTop, kFromLeft);
    // Sets the offset before the first frame, so a sliding dialog appears off-screen from its
    // first frame.
    CalcOffset();
}

// --- layout ------------------------------------------------------------------

void TDialog::CalcAll()
{
    CalcSize();
    SetLabelsXY();
}

void TDialog::CalcSize()
{
    const float captionWidth = Caption ? Caption->CalcWidth() : 0.0f;
    if (Caption) Caption->CalcHeight();
    if (Background) {
        Background->SetHandle(0, 0);
        // A background image fixes the size, overriding the width and height from Init.
        w = Background->Width();
        h = Background->Height();
    } else if (FixedWidth == 0) {
        // A caption 200 wide with Border 20 gives w = 240.
        w = static_cast<int>(captionWidth) + 2 * Border;
    }
    if (FixedWidth == 1 && Caption && captionWidth > static_cast<float>(w - 2 * Border)) {
        // With w = 300 and Border 20, a caption wider than 260 wraps at 260.
        Caption->WordWrap = w - 2 * Border;
        Caption->PreCalcWordWrap();
    }
    CalcXY();
}

void TDialog::CalcXY()
{
    if (Centre == 1) {
        x = (ScreenWidth - w) / 2;
        y = (ScreenHeight - h) / 2;
    }
}

int TDialog::CaptionGetCentredX()
{
    return x + w / 2;
}

void TDialog::SetLabelsXY()
{
    if (!Caption) return;
    // CaptionOX and CaptionOY both 0 mean automatic placement.
    if (CaptionOX == 0 && CaptionOY == 0) {
        Caption->X = static_cast<float>(CaptionGetCentredX());
        if (Caption->WordWrap > 0 || CaptionCentreVert == 1) {
            const float height = Caption->CalcHeight();
            // With y = 100, h = 200 and a caption 40 high, the caption's top is at 180.
            Caption->Y = static_cast<float>(y + h / 2) - height / 2.0f;
            // A caption of many lines moves up out of its buttons' way, as
            // far as the panel's border.
            if (Menu) {
                // room is the lowest the caption's bottom may go while keeping 8 pixels above the
                // menu.
                const float room = static_cast<float>(y + h - Border) - Menu->CalcHeight() - 8.0f;
                if (Caption->Y + height > room)
                    Caption->Y = std::max(static_cast<float>(y + Border), room - height);
            }
        } else
            Caption->Y = static_cast<float>(y + Border);
    } else {
        Caption->X = static_cast<float>(CaptionOX);
        Caption->Y = static_cast<float>(CaptionOY);
    }
    // The extra offsets apply to both automatic and explicit placement.
    Caption->X += static_cast<float>(CaptionOffsetX);
    Caption->Y += static_cast<float>(CaptionOffsetY);
}

int TDialog::MenuGetCentredX()
{
    return x + (w - (Menu ? Menu->CalcWidth() : 0)) / 2;
}

void TDialog::MenuPosition()
{
    if (Menu) Menu->ManageNoSound();
}

void TDialog::PlaceMenuAtBottom()
{
    CalcAll();
    if (!Menu) return;
    // An explicit menu position overrides centring at the bottom.
    if (MenuOX != 0 || MenuOY != 0) {
        Menu->SetX(static_cast<float>(MenuOX));
        Menu->SetY(static_cast<float>(MenuOY));
    } else {
        Menu->SetX(static_cast<float>(MenuGetCentredX()));
        Menu->SetY(static_cast<float>(y + h - Menu->CalcHeight() - Border));
    }
    Menu->ManageNoSound();
}

void TDialog::CreateStandardMenu()
{
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 10);
    Menu->SetShadow(1, 3.0f, 3.0f, 0.4f);
}

void TDialog::HeaderLoad(const std::string& name, float hx, float hy)
{
    Header = TSprite::Create(TGameImage::Create(Game->ImagePath + name + Ext, -1, 1), hx, hy);
}

// --- logic -------------------------------------------------------------------

void TDialog::CalcOffset()
{
    OffsetX = 0;
    OffsetY = 0;
    // A Slide outside kFromTop..kFromLeft leaves the dialog in place.
    if (Slide < kFromTop || Slide > kFromLeft) return;
    float r;
    if (Transitioning == 1 && TransitionIn)
        r = TransitionIn->GetRatio();  // what is left of the way in
    else if (Transitioning == 2 && TransitionOut)
        r = TransitionOut->GetRatioInv();  // how far out it has gone
    else
        return;
    // r = 1 puts the dialog just off the screen on its side.
    switch (Slide) {
    // With y = 100, h = 200, SlideExtra 10 and r = 1, the offset is −310, putting the bottom edge
    // at −10.
    case kFromTop: OffsetY = r * static_cast<float>(-y - h - SlideExtra); break;
    case kFromRight: OffsetX = r * static_cast<float>(ScreenWidth + SlideExtra - x); break;
    case kFromBottom: OffsetY = r * static_cast<float>(ScreenHeight + SlideExtra - y); break;
    case kFromLeft: OffsetX = r * static_cast<float>(-x - w - SlideExtra); break;
    default: break;
    }
}

int TDialog::ManageTransitions()
{
    if (TransitionIn && TransitionIn->Manage() == 1) {
        // When sliding in ends, the activation sound starts on FadeChannel. Flushing input keeps
        // keys pressed during the slide from clicking the menu.
        Transitioning = 0;
        if (FadeDialog == 1) SetAlphas(1.0f);
        std::shared_ptr<platform::Channel> none;
        FadeChannel = PlayToolkitSound(ActivateSound.get(), none);
        FlushInput();
    }
    if (TransitionOut) {
        if (TransitionOut->Manage() == 1) {
            if (FadeDialog == 1) SetAlphas(0.0f);
            Transitioning = 0;
            FlushInput();
            Finalise();
            if (FadeChannel && FadeChannel->Channel) FadeChannel->Channel->SetVolume(0.0f);
            FadeChannel = nullptr;
            // Returning 1 tells ManageCore the dialog has just finished, so the menu is not
            // managed this tick.
            return 1;
        }
        // The activation sound fades out with the dialog.
        if (Transitioning == 2 && FadeChannel && FadeChannel->Channel)
            FadeChannel->Channel->SetVolume(static_cast<float>(Game->SoundVolume) / 100.0f *
                                            TransitionOut->GetRatio());
    }
    return 0;
}

int TDialog::ManageCore()
{
    if (Active == 0) return 0;
    if (FirstTick == 1) {
        FirstTick = 0;
        FlushInput();
    }
    if (ManageTransitions() == 1) return 1;
    CalcOffset();
    if (Menu) {
        // During the in-transition the menu is not managed at all. While disabled or sliding out,
        // only its fixed glows run.
        if (Disabled == 1 || Transitioning == 2)
            Menu->ManageFixedGlowOnly();
        else if (Transitioning == 0) {
            KeyFocus.Manage({Menu.get()});
            Menu->Manage();
        }
    }
    // Returns 1 for every tick while active. Whether the dialog has closed shows in Active and
    // CloseResult, not in this value.
    return 1;
}

int TDialog::Manage()
{
    return ManageCore();
}

int TDialog::Close(int result)
{
    // The result is held until Finalise copies it into CloseResult. With an out-transition, Close
    // returns 0.
    CloseResultTemp = result;
    if (!TransitionOut) {
        Finalise();
        return result;
    }
    TransitionOut->Start();
    Transitioning = 2;
    PlaySound(SlideOutSound);
    return 0;
}

void TDialog::Finalise()
{
    Active = 0;
    // IgnoreEscapeKey is put back only when ReenableEscapeKey is 1.
    if (ReenableEscapeKey == 1) Game->IgnoreEscapeKey = OldIgnoreEscapeKey;
    CloseResult = CloseResultTemp;
}

void TDialog::Kill()
{
    if (Caption) Caption->Kill();
    Caption.reset();
    if (Menu) Menu->Kill();
    Menu.reset();
    Background.reset();
    Shadow.reset();
    DialogColor.reset();
    Header.reset();
    Picture.reset();
    Picture2.reset();
    PictureShadow.reset();
    Picture2Shadow.reset();
    ActivateSound.reset();
    SlideInSound.reset();
    SlideOutSound.reset();
    FadeChannel = nullptr;
}

// --- drawing -----------------------------------------------------------------

void TDialog::SetAlphas(float alpha)
{
    if (Header) Header->Alpha = alpha;
    if (Menu) Menu->SetAlpha(alpha);
    // Only the caption's colour alpha changes.
    if (Caption && Caption->Color) Caption->Color->Alpha = alpha;
}

void TDialog::DoDrawHighlight(float alpha)
{
    if (DrawHighlight != 1) return;
    platform::Graphics& g = Gfx();
    const float left = static_cast<float>(x) + OffsetX;
    const float top = static_cast<float>(y) + OffsetY;
    g.SetColor(255, 255, 255);
    // Draws a light edge at half alpha along the top and left sides only.
    g.SetAlpha(alpha / 2.0f);
    g.DrawLine(left, top, left + static_cast<float>(w - 1), top);
    g.DrawLine(left, top, left, top + static_cast<float>(h - 1));
    g.SetAlpha(alpha);
}

void TDialog::DrawPicture(const TGameImage& picture, int px, int py, float scale, float angle, const TShadow* shadow)
{
    if (!picture.image) return;
    platform::Graphics& g = Gfx();
    const float left = static_cast<float>(px) + OffsetX;
    const float top = static_cast<float>(py) + OffsetY;
    g.SetScale(scale, scale);
    g.SetRotation(angle);
    if (shadow) {
        g.SetColor(0, 0, 0);
        // The shadow's alpha is scaled by the dialog's current alpha, so it fades with the panel.
        g.SetAlpha(shadow->Alpha * Alpha);
        g.DrawImage(*picture.image, left + shadow->X, top + shadow->Y);
        g.SetColor(255, 255, 255);
    }
    g.SetAlpha(Alpha);
    g.DrawImage(*picture.image, left, top);
    g.SetScale(1.0f, 1.0f);
    g.SetRotation(0.0f);
}

int TDialog::RedrawDueIn(int sinceFrameMs) const
{
    // Started by the game's logic, not by a click or key: the next frame
    // shows it, whatever it does then.
    if (Transitioning != 0 || Game->FramesDrawn() <= startedAtFrame_) return redraw::kNow;
    int due = Menu ? Menu->RedrawDueIn(sinceFrameMs) : redraw::kStill;
    if (Header) due = redraw::Sooner(due, Header->GlowRedrawDueIn(sinceFrameMs));
    return due;
}

int TDialog::Draw()
{
    if (Active == 0) return 0;
    platform::Graphics& g = Gfx();

    Alpha = 1.0f;
    // The dimming veil over the whole screen grows and shrinks with the fraction of the dialog
    // shown.
    float veil = DimBackground;
    if (Transitioning == 1 && TransitionIn) {
        const float shown = TransitionIn->GetRatioInv();
        if (FadeDialog == 1) Alpha = shown;
        veil *= shown;
    } else if (Transitioning == 2 && TransitionOut) {
        const float shown = TransitionOut->GetRatio();
        if (FadeDialog == 1) Alpha = shown;
        veil *= shown;
    }

    g.SetBlend(platform::BlendMode::Alpha);
    if (veil > 0) {
        g.SetColor(0, 0, 0);
        g.SetAlpha(veil);
        g.DrawRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight));
        g.SetColor(255, 255, 255);
    }
    g.SetAlpha(Alpha);
    // Child alphas are pushed only below 1. The end of the in-transition sets them back to 1.
    if (Alpha < 1.0f) SetAlphas(Alpha);

    const float left = static_cast<float>(x) + OffsetX;
    const float top = static_cast<float>(y) + OffsetY;
    if (!Background) {
        if (Shadow) {
            g.SetColor(0, 0, 0);
            g.SetAlpha(Shadow->Alpha * Alpha);
            g.DrawRect(left + Shadow->X, top + Shadow->Y, static_cast<float>(w), static_cast<float>(h));
        }
        if (DialogColor) {
            g.SetColor(DialogColor->R, DialogColor->G, DialogColor->B);
            g.SetAlpha(DialogColor->Alpha * Alpha);
        }
        g.DrawRect(left, top, static_cast<float>(w), static_cast<float>(h));
    } else {
        if (Shadow) {
            g.SetColor(0, 0, 0);
            g.SetAlpha(Shadow->Alpha * Alpha);
            g.DrawImage(*Background, left + Shadow->X, top + Shadow->Y);
        }
        g.SetColor(255, 255, 255);
        g.SetAlpha(Alpha);
        g.DrawImage(*Background, left, top);
    }
    g.SetColor(255, 255, 255);
    g.SetAlpha(Alpha);

    DoDrawHighlight(Alpha);
    if (Header) {
        const float hx = Header->x, hy = Header->y;
        // The header moves by the slide offset for this draw only.
        Header->x += OffsetX;
        Header->y += OffsetY;
        Header->Draw();
        Header->x = hx;
        Header->y = hy;
    }
    if (Caption) Caption->Draw(OffsetX, OffsetY, 1);
    if (MenuShow == 1 && Menu) Menu->Draw(OffsetX, OffsetY);
    if (Picture) DrawPicture(*Picture, PictureX, PictureY, PictureScale, PictureAngle, PictureShadow.get());
    if (Picture2) DrawPicture(*Picture2, Picture2X, Picture2Y, Picture2Scale, Picture2Angle, Picture2Shadow.get());

    // Leaves white at full alpha for whatever draws next.
    g.SetColor(255, 255, 255);
    g.SetAlpha(1.0f);
    return 1;
}
