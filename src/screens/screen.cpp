/*
 * Gives every screen its default behaviour. PreStart runs Load then Start; Start turns the pointer
 * on, lets Escape count again and calls CoreStart, which makes the screen current. While it is
 * current, Logic and Draw run; Kill drops the background, header and menu. Draw paints the
 * background (or clears the screen), the header, then the menu, so each later layer lies on top.
 */
#include "screens/screen.h"

#include "base/load_or_fail.h"
#include "core/game.h"
#include "core/input.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/font_image.h"
#include "resources/font_text.h"
#include "resources/game_image.h"
#include "resources/game_text.h"
#include "resources/text_fit.h"

int TScreen::ImageLoad(const std::string& file, int flags)
{
    Image = LoadImageOrFail(Game->ImagePath + file, flags);
    // A top-left handle makes drawing at (0, 0) cover the screen from its corner.
    Image->SetHandle(0, 0);
    return 0;
}

int TScreen::HeaderLoad(const std::string& name, float x, float y)
{
    // In a language other than English a header with words shows a copy
    // without them, and the screen draws its words (DrawHeader).
    const auto place = ButtonWordsDrawn() ? FindButtonWordsPlace(Game->ImagePath, name) : std::nullopt;
    // With no place found, HeaderWords stays empty, so DrawHeader shows only the picture, which is
    // then the one with words rather than the copy in "blank/".
    HeaderWords = place ? GameString("Picture " + name) : std::string();
    if (place) HeaderWordsPlace = *place;
    Header = TSprite::Create(TGameImage::Create(Game->ImagePath + (place ? "blank/" : "") + name + Ext, -1, 1), x, y);
    return 0;
}

void TScreen::DrawHeader()
{
    if (!Header) return;
    Header->Draw();
    if (HeaderWords.empty() || !Header->image || !Header->image->image) return;
    platform::Graphics* graphics = platform::Get().graphics;
    // The header's picture is centred on its place.
    const float left = Header->x - static_cast<float>(Header->image->image->Width()) / 2;
    const float top = Header->y - static_cast<float>(Header->image->image->Height()) / 2;
    const std::shared_ptr<ImageFont> font = ButtonWordsFont(HeaderWordsPlace);
    graphics->SetColor(255, 222, 140);
    SetTextShadow(2, 3, 0.55f);
    DrawTextBlockFitted(HeaderWords, left + HeaderWordsPlace.x,
                        top + HeaderWordsPlace.y - static_cast<float>(font->Height()) / 2, font, 0, 1,
                        HeaderWordsPlace.widest, 0);
    graphics->SetColor(255, 255, 255);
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
        // The menu's own Kill runs before the pointer is dropped, so it can release what it holds.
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
        // The background is drawn solid; the header then uses alpha blending so its transparent
        // parts show the background.
        graphics->SetBlend(platform::BlendMode::Solid);
        graphics->DrawImage(*Image, 0, 0);
    } else {
        graphics->Cls();
    }
    if (Header) {
        graphics->SetBlend(platform::BlendMode::Alpha);
        DrawHeader();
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
