// Feeds arbitrary bytes to the resource archive reader. Damaged archives
// must end in an exception, never in a crash or a read past the end.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "platform/stream.h"
#include "resources/pak_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::MemoryStream stream(std::vector<uint8_t>(data, data + size));
    TPakFile pak;
    try {
        pak.ReadFromStream(stream);
    } catch (const std::exception&) {
        return 0;
    }
    for (const auto& item : pak.Items)
        if (!item) __builtin_trap();
    return 0;
}
