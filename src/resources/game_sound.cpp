/*
 * Loads a sound effect under the key of its path and hands its playback to the player given when
 * it was made.
 */
#include "resources/game_sound.h"

#include <stdexcept>

#include "base/load_or_fail.h"
#include "resources/resource_names.h"

int TGameSound::Load(const std::string& path, int flags)
{
    name = ResourceKey(path);
    sound = LoadSoundOrFail(path, flags);
    return 0;
}

int TGameSound::PlayInChannel(std::shared_ptr<platform::Channel>& channel, float pan)
{
    if (player == nullptr) throw std::logic_error("sound " + name + " played without the game's sound player");
    player->GameSoundPlay(channel, this, pan);
    return 0;
}

std::unique_ptr<TGameSound> TGameSound::Create(const std::string& path, int flags, TSoundPlayer* player)
{
    auto record = std::make_unique<TGameSound>();
    // The player is stored first. Load is fatal on failure, so a record returned here holds a
    // loaded sound.
    record->player = player;
    record->Load(path, flags);
    return record;
}
