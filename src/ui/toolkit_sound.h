#pragma once
#include <memory>

namespace platform {
class Channel;
}
class TGameSound;
struct TGameChannel;

// The effects of buttons, menus and dialogs. They go through the game's pool
// of effect channels (any free channel, volume 1.0, pan 0) when the game has
// one; a widget made while there is no pool plays on channels of its own.

// Whether the game object has its pool of effect channels.
bool ToolkitHasChannelPool();
// A channel of the audio device for a widget's own use; null without one.
std::shared_ptr<platform::Channel> ToolkitNewChannel();
// Plays `sound` (nothing when null). Returns the pooled channel used, or null
// when the effect went to `own` or was dropped.
TGameChannel* PlayToolkitSound(TGameSound* sound, std::shared_ptr<platform::Channel>& own);
