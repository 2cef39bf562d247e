/*
 * Passes the platform layer's operating system name to the game's core.
 */
#include "core/system_info.h"

#include "platform/os.h"

std::string GetOSName()
{
    return platform::OperatingSystemName();
}
