// Feeds arbitrary bytes to the sound decoders (Ogg Vorbis, WAV).
#include <cstddef>
#include <cstdint>

#include "platform/sound_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto sample = platform::DecodeSound(std::span(data, size), &error);
    if (sample && (sample->channels < 1 || sample->channels > 2 || sample->samples.size() % sample->channels != 0))
        __builtin_trap();
    if (!sample && error.empty()) __builtin_trap();
    return 0;
}
