/*
 * Builds a compiled catalog in memory: a 28-byte header area, then two tables of length-and-offset
 * pairs for originals and translations, then every string followed by a zero byte. word writes a
 * 32-bit value in the chosen byte order into space that has already been sized. put appends a
 * string and records its length and its start offset in a table slot.
 */
#pragma once
// Compiled message catalogs (.mo) made in memory, as msgfmt writes them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

struct MoMessage {
    std::string context;  // empty: a message without one (the header)
    std::string id;
    std::string translation;
};

inline std::vector<uint8_t> MoBytes(const std::vector<MoMessage>& messages, bool bigEndian = false)
{
    std::vector<uint8_t> out;
    const auto word = [&](uint32_t value, size_t at) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = static_cast<uint8_t>(value >> (bigEndian ? 24 - 8 * i : 8 * i));
    };
    const size_t count = messages.size();
    const size_t originals = 28, translations = originals + count * 8, strings = translations + count * 8;
    out.resize(strings);
    word(0x950412de, 0);
    word(0, 4);
    word(static_cast<uint32_t>(count), 8);
    word(static_cast<uint32_t>(originals), 12);
    word(static_cast<uint32_t>(translations), 16);
    const auto put = [&](const std::string& text, size_t table) {
        word(static_cast<uint32_t>(text.size()), table);
        word(static_cast<uint32_t>(out.size()), table + 4);
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(0);
    };
    for (size_t i = 0; i < count; ++i) {
        const MoMessage& m = messages[i];
        // A message with a context is stored as the context, a 0x04 byte and then the id, all as
        // one original string.
        put(m.context.empty() ? m.id : m.context + '\x04' + m.id, originals + i * 8);
        put(m.translation, translations + i * 8);
    }
    return out;
}

}  // namespace fixtures
