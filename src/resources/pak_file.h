#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/pak_item.h"

namespace platform {
class Stream;
}

// The archive format. All integers are 32-bit little-endian; names are one
// byte per character, padded to their width, and trimmed of codes 0 ... 32
// at both ends when read. Every compressed block is a zlib stream.
//
//   "!PAK"  version (1, or 0x00010001 for 1.1)
//   1:   N, then N times: name[52] VarType C R data[C]
//   1.1: N T U table[T], then the N data blocks in table order; the table
//        inflates to N rows of Size Offset RealSize VarType name[256].
inline constexpr int32_t kPakMagic = 0x4B415021;  // "!PAK"
inline constexpr int32_t kPakVersion1 = 1;
inline constexpr int32_t kPakVersion11 = 0x00010001;
inline constexpr size_t kPakV1NameSize = 52;

// One row of a version 1.1 entry table.
struct TTableItem {
    static constexpr size_t NAME_SIZE = 256;
    static constexpr size_t ITEM_SIZE = 272;  // four Ints and the name

    int32_t Size = 0;      // compressed size of the entry's data
    int32_t Offset = 0;    // not read: blocks follow the table in order
    int32_t RealSize = 0;  // inflated size
    int32_t VarType = 0;
    std::string Name;
};

// One opened archive: its entries in file order.
class TPakFile {
public:
    std::vector<std::shared_ptr<TPakItem>> Items;

    // Null when the file cannot be opened. A file that is not a valid
    // archive raises RuntimeError ("TPakFile::Invalid pak file", "TPakFile::
    // Unsupported pakfile version x.y", a damaged entry table) or the
    // stream's StreamError when it ends before its counts and sizes say.
    static std::unique_ptr<TPakFile> Create(const std::string& path);
    void ReadFromStream(platform::Stream& stream);
};

// Inflates one zlib block into `realSize` bytes, in one call into a zeroed
// buffer: a block that does not inflate fully leaves zeros where nothing
// was written, and one that would inflate further keeps its first
// `realSize` bytes.
std::vector<uint8_t> InflateBlock(const std::vector<uint8_t>& compressed, size_t realSize);
// One call into a zeroed buffer half as large again as `realSize` plus 12
// bytes, keeping exactly the bytes it produced (the entry table is read from
// those, as the archives always were).
std::vector<uint8_t> InflateProduced(const std::vector<uint8_t>& compressed, size_t realSize);

// The largest inflated size that a zlib block of `compressedSize` bytes can
// honestly claim (deflate expands at most about 1032 times).
size_t MaxInflatedSize(size_t compressedSize);
