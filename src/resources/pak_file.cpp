#include "resources/pak_file.h"

#include <zlib.h>

#include <limits>

#include "base/error.h"
#include "platform/stream.h"
#include "platform/utf8.h"

namespace {

[[noreturn]] void Damaged(const std::string& why) { throw RuntimeError("TPakFile::Damaged pak file: " + why); }

// Names are padded with anything from NUL to space; both ends are trimmed.
std::string TrimName(const std::string& raw)
{
    size_t begin = 0, end = raw.size();
    while (begin < end && static_cast<uint8_t>(raw[begin]) <= 32) ++begin;
    while (end > begin && static_cast<uint8_t>(raw[end - 1]) <= 32) --end;
    const std::string name = raw.substr(begin, end - begin);
    return platform::Latin1ToUtf8(std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
}

std::string VersionText(int32_t version)
{
    const uint32_t v = static_cast<uint32_t>(version);
    return std::to_string(v & 0xFFFF) + "." + std::to_string(v >> 16);
}

int64_t Remaining(platform::Stream& stream) { return stream.Size() - stream.Pos(); }

// Sizes are checked before anything is allocated from them: a count or a
// size that the rest of the file cannot hold is the stream's read error, as
// if the read had been tried; an inflated size that its compressed data
// could never produce is a damaged archive.
size_t CheckedSize(int32_t size, platform::Stream& stream)
{
    if (size < 0 || size > Remaining(stream)) throw platform::StreamError("Error reading from stream");
    return static_cast<size_t>(size);
}

size_t CheckedRealSize(int32_t realSize, size_t compressed, const std::string& name)
{
    if (realSize < 0) Damaged("entry '" + name + "' has a negative size");
    if (static_cast<size_t>(realSize) > MaxInflatedSize(compressed))
        Damaged("entry '" + name + "' claims more bytes than its data can hold");
    return static_cast<size_t>(realSize);
}

void ReadVersion1(platform::Stream& stream, std::vector<std::shared_ptr<TPakItem>>& items)
{
    constexpr int64_t kEntryHeader = static_cast<int64_t>(kPakV1NameSize) + 12;
    const int32_t count = stream.ReadInt();
    if (count < 0 || count > Remaining(stream) / kEntryHeader) throw platform::StreamError("Error reading from stream");
    items.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto item = std::make_shared<TPakItem>();
        item->Name = TrimName(stream.ReadString(kPakV1NameSize));
        item->VarType = stream.ReadInt();
        const int32_t compressedSize = stream.ReadInt();
        const int32_t realSize = stream.ReadInt();
        const size_t c = CheckedSize(compressedSize, stream);
        const size_t r = CheckedRealSize(realSize, c, item->Name);
        item->Data = InflateBlock(stream.ReadBytes(c), r);
        items.push_back(std::move(item));
    }
}

void ReadVersion11(platform::Stream& stream, std::vector<std::shared_ptr<TPakItem>>& items)
{
    const int32_t count = stream.ReadInt();
    const int32_t tableSize = stream.ReadInt();
    const int32_t tableRealSize = stream.ReadInt();
    const size_t t = CheckedSize(tableSize, stream);
    const size_t u = CheckedRealSize(tableRealSize, t, "entry table");
    if (count < 0) Damaged("negative entry count");
    // Rows are read from what inflation produced; a table that produced
    // fewer rows than the count ends in the stream's read error.
    platform::MemoryStream rows(InflateProduced(stream.ReadBytes(t), u));
    if (static_cast<int64_t>(count) > rows.Size() / static_cast<int64_t>(TTableItem::ITEM_SIZE))
        throw platform::StreamError("Error reading from stream");
    std::vector<TTableItem> entries(static_cast<size_t>(count));
    for (TTableItem& e : entries) {
        e.Size = rows.ReadInt();
        e.Offset = rows.ReadInt();
        e.RealSize = rows.ReadInt();
        e.VarType = rows.ReadInt();
        e.Name = TrimName(rows.ReadString(TTableItem::NAME_SIZE));
    }
    items.reserve(entries.size());
    for (const TTableItem& e : entries) {
        const size_t c = CheckedSize(e.Size, stream);
        const size_t r = CheckedRealSize(e.RealSize, c, e.Name);
        auto item = std::make_shared<TPakItem>();
        item->Name = e.Name;
        item->VarType = e.VarType;
        item->Data = InflateBlock(stream.ReadBytes(c), r);
        items.push_back(std::move(item));
    }
}

}  // namespace

size_t MaxInflatedSize(size_t compressedSize)
{
    // 1032:1 is deflate's limit; the margin covers the stream's header and
    // trailer and very small blocks.
    return compressedSize * 1032 + 1024;
}

namespace {

// Inflates into a zeroed buffer of `room` bytes in one call; returns the
// buffer and how many bytes inflation wrote.
std::vector<uint8_t> InflateOnce(const std::vector<uint8_t>& compressed, size_t room, size_t& written)
{
    std::vector<uint8_t> buffer(room, 0);
    z_stream z{};
    written = 0;
    if (inflateInit(&z) == Z_OK) {
        z.next_in = const_cast<Bytef*>(compressed.data());
        z.avail_in = static_cast<uInt>(std::min<size_t>(compressed.size(), std::numeric_limits<uInt>::max()));
        z.next_out = buffer.data();
        z.avail_out = static_cast<uInt>(std::min<size_t>(buffer.size(), std::numeric_limits<uInt>::max()));
        inflate(&z, Z_FINISH);  // the result is not checked: what was written stays
        written = z.total_out;
        inflateEnd(&z);
    }
    return buffer;
}

}  // namespace

std::vector<uint8_t> InflateBlock(const std::vector<uint8_t>& compressed, size_t realSize)
{
    // Inflation stops where the kept bytes end. Room beyond them would only
    // be written to be dropped, and would stay behind, cleared, as every
    // entry's spare capacity.
    size_t written = 0;
    return InflateOnce(compressed, realSize, written);
}

std::vector<uint8_t> InflateProduced(const std::vector<uint8_t>& compressed, size_t realSize)
{
    size_t written = 0;
    std::vector<uint8_t> buffer = InflateOnce(compressed, realSize + realSize / 2 + 12, written);
    buffer.resize(written);
    return buffer;
}

std::unique_ptr<TPakFile> TPakFile::Create(const std::string& path)
{
    std::unique_ptr<platform::Stream> stream = platform::OpenReadStream(path);
    if (!stream) return nullptr;
    auto pak = std::make_unique<TPakFile>();
    pak->ReadFromStream(*stream);
    return pak;
}

void TPakFile::ReadFromStream(platform::Stream& stream)
{
    Items.clear();
    if (stream.ReadInt() != kPakMagic) throw RuntimeError("TPakFile::Invalid pak file");
    const int32_t version = stream.ReadInt();
    if (version == kPakVersion1)
        ReadVersion1(stream, Items);
    else if (version == kPakVersion11)
        ReadVersion11(stream, Items);
    else
        throw RuntimeError("TPakFile::Unsupported pakfile version " + VersionText(version));
}
