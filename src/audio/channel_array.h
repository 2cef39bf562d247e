#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Channel;
}
class TGameAudio;
class TGameSound;

// One pooled effect channel.
struct TGameChannel {
    std::shared_ptr<platform::Channel> Channel;
    std::string name;
    int Reserved = 0;
    // 1: the channel is reused only once its effect has finished.
    int PlayWhenFinished = 1;
    // The volume the last effect on it was asked for, before the sound
    // setting and the balance are applied.
    float OriginalVolume = 1.0f;
};

// The pool of effect channels that buttons, dialogs and list boxes play
// their clicks through. Effects go round the pool; an effect that finds no
// free channel is dropped rather than cutting another one off.
class TChannelArray {
public:
    // `count` channels, each freshly allocated on the game's audio device;
    // Current is the first.
    TChannelArray(TGameAudio& game, int count);
    ~TChannelArray();
    TChannelArray(const TChannelArray&) = delete;
    TChannelArray& operator=(const TChannelArray&) = delete;

    std::vector<std::unique_ptr<TGameChannel>> Items;
    // Number of effects that may play at full volume at once.
    float MaxVol = 1.5f;
    TGameChannel* Current = nullptr;

    // The next usable channel after Current, going round the pool, or null.
    // Usable: not reserved, and not waiting for a playing effect. The search
    // never picks the channel it started from, so one channel is always
    // left to the effect still sounding there.
    TGameChannel* GetChannel();
    // Plays `sound` on `channel`, or on the next usable channel when null.
    // Returns the channel used, or null when the effect was dropped.
    TGameChannel* PlayGameSound(TGameSound* sound, TGameChannel* channel, float volume, float pan);
    // Scales every channel so that no more than MaxVol effects sound at full
    // volume; `extra` counts effects about to start. Returns the factor.
    float BalanceVolumes(int extra);
    int CountPlaying();
    // Every channel's volume = its OriginalVolume × factor × the sound volume.
    void SetVolume(float factor);
    // Stops and drops every channel.
    void Kill();

private:
    TGameAudio& game_;
};
