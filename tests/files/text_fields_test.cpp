/*
 * Checks the text-field helpers that the board files rely on: lenient number parsing, zero padding
 * that never truncates, and a cursor that reads lines and fixed-width fields within one line.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/text_fields.h"

namespace {

TEST(TextFields, NumberFieldsReadTheWayTheGameAlwaysHas)
{
    const struct {
        const char* field;
        int value;
    } cases[] = {{"007", 7}, {"288", 288}, {" 12", 12}, {"+05", 5}, {"-01", -1}, {"7x9", 7}, {"abc", 0}, {"", 0}, {"   ", 0}};
    for (const auto& c : cases) EXPECT_EQ(ParseNumberField(c.field), c.value) << '"' << c.field << '"';
}

TEST(TextFields, PaddingNeverCutsANumber)
{
    std::string out = "x";
    AppendNumber(out, 0, 3);
    AppendNumber(out, 144, 5);
    // A number wider than its width is written whole: 123456 with width 5 keeps all six digits.
    AppendNumber(out, 123456, 5);
    EXPECT_EQ(out, "x00000144123456");
}

TEST(TextFields, LinesEndAtLineFeedZeroOrTheEndAndDropEveryCarriageReturn)
{
    // The length 10 is given so the zero byte inside the literal stays in the string.
    const std::string bytes("a\rb\r\nc\nd\0e", 10);
    TextCursor in(bytes);
    EXPECT_EQ(in.ReadLine(), "ab");
    EXPECT_EQ(in.ReadLine(), "c");
    EXPECT_EQ(in.ReadLine(), "d");
    EXPECT_EQ(in.ReadLine(), "e");
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.ReadLine(), "");
}

TEST(TextFields, FieldsNeverSpanALineOrRunPastTheEnd)
{
    TextCursor in("abc\ndef");
    std::string_view field;
    EXPECT_FALSE(in.ReadField(5, field));
    EXPECT_EQ(in.Pos(), 0u);  // nothing consumed
    EXPECT_TRUE(in.ReadField(3, field));
    EXPECT_EQ(field, "abc");
    in.ReadLine();
    EXPECT_EQ(in.LineLeft(), 3u);
    // After the first line only "def" is left, so a field of four would run past the end and
    // fails.
    EXPECT_FALSE(in.ReadField(4, field));
    EXPECT_TRUE(in.ReadField(3, field));
}

}  // namespace
