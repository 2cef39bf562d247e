// Runs the OpenAL Soft device for real, with OpenAL Soft writing its mix to
// a wave file instead of a sound card, so no audio hardware is needed.
#include "platform/openal/openal_audio.h"

#include <gtest/gtest.h>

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
using platform::AudioSample;
using platform::OpenALAudioDevice;

// OpenAL Soft reads its configuration once, at its first use, so the whole
// program shares one wave file, in a folder removed at exit.
struct WaveOutput {
    fs::path folder = fs::temp_directory_path() / ("orielwyn_openal_" + std::to_string(::getpid()));
    fs::path wave = folder / "mix.wav";

    WaveOutput()
    {
        fs::create_directories(folder);
        fs::path conf = folder / "alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=22050\n"
                            << "hrtf=false\n[wave]\nfile=" << wave.string() << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    ~WaveOutput()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

const fs::path& WaveFile()
{
    static const WaveOutput output;
    return output.wave;
}

AudioSample Tone(int milliseconds, int channels = 1)
{
    AudioSample sample;
    sample.channels = channels;
    sample.rate = 22050;
    size_t frames = static_cast<size_t>(sample.rate) * static_cast<size_t>(milliseconds) / 1000;
    for (size_t i = 0; i < frames; ++i) {
        auto value = static_cast<int16_t>(12000 * std::sin(2 * 3.14159265 * 440.0 * static_cast<double>(i) / sample.rate));
        for (int c = 0; c < channels; ++c) sample.samples.push_back(value);
    }
    return sample;
}

// Waits, in real time since the mixer runs on its own, until the channel has
// finished; gives up after ten seconds.
bool WaitUntilSilent(platform::Channel& channel)
{
    for (int i = 0; i < 1000 && channel.Playing(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !channel.Playing();
}

// Peak level of the left and right channels of a 16-bit stereo wave file.
struct Peaks {
    int left = 0;
    int right = 0;
};

Peaks ReadPeaks(const fs::path& wave)
{
    std::ifstream in(wave, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Peaks peaks;
    if (bytes.size() < 44) return peaks;
    // Find the "data" chunk after the header.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size = static_cast<uint8_t>(bytes[at + 4]) | static_cast<uint8_t>(bytes[at + 5]) << 8 |
                        static_cast<uint8_t>(bytes[at + 6]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 7])) << 24;
        if (std::string(bytes.data() + at, 4) == "data") {
            size_t end = std::min(bytes.size(), at + 8 + size);
            for (size_t i = at + 8; i + 4 <= end; i += 4) {
                auto left = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
                auto right = static_cast<int16_t>(static_cast<uint8_t>(bytes[i + 2]) | static_cast<uint8_t>(bytes[i + 3]) << 8);
                peaks.left = std::max(peaks.left, std::abs(static_cast<int>(left)));
                peaks.right = std::max(peaks.right, std::abs(static_cast<int>(right)));
            }
            break;
        }
        at += 8 + size + (size & 1);
    }
    return peaks;
}

// Every test, even run alone, must configure OpenAL Soft before its first use.
struct OpenALAudioTest : ::testing::Test {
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
    EXPECT_TRUE(last->Playing());
}

}  // namespace
