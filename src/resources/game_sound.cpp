#include "resources/game_sound.h"

#include "core/game.h"
#include "core/load_or_fail.h"
#include "resources/resource_names.h"

int TGameSound::Load(const std::string& path, int flags)
{
    name = ResourceKey(path);
    sound = LoadSoundOrFail(path, flags);
    return 0;
}

int TGameSound::PlayInChannel(std::shared_ptr<platform::Channel>& channel, float pan)
{
    if (Game) Game->GameSoundPlay(channel, this, pan);
    return 0;
}

std::unique_ptr<TGameSound> TGameSound::Create(const std::string& path, int flags)
{
    auto record = std::make_unique<TGameSound>();
    record->Load(path, flags);
    return record;
}
