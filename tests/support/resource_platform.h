#pragma once
// The headless platform with a recording audio device, for tests that load
// pictures and sounds.
#include "platform/headless/fake_audio.h"
#include "platform/headless/headless_platform.h"
#include "platform/services.h"

namespace fixtures {

class ResourcePlatform {
public:
    ResourcePlatform() : audio(headless.clock) { platform::Get().audio = &audio; }
    // The headless platform puts the old audio slot back when it goes.

    platform::HeadlessPlatform headless;
    platform::FakeAudioDevice audio;

    // The text of every message box shown so far.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const auto& m : headless.system.Messages()) texts.push_back(m.text);
        return texts;
    }
};

}  // namespace fixtures
