/*
 * Tests TPakFile reading both archive versions, laid out byte by byte by pakbytes, and BuildPak
 * writing version 1.1. Read wraps the bytes in a memory stream and parses them. Raised returns the
 * message of any exception, so errors can be compared as text. The reader must trim names and
 * ignore stored offsets, and the writer's output must match exactly. Wrong magic, unsupported
 * versions and unfit names are refused. Every truncation must end in the stream's read error,
 * impossible sizes are refused before any allocation, and entries that do not inflate are
 * zero-filled.
 */
#include "resources/pak_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/error.h"
#include "platform/stream.h"
#include "resources/pak_bytes.h"
#include "resources/pak_writer.h"

namespace {

using pakbytes::Bytes;
using pakbytes::Text;

// A short text, a 3000-byte block that compresses well, and an empty entry, so zero-length
// inflation is also covered.
const std::vector<pakbytes::Entry> kEntries = {
    {"calibri.ttf", 3, Text("not really a font")},
    {"  sub/t_a1.png\t", 2, Bytes(3000, 0xAB)},  // blanks around the name are trimmed
    {"empty.dat", 0, {}},
};

TPakFile Read(const Bytes& bytes)
{
    TPakFile pak;
    platform::MemoryStream stream(bytes);
    pak.ReadFromStream(stream);
    return pak;
}

// Runs `read` and gives the text of what it raised ("" when nothing).
std::string Raised(const std::function<void()>& read)
{
    try {
        read();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

void ExpectEntries(const TPakFile& pak)
{
    ASSERT_EQ(3u, pak.Items.size());
    EXPECT_EQ("calibri.ttf", pak.Items[0]->Name);
    EXPECT_EQ(3, pak.Items[0]->VarType);
    EXPECT_EQ(Text("not really a font"), pak.Items[0]->Data);
    EXPECT_EQ("sub/t_a1.png", pak.Items[1]->Name);
    EXPECT_EQ(2, pak.Items[1]->VarType);
    EXPECT_EQ(Bytes(3000, 0xAB), pak.Items[1]->Data);
    EXPECT_EQ("empty.dat", pak.Items[2]->Name);
    EXPECT_TRUE(pak.Items[2]->Data.empty());
}

TEST(PakFile, ReadsVersionOne)
{
    ExpectEntries(Read(pakbytes::Version1(kEntries)));
    ExpectEntries(Read(pakbytes::Version1(kEntries, ' ')));  // space-padded names too
}

TEST(PakFile, ReadsVersionOnePointOneWhateverItsOffsetsHold)
{
    ExpectEntries(Read(pakbytes::Version11(kEntries, {0, 0, 0})));
    // Stored offsets are not used, so arbitrary values, even negative ones, read the same entries.
    ExpectEntries(Read(pakbytes::Version11(kEntries, {-1, 123456789, 7}, ' ')));
}

TEST(PakFile, WriterLaysOutVersionOnePointOneExactly)
{
    std::vector<PakEntry> entries;
    for (const auto& e : kEntries) {
        std::string name = e.name;
        // The writer refuses padded names, so the blanks are trimmed here as the reader would trim
        // them.
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        entries.push_back({name, e.varType, e.data});
    }
    const Bytes written = BuildPak(entries);
    // The offsets the writer stores are where each block really starts:
    // after the header and the compressed table, whose length is in the
    // header.
    std::vector<int32_t> offsets;
    {
        // The compressed table length is stored little-endian in header bytes 12 to 15.
        const int32_t t = static_cast<int32_t>(written[12] | (written[13] << 8) | (written[14] << 16) | (written[15] << 24));
        // The header is 20 bytes: magic, version, count, compressed table size and table size. So
        // if t is 90, the first block starts at 110.
        int32_t at = 20 + t;
        for (const auto& e : entries) {
            offsets.push_back(at);
            at += static_cast<int32_t>(pakbytes::Zlib(e.data).size());
        }
    }
    std::vector<pakbytes::Entry> expected;
    for (const auto& e : entries) expected.push_back({e.name, e.varType, e.data});
    // The writer's bytes must equal the independent layout filled in with these real offsets.
    EXPECT_EQ(pakbytes::Version11(expected, offsets), written);
    ExpectEntries(Read(written));
}

TEST(PakFile, WriterRefusesNamesTheFormatCannotHold)
{
    // Names over 256 bytes, names with a character beyond one byte, and names with leading blanks
    // are refused; exactly 256 bytes fits.
    EXPECT_THROW(BuildPak({{std::string(257, 'a'), 0, {}}}), RuntimeError);
    EXPECT_THROW(BuildPak({{"\xe2\x82\xac.txt", 0, {}}}), RuntimeError);  // the euro sign is beyond one byte
    EXPECT_THROW(BuildPak({{" padded", 0, {}}}), RuntimeError);
    EXPECT_NO_THROW(BuildPak({{std::string(256, 'a'), 0, {}}}));
    // A UTF-8 name whose character fits in one byte is stored as that byte and read back as UTF-8.
    EXPECT_EQ("caf\xc3\xa9.txt", Read(BuildPak({{"caf\xc3\xa9.txt", 1, {}}})).Items[0]->Name);
}

TEST(PakFile, RefusesOtherMagicAndVersions)
{
    Bytes wrongMagic = pakbytes::Version1(kEntries);
    wrongMagic[0] = 'X';
    EXPECT_EQ("TPakFile::Invalid pak file", Raised([&] { Read(wrongMagic); }));

    const struct {
        int32_t version;
        const char* text;
    } versions[] = {{2, "2.0"}, {0x00020001, "1.2"}, {0, "0.0"}, {-1, "65535.65535"}, {0x00010002, "2.1"}};
    for (const auto& v : versions) {
        Bytes bytes = pakbytes::Header(v.version);
        // A zero count follows, so only the version can cause the error.
        pakbytes::Put(bytes, 0);
        EXPECT_EQ(std::string("TPakFile::Unsupported pakfile version ") + v.text, Raised([&] { Read(bytes); }));
    }
}

// Cut anywhere, an archive ends in the stream's read error: never a crash,
// never a read past the end.
TEST(PakFile, EveryTruncationIsAReadError)
{
    for (const Bytes& whole : {pakbytes::Version1(kEntries), pakbytes::Version11(kEntries, {0, 0, 0})}) {
        // Every shorter prefix, the empty one included, must fail with the stream's read error.
        for (size_t keep = 0; keep < whole.size(); ++keep) {
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
            ASSERT_EQ("Error reading from stream", Raised([&] { Read(cut); })) << "cut to " << keep;
        }
    }
}

Bytes Patched(Bytes bytes, size_t at, int32_t value)
{
    // Overwrites the four little-endian bytes at `at` to forge one field.
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    return bytes;
}

TEST(PakFile, CountsAndSizesThatDoNotFitAreRefusedBeforeAnythingIsAllocated)
{
    const Bytes v1 = pakbytes::Version1(kEntries);
    const Bytes v11 = pakbytes::Version11(kEntries, {0, 0, 0});
    // Version 1 entries start after magic, version and count, which is 12 bytes. Inside an entry,
    // the 52-byte name and 4-byte type put the compressed size at +56 and the real size at +60.
    const size_t firstEntry = 12;
    const struct {
        const char* name;
        Bytes bytes;
        const char* error;
    } cases[] = {
        {"v1 huge count", Patched(v1, 8, 0x7FFFFFFF), "Error reading from stream"},
        {"v1 negative count", Patched(v1, 8, -5), "Error reading from stream"},
        {"v1 huge compressed size", Patched(v1, firstEntry + 56, 0x7FFFFFF0), "Error reading from stream"},
        {"v1 negative compressed size", Patched(v1, firstEntry + 56, -1), "Error reading from stream"},
        {"v1 huge real size", Patched(v1, firstEntry + 60, 0x7FFFFFF0),
         "TPakFile::Damaged pak file: entry 'calibri.ttf' claims more bytes than its data can hold"},
        {"v1 negative real size", Patched(v1, firstEntry + 60, -3),
         "TPakFile::Damaged pak file: entry 'calibri.ttf' has a negative size"},
        {"v1.1 huge count", Patched(v11, 8, 1000), "Error reading from stream"},
        {"v1.1 negative count", Patched(v11, 8, -1), "TPakFile::Damaged pak file: negative entry count"},
        {"v1.1 huge table", Patched(v11, 12, 0x7FFFFFFF), "Error reading from stream"},
        {"v1.1 huge table real size", Patched(v11, 16, 0x7FFFFFFF),
         "TPakFile::Damaged pak file: entry 'entry table' claims more bytes than its data can hold"},
    };
    // Counts and compressed sizes beyond the stream show up as read errors. Real sizes are checked
    // against the compressed data before inflating and have their own messages. A negative version
    // 1.1 count is caught explicitly.
    for (const auto& c : cases) EXPECT_EQ(c.error, Raised([&] { Read(c.bytes); })) << c.name;
}

TEST(PakFile, TableRowsInsideTheBlockHaveTheirSizesCheckedToo)
{
    // One row whose Size runs past the end, one whose RealSize is absurd.
    auto archive = [](int32_t size, int32_t realSize) {
        // The row layout matches Version11: size, offset, real size, type, then a 256-byte name.
        Bytes row;
        pakbytes::Put(row, size);
        pakbytes::Put(row, 0);
        pakbytes::Put(row, realSize);
        pakbytes::Put(row, 0);
        pakbytes::Put(row, pakbytes::Name("x", 256));
        const Bytes packed = pakbytes::Zlib(row);
        Bytes out = pakbytes::Header(0x00010001);
        pakbytes::Put(out, 1);
        pakbytes::Put(out, static_cast<int32_t>(packed.size()));
        pakbytes::Put(out, static_cast<int32_t>(row.size()));
        pakbytes::Put(out, packed);
        pakbytes::Put(out, pakbytes::Zlib(Text("abc")));
        return out;
    };
    // A size of 1 << 30 runs past the compressed block, which gives a read error.
    EXPECT_EQ("Error reading from stream", Raised([&] { Read(archive(1 << 30, 3)); }));
    EXPECT_EQ("TPakFile::Damaged pak file: entry 'x' claims more bytes than its data can hold",
              Raised([&] { Read(archive(11, 1 << 30)); }));
    // 11 is the length of the compressed block, so the row reads normally.
    EXPECT_EQ(Text("abc"), Read(archive(11, 3)).Items[0]->Data);
}

TEST(PakFile, EntriesThatDoNotInflateAreKeptWithZeros)
{
    const Bytes good = pakbytes::Zlib(Text("hello world, hello world"));
    const Bytes halfBlock(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    auto archive = [](const Bytes& block, int32_t realSize) {
        Bytes out = pakbytes::Header(1);
        pakbytes::Put(out, 1);
        pakbytes::Put(out, pakbytes::Name("e", 52));
        pakbytes::Put(out, 0);
        pakbytes::Put(out, static_cast<int32_t>(block.size()));
        pakbytes::Put(out, realSize);
        pakbytes::Put(out, block);
        return out;
    };
    // Data that is not zlib leaves the stated real size filled with zeros.
    EXPECT_EQ(Bytes(10, 0), Read(archive(Text("garbage!"), 10)).Items[0]->Data);
    // The 24 is the length of the text. Half the block inflates its first bytes, and the rest
    // stays zero.
    const Bytes partial = Read(archive(halfBlock, 24)).Items[0]->Data;
    ASSERT_EQ(24u, partial.size());
    EXPECT_EQ('h', partial[0]);
    EXPECT_EQ(0, partial[23]);
    // A block longer than its stated size keeps only that size.
    EXPECT_EQ(Text("hello"), Read(archive(good, 5)).Items[0]->Data);
}

TEST(PakFile, TableThatInflatesShortOfItsRowsIsAReadError)
{
    Bytes table;
    pakbytes::Put(table, 0);
    const Bytes packed = pakbytes::Zlib(table);
    Bytes out = pakbytes::Header(0x00010001);
    pakbytes::Put(out, 1);
    pakbytes::Put(out, static_cast<int32_t>(packed.size()));
    // The table claims 272 bytes, one full row of four 4-byte fields plus the 256-byte name, but
    // it inflates to only 4 bytes, so reading the row fails.
    pakbytes::Put(out, 272);
    pakbytes::Put(out, packed);
    EXPECT_EQ("Error reading from stream", Raised([&] { Read(out); }));
}

}  // namespace
