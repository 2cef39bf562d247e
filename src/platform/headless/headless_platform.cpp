/*
 * Installs the headless clock, graphics and system into the shared services on construction and
 * restores the saved services on destruction.
 */
#include "platform/headless/headless_platform.h"

namespace platform {

HeadlessPlatform::HeadlessPlatform(int32_t clockStart) : clock(clockStart), saved_(Get())
{
    Services& services = Get();
    services.clock = &clock;
    services.graphics = &graphics;
    services.system = &system;
    system.UseClock(&clock);
}

HeadlessPlatform::~HeadlessPlatform()
{
    Get() = saved_;
}

}  // namespace platform
