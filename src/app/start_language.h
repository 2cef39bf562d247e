#pragma once
#include <functional>
#include <string>

class TOwnSettings;

// The language the game starts in: ORIELWYN_LANGUAGE when it is set (for
// testing, "pseudo" included), else the language the player chose on the
// options screen, else the one the desktop's locale asks for.
std::string StartingLanguage(const TOwnSettings& settings, const std::function<std::string(const char*)>& environment);
