/*
 * Gives the menu screens their shared behaviour: a centred background, the header glow, menu and
 * button creation, fades, and redraw timing. A screen calls SetBackground and HeaderLoad in its
 * Load, adds buttons through CreateMenu and AddButton, then calls FinishLoad. LeaveTo names the
 * next screen and starts the fade out.
 */
#include "game/menu_screen.h"

#include "base/globals.h"
#include "core/game.h"
#include "effects/particle.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/game_image.h"
#include "resources/image_bank.h"
#include "ui/button.h"
#include "ui/menu.h"

namespace {

constexpr float kButtonGrowth = 1.15f;

}  // namespace

int TMenuScreen::Start()
{
    TScreen::Start();
    Game->GameFade.Init(static_cast<float>(DefaultFadeLength), 0, nullptr, 0);
    return 0;
}

int TMenuScreen::Kill()
{
    background_.reset();
    return TScreen::Kill();
}

int TMenuScreen::RedrawDueIn(int sinceFrameMs) const
{
    int due = redraw::kStill;
    // The header's glow sets the first due time, and the menu replaces it only when it is sooner.
    // With neither, the screen stays still.
    if (Header) due = Header->GlowRedrawDueIn(sinceFrameMs);
    if (Menu) due = redraw::Sooner(due, Menu->RedrawDueIn(sinceFrameMs));
    return due;
}

void TMenuScreen::SetBackground(const std::string& name)
{
    background_ = ImageBank1->Find(name);
    // The name must be one that ImageBank1 holds, because the result is dereferenced at once.
    background_->MidHandle(1);
}

void TMenuScreen::FinishLoad()
{
    Game->Mouse.ParticleFunc = MouseSparkles;
    if (Header) Header->SetGlow(3, 0.0f, 0.25f, 0.0f, 0.5f);
}

std::unique_ptr<TMenu> TMenuScreen::CreateMenu()
{
    return TMenu::Create("buttonMO", "buttonclick", 0, 0, 10);
}

std::shared_ptr<TButton> TMenuScreen::AddButton(TMenu& menu, const std::string& image, const std::string& mouseOver,
                                                const std::string& name)
{
    std::shared_ptr<TButton> button = menu.AddNew(image, mouseOver, name, 0, 0, 1);
    button->ScaleOnMOMax = kButtonGrowth;
    return button;
}

void TMenuScreen::LeaveTo(TScreen* destination)
{
    Game->DestinationTScreen = destination;
    Game->GameFade.Init(static_cast<float>(DefaultFadeLength), 1, nullptr, 1);
}

void TMenuScreen::ManageHeader()
{
    if (Header) Header->ManageGlow();
}

void TMenuScreen::DrawBackground() const
{
    platform::Graphics* graphics = platform::Get().graphics;
    graphics->SetBlend(platform::BlendMode::Solid);
    // With no background set, only the blend modes change.
    if (background_) graphics->DrawImage(*background_->image, 400.0f + x, 300.0f + y);
    graphics->SetBlend(platform::BlendMode::Alpha);
}
