/*
 * Drives the game's music, effect, escape and speech output on the platform audio device. Music
 * moves through a small set of states: MusicLoad streams a track into MusicSample and marks it
 * uncued, MusicPlay cues it and starts a fade-in counted in ticks, and MusicFadeInManage, run from
 * AudioManage each logic tick, counts the fade down by Delta and reapplies the volume. Stopping a
 * playing music or speech channel swaps in a fresh channel from the device. Effects use either a
 * throwaway channel (SoundPlay) or a channel the caller holds (PlaySampleInChannel). Volumes are
 * kept as 0..100 and scaled to 0..1 at the channel.
 */
#include "audio/game_audio.h"

#include <algorithm>

#include "base/globals.h"
#include "base/load_or_fail.h"
#include "platform/audio.h"
#include "platform/services.h"
#include "resources/game_sound.h"

namespace {

platform::AudioDevice* Device()
{
    // Null when the platform has no audio device; every caller here tests for that.
    return platform::Get().audio;
}

int ClampVolume(int volume)
{
    // Settings outside 0..100 are pinned, so 140 becomes 100 and -5 becomes 0, and volume / 100.0f
    // stays within 0..1.
    return std::clamp(volume, 0, 100);
}

}  // namespace

TGameAudio::TGameAudio() = default;

TGameAudio::~TGameAudio() = default;

std::shared_ptr<platform::Channel> TGameAudio::NewChannel()
{
    auto* device = Device();
    // Without a device every channel variable ends up null, which is why the channel users test
    // channels for null.
    return device != nullptr ? device->AllocChannel() : nullptr;
}

int TGameAudio::AllocateAudioChannels()
{
    MusicChannel = NewChannel();
    SpeechChannel = NewChannel();
    EscapeChannel = NewChannel();
    return 0;
}

int TGameAudio::MusicLoad(const std::string& file, int looped)
{
    // With music off nothing is decoded; only the name and loop flag are kept, so MusicOn can load
    // the same track later from MusicFileName.
    if (Music) {
        // Stops a playing channel and replaces it before the sample is swapped.
        MusicStop();
        // The track is decoded from its file as it plays, a few pieces
        // ahead; one that cannot be opened is fatal.
        MusicSample = StreamSoundOrFail(MusicFolder() + file, looped == 1 ? platform::kSoundLoop : 0);
    }
    // Only the value 1 makes the stream loop, but MusicOn's resume test and AudioManage treat any
    // nonzero value as looping.
    MusicLooped = looped;
    // A freshly loaded track is not yet cued; MusicPlay clears this once it cues it.
    MusicRestart = 1;
    MusicFileName = file;
    return 0;
}

int TGameAudio::MusicPlay(int fadeIn)
{
    if (Music) {
        if (MusicChannel && MusicSample) {
            // The counter starts one millisecond's worth short of the length MusicFadeInCalc
            // divides by, so the first factor is just above zero; at 5 ms a tick the 50 ms default
            // gives (10 - 9.8) / 10 = 0.02. Without a fade the counter is 0 and the factor is 1.
            MusicFadeInCounter = fadeIn ? CalcAnimLength(static_cast<int>(MusicFadeIn - 1)) : 0.0f;
            // Cue, then set the volume, then resume, so the first audible samples already play at
            // the fade's starting level.
            MusicChannel->Cue(MusicSample);
            MusicFadeInApply();
            MusicChannel->Resume();
            MusicRestart = 0;
            MusicStopped = 0;
        }
    } else {
        MusicRestart = 1;
    }
    // Set even with music off; MusicOn only restarts playback when a track has been named here.
    MusicName = MusicFileName;
    return 0;
}

int TGameAudio::MusicStop()
{
    // Only a playing channel is replaced; a paused or finished one is kept.
    if (Music && MusicChannel && MusicChannel->Playing()) {
        MusicChannel->Stop();
        MusicChannel = NewChannel();
    }
    // Even when nothing was stopped, the track counts as uncued, so MusicOn reloads it instead of
    // resuming.
    MusicRestart = 1;
    return 0;
}

int TGameAudio::MusicOff()
{
    if (MusicRestart == 1) return 0;
    Music = 0;
    if (MusicChannel) MusicChannel->Pause();
    return 1;
}

int TGameAudio::MusicOn()
{
    if (Music == 1) return 0;
    Music = 1;
    // An uncued track, or no channel at all, takes the load path; otherwise the cued track is
    // resumed.
    if (MusicRestart == 1 || !MusicChannel) {
        // No track was ever named (music off since start-up): there is
        // nothing to load yet; the first MusicLoad will start it.
        if (MusicFileName == "none") return 1;
        MusicLoad(MusicFileName, MusicLooped);
        // A track loaded but never started (MusicName still "none") is only loaded; otherwise it
        // restarts with a fade-in.
        if (MusicName != "none") MusicPlay(1);
    } else if (MusicLooped || !MusicStopped) {
        // A finished one-shot track stays silent; a looping or unfinished one resumes where it was
        // paused.
        MusicChannel->Resume();
    }
    return 1;
}

int TGameAudio::MusicSetVolume(int volume, int save)
{
    MusicVolume = ClampVolume(volume);
    // Applied at once without the fade factor; a running fade applies its own factor again on the
    // next tick.
    if (MusicChannel) MusicChannel->SetVolume(MusicVolume / 100.0f);
    // Only save 1 writes the settings; other values just change the live volume.
    if (save == 1) AudioSettingsChanged(1);
    return 0;
}

int TGameAudio::MusicFadeInApply()
{
    // A fade length of zero or less means full volume straight away.
    float f = MusicFadeIn <= 0 ? 1.0f : MusicFadeInCalc();
    if (MusicChannel) MusicChannel->SetVolume(f * MusicVolume / 100.0f);
    return 0;
}

float TGameAudio::MusicFadeInCalc()
{
    float length = CalcAnimLength(static_cast<int>(MusicFadeIn));
    // A fade-in shorter than a millisecond has no ticks to spread over.
    if (length <= 0) return 1.0f;
    // The fraction of the fade already done: with length 10 and 4 ticks left, (10 - 4) / 10 = 0.6.
    return (length - MusicFadeInCounter) / length;
}

int TGameAudio::MusicFadeInManage()
{
    if (MusicFadeInCounter > 0) {
        // Delta is below 1 on a frame's last partial tick, so the fade follows real time; the
        // clamp makes the last step land on 0, and full volume is applied on that tick.
        MusicFadeInCounter = std::max(0.0f, MusicFadeInCounter - Delta);
        MusicFadeInApply();
    }
    return 0;
}

int TGameAudio::SoundSetVolume(int volume, int save)
{
    // Only stored: sounds already playing keep their volume, and new effects pick it up.
    SoundVolume = ClampVolume(volume);
    if (save == 1) AudioSettingsChanged(1);
    return 0;
}

int TGameAudio::SoundPlay(const std::shared_ptr<platform::Sound>& sound)
{
    if (!Sound || !sound) return 0;
    // A new channel each time; this object keeps no handle to it once the call returns.
    auto channel = NewChannel();
    if (!channel) return 0;
    channel->Cue(sound);
    channel->SetVolume(SoundVolume / 100.0f);
    channel->Resume();
    return 0;
}

int TGameAudio::GameSoundPlay(std::shared_ptr<platform::Channel>& channel, TGameSound* sound, float pan)
{
    if (sound == nullptr) return 0;
    return PlaySampleInChannel(channel, sound->sound, sound->volume, sound->pitch, pan);
}

int TGameAudio::PlaySampleInChannel(std::shared_ptr<platform::Channel>& channel,
                                    const std::shared_ptr<platform::Sound>& sample, float volume, float pitch, float pan)
{
    if (!Sound || !channel) return 0;
    if (channel->Playing()) channel->SetVolume(0.1f);
    channel->Cue(sample);
    // With sound volume 80, record volume 0.5 and no fade running (ratio 1): 0.8 × 0.5 × 1 = 0.4.
    channel->SetVolume(SoundVolume / 100.0f * volume * EffectFadeRatio());
    channel->SetPan(pan);
    // The pitch is used directly as the playback rate.
    channel->SetRate(pitch);
    channel->Resume();
    return 0;
}

int TGameAudio::SetEscapeSound(const std::string& name)
{
    EscapeSound = TGameSound::Create(SoundFolder() + name + ".wav", 0, this);
    return 0;
}

int TGameAudio::EscapeSoundPlay()
{
    // Centred pan; nothing plays until SetEscapeSound has made a sound.
    if (EscapeSound) GameSoundPlay(EscapeChannel, EscapeSound.get(), 0);
    return 0;
}

int TGameAudio::ChannelsCreate(int count)
{
    Channels = std::make_unique<TChannelArray>(*this, count);
    Channels->MaxVol = static_cast<float>(count);
    return 0;
}

int TGameAudio::ChannelsKill()
{
    if (Channels) {
        // Kill runs before reset, while the pool still exists.
        Channels->Kill();
        Channels.reset();
    }
    return 0;
}

int TGameAudio::SpeechOff()
{
    // Unlike MusicOff, this always switches off and returns 1, even when speech is already off.
    Speech = 0;
    if (SpeechChannel) SpeechChannel->Pause();
    return 1;
}

int TGameAudio::SpeechOn()
{
    if (Speech == 1) return 0;
    Speech = 1;
    // A speech that finished while on stays silent.
    if (SpeechChannel && !SpeechStopped) SpeechChannel->Resume();
    return 1;
}

int TGameAudio::SpeechStop()
{
    if (Speech && SpeechChannel && SpeechChannel->Playing()) {
        SpeechChannel->Stop();
        SpeechChannel = NewChannel();
    }
    return 0;
}

int TGameAudio::ChangeSoundDriver(const std::string& name, int changed)
{
    auto* device = Device();
    // A refused driver, or no device, leaves SoundDriver as "None"; the settings hook runs either
    // way.
    SoundDriver = device != nullptr && device->SetDriver(name) ? name : "None";
    AudioSettingsChanged(changed);
    return 0;
}

int TGameAudio::AudioManage()
{
    // Only a one-shot track sets MusicStopped, and only MusicPlay clears it.
    if (Music == 1 && MusicLooped == 0 && MusicChannel && !MusicChannel->Playing()) MusicStopped = 1;
    if (Speech == 1 && SpeechChannel && !SpeechChannel->Playing()) SpeechStopped = 1;
    MusicFadeInManage();
    return 0;
}

int TGameAudio::AudioFeed(bool idle)
{
    if (auto* device = Device()) {
        // Idle is set before Update so this frame's update already uses it.
        device->SetIdle(idle);
        device->Update();
    }
    return 0;
}

int TGameAudio::AudioKill()
{
    // Each channel is stopped, then its variable is emptied, so later calls find null channels.
    for (auto* channel : {&MusicChannel, &SpeechChannel, &EscapeChannel}) {
        if (*channel) (*channel)->Stop();
        channel->reset();
    }
    ChannelsKill();
    return 0;
}
