#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/pixmap.h"

// The individual picture readers behind DecodeImage. Each takes the whole
// file in memory, returns RGBA pixels or nothing with a reason in `error`.
namespace platform::decoders {

bool LooksLikePng(std::span<const uint8_t> bytes);
bool LooksLikeJpeg(std::span<const uint8_t> bytes);
bool LooksLikeBmp(std::span<const uint8_t> bytes);
bool LooksLikeTga(std::span<const uint8_t> bytes);

std::optional<Pixmap> DecodePng(std::span<const uint8_t> bytes, std::string& error);
std::optional<Pixmap> DecodeJpeg(std::span<const uint8_t> bytes, std::string& error);
std::optional<Pixmap> DecodeBmp(std::span<const uint8_t> bytes, std::string& error);
std::optional<Pixmap> DecodeTga(std::span<const uint8_t> bytes, std::string& error);

}  // namespace platform::decoders
