#pragma once
#include <string>

// The full path of the program file. Start-up records it once; the
// configuration file is named after it.
void SetApplicationFile(const std::string& path);
std::string ApplicationFile();

// A file name ending in ".debug" + a four-letter extension counts as the
// same name without ".debug", so a debugging build shares the settings.
std::string WithoutDebugPart(const std::string& path);
