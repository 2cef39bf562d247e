#pragma once
#include <memory>
#include <string>

namespace platform {
class Image;
class Sound;
class Stream;
}  // namespace platform

// The one way resources are loaded from files: each returns what it loaded,
// or reports through ErrorMessage with its message followed by the path that
// was tried, which ends the game. None of them ever returns null.

// A single-frame image. "Error loading bitmap " + path.
std::shared_ptr<platform::Image> LoadImageOrFail(const std::string& path, int flags);
// An image cut into frames. "Error loading anim bitmap " + path.
std::shared_ptr<platform::Image> LoadAnimImageOrFail(const std::string& path, int cellWidth, int cellHeight,
                                                     int firstCell, int cellCount, int flags);
// A sound; flags 1 make it loop. "Error loading sample " + path.
std::shared_ptr<platform::Sound> LoadSoundOrFail(const std::string& path, int flags);
// A sound decoded from the file as it plays (music); flags 1 make it loop.
// "Error loading sample " + path.
std::shared_ptr<platform::Sound> StreamSoundOrFail(const std::string& path, int flags);
// A readable stream over the file. "Error loading file " + path.
std::unique_ptr<platform::Stream> OpenFileOrFail(const std::string& path);
