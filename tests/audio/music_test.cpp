/*
 * Drives the audio object of AudioTest against a fake device, which records each call and keeps
 * each fake channel's volume, position and state. Music and Speech are on/off switches that
 * MusicOn/MusicOff and SpeechOn/SpeechOff flip, returning 1 only when they change something.
 * MusicLoad sets MusicRestart until MusicPlay starts the track, and MusicFadeInManage raises the
 * music volume by one tick of the fade. With music switched off, a load only remembers the track,
 * and MusicOn loads and starts it later.
 */
#include <gtest/gtest.h>

#include "audio/audio_fixture.h"
#include "base/error.h"

namespace audiotest {
namespace {

using Kind = platform::AudioCall::Kind;

// Out-of-range volumes clamp to 0..100: 150 stores 100 and -5 stores 0. The music channel gets the
// stored value over 100, so 150 gives 1.0. A nonzero save flag leaves two entries of 1 in saves,
// one per setter call, and a zero flag leaves none.
TEST_F(AudioTest, VolumesAreClampedAndSavedOnlyWhenAsked)
{
    struct Case {
        int asked;
        int stored;
        int save;
    };
    const Case cases[] = {{150, 100, 0}, {-5, 0, 1}, {50, 50, 0}, {0, 0, 1}, {100, 100, 0}};
    for (const Case& c : cases) {
        // saves is cleared each round so that a case sees only its own two calls.
        audio.saves.clear();
        audio.MusicSetVolume(c.asked, c.save);
        EXPECT_EQ(audio.MusicVolume, c.stored) << c.asked;
        EXPECT_FLOAT_EQ(Fake(audio.MusicChannel).Volume(), c.stored / 100.0f) << c.asked;
        audio.SoundSetVolume(c.asked, c.save);
        EXPECT_EQ(audio.SoundVolume, c.stored) << c.asked;
        EXPECT_EQ(audio.saves, c.save ? std::vector<int>({1, 1}) : std::vector<int>{}) << c.asked;
    }
}

TEST_F(AudioTest, MusicFadesInOverItsFirstTicks)
{
    audio.MusicSetVolume(50, 0);
    audio.MusicLoad("music.wav", 1);
    EXPECT_EQ(audio.MusicRestart, 1);
    audio.MusicPlay(1);
    // Playing with a fade sets 9.8 ticks left and clears the restart mark that the load set.
    EXPECT_FLOAT_EQ(audio.MusicFadeInCounter, 9.8f);
    EXPECT_EQ(audio.MusicRestart, 0);
    EXPECT_EQ(audio.MusicName, "music.wav");
    auto& channel = Fake(audio.MusicChannel);
    EXPECT_TRUE(channel.Playing());
    ASSERT_NE(channel.CuedSound(), nullptr);
    EXPECT_TRUE(channel.CuedSound()->Looping());
    // (10 - ticks left) / 10 of the set volume, reaching it after 9.8 ticks.
    const float expected[] = {0.01f, 0.06f, 0.11f, 0.16f, 0.21f, 0.26f, 0.31f, 0.36f, 0.41f, 0.46f, 0.5f, 0.5f};
    // Each pass checks the volume before the next tick. At 9.8 left it is (10 - 9.8) / 10 × 0.5 =
    // 0.01, and each tick adds 0.05. The tenth tick would leave -0.2, which ends at 0 and the full
    // 0.5, and the eleventh keeps it there.
    for (float volume : expected) {
        EXPECT_NEAR(channel.Volume(), volume, 1e-5f) << "counter " << audio.MusicFadeInCounter;
        audio.MusicFadeInManage();
    }
    EXPECT_FLOAT_EQ(audio.MusicFadeInCounter, 0.0f);
}

TEST_F(AudioTest, OddFadeLengthsNeverGiveABadVolume)
{
    struct Case {
        float fadeIn;  // ms
        float firstVolume;
    };
    // 5 ms: 0.8 of a 1-tick fade left. Under a millisecond there is no tick
    // to fade over: full volume at once.
    const Case cases[] = {{50.0f, 0.02f}, {5.0f, 0.2f}, {0.5f, 1.0f}, {0.0f, 1.0f}, {-20.0f, 1.0f}};
    for (const Case& c : cases) {
        // Each round loads and plays again, so the new fade length applies from a fresh start.
        audio.MusicFadeIn = c.fadeIn;
        audio.MusicLoad("music.wav", 1);
        audio.MusicPlay(1);
        EXPECT_NEAR(Fake(audio.MusicChannel).Volume(), c.firstVolume, 1e-5f) << c.fadeIn;
        for (int tick = 0; tick < 12; ++tick) audio.MusicFadeInManage();
        EXPECT_FLOAT_EQ(Fake(audio.MusicChannel).Volume(), 1.0f) << c.fadeIn;
    }
}

TEST_F(AudioTest, MusicWithoutFadeStartsAtFullVolume)
{
    audio.MusicSetVolume(80, 0);
    audio.MusicLoad("music.wav", 1);
    audio.MusicPlay(0);
    // Playing with 0 skips the fade: no ticks are left and the channel is at the set 80, 0.8, at
    // once.
    EXPECT_FLOAT_EQ(audio.MusicFadeInCounter, 0.0f);
    EXPECT_FLOAT_EQ(Fake(audio.MusicChannel).Volume(), 0.8f);
}

TEST_F(AudioTest, PausingKeepsThePlaceInTheTrack)
{
    audio.MusicLoad("music.wav", 1);
    audio.MusicPlay(1);
    auto channel = audio.MusicChannel;
    headless.clock.Advance(500);
    EXPECT_EQ(audio.MusicOff(), 1);
    EXPECT_EQ(audio.Music, 0);
    EXPECT_TRUE(Fake(channel).Paused());
    EXPECT_FALSE(channel->Playing());
    headless.clock.Advance(3000);
    const size_t cues = Count(Kind::Cue);
    EXPECT_EQ(audio.MusicOn(), 1);
    EXPECT_EQ(audio.Music, 1);
    EXPECT_EQ(audio.MusicChannel, channel) << "the same channel goes on";
    EXPECT_EQ(Count(Kind::Cue), cues) << "nothing is cued again";
    EXPECT_EQ(Count(Kind::Stop), 0u);
    headless.clock.Advance(250);
    // 750 ms have played, 500 before the pause and 250 after it, and none of the 3000 paused; so
    // the position is 0.75 × 8000.
    EXPECT_DOUBLE_EQ(Fake(channel).Position(), 0.75 * 8000);
    EXPECT_TRUE(channel->Playing());
}

TEST_F(AudioTest, MusicOffWithNothingCuedChangesNothing)
{
    // With no track cued there is nothing to pause. MusicOff returns 0 and leaves Music at 1,
    // MusicOn returns 0 because music is already on, and no device call is made.
    EXPECT_EQ(audio.MusicOff(), 0);
    EXPECT_EQ(audio.Music, 1);
    EXPECT_EQ(audio.MusicOn(), 0) << "already on";
    EXPECT_EQ(Count(Kind::Pause), 0u);
    EXPECT_EQ(Count(Kind::LoadSound), 0u);
}

TEST_F(AudioTest, MusicSwitchedOffIsOnlyRememberedUntilSwitchedOn)
{
    // With music switched off, load and play only record the file, the name and the restart mark,
    // and they leave MusicSample null and the device untouched. MusicOn then loads once and starts
    // the track with the usual fade.
    audio.Music = 0;
    audio.MusicLoad("music.wav", 1);
    audio.MusicPlay(1);
    EXPECT_EQ(Count(Kind::LoadSound), 0u);
    EXPECT_EQ(audio.MusicSample, nullptr);
    EXPECT_EQ(audio.MusicFileName, "music.wav");
    EXPECT_EQ(audio.MusicName, "music.wav");
    EXPECT_EQ(audio.MusicRestart, 1);
    EXPECT_EQ(audio.MusicOn(), 1);
    EXPECT_EQ(Count(Kind::LoadSound), 1u);
    EXPECT_TRUE(audio.MusicChannel->Playing());
    EXPECT_FLOAT_EQ(audio.MusicFadeInCounter, 9.8f) << "restarted with a fade-in";
}

TEST_F(AudioTest, SwitchingMusicOnBeforeAnyTrackWasNamedLoadsNothing)
{
    audio.Music = 0;
    // MusicOn flips the switch even with no track named, and then it has nothing to load.
    EXPECT_EQ(audio.MusicOn(), 1);
    EXPECT_EQ(audio.Music, 1);
    EXPECT_EQ(Count(Kind::LoadSound), 0u);
    // The title's track then starts normally.
    audio.MusicLoad("music.wav", 1);
    audio.MusicPlay(1);
    EXPECT_TRUE(audio.MusicChannel->Playing());
}

TEST_F(AudioTest, FinishedTrackThatDoesNotLoopStaysStopped)
{
    // A track loaded with 0 does not loop. AudioManage marks it stopped once it has ended, which
    // here happens between 200 and 300 ms.
    audio.MusicLoad("jingle.wav", 0);
    audio.MusicPlay(0);
    headless.clock.Advance(200);
    audio.AudioManage();
    EXPECT_EQ(audio.MusicStopped, 0);
    headless.clock.Advance(100);
    audio.AudioManage();
    EXPECT_EQ(audio.MusicStopped, 1);
    // MusicOff still counts as a change for a finished track, but MusicOn then sends no resume for
    // it.
    EXPECT_EQ(audio.MusicOff(), 1);
    const size_t resumes = Count(Kind::Resume);
    EXPECT_EQ(audio.MusicOn(), 1);
    EXPECT_EQ(Count(Kind::Resume), resumes) << "a finished jingle is not resumed";
}

TEST_F(AudioTest, StoppingReplacesThePlayingChannel)
{
    audio.MusicLoad("music.wav", 1);
    audio.MusicPlay(1);
    auto old = audio.MusicChannel;
    // MusicStop stops the old channel, puts a new idle one in its place and sets MusicRestart
    // again.
    audio.MusicStop();
    EXPECT_TRUE(Fake(old).Stopped());
    EXPECT_NE(audio.MusicChannel, old);
    EXPECT_NE(audio.MusicChannel, nullptr);
    EXPECT_EQ(audio.MusicRestart, 1);
    // Loading the next track stops nothing more: the fresh channel is idle.
    const size_t stops = Count(Kind::Stop);
    audio.MusicLoad("jingle.wav", 0);
    EXPECT_EQ(Count(Kind::Stop), stops);
    audio.MusicPlay(1);
    EXPECT_TRUE(audio.MusicChannel->Playing());
}

TEST_F(AudioTest, MissingTrackIsFatal)
{
    try {
        audio.MusicLoad("nothere.ogg", 1);
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        // The error names the full path: the files root, the music folder and the name as given.
        EXPECT_EQ(std::string(error.what()), "Error loading sample " + files.Root() + "music/nothere.ogg");
    }
}

TEST_F(AudioTest, SpeechFollowsItsSwitch)
{
    auto channel = audio.SpeechChannel;
    // Speech starts on, so SpeechOn returns 0. SpeechOff pauses and SpeechOn resumes the same
    // channel, which is checked by its id in the last recorded call of each kind.
    EXPECT_EQ(audio.SpeechOn(), 0);
    EXPECT_EQ(audio.SpeechOff(), 1);
    EXPECT_EQ(audio.Speech, 0);
    EXPECT_EQ(device.CallsOf(Kind::Pause).back().channel, Fake(channel).Id());
    EXPECT_EQ(audio.SpeechOn(), 1);
    EXPECT_EQ(device.CallsOf(Kind::Resume).back().channel, Fake(channel).Id());
    // With SpeechStopped set the speech has finished, so switching it back on sends no resume.
    audio.SpeechStopped = 1;
    audio.SpeechOff();
    const size_t resumes = Count(Kind::Resume);
    audio.SpeechOn();
    EXPECT_EQ(Count(Kind::Resume), resumes) << "finished speech is not resumed";
}

TEST_F(AudioTest, DriverTheDeviceRefusesLeavesTheGameSilent)
{
    // The first change is to a driver the device accepts. Once only that driver is available,
    // asking for another falls back to "None" on both the game and the device.
    audio.ChangeSoundDriver("OpenAL Generic Software", 0);
    EXPECT_EQ(audio.SoundDriver, "OpenAL Generic Software");
    device.SetAvailableDrivers({"OpenAL Generic Software"});
    audio.ChangeSoundDriver("DirectSound", 1);
    EXPECT_EQ(audio.SoundDriver, "None");
    EXPECT_EQ(device.Driver(), "None");
    EXPECT_EQ(audio.saves, (std::vector<int>{0, 1}));
    // Everything still runs; nothing is heard.
    audio.AllocateAudioChannels();
    audio.MusicLoad("music.wav", 1);
    audio.MusicPlay(1);
    // Under the "None" driver, playing clears MusicRestart while the channel never plays.
    EXPECT_EQ(audio.MusicRestart, 0);
    EXPECT_FALSE(audio.MusicChannel->Playing());
}

TEST_F(AudioTest, KillStopsAndDropsEveryChannel)
{
    audio.ChannelsCreate(4);
    audio.MusicLoad("music.wav", 1);
    audio.MusicPlay(0);
    auto music = audio.MusicChannel;
    // AudioKill stops the music channel and nulls the music, speech, escape and Channels pointers.
    // The calls after it must not crash on them.
    audio.AudioKill();
    EXPECT_TRUE(Fake(music).Stopped());
    EXPECT_EQ(audio.MusicChannel, nullptr);
    EXPECT_EQ(audio.SpeechChannel, nullptr);
    EXPECT_EQ(audio.EscapeChannel, nullptr);
    EXPECT_EQ(audio.Channels, nullptr);
    // Playing afterwards is harmless.
    audio.MusicPlay(1);
    audio.EscapeSoundPlay();
}

}  // namespace
}  // namespace audiotest
