/*
 * Exercises how the audio object plays single effects and how its channel pool picks, fills and
 * balances channels, all on the fake audio device. The tests read back the device's recorded calls
 * and channel states. Volumes multiply: the sound setting over 100, the effect's own volume, the
 * fade ratio and, in the pool, a balance factor. The pool hands out channels in a round that
 * starts after TChannelArray::Current, passing over reserved and busy channels.
 */
#include <gtest/gtest.h>

#include "audio/audio_fixture.h"
#include "resources/game_sound.h"

namespace audiotest {
namespace {

using Kind = platform::AudioCall::Kind;

struct EffectsTest : AudioTest {
    void SetUp() override
    {
        AudioTest::SetUp();
        click = TGameSound::Create(files.Root() + "sound/buttonclick.wav", 0);  // 100 ms
    }
    std::unique_ptr<TGameSound> click;
};

TEST_F(EffectsTest, EffectPlaysAtSoundVolumeTimesItsOwnWithPanAndPitch)
{
    // Worked through: setting 60 gives 0.6, times the effect's 0.5 gives the 0.3 checked below,
    // while pitch 1.25 becomes the channel's rate.
    audio.SoundSetVolume(60, 0);
    click->volume = 0.5f;
    click->pitch = 1.25f;
    auto channel = device.AllocChannel();
    audio.GameSoundPlay(channel, click.get(), -0.5f);
    auto& fake = Fake(channel);
    EXPECT_TRUE(fake.Playing());
    EXPECT_FLOAT_EQ(fake.Volume(), 0.3f);
    EXPECT_FLOAT_EQ(fake.Pan(), -0.5f);
    EXPECT_FLOAT_EQ(fake.Rate(), 1.25f);
}

TEST_F(EffectsTest, EffectDuringAFadePlaysAtTheFadesRatio)
{
    struct Case {
        float ratio;
        float volume;
    };
    // Setting 80 gives 0.8 before the fade, so a ratio of 0.25 plays at 0.2 and a ratio of 0 plays
    // silently.
    for (const Case& c : {Case{1.0f, 0.8f}, Case{0.25f, 0.2f}, Case{0.0f, 0.0f}}) {
        audio.SoundSetVolume(80, 0);
        audio.fadeRatio = c.ratio;
        auto channel = device.AllocChannel();
        audio.GameSoundPlay(channel, click.get(), 0);
        EXPECT_FLOAT_EQ(Fake(channel).Volume(), c.volume) << c.ratio;
    }
}

TEST_F(EffectsTest, ReplayingInTheSameChannelRestartsTheEffect)
{
    auto channel = device.AllocChannel();
    audio.GameSoundPlay(channel, click.get(), 0);
    headless.clock.Advance(50);
    device.ClearCalls();
    // The effect is still playing at 50 ms of its 100, so replaying first drops the channel to 0.1
    // and then cues it again from position 0.
    audio.GameSoundPlay(channel, click.get(), 0);
    // Quietened, then cued from the start again.
    ASSERT_GE(device.Calls().size(), 2u);
    EXPECT_EQ(device.Calls()[0].kind, Kind::SetVolume);
    EXPECT_FLOAT_EQ(device.Calls()[0].value, 0.1f);
    EXPECT_EQ(device.Calls()[1].kind, Kind::Cue);
    EXPECT_DOUBLE_EQ(Fake(channel).Position(), 0.0);
}

TEST_F(EffectsTest, NoChannelNoSound)
{
    std::shared_ptr<platform::Channel> none;
    device.ClearCalls();
    // With an empty channel pointer nothing at all reaches the device, not even a volume call.
    audio.GameSoundPlay(none, click.get(), 0);
    EXPECT_TRUE(device.Calls().empty());
}

TEST_F(EffectsTest, SoundSwitchedOffSilencesEveryWayOfPlaying)
{
    audio.SetEscapeSound("buttonclick");
    audio.ChannelsCreate(16);
    // The escape sound and the pool are set up first, so each of the four ways below has something
    // it could play; with Sound at 0 none may cue or resume.
    audio.Sound = 0;
    device.ClearCalls();
    auto channel = device.AllocChannel();
    audio.GameSoundPlay(channel, click.get(), 0);
    audio.SoundPlay(click->sound);
    audio.EscapeSoundPlay();
    audio.Channels->PlayGameSound(click.get(), nullptr, 1.0f, 0);
    EXPECT_EQ(Count(Kind::Cue), 0u);
    EXPECT_EQ(Count(Kind::Resume), 0u);
}

TEST_F(EffectsTest, EscapeSoundPlaysInItsOwnChannel)
{
    audio.EscapeSoundPlay();
    EXPECT_EQ(Count(Kind::Cue), 0u) << "no escape sound set yet";
    audio.SetEscapeSound("buttonclick");
    ASSERT_NE(audio.EscapeSound, nullptr);
    // The name is stored in upper case whatever case it was set with.
    EXPECT_EQ(audio.EscapeSound->name, "BUTTONCLICK");
    audio.EscapeSoundPlay();
    EXPECT_TRUE(audio.EscapeChannel->Playing());
    EXPECT_FLOAT_EQ(Fake(audio.EscapeChannel).Pan(), 0.0f);
}

TEST_F(EffectsTest, FireAndForgetEffectGetsAChannelOfItsOwn)
{
    // Each SoundPlay call makes a new device channel, so two calls add two channels, each at 40 /
    // 100 = 0.4.
    audio.SoundSetVolume(40, 0);
    const size_t before = device.Channels().size();
    audio.SoundPlay(click->sound);
    audio.SoundPlay(click->sound);
    ASSERT_EQ(device.Channels().size(), before + 2);
    for (size_t i = before; i < before + 2; ++i) {
        EXPECT_TRUE(device.Channels()[i]->Playing());
        EXPECT_FLOAT_EQ(device.Channels()[i]->Volume(), 0.4f);
    }
}

TEST_F(EffectsTest, PoolGoesRoundAndNeverPicksTheChannelItStartsFrom)
{
    // The pool's MaxVol starts equal to its channel count, here 4.
    audio.ChannelsCreate(4);
    TChannelArray& pool = *audio.Channels;
    EXPECT_FLOAT_EQ(pool.MaxVol, 4.0f);
    ASSERT_EQ(pool.Items.size(), 4u);
    EXPECT_EQ(pool.Current, pool.Items[0].get());
    // Idle channels: each call moves one on, wrapping after the last.
    const size_t order[] = {1, 2, 3, 0, 1};
    // Each call starts after the channel it returned last, so from item 0 the round runs 1, 2, 3,
    // wraps to 0, then returns 1.
    for (size_t expected : order) EXPECT_EQ(pool.GetChannel(), pool.Items[expected].get());
    // A reserved channel is passed over.
    pool.Items[2]->Reserved = 1;
    // After the round, Current is item 1; item 2 is reserved and skipped, giving item 3.
    EXPECT_EQ(pool.GetChannel(), pool.Items[3].get());
}

TEST_F(EffectsTest, PoolDropsEffectsWhenEveryOtherChannelIsBusy)
{
    audio.ChannelsCreate(16);
    TChannelArray& pool = *audio.Channels;
    // Sixteen plays fill all sixteen channels, so the seventeenth finds none free and returns
    // null.
    for (int i = 0; i < 16; ++i) ASSERT_NE(pool.PlayGameSound(click.get(), nullptr, 1.0f, 0), nullptr) << i;
    EXPECT_EQ(pool.CountPlaying(), 16);
    EXPECT_EQ(pool.PlayGameSound(click.get(), nullptr, 1.0f, 0), nullptr);
    // Freeing only the channel used last does not help: the search starts
    // there and never picks it.
    pool.Current->Channel->Stop();
    EXPECT_EQ(pool.PlayGameSound(click.get(), nullptr, 1.0f, 0), nullptr);
    // Once the effects have finished the pool plays again.
    headless.clock.Advance(100);
    EXPECT_EQ(pool.CountPlaying(), 0);
    EXPECT_NE(pool.PlayGameSound(click.get(), nullptr, 1.0f, 0), nullptr);
}

TEST_F(EffectsTest, ChannelThatNeedNotWaitIsReusedWhilePlaying)
{
    audio.ChannelsCreate(2);
    TChannelArray& pool = *audio.Channels;
    TGameChannel* first = pool.PlayGameSound(click.get(), nullptr, 1.0f, 0);
    TGameChannel* second = pool.PlayGameSound(click.get(), nullptr, 1.0f, 0);
    // The first play starts searching after Current, item 0, so it lands on item 1, and the second
    // wraps round to item 0.
    ASSERT_EQ(first, pool.Items[1].get());
    ASSERT_EQ(second, pool.Items[0].get());
    EXPECT_EQ(pool.GetChannel(), nullptr) << "the other channel is busy";
    // Clearing PlayWhenFinished makes the busy first channel eligible, so the next search returns
    // it. That makes it Current, so the search after it starts past it and finds item 0 still
    // busy.
    first->PlayWhenFinished = 0;
    EXPECT_EQ(pool.GetChannel(), first);
    EXPECT_EQ(pool.GetChannel(), nullptr) << "back to the start: the waiting channel is still busy";
}

TEST_F(EffectsTest, BalanceVolumesScalesWhenMoreThanMaxVolPlay)
{
    audio.SoundSetVolume(50, 0);
    audio.ChannelsCreate(6);
    TChannelArray& pool = *audio.Channels;
    struct Case {
        float maxVol;
        int playing;
        int extra;
        float factor;
    };
    // The factor is MaxVol over the playing count plus extra once that count exceeds MaxVol, else
    // 1: 2 / (3 + 1) = 0.5, 3 / (5 + 1) = 0.5, 1.5 / 2 = 0.75.
    const Case cases[] = {
        {16.0f, 0, 1, 1.0f}, {16.0f, 0, 0, 1.0f}, {16.0f, 5, 1, 1.0f}, {2.0f, 3, 1, 0.5f}, {3.0f, 5, 1, 0.5f},
        {1.5f, 2, 0, 0.75f},
    };
    for (const Case& c : cases) {
        for (auto& item : pool.Items) item->Channel->Stop();
        for (int i = 0; i < c.playing; ++i) {
            pool.Items[static_cast<size_t>(i)]->Channel->Cue(click->sound);
            pool.Items[static_cast<size_t>(i)]->Channel->Resume();
        }
        pool.Items[0]->OriginalVolume = 0.8f;
        pool.MaxVol = c.maxVol;
        EXPECT_FLOAT_EQ(pool.BalanceVolumes(c.extra), c.factor) << c.maxVol << " " << c.playing;
        // Item 0's volume becomes OriginalVolume × factor × sound setting, even when it is not
        // playing; for MaxVol 1.5 that is 0.8 × 0.75 × 0.5 = 0.3.
        EXPECT_FLOAT_EQ(Fake(pool.Items[0]->Channel).Volume(), 0.8f * c.factor * 0.5f);
    }
}

TEST_F(EffectsTest, PooledEffectRemembersItsVolumeAndPlaysBalanced)
{
    audio.SoundSetVolume(100, 0);
    audio.ChannelsCreate(16);
    // The 0.7 is kept both as the channel's OriginalVolume and as the sound's own volume, and at
    // setting 100 with one channel playing it sounds at 0.7 unscaled.
    TGameChannel* channel = audio.Channels->PlayGameSound(click.get(), nullptr, 0.7f, 0.25f);
    ASSERT_NE(channel, nullptr);
    EXPECT_FLOAT_EQ(channel->OriginalVolume, 0.7f);
    EXPECT_FLOAT_EQ(click->volume, 0.7f);
    EXPECT_FLOAT_EQ(Fake(channel->Channel).Volume(), 0.7f);
    EXPECT_FLOAT_EQ(Fake(channel->Channel).Pan(), 0.25f);
}

TEST_F(EffectsTest, KillingThePoolStopsItsChannels)
{
    audio.ChannelsCreate(3);
    TGameChannel* channel = audio.Channels->PlayGameSound(click.get(), nullptr, 1.0f, 0);
    // A copy of the device channel is held so it can be inspected after the pool that owned it is
    // gone.
    auto playing = channel->Channel;
    audio.ChannelsKill();
    EXPECT_EQ(audio.Channels, nullptr);
    EXPECT_TRUE(Fake(playing).Stopped());
    // A second kill with no pool left must simply return.
    audio.ChannelsKill();
}

}  // namespace
}  // namespace audiotest
