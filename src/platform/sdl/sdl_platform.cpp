/*
 * Points the shared services at this object's clock, graphics and system while it lives, then
 * restores the ones it replaced.
 */
#include "platform/sdl/sdl_platform.h"

namespace platform {

SdlPlatform::SdlPlatform() : saved_(Get())
{
    Services& services = Get();
    services.clock = &clock;
    services.graphics = &graphics;
    services.system = &system;
}

SdlPlatform::~SdlPlatform()
{
    // Only the three slots the constructor set are restored; the audio slot keeps whatever the
    // caller put there.
    Services& services = Get();
    services.clock = saved_.clock;
    services.graphics = saved_.graphics;
    services.system = saved_.system;
}

}  // namespace platform
