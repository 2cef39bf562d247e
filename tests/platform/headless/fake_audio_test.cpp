/*
 * Checks the fake audio device against a clock that only moves when a test calls clock.Advance, so
 * play lengths are exact counts of clock units and not real waits. Each test cues sounds on
 * channels, advances the clock and checks whether a channel reports playing, its position or rate,
 * or the call log the device keeps. The fixture's SetUp must open a driver before any test body
 * runs. Until a test switches driver, every channel and sound comes from that open backend.
 */
#include "platform/headless/fake_audio.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::AudioSample;
using platform::FakeAudioDevice;
using platform::FakeChannel;
using platform::ManualClock;

// One second of mono silence at 1000 frames per second.
AudioSample OneSecond()
{
    AudioSample sample;
    sample.channels = 1;
    sample.rate = 1000;
    // 1000 mono frames at 1000 frames per second last 1000 clock units, the length the timing
    // tests count against.
    sample.samples.assign(1000, 0);
    return sample;
}

struct FakeAudioTest : ::testing::Test {
    ManualClock clock;
    FakeAudioDevice device{clock};
    // ASSERT_TRUE in SetUp stops the test before its body if the driver fails to open.
    void SetUp() override { ASSERT_TRUE(device.SetDriver("OpenAL Generic Software")); }
    std::shared_ptr<FakeChannel> Fake(const std::shared_ptr<platform::Channel>& channel)
    {
        // dynamic_pointer_cast gives null for a channel that is not a FakeChannel; the tests use
        // it to read Position and Rate through the fake type.
        return std::dynamic_pointer_cast<FakeChannel>(channel);
    }
};

TEST_F(FakeAudioTest, CuedChannelWaitsForResumeAndEndsWithItsSound)
{
    auto sound = device.LoadSound(OneSecond(), false);
    auto channel = device.AllocChannel();
    channel->Cue(sound);
    // Time spent cued but not resumed does not count towards the sound's length.
    clock.Advance(500);
    EXPECT_FALSE(channel->Playing());
    channel->Resume();
    // Play is counted from Resume: 999 of the 1000 units have passed, so the sound still plays,
    // and the next unit ends it.
    clock.Advance(999);
    EXPECT_TRUE(channel->Playing());
    clock.Advance(1);
    EXPECT_FALSE(channel->Playing());
}

TEST_F(FakeAudioTest, PauseKeepsThePosition)
{
    auto channel = device.AllocChannel();
    channel->Cue(device.LoadSound(OneSecond(), false));
    channel->Resume();
    clock.Advance(300);
    channel->Pause();
    // While paused, the 5000 units leave the position at the 300 already played.
    clock.Advance(5000);
    EXPECT_DOUBLE_EQ(Fake(channel)->Position(), 300.0);
    channel->Resume();
    // 300 + 600 = 900 of the 1000 units, so the channel is still playing.
    clock.Advance(600);
    EXPECT_TRUE(channel->Playing());
    EXPECT_DOUBLE_EQ(Fake(channel)->Position(), 900.0);
}

TEST_F(FakeAudioTest, RateShortensPlayAndLoopingNeverEnds)
{
    auto fast = device.AllocChannel();
    // At rate 2 the 1000-unit sound lasts 1000 / 2 = 500 units, so it has ended at the first
    // check.
    fast->SetRate(2.0f);
    fast->Cue(device.LoadSound(OneSecond(), false));
    auto looped = device.AllocChannel();
    looped->Cue(device.LoadSound(OneSecond(), true));
    fast->Resume();
    looped->Resume();
    clock.Advance(500);
    EXPECT_FALSE(fast->Playing());
    // The looping sound is still playing after 100500 units, a hundred times its length.
    clock.Advance(100000);
    EXPECT_TRUE(looped->Playing());
    looped->Stop();
    EXPECT_FALSE(looped->Playing());
    looped->Resume();
    EXPECT_FALSE(looped->Playing()) << "a stopped channel needs a new cue";
}

TEST_F(FakeAudioTest, BadRatesAreIgnored)
{
    auto channel = device.AllocChannel();
    // A fresh channel starts at rate 1, and zero, negative and NaN rates each leave it there.
    for (float rate : {0.0f, -1.0f, std::nanf("")}) {
        channel->SetRate(rate);
        EXPECT_FLOAT_EQ(Fake(channel)->Rate(), 1.0f) << rate;
    }
}

TEST_F(FakeAudioTest, UnknownDriverFallsBackToSilence)
{
    auto before = device.AllocChannel();
    auto sound = device.LoadSound(OneSecond(), true);
    // An unknown name makes SetDriver fail and leaves the device on the driver named "None".
    EXPECT_FALSE(device.SetDriver("Gravis Ultrasound"));
    EXPECT_EQ(device.Driver(), "None");
    auto during = device.AllocChannel();
    for (auto& channel : {before, during}) {
        channel->Cue(sound);
        channel->Resume();
        EXPECT_FALSE(channel->Playing());
    }
    // Reopening gives a new backend: what was made before stays silent.
    ASSERT_TRUE(device.SetDriver("FreeAudio"));
    auto after = device.AllocChannel();
    after->Cue(device.LoadSound(OneSecond(), true));
    after->Resume();
    EXPECT_TRUE(after->Playing());
    before->Cue(sound);
    before->Resume();
    EXPECT_FALSE(before->Playing());
}

TEST_F(FakeAudioTest, SwitchingBetweenNamesOfOneBackendKeepsSounds)
{
    auto channel = device.AllocChannel();
    channel->Cue(device.LoadSound(OneSecond(), true));
    channel->Resume();
    // Going from "OpenAL Generic Software" to "DirectSound" keeps the channel playing, unlike a
    // switch to an unknown name.
    ASSERT_TRUE(device.SetDriver("DirectSound"));
    EXPECT_TRUE(channel->Playing());
}

TEST_F(FakeAudioTest, MalformedSamplesGiveNoSound)
{
    AudioSample noChannels = OneSecond();
    noChannels.channels = 0;
    AudioSample noRate = OneSecond();
    noRate.rate = 0;
    AudioSample partialFrame = OneSecond();
    partialFrame.channels = 2;
    // Two channels need an even sample count; 999 leaves half a frame.
    partialFrame.samples.resize(999);
    AudioSample empty = OneSecond();
    empty.samples.clear();
    for (const auto& sample : {noChannels, noRate, partialFrame, empty}) {
        EXPECT_EQ(device.LoadSound(sample, false), nullptr);
    }
}

TEST_F(FakeAudioTest, RecordsCallsInOrder)
{
    // The log is cleared first, so only the three calls below are counted, in the order they were
    // made.
    device.ClearCalls();
    auto channel = device.AllocChannel();
    channel->SetVolume(0.25f);
    channel->SetPan(-1.0f);
    using Kind = platform::AudioCall::Kind;
    ASSERT_EQ(device.Calls().size(), 3u);
    EXPECT_EQ(device.Calls()[0].kind, Kind::AllocChannel);
    EXPECT_EQ(device.Calls()[1].kind, Kind::SetVolume);
    EXPECT_FLOAT_EQ(device.Calls()[1].value, 0.25f);
    // The SetPan entry carries the same channel as the AllocChannel entry.
    EXPECT_EQ(device.Calls()[2].channel, device.Calls()[0].channel);
    // CallsOf keeps only the entries of one kind, in call order.
    EXPECT_FLOAT_EQ(device.CallsOf(Kind::SetPan).at(0).value, -1.0f);
}

}  // namespace
