#pragma once
#include <memory>
#include <string>

#include "platform/audio.h"

namespace platform {

struct OpenALBackend;

// The audio layer over OpenAL Soft. The game's three driver names all open
// OpenAL Soft's default output; which system output that is (PulseAudio,
// ALSA, a null or file-writing output) is OpenAL Soft's own configuration.
class OpenALAudioDevice final : public AudioDevice {
public:
    OpenALAudioDevice();
    ~OpenALAudioDevice() override;
    OpenALAudioDevice(const OpenALAudioDevice&) = delete;
    OpenALAudioDevice& operator=(const OpenALAudioDevice&) = delete;

    bool SetDriver(const std::string& name) override;
    std::string Driver() const override { return driver_; }
    std::shared_ptr<Sound> LoadSound(const AudioSample& sample, bool looping) override;
    std::shared_ptr<Sound> OpenStreamedSound(std::unique_ptr<SoundStream> source, bool looping) override;
    void Update() override;
    // Stops OpenAL Soft's mixer thread, which mixes even silence, while
    // the game idles and nothing plays.
    void SetIdle(bool idle) override;
    bool MixerPaused() const;
    std::shared_ptr<Channel> AllocChannel() override;

    // Whether a driver name is one of the game's names for OpenAL Soft.
    static bool IsOpenALName(const std::string& name);

private:
    void Close();

    std::string driver_ = "None";
    std::shared_ptr<OpenALBackend> backend_;  // null while silent
};

}  // namespace platform
