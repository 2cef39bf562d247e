// The music is decoded from its file as it plays; what is heard must be the
// track itself, unbroken across its loop point and across pauses.
#include <gtest/gtest.h>

#include "audio/audio_fixture.h"
#include "platform/files.h"

namespace audiotest {
namespace {

using Kind = platform::AudioCall::Kind;

class MusicStreamTest : public AudioTest {
protected:
    // The track's own samples, decoded whole.
    std::vector<int16_t> Track(const std::string& name)
    {
        const auto bytes = platform::ReadWholeFile(files.Root() + "music/" + name);
        EXPECT_TRUE(bytes);
        const auto sample = platform::DecodeSound(*bytes);
        EXPECT_TRUE(sample);
        return sample ? sample->samples : std::vector<int16_t>{};
    }
    // Runs `ms` of frames of `step` ms, feeding the music once a frame as the
    // game object does.
    void Frames(int ms, int step)
    {
        for (int t = 0; t < ms; t += step) {
            headless.clock.Advance(step);
            audio.AudioFeed();
        }
    }
    // Whether `heard` is the track from its start, looped as often as needed.
    static ::testing::AssertionResult IsTheTrackLooped(const std::vector<int16_t>& heard,
                                                       const std::vector<int16_t>& track)
    {
        for (size_t i = 0; i < heard.size(); ++i) {
            if (heard[i] != track[i % track.size()])
                return ::testing::AssertionFailure() << "sample " << i << " of " << heard.size() << " differs";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(MusicStreamTest, TrackIsOpenedAsAStreamAndLoopsWithoutAGap)
{
    audio.MusicLoad("music.wav", 1);
    const auto loads = device.CallsOf(Kind::LoadSound);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(loads[0].streamed) << "music is not decoded whole";
    audio.MusicPlay(1);
    // Five seconds of a two-second track at 60 frames a second.
    Frames(5000, 16);
    auto& channel = Fake(audio.MusicChannel);
    EXPECT_TRUE(channel.Playing());
    EXPECT_EQ(channel.Starved(), 0);
    const auto track = Track("music.wav");
    EXPECT_GE(channel.Heard().size(), track.size() * 2);
    EXPECT_TRUE(IsTheTrackLooped(channel.Heard(), track));
}

TEST_F(MusicStreamTest, PauseAndFocusLossHoldTheTrackWhereItWas)
{
    audio.MusicLoad("music.wav", 1);
    audio.MusicPlay(1);
    Frames(1700, 20);
    ASSERT_EQ(audio.MusicOff(), 1);
    auto& channel = Fake(audio.MusicChannel);
    const size_t heardBefore = channel.Heard().size();
    // Paused, the game draws only now and then: feeding slows down too.
    Frames(4000, 250);
    EXPECT_EQ(channel.Heard().size(), heardBefore) << "nothing plays while paused";
    ASSERT_EQ(audio.MusicOn(), 1);
    Frames(1000, 20);
    EXPECT_EQ(channel.Starved(), 0);
    EXPECT_TRUE(IsTheTrackLooped(channel.Heard(), Track("music.wav"))) << "it went on from where it was";
}

TEST_F(MusicStreamTest, StoppedTrackLetsGoOfItsStream)
{
    audio.MusicLoad("music.wav", 1);
    audio.MusicPlay(0);
    Frames(300, 20);
    auto old = audio.MusicChannel;
    audio.MusicStop();
    EXPECT_EQ(Fake(old).QueuedFrames(), 0u);
    const size_t heard = Fake(old).Heard().size();
    Frames(300, 20);
    EXPECT_EQ(Fake(old).Heard().size(), heard);
    // The same track played again starts from its beginning.
    audio.MusicLoad("music.wav", 1);
    audio.MusicPlay(0);
    Frames(100, 20);
    EXPECT_TRUE(IsTheTrackLooped(Fake(audio.MusicChannel).Heard(), Track("music.wav")));
}

}  // namespace
}  // namespace audiotest
