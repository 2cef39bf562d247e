// Feeds arbitrary bytes to the picture decoders (PNG, JPEG, BMP, TGA).
#include <cstddef>
#include <cstdint>

#include "platform/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto pixmap = platform::DecodeImage(std::span(data, size), &error);
    if (pixmap && pixmap->pixels.size() != static_cast<size_t>(pixmap->width) * pixmap->height * 4) __builtin_trap();
    if (!pixmap && error.empty()) __builtin_trap();  // every refusal has a reason
    return 0;
}
