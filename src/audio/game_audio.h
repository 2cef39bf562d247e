#pragma once
#include <memory>
#include <string>

#include "audio/channel_array.h"
#include "resources/game_sound.h"

namespace platform {
class Channel;
class Sound;
}  // namespace platform
class TGameSound;

// The game object's sound output: one music track on its own channel, the
// pool of effect channels, the escape click and the speech channel, the
// three volume settings and the audio driver. TGame derives from it; the few
// things that belong to the rest of the game object come through the hooks
// at the end, which TGame overrides.
//
// Volumes are 0 … 100 and reach the channels divided by 100. Everything
// plays on platform::Get().audio; without a device (or on the silent
// driver "None") the calls still keep their state and nothing is heard.
class TGameAudio : public TSoundPlayer {
public:
    TGameAudio();
    virtual ~TGameAudio();
    TGameAudio(const TGameAudio&) = delete;
    TGameAudio& operator=(const TGameAudio&) = delete;

    int Sound = 1;   // effects on
    int Music = 1;   // music on
    int Speech = 1;  // speech on
    int SoundVolume = 100;
    int MusicVolume = 100;
    int SpeechVolume = 100;
    std::shared_ptr<platform::Sound> MusicSample;
    std::shared_ptr<platform::Channel> MusicChannel;
    // The track last loaded, relative to the music folder.
    std::string MusicFileName = "none";
    // The track last started; "none" until one has been.
    std::string MusicName = "none";
    int MusicLooped = 1;
    // 1 while no track is cued in the music channel: it must be loaded and
    // started before it can play.
    int MusicRestart = 1;
    // Set when a track that does not loop has finished.
    int MusicStopped = 0;
    float MusicFadeIn = 50.0f;       // ms of fade-in at the start of a track
    float MusicFadeInCounter = 0;    // ticks of fade-in left
    // 1: the next Escape fade takes the music down with the picture.
    int FadeMusic = 1;
    std::unique_ptr<TGameSound> EscapeSound;
    std::shared_ptr<platform::Channel> EscapeChannel;
    std::string SoundDriver = "FreeAudio";
    std::unique_ptr<TChannelArray> Channels;
    std::shared_ptr<platform::Channel> SpeechChannel;
    int SpeechStopped = 0;

    // Start-up: the music, speech and escape channels.
    virtual int AllocateAudioChannels();

    // Music
    virtual int MusicLoad(const std::string& file, int looped);
    virtual int MusicPlay(int fadeIn);
    virtual int MusicStop();
    // Pauses the music; returns 1, or 0 (changing nothing) when no track is
    // cued.
    virtual int MusicOff();
    // Resumes or restarts the music; returns 1, or 0 when it was already on.
    virtual int MusicOn();
    virtual int MusicSetVolume(int volume, int save);
    virtual int MusicFadeInApply();
    virtual float MusicFadeInCalc();
    // Once per logic tick: advances the fade-in of a starting track.
    virtual int MusicFadeInManage();

    // Effects
    virtual int SoundSetVolume(int volume, int save);
    // A fire-and-forget effect on a channel of its own at the sound volume.
    virtual int SoundPlay(const std::shared_ptr<platform::Sound>& sound);
    // Plays a bank record in the channel held by `channel`: stops what
    // played there, then plays at the sound volume × the record's volume
    // (× the fade's ratio while a screen fade runs), with the given pan and
    // the record's pitch as rate. A variable holding no channel plays
    // nothing.
    int GameSoundPlay(std::shared_ptr<platform::Channel>& channel, TGameSound* sound, float pan) override;
    // The same for a bare sample with its relative volume and rate.
    int PlaySampleInChannel(std::shared_ptr<platform::Channel>& channel, const std::shared_ptr<platform::Sound>& sample,
                            float volume, float pitch, float pan);
    virtual int SetEscapeSound(const std::string& name);
    virtual int EscapeSoundPlay();
    virtual int ChannelsCreate(int count);
    virtual int ChannelsKill();

    // Speech: no speech is played by this game; the channel follows the
    // settings so that one could be.
    virtual int SpeechOff();
    virtual int SpeechOn();
    virtual int SpeechStop();

    // Selects the audio driver; one the platform refuses leaves the game
    // silent with SoundDriver "None".
    virtual int ChangeSoundDriver(const std::string& name, int changed);

    // Once per logic tick while neither paused nor suspended: notes a
    // finished track that does not loop and a finished speech, then
    // advances the music fade-in.
    int AudioManage();
    // Once a frame, paused or not: tops up the queue of the streamed music,
    // and lets the mixer rest while the game idles (`idle`).
    int AudioFeed(bool idle = false);
    // Shutdown: stops and drops the music, speech and escape channels and
    // the effect pool.
    int AudioKill();

    // Hooks the game object provides.
    //
    // Logic ticks in `milliseconds` at the fixed logic rate.
    virtual float CalcAnimLength(int milliseconds) = 0;
    // The factor effects are played at: the running screen fade's ratio, or
    // 1.0 while no fade runs.
    virtual float EffectFadeRatio() = 0;
    // A setting changed: write the configuration (`changed` as IniUpdate
    // takes it) and restart the logic timer, since changing audio can stall
    // the frame.
    virtual void AudioSettingsChanged(int changed) = 0;
    // Folders, each ending in a slash (or empty for the working folder).
    virtual std::string MusicFolder() const = 0;
    virtual std::string SoundFolder() const = 0;

private:
    std::shared_ptr<platform::Channel> NewChannel();
};
