/*
 * Tests TGameText, a table built from sections that each open with a [TEXT] header line, then a
 * key line, then the entry's lines. Helpers turn one Latin-1 sample into UTF-16 in either byte
 * order, or into UTF-8 with a mark. Every one of these encodings must produce exactly the same
 * table. Raised turns a thrown RuntimeError into its message, so malformed files can be compared
 * against exact texts. DecodeText is also tested on its own, for mark detection and for replacing
 * damaged sequences.
 */
#include "resources/game_text.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/error.h"
#include "platform/utf8.h"
#include "resources/text_decoding.h"
#include "support/resource_platform.h"
#include "support/temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Latin1(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The same text in UTF-16 with its byte-order mark.
Bytes Utf16(const std::string& latin1, bool bigEndian)
{
    // The mark comes first. Each Latin-1 byte then becomes one 16-bit unit, with the zero high
    // byte placed before it (big-endian) or after it (little-endian); 'A' gives 00 41 or 41 00.
    Bytes out = bigEndian ? Bytes{0xFE, 0xFF} : Bytes{0xFF, 0xFE};
    for (unsigned char c : latin1) {
        if (bigEndian) out.push_back(0);
        out.push_back(c);
        if (!bigEndian) out.push_back(0);
    }
    return out;
}

Bytes Utf8WithMark(const std::string& latin1)
{
    Bytes out = {0xEF, 0xBB, 0xBF};
    // The Latin-1 bytes are converted to UTF-8, so non-ASCII characters follow the three mark
    // bytes as multibyte sequences.
    const std::string utf8 = platform::Latin1ToUtf8(Latin1(latin1));
    out.insert(out.end(), utf8.begin(), utf8.end());
    return out;
}

std::string Raised(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.what();
    }
    // An empty result means nothing was thrown. Exceptions of any other type pass through.
    return "";
}

// The sample has headers in three cases, both CRLF and LF endings, an entry with no lines, a
// trailing blank line and non-ASCII Latin-1 bytes, so each parsing rule is exercised.
const std::string kSample =
    "[TEXT]\r\nRestart Puzzle\r\nDo you want to restart this puzzle?\r\n"
    "[text]\r\nHelp Message 1\r\nfirst line\r\n  indented line\r\n\r\nafter a blank\r\n"
    "[Text]\r\nNo Lines\r\n"
    "[TEXT]\r\nTrailing Blank\r\nlast\r\n\r\n"
    "[TEXT]\r\nCaf\xe9\r\nna\xefve\n";

class GameText : public ::testing::Test {
protected:
    fixtures::ResourcePlatform platform_;
    TGameText table_;
};

TEST_F(GameText, EntriesKeepTheirLinesAndKeysIgnoreCase)
{
    table_.Parse(Latin1(kSample));
    EXPECT_EQ("Do you want to restart this puzzle?", table_.FindString("restart puzzle"));
    // Lines are joined with CRLF, keeping leading spaces and the blank line. The final line ending
    // is dropped, except where a trailing blank line follows, as the Trailing Blank entry shows.
    EXPECT_EQ("first line\r\n  indented line\r\n\r\nafter a blank", table_.FindString("HELP MESSAGE 1"));
    // Find returns the lines themselves: four, counting the blank one.
    EXPECT_EQ(4u, table_.Find("Help Message 1").size());
    EXPECT_EQ("", table_.FindString("No Lines"));
    EXPECT_TRUE(table_.Find("no lines").empty());
    // An entry without lines is still stored, under its upper-cased key.
    EXPECT_EQ(1u, table_.Entries().count("NO LINES"));
    EXPECT_EQ("last\r\n", table_.FindString("trailing blank"));
    // The Latin-1 input comes back as UTF-8, both in the value and in the key.
    EXPECT_EQ("na\xc3\xafve", table_.FindString("caf\xc3\xa9"));  // keys upper-case ASCII only
    EXPECT_EQ(1u, table_.Entries().count("CAF\xc3\xa9"));
    EXPECT_EQ("", table_.FindString("missing"));
    EXPECT_TRUE(table_.Find("missing").empty());
}

TEST_F(GameText, EveryEncodingReadsTheSame)
{
    table_.Parse(Latin1(kSample));
    // The Latin-1 parse is the reference that every other encoding must equal.
    const auto expected = table_.Entries();
    const struct {
        const char* name;
        Bytes bytes;
    } encodings[] = {{"utf-16 le", Utf16(kSample, false)},
                     {"utf-16 be", Utf16(kSample, true)},
                     {"utf-8", Utf8WithMark(kSample)}};
    for (const auto& e : encodings) {
        TGameText other;
        other.Parse(e.bytes);
        EXPECT_EQ(expected, other.Entries()) << e.name;
    }
}

TEST_F(GameText, ALaterEntryReplacesAnEarlierKey)
{
    // Keys compare without regard to case, so NAME overwrites Name and the table keeps a single
    // entry.
    table_.Parse(Latin1("[TEXT]\nName\nold\n[TEXT]\nNAME\nnew\n"));
    EXPECT_EQ("new", table_.FindString("name"));
    EXPECT_EQ(1u, table_.Entries().size());
}

TEST_F(GameText, MalformedFilesAreFatal)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"Name\nline\n", "[TEXT] header hot found"},
        {" [TEXT]\nName\n", "[TEXT] header hot found"},
        {"[TEXT] \nName\n", "[TEXT] header hot found"},
        {"[TEXT]\nName\n[NOTE]\nx\n", "[TEXT] header hot found"},  // a "[" line ends the entry and must be a header
        {"[TEXT]\n[TEXT]\nName\n", "[TEXT] header without a key in line 1"},
        {"[TEXT]\nA\n[TEXT]", "[TEXT] header without a key in line 3"},
    };
    for (const auto& c : cases) {
        // The line numbers in the messages count from 1. In the last case, the header at the end
        // of the file has no key line after it.
        EXPECT_EQ(c.message, Raised([&] { table_.Parse(Latin1(c.text)); })) << c.text;
    }
    // Failures are also reported through the platform's message list, not only thrown.
    EXPECT_FALSE(platform_.Messages().empty());
}

TEST_F(GameText, AnEmptyFileIsAnEmptyTable)
{
    table_.Parse(Latin1("[TEXT]\nA\nx\n"));
    // A new parse replaces the previous table, so empty input leaves no entries.
    table_.Parse({});
    EXPECT_TRUE(table_.Entries().empty());
}

TEST_F(GameText, ReadsAFileAndReportsAMissingOne)
{
    fixtures::TempFolder folder;
    folder.Write("gametext.txt", Utf16("[TEXT]\r\nVersion\r\nVersion 1\r\n", false));
    table_.ReadPath(folder.Path("gametext.txt"));
    EXPECT_EQ("Version 1", table_.FindString("version"));
    // A missing file raises an error naming its path, and the table is left empty, as the next
    // check requires.
    EXPECT_EQ("Error loading file " + folder.Path("absent.txt"), Raised([&] { table_.ReadPath(folder.Path("absent.txt")); }));
    EXPECT_TRUE(table_.Entries().empty());
}

// Without a mark, bytes are read as Latin-1. A truncated UTF-8 sequence or a lone UTF-16 surrogate
// becomes the replacement character, and a trailing odd byte in UTF-16 is dropped.
TEST(TextDecoding, MarksSelectTheEncodingAndDamageBecomesReplacement)
{
    const struct {
        const char* name;
        Bytes bytes;
        const char* text;
    } cases[] = {
        {"latin-1", {'a', 0xE9, 0xFF}, "a\xc3\xa9\xc3\xbf"},
        {"utf-8 mark", {0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9}, "a\xc3\xa9"},
        {"utf-8 damaged", {0xEF, 0xBB, 0xBF, 'a', 0xC3}, "a\xef\xbf\xbd"},
        {"utf-16 le pair", {0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}, "\xf0\x9f\x98\x80"},
        {"utf-16 be pair", {0xFE, 0xFF, 0xD8, 0x3D, 0xDE, 0x00}, "\xf0\x9f\x98\x80"},
        {"utf-16 lone surrogate", {0xFF, 0xFE, 0x3D, 0xD8, 'a', 0}, "\xef\xbf\xbd" "a"},
        {"utf-16 odd byte", {0xFF, 0xFE, 'a', 0, 'b'}, "a"},
        {"mark only", {0xFF, 0xFE}, ""},
        {"empty", {}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, DecodeText(c.bytes)) << c.name;
}

}  // namespace
