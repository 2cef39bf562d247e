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
    // Plays this effect in the channel held by `channel` through the game's
    // sound player, which first stops what played there, so one owner never
    // hears its effect twice at once. Nothing plays before the game object
    // exists.
    int PlayInChannel(std::shared_ptr<platform::Channel>& channel, float pan);

    static std::unique_ptr<TGameSound> Create(const std::string& path, int flags);
};
