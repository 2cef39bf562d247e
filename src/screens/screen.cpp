#include "screens/screen.h"

#include "base/load_or_fail.h"
#include "core/game.h"
#include "core/input.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/game_image.h"

int TScreen::ImageLoad(const std::string& file, int flags)
{
    Image = LoadImageOrFail(Game->ImagePath + file, flags);
    Image->SetHandle(0, 0);
    return 0;
}

int TScreen::HeaderLoad(const std::string& name, float x, float y)
{
    Header = TSprite::Create(TGameImage::Create(Game->ImagePath + name + Ext, -1, 1), x, y);
    return 0;
}

int TScreen::PreStart()
{
    Load();
    Start();
    return 0;
}

int TScreen::Load()
{
    return 0;
}

int TScreen::Start()
{
    Game->Mouse.On();
    Game->IgnoreEscapeKey = 0;
    CoreStart();
    return 0;
}

int TScreen::CoreStart()
{
    Game->CurrentTScreen = this;
    KeyFocus.Hide();
    // The buttons show their state at once, without a click sound.
    if (Menu) Menu->ManageNoSound();
    FlushInput();
    Game->Mouse.ClearButtons();
    Game->FixedRateLogic.Init();
    return 0;
}

int TScreen::Kill()
{
    Image.reset();
    Header.reset();
    if (Menu) {
        Menu->Kill();
        Menu.reset();
    }
    return 0;
}

int TScreen::Logic()
{
    KeyFocus.Manage(FocusMenus());
    if (Menu) Menu->Manage();
    return 0;
}

std::vector<TMenu*> TScreen::FocusMenus() { return {Menu.get()}; }

int TScreen::Draw()
{
    platform::Graphics* graphics = platform::Get().graphics;
    if (!graphics) return 0;
    if (Image) {
        graphics->SetBlend(platform::BlendMode::Solid);
        graphics->DrawImage(*Image, 0, 0);
    } else {
        graphics->Cls();
    }
    if (Header) {
        graphics->SetBlend(platform::BlendMode::Alpha);
        Header->Draw();
    }
    if (Menu) Menu->Draw(0, 0);
    return 0;
}

int TScreen::RedrawDueIn(int /*sinceFrameMs*/) const
{
    return 0;
}

int TScreen::SetEscDestination()
{
    Game->DestinationTScreen = &Game->ExitScreen;
    return 0;
}
