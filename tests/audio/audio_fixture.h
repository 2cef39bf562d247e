#pragma once
// The audio manager on the fake audio device, with a scratch folder holding
// a looping track, a short track and an effect, all 8000 frames a second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/globals.h"
#include "audio/game_audio.h"
#include "platform/headless/fake_audio.h"
#include "platform/headless/headless_platform.h"
#include "support/media_fixtures.h"
#include "support/restore.h"
#include "support/temp_folder.h"

namespace audiotest {

// The audio part of a game object, with the rest of the game object played
// by the test: 5 ms logic ticks, a fade ratio the test sets, and a record of
// configuration saves.
class TestAudio : public TGameAudio {
public:
    float CalcAnimLength(int milliseconds) override { return static_cast<float>(milliseconds) / 5.0f; }
    float EffectFadeRatio() override { return fadeRatio; }
    void AudioSettingsChanged(int changed) override { saves.push_back(changed); }
    std::string MusicFolder() const override { return folder + "music/"; }
    std::string SoundFolder() const override { return folder + "sound/"; }

    float fadeRatio = 1.0f;
    std::vector<int> saves;
    std::string folder;
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Get().audio = &device;
        device.SetDriver("OpenAL Generic Software");
        // 2 s and 0.25 s at 8000 frames a second.
        files.Write("music/music.wav", fixtures::MakeWav(2, 16, 8000, 16000));
        files.Write("music/jingle.wav", fixtures::MakeWav(1, 16, 8000, 2000));
        files.Write("sound/buttonclick.wav", fixtures::MakeWav(1, 16, 8000, 800));
        audio.folder = files.Root();
        audio.AllocateAudioChannels();
    }

    platform::FakeChannel& Fake(const std::shared_ptr<platform::Channel>& channel)
    {
        auto* fake = dynamic_cast<platform::FakeChannel*>(channel.get());
        EXPECT_NE(fake, nullptr);
        return *fake;
    }
    size_t Count(platform::AudioCall::Kind kind) const { return device.CallsOf(kind).size(); }

    platform::HeadlessPlatform headless;
    platform::FakeAudioDevice device{headless.clock};
    fixtures::TempFolder files;
    TestAudio audio;
    testsupport::Restore<float> wholeTicks_{Delta, 1.0f};
};

}  // namespace audiotest
