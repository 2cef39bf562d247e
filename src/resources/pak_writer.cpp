/*
 * Produces version 1.1 archives in the layout TPakFile reads. CollectPakFolder walks a folder into
 * name-sorted entries; BuildPak compresses each entry and then an entry table, and lays out
 * header, table and blocks into one byte array. A name, size or file read that cannot be stored
 * raises RuntimeError, and no partial result is returned.
 */
#include "resources/pak_writer.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "base/error.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "resources/pak_file.h"
#include "resources/pak_item.h"
#include "resources/resource_names.h"

namespace {

// Writes four bytes, low byte first, e.g. 0x00010001 becomes 01 00 01 00. Negative values and
// values above 2^31-1 are refused, so a size is never wrapped and a negative varType throws too.
void PutInt(std::vector<uint8_t>& out, int64_t value)
{
    if (value < 0 || value > std::numeric_limits<int32_t>::max()) throw RuntimeError("Pak writer: size out of range");
    const uint32_t v = static_cast<uint32_t>(value);
    for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// compressBound is zlib's worst-case size, so compress2 has room; the buffer is then shrunk to
// what was written.
std::vector<uint8_t> Compress(const std::vector<uint8_t>& data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw RuntimeError("Pak writer: compression failed");
    out.resize(size);
    return out;
}

// These checks mirror TrimName on reading: every character must fit one byte, the name must be 1
// to 256 bytes, and neither end may be a byte of 32 or less, or the name read back would differ.
std::vector<uint8_t> Latin1Name(const std::string& name)
{
    std::vector<uint8_t> bytes;
    for (uint32_t c : platform::DecodeUtf8(name)) {
        if (c > 0xFF || c == 0xFFFD) throw RuntimeError("Pak writer: name has characters the archive cannot hold: " + name);
        bytes.push_back(static_cast<uint8_t>(c));
    }
    if (bytes.empty() || bytes.size() > TTableItem::NAME_SIZE)
        throw RuntimeError("Pak writer: name does not fit the archive: " + name);
    if (bytes.front() <= 32 || bytes.back() <= 32)
        throw RuntimeError("Pak writer: name would lose its leading or trailing blanks: " + name);
    return bytes;
}

// Also covers "." and "..".
bool Hidden(const std::string& name) { return !name.empty() && name.front() == '.'; }

// Unlike the manager's walk, a folder or file that cannot be read stops the build with an error.
void Walk(const std::string& root, const std::string& relative, std::vector<PakEntry>& entries)
{
    const auto names = platform::ReadDir(root + relative);
    if (!names) throw RuntimeError("Pak writer: cannot list " + root + relative);
    for (const std::string& name : *names) {
        if (Hidden(name)) continue;
        const std::string entry = relative + name;
        const platform::FileKind kind = platform::FileType(root + entry);
        if (kind == platform::FileKind::Folder) {
            Walk(root, entry + "/", entries);
        } else if (kind == platform::FileKind::File) {
            // Files ending in "pak" in any case are skipped so that an archive is never packed
            // into another; folders with that ending are still descended.
            if (LowerAscii(FileExtension(name)) == "pak") continue;
            auto bytes = platform::ReadWholeFile(root + entry);
            if (!bytes) throw RuntimeError("Pak writer: cannot read " + root + entry);
            entries.push_back({entry, PakVarTypeOfName(name), std::move(*bytes)});
        }
    }
}

}  // namespace

// Each block is compressed once. Each table row is 272 bytes: four integers and the name
// zero-padded to 256 bytes.
std::vector<uint8_t> BuildPak(const std::vector<PakEntry>& entries)
{
    std::vector<std::vector<uint8_t>> blocks;
    blocks.reserve(entries.size());
    for (const PakEntry& e : entries) blocks.push_back(Compress(e.data));

    // Each row's Offset is where its block starts: after the 20-byte header
    // and the compressed table.
    auto buildTable = [&](int64_t firstBlock) {
        std::vector<uint8_t> table;
        int64_t offset = firstBlock;
        for (size_t i = 0; i < entries.size(); ++i) {
            PutInt(table, static_cast<int64_t>(blocks[i].size()));
            PutInt(table, offset);
            PutInt(table, static_cast<int64_t>(entries[i].data.size()));
            PutInt(table, entries[i].varType);
            std::vector<uint8_t> name = Latin1Name(entries[i].name);
            name.resize(TTableItem::NAME_SIZE, 0);
            table.insert(table.end(), name.begin(), name.end());
            offset += static_cast<int64_t>(blocks[i].size());
        }
        return table;
    };
    // The compressed table's length depends on the offsets it holds, so
    // the table is rebuilt until that length settles. (Readers ignore
    // Offset; it is there for people inspecting an archive.)
    std::vector<uint8_t> raw = buildTable(0);
    std::vector<uint8_t> packed = Compress(raw);
    // Example: if the table compresses to 100 bytes, firstBlock is 120, the first row's Offset is
    // 120 and the second's is 120 plus the first block's size. After at most eight rounds, packed
    // is always Compress(raw) of the last round, so the table stays readable even if the Offsets
    // did not settle.
    for (int round = 0; round < 8; ++round) {
        const int64_t firstBlock = 20 + static_cast<int64_t>(packed.size());
        raw = buildTable(firstBlock);
        std::vector<uint8_t> again = Compress(raw);
        const bool settled = again.size() == packed.size();
        packed = std::move(again);
        if (settled) break;
    }

    // Five integers make up the 20 header bytes counted in firstBlock: magic, version, count,
    // compressed table size and inflated table size.
    std::vector<uint8_t> out;
    PutInt(out, kPakMagic);
    PutInt(out, kPakVersion11);
    PutInt(out, static_cast<int64_t>(entries.size()));
    PutInt(out, static_cast<int64_t>(packed.size()));
    PutInt(out, static_cast<int64_t>(raw.size()));
    out.insert(out.end(), packed.begin(), packed.end());
    // Blocks follow in entry order, which is the order the reader takes them.
    for (const auto& block : blocks) out.insert(out.end(), block.begin(), block.end());
    return out;
}

std::vector<PakEntry> CollectPakFolder(const std::string& folder)
{
    std::vector<PakEntry> entries;
    Walk(WithTrailingSlash(folder), "", entries);
    // Sorting by byte order, with case counting, makes the output independent of the listing
    // order.
    std::sort(entries.begin(), entries.end(), [](const PakEntry& a, const PakEntry& b) { return a.name < b.name; });
    return entries;
}
