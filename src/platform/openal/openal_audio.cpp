#include "platform/openal/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/stream_feeder.h"

namespace platform {

// What the backend sees of a channel playing a streamed sound.
class OpenALStreamingChannel {
public:
    virtual void Feed() = 0;

protected:
    ~OpenALStreamingChannel() = default;
};

// One opened OpenAL Soft output. Sounds and channels share it; once the
// device switches away it is closed and every object made on it goes silent
// instead of touching the ids of another context.
struct OpenALBackend {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool open = false;

    // Voices whose channel object was dropped while they still played: kept
    // with their sound until they finish, then deleted.
    struct Orphan {
        ALuint source;
        std::shared_ptr<Sound> sound;
    };
    std::vector<Orphan> orphans;
    // Channels playing a streamed sound, fed by Update.
    std::vector<OpenALStreamingChannel*> streaming;
    // The sources of every channel alive.
    std::vector<ALuint> sources;
    // The mixer stopped while the game idles (SetIdle).
    bool mixerPaused = false;

    bool AnythingPlaying()
    {
        ReapOrphans();
        if (!orphans.empty()) return true;
        return std::any_of(sources.begin(), sources.end(), [](ALuint source) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            return state == AL_PLAYING;
        });
    }

    void ReapOrphans()
    {
        if (!open) return;
        std::erase_if(orphans, [](const Orphan& orphan) {
            ALint state = AL_STOPPED;
            alGetSourcei(orphan.source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) return false;
            alDeleteSources(1, &orphan.source);
            return true;
        });
    }

    void Close()
    {
        if (!open) return;
        for (const auto& orphan : orphans) {
            alSourceStop(orphan.source);
            alDeleteSources(1, &orphan.source);
        }
        orphans.clear();
        open = false;
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        // Buffers still held by sounds die with the device.
        alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
    }
};

namespace {

class OpenALSound final : public Sound {
public:
    OpenALSound(std::shared_ptr<OpenALBackend> backend, ALuint buffer, size_t frames, int rate, bool looping)
        : Sound(frames, rate, looping), backend_(std::move(backend)), buffer_(buffer)
    {
    }
    ~OpenALSound() override
    {
        if (backend_ && backend_->open && buffer_ != 0) alDeleteBuffers(1, &buffer_);
    }
    // The buffer, or 0 when the sound is silent (made on no backend, or on
    // one since closed).
    ALuint Buffer(const OpenALBackend* backend) const
    {
        return backend_.get() == backend && backend_ && backend_->open ? buffer_ : 0;
    }

private:
    std::shared_ptr<OpenALBackend> backend_;
    ALuint buffer_;
};

class OpenALChannel;

// A sound decoded as it plays. The channel that plays it owns the OpenAL
// buffers; the sound owns the decoder and its place in the stream.
class OpenALStreamedSound final : public Sound {
public:
    OpenALStreamedSound(std::unique_ptr<SoundStream> source, bool looping)
        : Sound(source->Frames(), source->Rate(), looping), source_(std::move(source)), feeder_(*source_, looping)
    {
    }
    ALenum Format() const { return source_->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }
    StreamFeeder& Feeder() { return feeder_; }
    // The channel playing it, if any.
    OpenALChannel* owner = nullptr;

private:
    std::unique_ptr<SoundStream> source_;
    StreamFeeder feeder_;
};

class OpenALChannel final : public Channel, public OpenALStreamingChannel {
public:
    OpenALChannel(std::shared_ptr<OpenALBackend> backend, ALuint source) : backend_(std::move(backend)), source_(source)
    {
        if (Live()) {
            backend_->sources.push_back(source_);
            // Positions only serve panning: keep the source one unit from
            // the listener with no distance attenuation.
            alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
            ApplyPan();
        }
    }
    ~OpenALChannel() override
    {
        if (!Live()) return;
        std::erase(backend_->sources, source_);
        if (stream_) {
            // Nothing would feed it once its channel is gone.
            alSourceStop(source_);
            ReleaseStream();
            alDeleteSources(1, &source_);
            return;
        }
        if (State() == AL_PLAYING) {
            backend_->orphans.push_back({source_, sound_});
        } else {
            alSourceStop(source_);
            alDeleteSources(1, &source_);
        }
    }

    void Cue(const std::shared_ptr<Sound>& sound) override
    {
        if (!Live()) return;
        alSourceStop(source_);
        ReleaseStream();
        alSourcei(source_, AL_BUFFER, 0);
        sound_ = sound;
        running_ = false;
        if (auto* streamed = dynamic_cast<OpenALStreamedSound*>(sound.get())) {
            CueStream(*streamed);
            return;
        }
        auto* al = dynamic_cast<OpenALSound*>(sound.get());
        ALuint buffer = al ? al->Buffer(backend_.get()) : 0;
        cued_ = buffer != 0;
        if (!cued_) return;
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source_, AL_LOOPING, sound->Looping() ? AL_TRUE : AL_FALSE);
        alSourceRewind(source_);
    }
    void Resume() override
    {
        if (!Live() || !cued_) return;
        ALint state = State();
        if (state == AL_INITIAL || state == AL_PAUSED) alSourcePlay(source_);
        running_ = true;
    }
    void Pause() override
    {
        if (Live() && State() == AL_PLAYING) alSourcePause(source_);
        running_ = false;
    }
    void Stop() override
    {
        if (!Live()) return;
        alSourceStop(source_);
        ReleaseStream();
        cued_ = false;
        running_ = false;
    }
    void SetVolume(float volume) override
    {
        if (!std::isfinite(volume)) return;
        if (Live()) alSourcef(source_, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    }
    void SetPan(float pan) override
    {
        if (!std::isfinite(pan)) return;
        pan_ = std::clamp(pan, -1.0f, 1.0f);
        if (Live()) ApplyPan();
    }
    void SetRate(float rate) override
    {
        if (!(rate > 0) || !std::isfinite(rate)) return;
        if (Live()) alSourcef(source_, AL_PITCH, rate);
    }
    bool Playing() override
    {
        if (!Live()) return false;
        if (stream_) {
            Feed();
            // Between a stall and the next refill the source may stand
            // still; it is still playing as long as there is more to come.
            return running_ && (State() == AL_PLAYING || !stream_->Feeder().Finished());
        }
        return State() == AL_PLAYING;
    }

    // Replaces the pieces the mixer has finished with the next ones, and
    // restarts a source that ran dry while the game stalled.
    void Feed() override
    {
        if (!Live() || !stream_) return;
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source_, 1, &buffer);
            Queue(buffer);
        }
        if (running_ && State() == AL_STOPPED) {
            ALint queued = 0;
            alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
            if (queued > 0) alSourcePlay(source_);
        }
    }

private:
    void CueStream(OpenALStreamedSound& streamed)
    {
        if (streamed.owner != nullptr && streamed.owner != this) streamed.owner->Stop();
        alGetError();
        alGenBuffers(StreamFeeder::kPieces, buffers_);
        if (alGetError() != AL_NO_ERROR) return;
        stream_ = &streamed;
        streamed.owner = this;
        backend_->streaming.push_back(this);
        streamed.Feeder().Restart();
        alSourcei(source_, AL_LOOPING, AL_FALSE);
        for (ALuint buffer : buffers_) Queue(buffer);
        alSourceRewind(source_);
        cued_ = true;
    }
    // Fills the buffer with the next piece and queues it; a stream that has
    // ended leaves it unqueued.
    void Queue(ALuint buffer)
    {
        const std::vector<int16_t>& piece = stream_->Feeder().Next();
        if (piece.empty()) return;
        alBufferData(buffer, stream_->Format(), piece.data(), static_cast<ALsizei>(piece.size() * sizeof(int16_t)),
                     stream_->Rate());
        alSourceQueueBuffers(source_, 1, &buffer);
    }
    // Gives the stream back; the source must be stopped.
    void ReleaseStream()
    {
        if (!stream_) return;
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteBuffers(StreamFeeder::kPieces, buffers_);
        if (stream_->owner == this) stream_->owner = nullptr;
        std::erase(backend_->streaming, this);
        stream_ = nullptr;
    }

    bool Live() const { return backend_ && backend_->open && source_ != 0; }
    ALint State() const
    {
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state;
    }
    // On the unit circle in front of the listener: −1 hard left, 1 hard right.
    void ApplyPan()
    {
        alSource3f(source_, AL_POSITION, pan_, 0.0f, -std::sqrt(1.0f - pan_ * pan_));
    }

    std::shared_ptr<OpenALBackend> backend_;
    ALuint source_;
    std::shared_ptr<Sound> sound_;
    bool cued_ = false;
    // Resumed and neither paused nor stopped since.
    bool running_ = false;
    float pan_ = 0.0f;
    // The streamed sound being played, and its buffers.
    OpenALStreamedSound* stream_ = nullptr;
    ALuint buffers_[StreamFeeder::kPieces] = {};
};

// A channel of no backend: accepts everything, plays nothing.
std::shared_ptr<Channel> SilentChannel()
{
    return std::make_shared<OpenALChannel>(nullptr, 0);
}

}  // namespace

OpenALAudioDevice::OpenALAudioDevice() = default;

OpenALAudioDevice::~OpenALAudioDevice()
{
    Close();
}

bool OpenALAudioDevice::IsOpenALName(const std::string& name)
{
    return name == "OpenAL Generic Software" || name == "FreeAudio" || name == "DirectSound";
}

void OpenALAudioDevice::Close()
{
    if (backend_) backend_->Close();
    backend_.reset();
    driver_ = "None";
}

bool OpenALAudioDevice::SetDriver(const std::string& name)
{
    if (!IsOpenALName(name)) {
        Close();
        return name == "None";
    }
    if (backend_ && backend_->open) {
        driver_ = name;
        return true;
    }
    auto backend = std::make_shared<OpenALBackend>();
    backend->device = alcOpenDevice(nullptr);
    if (backend->device == nullptr) {
        Close();
        return false;
    }
    backend->context = alcCreateContext(backend->device, nullptr);
    if (backend->context == nullptr || alcMakeContextCurrent(backend->context) != ALC_TRUE) {
        if (backend->context != nullptr) alcDestroyContext(backend->context);
        alcCloseDevice(backend->device);
        Close();
        return false;
    }
    backend->open = true;
    backend_ = std::move(backend);
    driver_ = name;
    return true;
}

std::shared_ptr<Sound> OpenALAudioDevice::LoadSound(const AudioSample& sample, bool looping)
{
    bool valid = (sample.channels == 1 || sample.channels == 2) && sample.rate > 0 && !sample.samples.empty() &&
                 sample.samples.size() % static_cast<size_t>(sample.channels) == 0 &&
                 sample.samples.size() * sizeof(int16_t) <= static_cast<size_t>(std::numeric_limits<ALsizei>::max());
    if (!valid) return nullptr;
    if (!backend_ || !backend_->open) return std::make_shared<OpenALSound>(nullptr, 0, sample.Frames(), sample.rate, looping);
    backend_->ReapOrphans();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return std::make_shared<OpenALSound>(nullptr, 0, sample.Frames(), sample.rate, looping);
    alBufferData(buffer, sample.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sample.samples.data(),
                 static_cast<ALsizei>(sample.samples.size() * sizeof(int16_t)), sample.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    return std::make_shared<OpenALSound>(buffer != 0 ? backend_ : nullptr, buffer, sample.Frames(), sample.rate, looping);
}

std::shared_ptr<Sound> OpenALAudioDevice::OpenStreamedSound(std::unique_ptr<SoundStream> source, bool looping)
{
    if (!source || (source->Channels() != 1 && source->Channels() != 2) || source->Rate() <= 0) return nullptr;
    // On a silent device the sound is valid but no channel of it ever plays.
    return std::make_shared<OpenALStreamedSound>(std::move(source), looping);
}

void OpenALAudioDevice::SetIdle(bool idle)
{
    if (!backend_ || !backend_->open) return;
    static const auto pause = reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(nullptr, "alcDevicePauseSOFT"));
    static const auto resume = reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(nullptr, "alcDeviceResumeSOFT"));
    if (!pause || !resume || !alcIsExtensionPresent(backend_->device, "ALC_SOFT_pause_device")) return;
    if (idle && !backend_->mixerPaused && !backend_->AnythingPlaying()) {
        pause(backend_->device);
        backend_->mixerPaused = true;
    } else if (!idle && backend_->mixerPaused) {
        resume(backend_->device);
        backend_->mixerPaused = false;
    }
}

bool OpenALAudioDevice::MixerPaused() const
{
    return backend_ && backend_->open && backend_->mixerPaused;
}

void OpenALAudioDevice::Update()
{
    if (!backend_ || !backend_->open) return;
    for (OpenALStreamingChannel* channel : backend_->streaming) channel->Feed();
}

std::shared_ptr<Channel> OpenALAudioDevice::AllocChannel()
{
    if (!backend_ || !backend_->open) return SilentChannel();
    backend_->ReapOrphans();
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return SilentChannel();
    return std::make_shared<OpenALChannel>(backend_, source);
}

}  // namespace platform
