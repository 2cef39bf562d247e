#include "ui/toolkit_sound.h"

#include "audio/channel_array.h"
#include "audio/game_audio.h"
#include "core/game.h"
#include "platform/audio.h"
#include "platform/services.h"
#include "resources/game_sound.h"

namespace {

// The game object's sound output, when the game object has one.
TGameAudio* GameAudio()
{
    return Game != nullptr ? dynamic_cast<TGameAudio*>(static_cast<TGame*>(Game)) : nullptr;
}

}  // namespace

bool ToolkitHasChannelPool()
{
    const TGameAudio* audio = GameAudio();
    return audio != nullptr && audio->Channels != nullptr;
}

std::shared_ptr<platform::Channel> ToolkitNewChannel()
{
    platform::AudioDevice* device = platform::Get().audio;
    return device != nullptr ? device->AllocChannel() : nullptr;
}

TGameChannel* PlayToolkitSound(TGameSound* sound, std::shared_ptr<platform::Channel>& own)
{
    TGameAudio* audio = GameAudio();
    if (sound == nullptr || audio == nullptr) return nullptr;
    if (audio->Channels) return audio->Channels->PlayGameSound(sound, nullptr, 1.0f, 0.0f);
    audio->GameSoundPlay(own, sound, 0.0f);
    return nullptr;
}
