/*
 * Implements a test audio device that records every call in order and plays nothing, working out
 * playback from a clock instead. A channel stores a position taken at a clock reading and adds the
 * time elapsed since then, scaled by rate and sample rate, only when asked. Advance folds that
 * elapsed time into the stored position before any change of state or rate. A streamed sound plays
 * from a queue of pieces that only Refill tops up, and Update calls Refill on each allocated
 * channel. A stream is tied to one channel at a time through its owner_ pointer, and cueing it
 * elsewhere stops the channel that held it.
 */
#include "platform/headless/fake_audio.h"

#include <algorithm>
#include <cmath>

namespace platform {

FakeChannel::FakeChannel(FakeAudioDevice& device, int id, int backend) : device_(device), id_(id), backend_(backend) {}

FakeChannel::~FakeChannel()
{
    ReleaseStream();
}

void FakeChannel::ReleaseStream()
{
    // Ownership is cleared only when this channel still holds it, so a channel that has lost the
    // stream does not detach the new owner.
    if (sound_ && sound_->owner_ == this) sound_->owner_ = nullptr;
    queue_.clear();
    frontPlayed_ = 0;
}

size_t FakeChannel::QueuedFrames() const
{
    if (!Streaming()) return 0;
    size_t values = 0;
    for (const auto& piece : queue_) values += piece.size();
    const size_t channels = static_cast<size_t>(sound_->Channels());
    // The queue holds interleaved samples, so dividing by the channel count gives frames, less
    // those already played from the front piece: two stereo pieces of 200 values each make 200
    // frames, and with 30 played that leaves 170.
    return values / channels - frontPlayed_;
}

void FakeChannel::Refill()
{
    // A channel that has lost ownership must not pull from the shared feeder; Advance runs first
    // so played frames leave the queue before it is topped up.
    if (!Streaming() || sound_->owner_ != this) return;
    Advance();
    while (queue_.size() < static_cast<size_t>(StreamFeeder::kPieces)) {
        const std::vector<int16_t>& piece = sound_->feeder_->Next();
        // An empty piece means the feeder has nothing more to give for now.
        if (piece.empty()) break;
        queue_.push_back(piece);
    }
    // Clearing dry_ lets Position advance again, counting from the clock reading Advance just
    // stored.
    if (QueuedFrames() > 0) dry_ = false;
}

bool FakeChannel::Silent() const
{
    // A channel is silent when it was made while no backend was open, or when SetDriver has since
    // moved the device to another backend number or to 0.
    return backend_ == 0 || backend_ != device_.backend_;
}

void FakeChannel::Record(AudioCall::Kind kind, float value, int sound)
{
    AudioCall call;
    call.kind = kind;
    call.channel = id_;
    call.sound = sound;
    call.value = value;
    device_.Record(std::move(call));
}

double FakeChannel::Position() const
{
    if (!sound_) return 0;
    double position = position_;
    if (state_ == State::Running && !dry_) {
        // Subtracting as uint32_t keeps the elapsed time right when the millisecond reading wraps.
        uint32_t elapsed = static_cast<uint32_t>(device_.clock_.Millisecs()) - static_cast<uint32_t>(since_);
        // For example, 500 ms at rate 1.0 on a 44100 Hz sound adds 22050 frames.
        position += elapsed / 1000.0 * rate_ * sound_->Rate();
    }
    // A stream plays no further than its queue reaches.
    if (Streaming()) return std::min(position, std::floor(position_) + static_cast<double>(QueuedFrames()));
    // A sound that does not loop stops at its length; a looping one keeps counting through its
    // loops.
    if (!sound_->Looping() && position > static_cast<double>(sound_->Frames())) {
        position = static_cast<double>(sound_->Frames());
    }
    return position;
}

// Brings `position_` up to the clock, so a change of rate or state counts
// from now on.
void FakeChannel::Advance()
{
    const double position = Position();
    if (Streaming()) {
        // Moves the frames played from the queue to what was heard.
        const size_t channels = static_cast<size_t>(sound_->Channels());
        // Only whole frames are moved, and flooring both ends carries fractions over: going from
        // 10.6 to 13.2 moves 13 - 10 = 3 frames.
        size_t frames = static_cast<size_t>(std::floor(position) - std::floor(position_));
        while (frames > 0 && !queue_.empty()) {
            const std::vector<int16_t>& front = queue_.front();
            const size_t take = std::min(frames, front.size() / channels - frontPlayed_);
            heard_.insert(heard_.end(), front.begin() + static_cast<long>(frontPlayed_ * channels),
                          front.begin() + static_cast<long>((frontPlayed_ + take) * channels));
            frontPlayed_ += take;
            frames -= take;
            // Once the front piece is fully played it is dropped and the count restarts for the
            // next piece.
            if (frontPlayed_ * channels == front.size()) {
                queue_.pop_front();
                frontPlayed_ = 0;
            }
        }
        if (state_ == State::Running && !dry_ && queue_.empty()) {
            // Ran dry: silent until refilled. The end of a stream that does
            // not loop is no starving.
            dry_ = true;
            // Finished means a stream that does not loop has reached its end, so running out there
            // is not counted as starving.
            if (!sound_->feeder_->Finished()) ++starved_;
        }
    }
    position_ = position;
    // since_ is reset together with position_ so Position does not count the same elapsed time
    // twice.
    since_ = device_.clock_.Millisecs();
}

void FakeChannel::Cue(const std::shared_ptr<Sound>& sound)
{
    // A sound that is not a FakeSound, or null, leaves the channel Empty and is recorded with
    // sound id 0.
    auto fake = std::dynamic_pointer_cast<FakeSound>(sound);
    Record(AudioCall::Kind::Cue, 0, fake ? fake->Id() : 0);
    // The old stream is released before sound_ is replaced, so its owner_ no longer points here.
    ReleaseStream();
    sound_ = fake;
    position_ = 0;
    since_ = device_.clock_.Millisecs();
    state_ = sound_ ? State::Paused : State::Empty;
    heard_.clear();
    dry_ = false;
    starved_ = 0;
    if (Streaming()) {
        // Taking the stream from another channel stops that channel, which records a Stop call and
        // moves what it played into its own heard samples.
        if (sound_->owner_ != nullptr && sound_->owner_ != this) sound_->owner_->Stop();
        sound_->owner_ = this;
        // Ownership is set before Refill because Refill pulls nothing unless owner_ is this
        // channel; the queue is filled right away up to kPieces.
        sound_->feeder_->Restart();
        Refill();
    }
}

void FakeChannel::Resume()
{
    Record(AudioCall::Kind::Resume);
    // Only a paused channel resumes, though the call is always recorded; Advance before the change
    // keeps the paused time out of the position.
    if (state_ != State::Paused) return;
    Advance();
    state_ = State::Running;
}

void FakeChannel::Pause()
{
    Record(AudioCall::Kind::Pause);
    if (state_ != State::Running) return;
    Advance();
    state_ = State::Paused;
}

void FakeChannel::Stop()
{
    Record(AudioCall::Kind::Stop);
    if (state_ == State::Empty) return;
    // Advance runs before ReleaseStream so frames played up to now reach heard_ before the queue
    // is cleared.
    Advance();
    ReleaseStream();
    state_ = State::Stopped;
}

void FakeChannel::SetVolume(float volume)
{
    Record(AudioCall::Kind::SetVolume, volume);
    volume_ = volume;
}

void FakeChannel::SetPan(float pan)
{
    Record(AudioCall::Kind::SetPan, pan);
    pan_ = pan;
}

void FakeChannel::SetRate(float rate)
{
    Record(AudioCall::Kind::SetRate, rate);
    // A rate that is not positive, including NaN, or is infinite is recorded but ignored.
    if (!(rate > 0) || !std::isfinite(rate)) return;
    Advance();
    rate_ = rate;
}

bool FakeChannel::Playing()
{
    // A sound loaded on a backend other than the channel's is never reported as playing.
    if (state_ != State::Running || Silent() || !sound_ || sound_->Backend() != backend_) return false;
    if (Streaming()) {
        // Polling Playing also refills the queue, as Update does.
        Refill();
        // A stream that has run dry still counts as playing while its feeder has more to give.
        return QueuedFrames() > 0 || !sound_->feeder_->Finished();
    }
    return sound_->Looping() || Position() < static_cast<double>(sound_->Frames());
}

FakeAudioDevice::FakeAudioDevice(Clock& clock) : clock_(clock) {}

bool FakeAudioDevice::SetDriver(const std::string& name)
{
    AudioCall call;
    call.kind = AudioCall::Kind::SetDriver;
    call.text = name;
    Record(std::move(call));
    bool known = false;
    // "None" is not among the default names, so it takes the branch below, which goes silent and
    // returns true for it.
    for (const auto& available : available_) known = known || available == name;
    if (!known) {
        driver_ = "None";
        backend_ = 0;
        return name == "None";
    }
    // Moving between known drivers keeps the backend number; only opening from silence gives a new
    // one, which silences channels made before.
    if (backend_ == 0) backend_ = ++backendsOpened_;
    driver_ = name;
    return true;
}

std::shared_ptr<Sound> FakeAudioDevice::LoadSound(const AudioSample& sample, bool looping)
{
    AudioCall call;
    call.kind = AudioCall::Kind::LoadSound;
    bool valid = (sample.channels == 1 || sample.channels == 2) && sample.rate > 0 &&
                 sample.samples.size() % static_cast<size_t>(sample.channels) == 0;
    if (!valid || sample.samples.empty()) {
        Record(std::move(call));
        return nullptr;
    }
    // Ids are used up only by successful loads; failed ones are recorded with sound 0.
    call.sound = nextSound_++;
    Record(call);
    return std::make_shared<FakeSound>(call.sound, sample.Frames(), sample.rate, looping, backend_);
}

std::shared_ptr<Sound> FakeAudioDevice::OpenStreamedSound(std::unique_ptr<SoundStream> source, bool looping)
{
    AudioCall call;
    call.kind = AudioCall::Kind::LoadSound;
    call.streamed = true;
    if (!source || (source->Channels() != 1 && source->Channels() != 2) || source->Rate() <= 0) {
        Record(std::move(call));
        return nullptr;
    }
    call.sound = nextSound_++;
    Record(call);
    return std::make_shared<FakeSound>(call.sound, std::move(source), looping, backend_);
}

void FakeAudioDevice::Update()
{
    ++updates_;
    for (const auto& channel : channels_) channel->Refill();
}

std::shared_ptr<Channel> FakeAudioDevice::AllocChannel()
{
    // Ids count from 1 in allocation order, which ChannelById relies on.
    int id = static_cast<int>(channels_.size()) + 1;
    AudioCall call;
    call.kind = AudioCall::Kind::AllocChannel;
    call.channel = id;
    Record(std::move(call));
    auto channel = std::make_shared<FakeChannel>(*this, id, backend_);
    channels_.push_back(channel);
    return channel;
}

std::vector<AudioCall> FakeAudioDevice::CallsOf(AudioCall::Kind kind) const
{
    std::vector<AudioCall> result;
    for (const auto& call : calls_) {
        if (call.kind == kind) result.push_back(call);
    }
    return result;
}

std::shared_ptr<FakeChannel> FakeAudioDevice::ChannelById(int id) const
{
    if (id < 1 || id > static_cast<int>(channels_.size())) return nullptr;
    return channels_[static_cast<size_t>(id) - 1];
}

}  // namespace platform
