/*
 * One function-local Services holds the installed objects; ClockNow gives 0 and GraphicsOrNull
 * null while nothing is installed.
 */
#include "platform/services.h"

#include "platform/clock.h"

namespace platform {

Services& Get()
{
    static Services services;
    return services;
}

int ClockNow()
{
    Clock* clock = Get().clock;
    return clock ? clock->Millisecs() : 0;
}

Graphics& Gfx() { return *Get().graphics; }

Graphics* GraphicsOrNull() { return Get().graphics; }

}  // namespace platform
