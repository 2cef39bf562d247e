#pragma once
#include <memory>
#include <string>

namespace platform {
class Channel;
class Sound;
}  // namespace platform

// One loaded sound effect, as kept in the sound bank.
class TGameSound {
public:
    std::string name;  // the key in its bank (upper case)
    std::shared_ptr<platform::Sound> sound;
    float pitch = 1.0f;   // playback rate factor
    float volume = 1.0f;  // multiplied into the game's sound volume

    // Loads `path`; flags 1 make it loop. Fatal "Error loading sample " +
    // path when it cannot.
    int Load(const std::string& path, int flags);

    static std::unique_ptr<TGameSound> Create(const std::string& path, int flags);
};
