/*
 * Shared globals with their start-up values: whole ticks, VSync on.
 */
#include "base/globals.h"

float Delta = 0.0f;
int FlipSync = 1;
int StartupStep = 0;
int StartTime = 0;
std::string ResourcesPath;
