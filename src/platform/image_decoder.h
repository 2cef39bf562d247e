#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/pixmap.h"

namespace platform {

// Decodes a PNG, JPEG, TGA or BMP picture held in memory (the format is told
// by its bytes, not its name). Damaged, truncated or absurdly large pictures
// give nothing and a reason in `error`; they never read past `bytes`.
std::optional<Pixmap> DecodeImage(std::span<const uint8_t> bytes, std::string* error = nullptr);

// Encodes a PNG (screenshots, tools, test output).
std::optional<std::vector<uint8_t>> EncodePng(const Pixmap& pixmap);

}  // namespace platform
