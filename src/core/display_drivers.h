#pragma once
#include <string>

// The display drivers the settings can ask for. The numbers are the values
// of the "Driver" setting.
enum class DisplayDriver { DirectX7 = 0, OpenGL = 1 };

// What this machine offers. On Linux there is no DirectX: the accelerated 2D
// layer answers as the OpenGL driver, so a setting that asks for DirectX is
// switched over (and saved) the first time the display opens.
struct DisplayDrivers {
    bool directX7 = false;
    bool openGL = true;
    // The installed DirectX version as its registry text; empty without one.
    std::string directXRegistryVersion;
};

// Short name of a DirectX registry version text, empty when unknown.
std::string DirectXVersionName(const std::string& registryText);
// Versions before 7 are too old; an unknown or missing version is accepted.
bool DirectXVersionSufficient(const std::string& name);
