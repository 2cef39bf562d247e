// Feeds arbitrary bytes to the game text table's reader and text decoding.
#include <cstddef>
#include <cstdint>

#include "base/error.h"
#include "resources/game_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TGameText table;
    try {
        table.Parse(std::vector<uint8_t>(data, data + size));
    } catch (const RuntimeError&) {
        return 0;
    }
    for (const auto& [key, lines] : table.Entries()) table.FindString(key);
    return 0;
}
