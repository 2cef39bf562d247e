/*
 * Shows a start-up logo that fades in, holds and fades out, with a sound whose volume follows the
 * logo's alpha, and then returns 0. ShowSplash loads the logo and the sound and switches input to
 * polled mode. It then runs three timed phases, each a busy loop that draws one frame through
 * DrawFrame per pass, until the phase's time is over or Interrupted reports a key, a click or a
 * termination request. Afterwards it stops the sound, resets the blend, alpha and colour, and puts
 * the input mode back as it found it.
 */
#include "screens/splash.h"

#include <algorithm>
#include <memory>

#include "base/globals.h"
#include "base/load_or_fail.h"
#include "core/game.h"
#include "core/input.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "platform/system.h"

namespace {

constexpr int kFadeInMs = 1250;
constexpr int kHoldMs = 1500;
constexpr int kFadeOutMs = 1250;

enum class Phase { In, Hold, Out };

// Checked once per frame: a single key or mouse hit ends the whole splash, not just the current
// phase.
bool Interrupted()
{
    return FirstKeyHit() != -1 || PolledMouseHit() != 0 || Game->TerminatedEvent;
}

// Clears with solid blend, then draws the logo centred at alpha `ratio`. The channel's volume is
// the ratio times SoundVolume as a percentage, so ratio 0.5 at volume 80 gives 0.4. The centring
// uses integer division: a screen 800 wide and a logo 301 wide put the logo at 249.
void DrawFrame(platform::Graphics& graphics, const platform::Image& logo, float ratio, platform::Channel* channel)
{
    graphics.SetBlend(platform::BlendMode::Solid);
    graphics.Cls();
    graphics.SetBlend(platform::BlendMode::Alpha);
    graphics.SetAlpha(ratio);
    graphics.DrawImage(logo, static_cast<float>((ScreenWidth - logo.Width()) / 2),
                       static_cast<float>((ScreenHeight - logo.Height()) / 2));
    if (channel) channel->SetVolume(ratio * static_cast<float>(Game->SoundVolume) / 100.0f);
    graphics.Flip(FlipSync != 0);
}

}  // namespace

int ShowSplash(int soundOn)
{
    platform::Graphics& graphics = *platform::Get().graphics;
    platform::Clock& clock = *platform::Get().clock;

    std::shared_ptr<platform::Image> logo =
        LoadImageOrFail(Game->DataPrefix + "data/graphics/pelorinlogo.png", platform::kImageDefaultFlags);
    std::shared_ptr<platform::Sound> sound = LoadSoundOrFail(Game->DataPrefix + "data/sound/splash.wav", 1);
    // A handle at the top-left corner is what DrawFrame's centring arithmetic assumes.
    logo->SetHandle(0, 0);

    FlushInput();
    // The old mode is kept so that it can be restored at the end.
    const bool wasPolled = PolledInput();
    SetPolledInput(true);

    graphics.SetClsColor(0, 0, 0);
    graphics.Cls();
    graphics.Flip(FlipSync != 0);

    std::shared_ptr<platform::Channel> channel;
    // Sound plays only when soundOn is set and an audio device exists. The channel starts at
    // volume 0, so the fade-in raises it from silence.
    if (soundOn)
        if (platform::AudioDevice* audio = platform::Get().audio) {
            channel = audio->AllocChannel();
            channel->Cue(sound);
            channel->SetRate(0.9f);
            channel->SetVolume(0.0f);
            channel->Resume();
        }

    bool cut = false;
    const struct {
        Phase phase;
        int length;
    } phases[] = {{Phase::In, kFadeInMs}, {Phase::Hold, kHoldMs}, {Phase::Out, kFadeOutMs}};
    for (const auto& step : phases) {
        const int start = clock.Millisecs();
        for (;;) {
            if (Interrupted()) {
                cut = true;
                break;
            }
            // Ratio example: 625 ms into the 1250 ms fade-in gives 0.5, and 625 ms into the
            // fade-out gives 1 - 0.5. Hold is forced to 1.
            const int elapsed = clock.Millisecs() - start;
            float ratio = std::clamp(static_cast<float>(elapsed) / static_cast<float>(step.length), 0.0f, 1.0f);
            if (step.phase == Phase::Out) ratio = 1.0f - ratio;
            if (step.phase == Phase::Hold) ratio = 1.0f;
            DrawFrame(graphics, *logo, ratio, channel.get());
            // The loop exits only after drawing a frame with elapsed past the length, so each fade
            // ends on a frame clamped fully at 1 (in) or 0 (out).
            if (elapsed > step.length) break;
        }
        if (cut) break;
    }
    // A final blank, silent frame follows only when the phases ran to the end.
    if (!cut) DrawFrame(graphics, *logo, 0.0f, channel.get());

    if (channel) channel->Stop();
    graphics.SetBlend(platform::BlendMode::Solid);
    graphics.SetAlpha(1.0f);
    graphics.SetColor(255, 255, 255);
    // Flushing both before and after restoring the mode keeps the key or click that ended the
    // splash from reaching whatever runs next.
    FlushInput();
    if (!wasPolled) {
        SetPolledInput(false);
        if (platform::System* system = platform::Get().system) system->FlushInputEvents();
    }
    FlushInput();
    return 0;
}
