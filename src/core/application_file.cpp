/*
 * Keeps the program path in one function-local string, stored with its debug part removed.
 */
#include "core/application_file.h"

namespace {

std::string& Stored()
{
    static std::string file = "orielwyn";
    return file;
}

}  // namespace

std::string WithoutDebugPart(const std::string& path)
{
    // For "game.debug.exe" (n 14), the span ".debug" is cut out, which gives "game.exe"; paths
    // shorter than 10 characters are returned unchanged.
    const size_t n = path.size();
    // Characters n-8 … n-4 (counted from 1) are "debug": name.debug.exe.
    if (n >= 10 && path.compare(n - 9, 5, "debug") == 0) return path.substr(0, n - 10) + path.substr(n - 4);
    return path;
}

void SetApplicationFile(const std::string& path)
{
    Stored() = WithoutDebugPart(path);
}

std::string ApplicationFile()
{
    return Stored();
}
