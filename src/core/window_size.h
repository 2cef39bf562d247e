#pragma once
// The size the player gave the game's window, kept between runs in a small
// file of its own in the player's folder ("1024 768").
#include <optional>
#include <string>

namespace platform {
class System;
}

struct TWindowSize {
    int width = 0;
    int height = 0;
};

// Sizes outside these bounds cannot be a window the player made.
constexpr int MinKeptWindowWidth = 320;
constexpr int MinKeptWindowHeight = 240;
constexpr int MaxKeptWindowSide = 16384;

std::string WindowSizePath(const std::string& subPath);
// Nothing when the file is missing, damaged or names an impossible size.
std::optional<TWindowSize> ReadWindowSize(const std::string& path);
bool WriteWindowSize(const std::string& path, TWindowSize size);

// Writes the window's present drawing-area size to the player's folder.
void KeepWindowSize(platform::System& system, const std::string& subPath);
// Gives the window the kept size; a window without one stays as it is.
void RestoreWindowSize(platform::System& system, const std::string& subPath);
