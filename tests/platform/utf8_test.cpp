/*
 * Runs DecodeUtf8 over a table of byte strings, each paired with the code points it must yield:
 * valid one- to four-byte sequences decode to themselves, and malformed ones come back as 0xFFFD
 * entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf8.h"

TEST(Utf8Test, DecodesValidTextAndReplacesEachBadSequence)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<uint32_t> want;
    };
    const Case cases[] = {
        {"ascii", "Ab1", {'A', 'b', '1'}},
        {"two three four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x80\x84", {0xE9, 0x20AC, 0x1F004}},
        {"stray continuation", "a\x80" "b", {'a', 0xFFFD, 'b'}},
        {"truncated at end", "a\xE2\x82", {'a', 0xFFFD, 0xFFFD}},
        {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"bad continuation", "\xC3(", {0xFFFD, '('}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE tags any failure with the case name, since one loop checks every row of the
        // table.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::DecodeUtf8(c.bytes), c.want);
    }
}
