#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/sound_decoder.h"

namespace platform {

// Flags of a loaded sound, as the game's banks and archive pass them.
enum SoundFlags : int {
    kSoundLoop = 1,  // the sound starts again from its beginning when it ends
};

// A sample ready to be played by the device that loaded it. Many channels may
// play one sound at once; a channel keeps the sound it was cued with alive.
class Sound {
public:
    virtual ~Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    bool Looping() const { return looping_; }
    int Rate() const { return rate_; }           // sample frames per second
    size_t Frames() const { return frames_; }    // length of one pass
    double Seconds() const { return rate_ > 0 ? static_cast<double>(frames_) / rate_ : 0.0; }

protected:
    Sound(size_t frames, int rate, bool looping) : frames_(frames), rate_(rate), looping_(looping) {}

private:
    size_t frames_;
    int rate_;
    bool looping_;
};

// One voice of the mixer. Contract:
// - `Cue` stops whatever the channel played and prepares `sound` from its
//   beginning, paused: nothing is heard until `Resume`.
// - `Pause` keeps the position; `Resume` continues from it. `Stop` ends the
//   sound; a stopped channel plays again only after another `Cue`.
// - `Playing` is true while a cued sound has been resumed and is neither
//   paused, stopped nor run out (a looping sound never runs out). A cued
//   channel that has not been resumed yet, or a paused one, is not playing.
// - Volume is 0.0 (silent) … 1.0 (the sample as recorded); values outside
//   are heard clamped. Pan is −1.0 (left) … 1.0 (right), 0 centred. Rate
//   multiplies the sample's own playback rate (1.0 as recorded); a rate that
//   is not a positive finite number is ignored.
// - Settings made before `Cue` or `Resume` carry over to the next sound.
// - Dropping the last reference to a playing channel lets it play to its
//   end; the device reclaims the voice afterwards. A streamed sound is the
//   exception: it stops with its channel, as nothing would feed it.
// - A streamed sound plays in one channel at a time: cueing it in another
//   stops it in the first.
// - A channel of a silent device (driver "None") accepts every call and never
//   plays.
class Channel {
public:
    virtual ~Channel() = default;
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    virtual void Cue(const std::shared_ptr<Sound>& sound) = 0;
    virtual void Resume() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void SetPan(float pan) = 0;
    virtual void SetRate(float rate) = 0;
    virtual bool Playing() = 0;

protected:
    Channel() = default;
};

// The audio layer. Driver names are the game's ("FreeAudio", "DirectSound",
// "OpenAL Generic Software"); a backend maps them onto what it has. The
// special name "None" is the silent state: everything is accepted and nothing
// is heard, so the game runs on without sound when no driver works.
//
// Sounds and channels belong to the driver that was active when they were
// made. Switching to another backend leaves the older ones silent; selecting
// a name that maps onto the backend already open keeps them working.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Selects the named driver. Returns false, and falls back to "None", when
    // the name is unknown or its backend cannot be opened. Selecting "None"
    // itself succeeds.
    virtual bool SetDriver(const std::string& name) = 0;
    // The driver in use; "None" while silent.
    virtual std::string Driver() const = 0;

    // A playable sound from decoded samples; null when the sample is empty or
    // malformed (no channels, no rate, a partial frame). On a silent device
    // the sound is valid but never heard.
    virtual std::shared_ptr<Sound> LoadSound(const AudioSample& sample, bool looping) = 0;
    // A sound decoded while it plays, a few pieces ahead of the mixer
    // (StreamFeeder), instead of held whole: for music. Null when the stream
    // is malformed (no channels, no rate). It keeps playing only while
    // Update is called often enough (every frame); a longer stall empties
    // its queue and is heard as a gap, after which it goes on.
    virtual std::shared_ptr<Sound> OpenStreamedSound(std::unique_ptr<SoundStream> source, bool looping) = 0;
    // Refills the queues of the streamed sounds playing.
    virtual void Update() = 0;
    // The game idles (paused or in the background): a device may stop
    // mixing while nothing plays, to use no processor; every channel keeps
    // its state and goes on once the game is busy again.
    virtual void SetIdle(bool /*idle*/) {}
    // A new channel, never null: when the mixer has no voice left the channel
    // is silent.
    virtual std::shared_ptr<Channel> AllocChannel() = 0;
};

}  // namespace platform
