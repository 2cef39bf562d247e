/*
 * Checks that TGameSound plays through a fake audio device. The fixture installs the fake as the
 * platform's audio device for each test and removes it afterwards. In the play test, the sound's
 * pitch becomes the channel rate and its volume is scaled by the game's SoundVolume. Playing again
 * in the same channel cues the sound again from the start, without allocating another channel. A
 * sound created without the game argument must throw logic_error before any cue. The last test
 * checks that the text table is read from the folder it is given.
 */
#include "resources/game_sound.h"

#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/headless/fake_audio.h"
#include "platform/services.h"
#include "resources/game_text.h"
#include "support/game_fixture.h"
#include "support/media_fixtures.h"

namespace {

std::string Wav(int frames)
{
    const auto bytes = fixtures::MakeWav(1, 16, 22050, frames);
    // The bytes are copied into a string because WriteFile takes text.
    return std::string(bytes.begin(), bytes.end());
}

class GameSoundPlay : public testsupport::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The fake runs on the headless clock, so advancing that clock later moves a channel's
        // playback position.
        audio_ = std::make_unique<platform::FakeAudioDevice>(headless_.clock);
        // The fake is installed globally so the sound code reaches it through platform::Get().
        // TearDown clears it again before audio_ is destroyed.
        platform::Get().audio = audio_.get();
        audio_->SetDriver("OpenAL Generic Software");
    }
    void TearDown() override
    {
        platform::Get().audio = nullptr;
        GameFixture::TearDown();
    }
    std::unique_ptr<platform::FakeAudioDevice> audio_;
};

TEST_F(GameSoundPlay, PlaysWithTheRecordsPitchAndVolumeAndRestartsInItsChannel)
{
    WriteFile("click.wav", Wav(22050));
    auto sound = TGameSound::Create(Path("click.wav"), 0, Game);
    sound->pitch = 1.5f;
    sound->volume = 0.5f;
    // SoundVolume acts as a percentage: 80 gives 0.8, which is multiplied by the sound's own 0.5
    // to give the 0.4 checked below.
    Game->SoundVolume = 80;
    std::shared_ptr<platform::Channel> channel = audio_->AllocChannel();
    sound->PlayInChannel(channel, 0);
    // The first channel the fake allocates has id 1.
    auto fake = audio_->ChannelById(1);
    ASSERT_TRUE(fake);
    EXPECT_TRUE(fake->Playing());
    EXPECT_FLOAT_EQ(1.5f, fake->Rate());
    EXPECT_FLOAT_EQ(0.8f * 0.5f, fake->Volume());
    EXPECT_EQ(1u, audio_->CallsOf(platform::AudioCall::Kind::Cue).size());

    // The clock is moved on so the position is above zero before the replay shows it reset.
    headless_.clock.Advance(200);
    EXPECT_GT(fake->Position(), 0.0);
    sound->PlayInChannel(channel, 0);  // the same owner: cued again from the start
    EXPECT_EQ(2u, audio_->CallsOf(platform::AudioCall::Kind::Cue).size());
    EXPECT_EQ(0.0, fake->Position());
    EXPECT_TRUE(fake->Playing());
    // The replay reused the existing channel instead of adding one.
    EXPECT_EQ(1u, audio_->Channels().size());
}

TEST_F(GameSoundPlay, ASoundMadeWithoutAPlayerIsASetupFault)
{
    WriteFile("click.wav", Wav(100));
    auto sound = TGameSound::Create(Path("click.wav"), 0);
    std::shared_ptr<platform::Channel> channel = audio_->AllocChannel();
    EXPECT_THROW(sound->PlayInChannel(channel, 0), std::logic_error);
    EXPECT_TRUE(audio_->CallsOf(platform::AudioCall::Kind::Cue).empty());
}

TEST_F(GameSoundPlay, TheTextTableIsReadFromTheFolderItIsGiven)
{
    WriteFile("text/gametext.txt", "[TEXT]\r\nVersion\r\nVersion 7\r\n");
    const auto table = TGameText::Create("gametext.txt", Path("text") + "/");
    EXPECT_EQ("Version 7", table->FindString("VERSION"));
}

}  // namespace
