#pragma once
// Archives laid out byte by byte, independently of the game's writer, so
// the reader and the writer are each checked against the format itself.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/media_fixtures.h"

namespace pakbytes {

using Bytes = std::vector<uint8_t>;

inline Bytes Zlib(const Bytes& data, int level = Z_BEST_COMPRESSION)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level);
    out.resize(size);
    return out;
}

inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

inline void Put(Bytes& out, int32_t v) { fixtures::PutLe32(out, static_cast<uint32_t>(v)); }
inline void Put(Bytes& out, const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); }

// `name` padded to `width` with `pad`.
inline Bytes Name(const std::string& name, size_t width, uint8_t pad = 0)
{
    Bytes b(name.begin(), name.end());
    b.resize(width, pad);
    return b;
}

struct Entry {
    std::string name;  // written as is: tests put blanks around it
    int32_t varType;
    Bytes data;
};

inline Bytes Header(int32_t version)
{
    Bytes out;
    Put(out, 0x4B415021);
    Put(out, version);
    return out;
}

inline Bytes Version1(const std::vector<Entry>& entries, uint8_t pad = 0)
{
    Bytes out = Header(1);
    Put(out, static_cast<int32_t>(entries.size()));
    for (const Entry& e : entries) {
        const Bytes z = Zlib(e.data);
        Put(out, Name(e.name, 52, pad));
        Put(out, e.varType);
        Put(out, static_cast<int32_t>(z.size()));
        Put(out, static_cast<int32_t>(e.data.size()));
        Put(out, z);
    }
    return out;
}

// `offsets` gives each row's Offset field (0 where it runs short); readers must not care.
inline Bytes Version11(const std::vector<Entry>& entries, const std::vector<int32_t>& offsets, uint8_t pad = 0)
{
    Bytes table, blocks;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Bytes z = Zlib(entries[i].data);
        Put(table, static_cast<int32_t>(z.size()));
        Put(table, i < offsets.size() ? offsets[i] : int32_t{0});
        Put(table, static_cast<int32_t>(entries[i].data.size()));
        Put(table, entries[i].varType);
        Put(table, Name(entries[i].name, 256, pad));
        Put(blocks, z);
    }
    const Bytes packed = Zlib(table);
    Bytes out = Header(0x00010001);
    Put(out, static_cast<int32_t>(entries.size()));
    Put(out, static_cast<int32_t>(packed.size()));
    Put(out, static_cast<int32_t>(table.size()));
    Put(out, packed);
    Put(out, blocks);
    return out;
}

}  // namespace pakbytes
