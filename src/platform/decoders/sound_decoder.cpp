#include "platform/sound_decoder.h"

#include <new>

#include "platform/decoders/sound_formats.h"

namespace platform {

std::optional<AudioSample> DecodeSound(std::span<const uint8_t> bytes, std::string* error)
{
    std::string reason;
    std::optional<AudioSample> result;
    try {
        if (decoders::LooksLikeOgg(bytes))
            result = decoders::DecodeOgg(bytes, reason);
        else if (decoders::LooksLikeWav(bytes))
            result = decoders::DecodeWav(bytes, reason);
        else
            reason = bytes.empty() ? "no data" : "unknown sound format";
    } catch (const std::bad_alloc&) {
        result.reset();
        reason = "out of memory";
    }
    if (!result && error) *error = reason;
    return result;
}

}  // namespace platform
