#include "platform/image_decoder.h"

#include <new>

#include "platform/decoders/image_formats.h"

namespace platform {

std::optional<Pixmap> DecodeImage(std::span<const uint8_t> bytes, std::string* error)
{
    std::string reason;
    std::optional<Pixmap> result;
    try {
        // The format is told by the bytes; TGA, having no signature, comes
        // last and only when its header holds together.
        if (decoders::LooksLikePng(bytes))
            result = decoders::DecodePng(bytes, reason);
        else if (decoders::LooksLikeJpeg(bytes))
            result = decoders::DecodeJpeg(bytes, reason);
        else if (decoders::LooksLikeBmp(bytes))
            result = decoders::DecodeBmp(bytes, reason);
        else if (decoders::LooksLikeTga(bytes))
            result = decoders::DecodeTga(bytes, reason);
        else
            reason = bytes.empty() ? "no data" : "unknown picture format";
    } catch (const std::bad_alloc&) {
        result.reset();
        reason = "out of memory";
    }
    if (!result && error) *error = reason;
    return result;
}

}  // namespace platform
