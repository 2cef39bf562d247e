#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/stream_feeder.h"

namespace platform {

// One call made on the fake audio device or on one of its channels.
struct AudioCall {
    enum class Kind { SetDriver, LoadSound, AllocChannel, Cue, Resume, Pause, Stop, SetVolume, SetPan, SetRate };
    Kind kind = Kind::SetDriver;
    int channel = 0;    // id of the channel called, 0 for device calls
    int sound = 0;      // id of the sound loaded or cued, 0 when none
    float value = 0;    // volume, pan or rate
    std::string text;   // driver name
    bool streamed = false;  // LoadSound: a streamed sound was opened
};

class FakeChannel;

class FakeSound final : public Sound {
public:
    FakeSound(int id, size_t frames, int rate, bool looping, int backend)
        : Sound(frames, rate, looping), id_(id), backend_(backend)
    {
    }
    // A streamed sound.
    FakeSound(int id, std::unique_ptr<SoundStream> source, bool looping, int backend)
        : Sound(source->Frames(), source->Rate(), looping),
          id_(id),
          backend_(backend),
          source_(std::move(source)),
          feeder_(std::make_unique<StreamFeeder>(*source_, looping))
    {
    }
    int Id() const { return id_; }
    // The device backend it was loaded on (0: the silent one).
    int Backend() const { return backend_; }
    bool Streamed() const { return feeder_ != nullptr; }
    int Channels() const { return source_ ? source_->Channels() : 0; }

private:
    friend class FakeChannel;

    int id_;
    int backend_;
    std::unique_ptr<SoundStream> source_;
    std::unique_ptr<StreamFeeder> feeder_;
    FakeChannel* owner_ = nullptr;  // the channel a streamed sound plays in
};

class FakeAudioDevice;

// A channel that "plays" by the device's clock: a resumed sound advances by
// (elapsed milliseconds × rate × sample rate / 1000) frames and stops being
// played when it reaches its end, unless it loops.
//
// A streamed sound is played as a mixer plays one: from a queue of
// StreamFeeder pieces that only the device's Update refills. The samples
// played are kept (Heard), and a queue that runs dry between two updates
// starves the channel until the next update refills it, as a real mixer
// falls silent.
class FakeChannel final : public Channel {
public:
    FakeChannel(FakeAudioDevice& device, int id, int backend);
    ~FakeChannel() override;

    void Cue(const std::shared_ptr<Sound>& sound) override;
    void Resume() override;
    void Pause() override;
    void Stop() override;
    void SetVolume(float volume) override;
    void SetPan(float pan) override;
    void SetRate(float rate) override;
    bool Playing() override;

    int Id() const { return id_; }
    // True when made on the silent driver or on a backend since replaced.
    bool Silent() const;
    float Volume() const { return volume_; }
    float Pan() const { return pan_; }
    float Rate() const { return rate_; }
    // The sound cued last (kept after it ends or is stopped), or null.
    const FakeSound* CuedSound() const { return sound_.get(); }
    bool Paused() const { return state_ == State::Paused; }
    bool Stopped() const { return state_ == State::Stopped; }
    // Frames played of the cued sound, counted through loops.
    double Position() const;

    // Streamed sounds: the interleaved samples played since the cue, the
    // frames queued now, and how often the queue ran dry.
    const std::vector<int16_t>& Heard() const { return heard_; }
    size_t QueuedFrames() const;
    int Starved() const { return starved_; }
    // Brings playback up to the clock, then tops the queue up.
    void Refill();

private:
    enum class State { Empty, Paused, Running, Stopped };
    void Record(AudioCall::Kind kind, float value = 0, int sound = 0);
    void Advance();
    bool Streaming() const { return sound_ && sound_->Streamed(); }
    void ReleaseStream();

    FakeAudioDevice& device_;
    int id_;
    int backend_;
    std::shared_ptr<FakeSound> sound_;
    State state_ = State::Empty;
    double position_ = 0;   // frames, at `since_`
    int32_t since_ = 0;     // clock reading when `position_` was taken
    float volume_ = 1.0f;
    float pan_ = 0.0f;
    float rate_ = 1.0f;
    // Streamed sounds: queued pieces (the front one partly played), the
    // samples played.
    std::deque<std::vector<int16_t>> queue_;
    size_t frontPlayed_ = 0;  // frames of the front piece already played
    std::vector<int16_t> heard_;
    bool dry_ = false;        // the queue ran out: silent until refilled
    int starved_ = 0;
};

// A recording audio device for tests: nothing is heard, every call is kept
// in order, and channels play for as long as their sound lasts by the clock
// given. Accepts the game's three driver names and "None" unless told
// otherwise.
class FakeAudioDevice final : public AudioDevice {
public:
    explicit FakeAudioDevice(Clock& clock);

    bool SetDriver(const std::string& name) override;
    std::string Driver() const override { return driver_; }
    std::shared_ptr<Sound> LoadSound(const AudioSample& sample, bool looping) override;
    std::shared_ptr<Sound> OpenStreamedSound(std::unique_ptr<SoundStream> source, bool looping) override;
    // Refills the queues of every channel playing a streamed sound.
    void Update() override;
    void SetIdle(bool idle) override { idle_ = idle; }
    // What the game said last: it idles.
    bool Idle() const { return idle_; }
    std::shared_ptr<Channel> AllocChannel() override;

    // Names SetDriver accepts besides "None".
    void SetAvailableDrivers(std::vector<std::string> names) { available_ = std::move(names); }
    const std::vector<AudioCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // Calls of one kind, in order.
    std::vector<AudioCall> CallsOf(AudioCall::Kind kind) const;
    // Every channel allocated so far, in order (ids count from 1). The device
    // keeps them, so a channel the game dropped can still be inspected.
    const std::vector<std::shared_ptr<FakeChannel>>& Channels() const { return channels_; }
    std::shared_ptr<FakeChannel> ChannelById(int id) const;
    Clock& GetClock() const { return clock_; }
    int Updates() const { return updates_; }

private:
    friend class FakeChannel;
    void Record(AudioCall call) { calls_.push_back(std::move(call)); }

    Clock& clock_;
    std::string driver_ = "None";
    int backend_ = 0;       // 0 while silent; a new number each time sound is opened
    int backendsOpened_ = 0;
    std::vector<std::string> available_{"FreeAudio", "DirectSound", "OpenAL Generic Software"};
    std::vector<AudioCall> calls_;
    int updates_ = 0;
    bool idle_ = false;
    std::vector<std::shared_ptr<FakeChannel>> channels_;
    int nextSound_ = 1;
};

}  // namespace platform
