// The audio manager once over the real OpenAL Soft device (writing its mix
// to a wave file), for the path the game takes at run time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/globals.h"
#include "audio/game_audio.h"
#include "platform/headless/headless_platform.h"
#include "platform/openal/openal_audio.h"
#include "platform/openal/wave_output.h"
#include "support/media_fixtures.h"
#include "support/restore.h"
#include "support/temp_folder.h"

namespace {

// The game's audio manager with its settings hooks given fixed answers, and music and sounds both
// read from one folder set by the test.
class RealAudio : public TGameAudio {
public:
    float CalcAnimLength(int milliseconds) override { return static_cast<float>(milliseconds) / 5.0f; }
    float EffectFadeRatio() override { return 1.0f; }
    void AudioSettingsChanged(int) override {}
    std::string MusicFolder() const override { return folder; }
    std::string SoundFolder() const override { return folder; }
    std::string folder;
};

TEST(GameAudioOpenALTest, MusicPausesResumesAndGoesSilentWithoutADriver)
{
    // OpenAL Soft is set to write to the wave file before the device below is made.
    openaltest::WaveFile();
    platform::HeadlessPlatform headless;
    fixtures::TempFolder files;
    files.Write("music.wav", fixtures::MakeWav(2, 16, 22050, 22050));
    files.Write("buttonclick.wav", fixtures::MakeWav(1, 16, 22050, 2205));
    {
        platform::OpenALAudioDevice device;
        platform::Get().audio = &device;
        RealAudio audio;
        audio.folder = files.Root();
        audio.ChangeSoundDriver("FreeAudio", 0);
        // Switching from one known name to another leaves the second as the driver in use.
        audio.ChangeSoundDriver("OpenAL Generic Software", 0);
        ASSERT_EQ(audio.SoundDriver, "OpenAL Generic Software");
        audio.AllocateAudioChannels();
        audio.ChannelsCreate(16);
        audio.SetEscapeSound("buttonclick");

        audio.MusicLoad("music.wav", 1);
        audio.MusicPlay(1);
        EXPECT_TRUE(audio.MusicChannel->Playing());
        {
            // Delta is held at 1.0 for the twelve AudioManage ticks in this scope only.
            testsupport::Restore<float> wholeTicks(Delta, 1.0f);
            for (int tick = 0; tick < 12; ++tick) audio.AudioManage();
        }
        audio.EscapeSoundPlay();
        EXPECT_TRUE(audio.EscapeChannel->Playing());
        // Waits in real time so the mixer writes some of the music and the click into the wave
        // file.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));

        auto channel = audio.MusicChannel;
        // MusicOff and MusicOn both return 1 here and keep the same channel, which resumes because
        // the track loops.
        EXPECT_EQ(audio.MusicOff(), 1);
        EXPECT_FALSE(channel->Playing());
        EXPECT_EQ(audio.MusicOn(), 1);
        EXPECT_EQ(audio.MusicChannel, channel);
        EXPECT_TRUE(channel->Playing()) << "a looping track resumes";

        // An unknown driver name leaves "None", and the playing music stops with it.
        audio.ChangeSoundDriver("Sound Blaster", 0);
        EXPECT_EQ(audio.SoundDriver, "None");
        EXPECT_FALSE(channel->Playing());
        audio.AllocateAudioChannels();
        audio.MusicLoad("music.wav", 1);
        audio.MusicPlay(1);
        // Loading and playing again under "None" gives a channel that never plays.
        EXPECT_FALSE(audio.MusicChannel->Playing());
        audio.AudioKill();
        platform::Get().audio = nullptr;
    }
    // The wave writer closed with the device: the music reached both sides.
    openaltest::Peaks peaks = openaltest::ReadPeaks(openaltest::WaveFile());
    // Both sides of the wave file peak above 2000, so the stereo music was mixed into left and
    // right.
    EXPECT_GT(peaks.left, 2000);
    EXPECT_GT(peaks.right, 2000);
}

}  // namespace
