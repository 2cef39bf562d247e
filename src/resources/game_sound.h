#pragma once
#include <memory>
#include <string>

namespace platform {
class Channel;
class Sound;
}  // namespace platform

class TGameSound;

// Whoever plays the game's effects: the game object's sound half, handed to
// the sounds when they are made.
class TSoundPlayer {
public:
    virtual ~TSoundPlayer() = default;
    virtual int GameSoundPlay(std::shared_ptr<platform::Channel>& channel, TGameSound* sound, float pan) = 0;
};

// One loaded sound effect, as kept in the sound bank.
class TGameSound {
public:
    std::string name;  // the key in its bank (upper case)
    std::shared_ptr<platform::Sound> sound;
    float pitch = 1.0f;   // playback rate factor
    float volume = 1.0f;  // multiplied into the game's sound volume
    TSoundPlayer* player = nullptr;

    // Loads `path`; flags 1 make it loop. Fatal "Error loading sample " +
    // path when it cannot.
    int Load(const std::string& path, int flags);
    // Plays this effect in the channel held by `channel` through the game's
    // sound player, which first stops what played there, so one owner never
    // hears its effect twice at once. A sound made without a player is a
    // setup fault and raises a logic error.
    int PlayInChannel(std::shared_ptr<platform::Channel>& channel, float pan);

    static std::unique_ptr<TGameSound> Create(const std::string& path, int flags, TSoundPlayer* player = nullptr);
};
