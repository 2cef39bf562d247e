// The fake device plays streamed sounds the way a mixer plays a queue of
// pieces, so the game's feeding of its music can be tested by the clock.
#include <gtest/gtest.h>

#include "platform/headless/fake_audio.h"

namespace {

using platform::AudioSample;
using platform::FakeAudioDevice;
using platform::FakeChannel;
using platform::ManualClock;
using platform::StreamFeeder;

// Mono, 1000 frames a second, frame i holding i: pieces are 250 frames.
std::unique_ptr<platform::SoundStream> Counting(int frames)
{
    AudioSample sample;
    sample.channels = 1;
    sample.rate = 1000;
    for (int i = 0; i < frames; ++i) sample.samples.push_back(static_cast<int16_t>(i));
    return platform::SampleStream(std::move(sample));
}

// The device reads time from the shared ManualClock, so the tests drive playback only through
// clock.Advance and device.Update.
struct FakeStreamTest : ::testing::Test {
    ManualClock clock;
    FakeAudioDevice device{clock};
    // Every test needs this driver name accepted before it allocates channels.
    void SetUp() override { ASSERT_TRUE(device.SetDriver("OpenAL Generic Software")); }
    FakeChannel& Fake(const std::shared_ptr<platform::Channel>& channel)
    {
        // dynamic_cast to a reference throws std::bad_cast if the channel is not a FakeChannel.
        return dynamic_cast<FakeChannel&>(*channel);
    }
    // Plays for `ms`, one device update every `step` ms.
    void Play(int ms, int step)
    {
        // Each step advances the clock first and then updates. Play(2600, 100) makes 26 updates,
        // and an ms that is not a multiple of step runs one step over.
        for (int t = 0; t < ms; t += step) {
            clock.Advance(step);
            device.Update();
        }
    }
};

TEST_F(FakeStreamTest, UpdatesKeepTheQueueFullAndTheLoopSeamless)
{
    auto channel = device.AllocChannel();
    channel->Cue(device.OpenStreamedSound(Counting(700), true));
    // Cueing fills kPieces pieces of 250 frames each before Resume is called.
    EXPECT_EQ(Fake(channel).QueuedFrames(), size_t{StreamFeeder::kPieces} * 250);
    channel->Resume();
    Play(2600, 100);
    EXPECT_TRUE(channel->Playing());
    EXPECT_EQ(Fake(channel).Starved(), 0);
    EXPECT_DOUBLE_EQ(Fake(channel).Position(), 2600);
    const auto& heard = Fake(channel).Heard();
    ASSERT_EQ(heard.size(), 2600u);
    // The sound has 700 frames, so heard frame 700 must be frame 0 again: the loop joins with no
    // gap and no repeat.
    for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], static_cast<int16_t>(i % 700)) << i;
}

TEST_F(FakeStreamTest, StallLongerThanTheQueueIsAGapAfterWhichItGoesOn)
{
    auto channel = device.AllocChannel();
    channel->Cue(device.OpenStreamedSound(Counting(5000), true));
    channel->Resume();
    // One update after 1500 ms against a queue of 1000 ms gives one starvation, and the position
    // stops at 1000.
    clock.Advance(1500);  // the queue holds one second
    device.Update();
    EXPECT_EQ(Fake(channel).Starved(), 1);
    EXPECT_TRUE(channel->Playing());
    EXPECT_DOUBLE_EQ(Fake(channel).Position(), 1000) << "nothing plays while the queue is empty";
    Play(500, 100);
    const auto& heard = Fake(channel).Heard();
    // 1000 ms before the stall plus 500 ms after it: the missing 500 ms are lost time, not skipped
    // frames.
    ASSERT_EQ(heard.size(), 1500u);
    for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], static_cast<int16_t>(i)) << "no piece skipped";
}

TEST_F(FakeStreamTest, PauseHoldsThePlaceAndStreamThatDoesNotLoopEnds)
{
    auto channel = device.AllocChannel();
    channel->Cue(device.OpenStreamedSound(Counting(1600), false));
    channel->Resume();
    Play(400, 100);
    channel->Pause();
    // While paused, 3000 ms of updates must not move the position from 400.
    Play(3000, 500);
    EXPECT_DOUBLE_EQ(Fake(channel).Position(), 400);
    EXPECT_FALSE(channel->Playing());
    channel->Resume();
    // 400 plus 1100 is 1500 of 1600 frames, so the sound still plays; 200 more pass its end.
    Play(1100, 100);
    EXPECT_TRUE(channel->Playing());
    Play(200, 100);
    EXPECT_FALSE(channel->Playing());
    EXPECT_EQ(Fake(channel).Heard().size(), 1600u);
    EXPECT_EQ(Fake(channel).Starved(), 0) << "the end is not a stall";
}

TEST_F(FakeStreamTest, StreamMovesToTheChannelThatCuesItAndStopsWithItsChannel)
{
    auto sound = device.OpenStreamedSound(Counting(5000), true);
    auto first = device.AllocChannel();
    auto second = device.AllocChannel();
    first->Cue(sound);
    first->Resume();
    Play(300, 100);
    // Cueing the same sound on a second channel stops the first one.
    second->Cue(sound);
    EXPECT_TRUE(Fake(first).Stopped());
    second->Resume();
    Play(300, 100);
    EXPECT_EQ(Fake(second).Heard().front(), 0) << "cueing starts the stream again";
    EXPECT_EQ(Fake(second).Heard().size(), 300u);
    second->Stop();
    EXPECT_EQ(Fake(second).QueuedFrames(), 0u);
    EXPECT_FALSE(second->Playing());
    // The latest LoadSound call recorded by the fake device must be marked as streamed.
    EXPECT_EQ(device.CallsOf(platform::AudioCall::Kind::LoadSound).back().streamed, true);
}

}  // namespace
