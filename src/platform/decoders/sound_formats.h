#pragma once
#include <cstdint>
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

}  // namespace platform::decoders
