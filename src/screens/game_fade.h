#pragma once
#include <memory>

namespace platform {
class Channel;
}

// The black veil of a screen change. A fade-out runs from the screen to
// black, a fade-in from black to the screen; its length is counted in logic
// ticks, so it lasts the same whatever the frame rate. Any key or click cuts
// it short.
class TGameFade {
public:
    int Length = 0;
    float Counter = 0;
    int Active = 0;
    int Out = 1;
    // Visibility of the screen: 0 black, 1 fully visible.
    float Ratio = 0;
    int Done = 0;
    // A music channel whose volume follows Ratio, or none.
    std::shared_ptr<platform::Channel> Channel;
    int AllowAnim = 0;
    // Set when the player cut a fade-in short with Escape.
    int FadeInAborted = 0;
    int AbortKey = 0;

    // Starts a fade. 0, and nothing changes, while one is running.
    int Init(float length, int out, std::shared_ptr<platform::Channel> channel, int allowAnim);
    int Finish();
    // One tick: -1 cut short by the player, 1 ended now, else 0.
    int Manage();
    int CalcRatio();
    int FadeChannels();
    int Draw();
    // 1 once after a fade ended.
    int GetDone();
};
