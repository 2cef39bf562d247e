/*
 * Keeps a pool of effect channels that is used in turn. GetChannel walks on from Current to the
 * next free channel, and PlayGameSound plays on it after rebalancing. BalanceVolumes rescales
 * every channel by how many are sounding. Each channel remembers the volume its effect asked for,
 * so rescaling starts from that and not from an already scaled level.
 */
#include "audio/channel_array.h"

#include <algorithm>

#include "audio/game_audio.h"
#include "platform/audio.h"
#include "platform/services.h"
#include "resources/game_sound.h"

TChannelArray::TChannelArray(TGameAudio& game, int count) : game_(game)
{
    auto* device = platform::Get().audio;
    for (int i = 0; i < count; ++i) {
        auto channel = std::make_unique<TGameChannel>();
        // With no audio device the channel's Channel stays null, and CountPlaying, SetVolume and
        // Kill skip it.
        if (device != nullptr) channel->Channel = device->AllocChannel();
        Items.push_back(std::move(channel));
    }
    if (!Items.empty()) Current = Items.front().get();
}

TChannelArray::~TChannelArray() = default;

TGameChannel* TChannelArray::GetChannel()
{
    auto start = std::find_if(Items.begin(), Items.end(), [this](const auto& item) { return item.get() == Current; });
    if (start == Items.end()) return nullptr;
    size_t from = static_cast<size_t>(start - Items.begin());
    // With three channels and Current at index 2, the loop tries index 0, then index 1, and never
    // Current itself. A pool of one therefore yields null.
    for (size_t step = 1; step < Items.size(); ++step) {
        TGameChannel* candidate = Items[(from + step) % Items.size()].get();
        if (candidate->Reserved) continue;
        bool busy = candidate->PlayWhenFinished && candidate->Channel && candidate->Channel->Playing();
        if (!busy) {
            Current = candidate;
            return candidate;
        }
    }
    return nullptr;
}

TGameChannel* TChannelArray::PlayGameSound(TGameSound* sound, TGameChannel* channel, float volume, float pan)
{
    if (channel == nullptr) channel = GetChannel();
    if (channel == nullptr || sound == nullptr) return nullptr;
    channel->OriginalVolume = volume;
    // The 1 counts this effect before it starts. With MaxVol 1.5 and two effects playing, the
    // factor is 1.5/3 = 0.5, and the cap keeps a lone effect at 1, not 1.5.
    sound->volume = volume * BalanceVolumes(1);
    game_.GameSoundPlay(channel->Channel, sound, pan);
    return channel;
}

float TChannelArray::BalanceVolumes(int extra)
{
    int playing = CountPlaying() + extra;
    float factor = playing <= 0 ? 1.0f : std::min(MaxVol / static_cast<float>(playing), 1.0f);
    SetVolume(factor);
    return factor;
}

int TChannelArray::CountPlaying()
{
    int playing = 0;
    for (const auto& item : Items) {
        if (item->Channel && item->Channel->Playing()) ++playing;
    }
    return playing;
}

void TChannelArray::SetVolume(float factor)
{
    for (const auto& item : Items) {
        if (item->Channel) item->Channel->SetVolume(item->OriginalVolume * factor * game_.SoundVolume / 100.0f);
    }
}

void TChannelArray::Kill()
{
    for (const auto& item : Items) {
        if (item->Channel) item->Channel->Stop();
    }
    Items.clear();
    Current = nullptr;
}
