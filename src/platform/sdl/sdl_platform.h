#pragma once
#include "platform/clock.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_graphics.h"
#include "platform/sdl/sdl_system.h"
#include "platform/services.h"

namespace platform {

// The real clock, window, drawing layer and system, installed into
// platform::Get() for as long as this lives (the audio slot is left to the
// caller). The program makes one at start and keeps it to the end.
class SdlPlatform {
public:
    SdlPlatform();
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    SystemClock clock;
    SdlDisplay display;
    SdlGraphics graphics{display};
    SdlSystem system{display};

private:
    Services saved_;
};

}  // namespace platform
