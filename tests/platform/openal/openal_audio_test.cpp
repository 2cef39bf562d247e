// Runs the OpenAL Soft device for real, with OpenAL Soft writing its mix to
// a wave file instead of a sound card, so no audio hardware is needed.
#include "platform/openal/openal_audio.h"
#include "platform/openal/wave_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using openaltest::Peaks;
using openaltest::ReadLeft;
using openaltest::ReadPeaks;
using openaltest::WaveFile;
using platform::AudioSample;
using platform::OpenALAudioDevice;

AudioSample Tone(int milliseconds, int channels = 1)
{
    AudioSample sample;
    sample.channels = channels;
    sample.rate = 22050;
    // Frames are rate times milliseconds / 1000: 100 ms gives 2205 frames.
    size_t frames = static_cast<size_t>(sample.rate) * static_cast<size_t>(milliseconds) / 1000;
    for (size_t i = 0; i < frames; ++i) {
        // A 440 Hz sine of amplitude 12000, the same value written once per channel, so frames are
        // interleaved.
        auto value = static_cast<int16_t>(12000 * std::sin(2 * 3.14159265 * 440.0 * static_cast<double>(i) / sample.rate));
        for (int c = 0; c < channels; ++c) sample.samples.push_back(value);
    }
    return sample;
}

// Waits, in real time since the mixer runs on its own, until the channel has
// finished; gives up after ten seconds.
bool WaitUntilSilent(platform::Channel& channel)
{
    // At most 1000 waits of 10 ms.
    for (int i = 0; i < 1000 && channel.Playing(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !channel.Playing();
}

// Every test, even run alone, must configure OpenAL Soft before its first use.
struct OpenALAudioTest : ::testing::Test {
    // WaveFile is called before any device is made.
    void SetUp() override { WaveFile(); }
};

TEST_F(OpenALAudioTest, GameDriverNamesOpenTheOutputAndSwitchWithoutLosingSounds)
{
    OpenALAudioDevice device;
    ASSERT_TRUE(device.SetDriver("FreeAudio"));
    auto channel = device.AllocChannel();
    channel->Cue(device.LoadSound(Tone(100), true));
    channel->Resume();
    EXPECT_TRUE(channel->Playing());
    for (const char* name : {"DirectSound", "OpenAL Generic Software"}) {
        ASSERT_TRUE(device.SetDriver(name));
        EXPECT_EQ(device.Driver(), name);
        // Switching between known names keeps the looping sound playing.
        EXPECT_TRUE(channel->Playing()) << name;
    }
    channel->Stop();
    EXPECT_FALSE(channel->Playing());
}

TEST_F(OpenALAudioTest, UnknownDriverIsSilentAndEverythingStillWorks)
{
    OpenALAudioDevice device;
    ASSERT_TRUE(device.SetDriver("OpenAL Generic Software"));
    auto before = device.AllocChannel();
    auto sound = device.LoadSound(Tone(100), true);
    EXPECT_FALSE(device.SetDriver("Roland MT-32"));
    EXPECT_EQ(device.Driver(), "None");
    auto after = device.AllocChannel();
    // Under "None" a sound still loads, so callers get a handle even when nothing will be heard.
    auto silentSound = device.LoadSound(Tone(100), false);
    ASSERT_NE(silentSound, nullptr);
    for (auto* channel : {before.get(), after.get()}) {
        channel->Cue(sound);
        channel->SetVolume(0.5f);
        channel->SetPan(1.0f);
        channel->SetRate(2.0f);
        channel->Resume();
        EXPECT_FALSE(channel->Playing());
        channel->Cue(silentSound);
        channel->Resume();
        EXPECT_FALSE(channel->Playing());
    }
    // An empty sample gives no sound.
    EXPECT_EQ(device.LoadSound(AudioSample{}, false), nullptr);
}

TEST_F(OpenALAudioTest, PausedChannelResumesAndPlaysToItsEnd)
{
    OpenALAudioDevice device;
    ASSERT_TRUE(device.SetDriver("OpenAL Generic Software"));
    auto channel = device.AllocChannel();
    channel->Cue(device.LoadSound(Tone(150), false));
    EXPECT_FALSE(channel->Playing()) << "cued channels wait for Resume";
    channel->Resume();
    EXPECT_TRUE(channel->Playing());
    channel->Pause();
    EXPECT_FALSE(channel->Playing());
    channel->Resume();
    EXPECT_TRUE(WaitUntilSilent(*channel));
    // Resume after a non-looping sound has ended does not restart it.
    channel->Resume();
    EXPECT_FALSE(channel->Playing()) << "a finished sound needs a new cue";
}

TEST_F(OpenALAudioTest, PanAndVolumeReachTheMix)
{
    struct Case {
        float pan;
        float volume;
        bool leftHeard;
        bool rightHeard;
    };
    const Case cases[] = {
        {-1.0f, 1.0f, true, false},
        {1.0f, 1.0f, false, true},
        {0.0f, 1.0f, true, true},
        {0.0f, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        {
            // Each case makes its own device so the wave file holds only that case's mix.
            OpenALAudioDevice device;
            ASSERT_TRUE(device.SetDriver("OpenAL Generic Software"));
            auto channel = device.AllocChannel();
            channel->SetPan(c.pan);
            channel->SetVolume(c.volume);
            channel->Cue(device.LoadSound(Tone(150), false));
            channel->Resume();
            ASSERT_TRUE(WaitUntilSilent(*channel));
            // Closing the device finishes the wave file.
        }
        Peaks peaks = ReadPeaks(WaveFile());
        SCOPED_TRACE(testing::Message() << "pan " << c.pan << " volume " << c.volume << ": peaks " << peaks.left << " / "
                                        << peaks.right);
        // Peaks above 2000, against a tone of amplitude 12000, count as heard.
        EXPECT_EQ(peaks.left > 2000, c.leftHeard);
        EXPECT_EQ(peaks.right > 2000, c.rightHeard);
    }
}

TEST_F(OpenALAudioTest, DroppedPlayingChannelsAreReclaimed)
{
    OpenALAudioDevice device;
    ASSERT_TRUE(device.SetDriver("OpenAL Generic Software"));
    auto sound = device.LoadSound(Tone(20), false);
    // Far more fire-and-forget effects than the mixer has voices.
    for (int i = 0; i < 600; ++i) {
        auto channel = device.AllocChannel();
        channel->Cue(sound);
        channel->Resume();
        if (i % 100 == 99) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto last = device.AllocChannel();
    last->Cue(sound);
    last->Resume();
    // A new channel still plays after 600 dropped ones.
    EXPECT_TRUE(last->Playing());
}

// The longest run of near-silent frames between the first and the last
// loud one: a tone heard without a break has only its zero crossings.
size_t LongestQuietRun(const std::vector<int16_t>& mix)
{
    // Samples above 1500 in size count as loud.
    auto loud = [](int16_t v) { return std::abs(static_cast<int>(v)) > 1500; };
    const auto first = std::find_if(mix.begin(), mix.end(), loud);
    // base() of the reverse result points one past the last loud sample, so the loop reaches it.
    // With no loud sample, first is the end and last the start, and 0 is returned.
    const auto last = std::find_if(mix.rbegin(), mix.rend(), loud).base();
    size_t longest = 0, run = 0;
    for (auto it = first; it < last; ++it) {
        run = loud(*it) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST_F(OpenALAudioTest, StreamedLoopPlaysOnWithoutAGapWhileFedEveryFrame)
{
    {
        OpenALAudioDevice device;
        ASSERT_TRUE(device.SetDriver("OpenAL Generic Software"));
        // 0.3 s: the loop point falls inside the second piece, and again
        // and again after that.
        auto sound = device.OpenStreamedSound(platform::SampleStream(Tone(300, 2)), true);
        ASSERT_NE(sound, nullptr);
        auto channel = device.AllocChannel();
        channel->Cue(sound);
        channel->Resume();
        for (int frame = 0; frame < 80; ++frame) {  // 1.6 s at 50 frames a second
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Update is called every 20 ms to keep the stream fed.
            device.Update();
            ASSERT_TRUE(channel->Playing()) << "frame " << frame;
        }
        channel->Stop();
        EXPECT_FALSE(channel->Playing());
    }
    const auto mix = ReadLeft(WaveFile());
    // More than 22050 left-channel samples were written.
    ASSERT_GT(mix.size(), 22050u) << "more than a second was heard";
    // A break would show as 20 or more quiet samples in a row; a sine has only a few near each
    // zero crossing.
    EXPECT_LT(LongestQuietRun(mix), 20u);
}

TEST_F(OpenALAudioTest, StreamedSoundThatDoesNotLoopEndsAndCanBeCuedAgain)
{
    OpenALAudioDevice device;
    ASSERT_TRUE(device.SetDriver("OpenAL Generic Software"));
    auto sound = device.OpenStreamedSound(platform::SampleStream(Tone(400)), false);
    auto channel = device.AllocChannel();
    channel->Cue(sound);
    EXPECT_FALSE(channel->Playing()) << "cued channels wait for Resume";
    channel->Resume();
    // Waits up to 200 steps of 20 ms, calling Update each step, for the 0.4 s stream to end.
    for (int i = 0; i < 200 && channel->Playing(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        device.Update();
    }
    EXPECT_FALSE(channel->Playing());
    channel->Cue(sound);
    channel->Resume();
    EXPECT_TRUE(channel->Playing());
    // A second channel takes the stream over.
    auto other = device.AllocChannel();
    // Cueing the stream on another channel stops it on the first.
    other->Cue(sound);
    EXPECT_FALSE(channel->Playing());
    other->Resume();
    EXPECT_TRUE(other->Playing());
}

TEST_F(OpenALAudioTest, MixerRestsWhileTheGameIdlesWithNothingPlaying)
{
    OpenALAudioDevice device;
    ASSERT_TRUE(device.SetDriver("OpenAL Generic Software"));
    auto channel = device.AllocChannel();
    channel->Cue(device.LoadSound(Tone(200), true));
    channel->Resume();
    // SetIdle(true) does not pause the mixer while a sound still plays.
    device.SetIdle(true);
    EXPECT_FALSE(device.MixerPaused()) << "a sound still plays";
    channel->Pause();
    device.SetIdle(true);
    // With the channel paused, nothing plays and idling pauses the mixer.
    EXPECT_TRUE(device.MixerPaused());
    // The game comes back: what it resumed plays on.
    channel->Resume();
    // SetIdle(false) starts the mixer again, and the resumed channel plays.
    device.SetIdle(false);
    EXPECT_FALSE(device.MixerPaused());
    EXPECT_TRUE(channel->Playing());
    channel->Stop();
}

}  // namespace
