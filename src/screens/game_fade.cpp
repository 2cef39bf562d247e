/*
 * Runs the veil of a screen change: Init sets a fade up, Manage advances it each logic tick and
 * ends it by time or by a key or click, Draw lays black over the screen at opacity 1 - Ratio, and
 * GetDone reports the end once. Ratio also sets the volume of the given music channel and of the
 * game's speech channel.
 */
#include "screens/game_fade.h"

#include <algorithm>

#include "base/globals.h"
#include "core/game.h"
#include "core/input.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/services.h"

int TGameFade::Init(float length, int out, std::shared_ptr<platform::Channel> channel, int allowAnim)
{
    if (Active == 1) return 0;
    // The length arrives in milliseconds and is kept in ticks; Counter then grows by Delta each
    // tick.
    Length = static_cast<int>(MsToTicks(static_cast<int>(length)));
    Counter = 0;
    Active = 1;
    Out = out;
    FlushInput();
    Done = 0;
    Channel = std::move(channel);
    AllowAnim = allowAnim;
    if (Out) Game->FadeMusic = 1;
    Ratio = Out ? 1.0f : 0.0f;
    // With fades switched off the fade ends at once, still setting Done so GetDone reports it.
    if (Game->Fade == 0) Finish();
    return 1;
}

int TGameFade::Finish()
{
    Active = 0;
    Done = 1;
    // Ratio jumps to its end value however far Counter got, so a fade cut short still leaves the
    // final volumes.
    Ratio = Out ? 0.0f : 1.0f;
    FadeChannels();
    if (Out) Game->SpeechStop();
    if (Out && Game->Fade) {
        // The last frame before the change is black, with the pointer on it.
        if (platform::Graphics* graphics = platform::Get().graphics; graphics && graphics->IsOpen()) {
            graphics->Cls();
            Game->Mouse.Draw();
            graphics->Flip(true);
        }
    }
    FlushInput();
    return 0;
}

int TGameFade::Manage()
{
    if (!Active) return 0;
    if (FirstKeyHit() != -1 || Game->Mouse.GetMh(1) != 0) {
        Finish();
        return -1;
    }
    Counter += Delta;
    CalcRatio();
    FadeChannels();
    if (Counter >= static_cast<float>(Length)) {
        Finish();
        return 1;
    }
    return 0;
}

int TGameFade::CalcRatio()
{
    // Example: Length 30 and Counter 15 give 0.5 both ways; a Length of 0 goes straight to the
    // end.
    Ratio = Length > 0 ? std::clamp(Counter / static_cast<float>(Length), 0.0f, 1.0f) : 1.0f;
    if (Out) Ratio = 1.0f - Ratio;
    return 0;
}

int TGameFade::FadeChannels()
{
    // Volumes are percentages: MusicVolume 80 at Ratio 0.5 sets 0.4.
    if (Channel) Channel->SetVolume(Ratio * static_cast<float>(Game->MusicVolume) / 100.0f);
    if (Game->SpeechChannel) Game->SpeechChannel->SetVolume(Ratio * static_cast<float>(Game->SpeechVolume) / 100.0f);
    return 0;
}

int TGameFade::Draw()
{
    if (!Active) return 0;
    platform::Graphics* graphics = platform::Get().graphics;
    if (!graphics) return 0;
    graphics->SetBlend(platform::BlendMode::Alpha);
    graphics->SetColor(0, 0, 0);
    graphics->SetAlpha(1.0f - Ratio);
    graphics->DrawRect(0, 0, ScreenWidth, ScreenHeight);
    graphics->SetAlpha(1.0f);
    graphics->SetColor(255, 255, 255);
    return 0;
}

int TGameFade::GetDone()
{
    if (!Done) return 0;
    Done = 0;
    return 1;
}
