#include "ui/toolkit_sound.h"

#include <stdexcept>

#include "audio/channel_array.h"
#include "audio/game_audio.h"
#include "core/game.h"
#include "platform/audio.h"
#include "platform/services.h"
#include "resources/game_sound.h"

namespace {

// The game object's sound output. Widgets live inside the game; one made
// without it is a set-up fault, not a silent widget.
TGameAudio& GameAudio()
{
    if (Game == nullptr) throw std::logic_error("a widget's sound played without the game object");
    return *Game;
}

}  // namespace

bool ToolkitHasChannelPool()
{
    return GameAudio().Channels != nullptr;
}

std::shared_ptr<platform::Channel> ToolkitNewChannel()
{
    platform::AudioDevice* device = platform::Get().audio;
    return device != nullptr ? device->AllocChannel() : nullptr;
}

TGameChannel* PlayToolkitSound(TGameSound* sound, std::shared_ptr<platform::Channel>& own)
{
    if (sound == nullptr) return nullptr;
    TGameAudio& audio = GameAudio();
    if (audio.Channels) return audio.Channels->PlayGameSound(sound, nullptr, 1.0f, 0.0f);
    audio.GameSoundPlay(own, sound, 0.0f);
    return nullptr;
}
