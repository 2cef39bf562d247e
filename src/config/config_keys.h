#pragma once
#include <array>

// The framework configuration's keys as registered, in file order.
inline constexpr std::array<const char*, 22> kConfigKeys = {
    "Full Screen",
    "Sound",
    "Music",
    "Speech",
    "Sound Volume",
    "Music Volume",
    "Speech Volume",
    "Fade",
    "Particles",
    "Portal Splash",
    "Portal Splash2",
    "Intro",
    "VSync",
    "Driver",
    "Sound Driver",
    "Full Screen Process Priority",
    "Full Screen Thread Priority",
    "Windowed Process Priority",
    "Windowed Thread Priority",
    "Profile Name",
    "Region",
    "Sub-Region",
};
