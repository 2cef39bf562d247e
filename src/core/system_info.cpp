#include "core/system_info.h"

std::string GetOSName()
{
    return "Linux";
}
