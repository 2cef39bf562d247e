#include "platform/services.h"

namespace platform {

Services& Get()
{
    static Services services;
    return services;
}

}  // namespace platform
