/*
 * Tests ShowSplash, a blocking loop that reads the platform clock, using a fake audio device that
 * records each call and a headless window. One run, with a clock that steps 50 ms per read, checks
 * that the sound rises, holds and falls and that the screen ends black. Other runs push a key or
 * click first to end it at once. The last shows that no channel is taken when the argument is 0.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/fake_audio.h"
#include "screens/splash.h"
#include "support/game_fixture.h"

namespace {

// A clock that moves on by a fixed step each time it is read, so the
// blocking splash loop sees time pass.
class SteppingClock : public platform::Clock {
public:
    explicit SteppingClock(int step) : step_(step) {}
    // Each read advances the time by step and returns it, so two reads always differ by step;
    // Delay only moves time on.
    int32_t Millisecs() override { return now_ += step_; }
    void Delay(int ms) override { now_ += ms; }

private:
    int step_;
    int32_t now_ = 0;
};

class SplashTest : public testsupport::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Game->DataPrefix = std::string(ORIELWYN_SOURCE_ROOT) + "/";
        Game->SoundVolume = 60;
        // The splash reaches audio through platform::Get(), so the recording fake stands in for
        // the device in every test here.
        platform::Get().audio = &audio_;
        headless_.graphics.OpenWindow(800, 600);
    }

    // Collects only the values passed to SetVolume, in call order.
    std::vector<float> Volumes() const
    {
        std::vector<float> volumes;
        for (const auto& call : audio_.CallsOf(platform::AudioCall::Kind::SetVolume)) volumes.push_back(call.value);
        return volumes;
    }

    platform::FakeAudioDevice audio_{headless_.clock};
};

TEST_F(SplashTest, LogoAndSoundRiseHoldAndFall)
{
    SteppingClock clock(50);
    // The stepping clock is installed only around the call and then the fixture's clock is put
    // back, so later code reads the fixture's clock again.
    platform::Get().clock = &clock;
    ShowSplash(1);
    platform::Get().clock = &headless_.clock;

    const std::vector<float> volumes = Volumes();
    ASSERT_GT(volumes.size(), 20u);
    EXPECT_FLOAT_EQ(volumes.front(), 0.0f);
    // The peak of 0.6 is SoundVolume 60 from SetUp read on a 0 to 1 scale.
    EXPECT_FLOAT_EQ(*std::max_element(volumes.begin(), volumes.end()), 0.6f) << "scaled by the sound volume";
    EXPECT_FLOAT_EQ(volumes.back(), 0.0f);
    ASSERT_EQ(audio_.CallsOf(platform::AudioCall::Kind::SetRate).size(), 1u);
    EXPECT_FLOAT_EQ(audio_.CallsOf(platform::AudioCall::Kind::SetRate)[0].value, 0.9f);
    EXPECT_EQ(audio_.CallsOf(platform::AudioCall::Kind::Stop).size(), 1u);
    // About 4 s of 50 ms passes, plus the closing black frame.
    EXPECT_GT(headless_.graphics.FlipCount(), 30);
    EXPECT_EQ(headless_.graphics.ReadPixels(400, 300, 1, 1).At(0, 0)[0], 0) << "ends on black";
    EXPECT_FALSE(PolledInput());
}

TEST_F(SplashTest, AnyKeyOrClickEndsItAtOnce)
{
    for (int input = 0; input < 2; ++input) {
        // Calls are cleared so that each pass counts only its own Stop.
        audio_.ClearCalls();
        if (input == 0)
            headless_.system.PushKeyPress(32);
        else
            headless_.system.PushClick(10, 10);
        const int flips = headless_.graphics.FlipCount();
        ShowSplash(1);  // the manual clock never moves: only the key ends it
        // At most the closing black frame is flipped after the key or click.
        EXPECT_LE(headless_.graphics.FlipCount() - flips, 1);
        EXPECT_EQ(audio_.CallsOf(platform::AudioCall::Kind::Stop).size(), 1u);
        EXPECT_EQ(headless_.graphics.GetBlend(), platform::BlendMode::Solid);
        EXPECT_EQ(FirstKeyHit(), -1) << "the key that ended it is gone";
    }
}

TEST_F(SplashTest, WithoutSoundNoChannelIsUsed)
{
    headless_.system.PushKeyPress(32);
    ShowSplash(0);
    // With the argument 0, not even AllocChannel is called.
    EXPECT_TRUE(audio_.CallsOf(platform::AudioCall::Kind::AllocChannel).empty());
}

}  // namespace
