/*
 * Passes the platform's operating system name through unchanged.
 */
#include "base/system_info.h"

#include "platform/os.h"

std::string GetOSName()
{
    return platform::OperatingSystemName();
}
