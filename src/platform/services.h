#pragma once

namespace platform {

class Clock;
class Graphics;
class System;
class AudioDevice;

// The platform the game runs on: the real SDL/OpenAL one in the program, the
// headless doubles in tests. Whoever starts the game fills it in before
// anything else runs; the game never owns these objects.
struct Services {
    Clock* clock = nullptr;
    Graphics* graphics = nullptr;
    System* system = nullptr;
    AudioDevice* audio = nullptr;
};

Services& Get();

// The installed clock's milliseconds; 0 before a clock is installed.
int ClockNow();
// The installed drawing surface, for code that only runs once one is.
Graphics& Gfx();
// The installed drawing surface, or null before one is.
Graphics* GraphicsOrNull();

}  // namespace platform
