#include "core/special_folder.h"

#include "platform/os.h"

std::string SpecialFolderPath()
{
    return platform::SharedDataFolder();
}
