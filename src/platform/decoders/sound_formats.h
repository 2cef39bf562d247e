#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/sound_decoder.h"

// The individual sound readers behind DecodeSound.
namespace platform::decoders {

bool LooksLikeOgg(std::span<const uint8_t> bytes);
bool LooksLikeWav(std::span<const uint8_t> bytes);

std::optional<AudioSample> DecodeOgg(std::span<const uint8_t> bytes, std::string& error);
std::optional<AudioSample> DecodeWav(std::span<const uint8_t> bytes, std::string& error);

// An Ogg Vorbis stream decoded as it is read from `source`; null and a
// reason when it is not one this game plays or cannot be rewound.
std::unique_ptr<SoundStream> OpenOggStream(std::unique_ptr<Stream> source, std::string& error);

}  // namespace platform::decoders
