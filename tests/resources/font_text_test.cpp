/*
 * Tests for the free text functions: splitting and wrapping lines, drawing text with alignment,
 * rounding, shadow and vertical centring, multi-line blocks, and boxes. They draw through the
 * shared current image font, set to the block font in SetUp, and check placement by reading single
 * pixels of the headless back buffer. The text alpha, shadow and the current and default fonts are
 * global, so TearDown resets them for the next test.
 */
#include "resources/font_text.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/headless/headless_platform.h"
#include "resources/font_image.h"
#include "resources/font_style.h"
#include "resources/font_test_fonts.h"

namespace {

using Lines = std::vector<std::string>;

// Text drawing on the headless layer with the block font selected, white on
// black, the text settings at their start values.
struct TextTest : ::testing::Test {
    platform::HeadlessPlatform headless;
    // Block font: 10-pixel advance and line height, 8 × 8 glyphs on the baseline, "i" advancing 4.
    std::shared_ptr<ImageFont> block = ImageFont::Load(fonttest::BlockFontBytes(), 10, 0);

    void SetUp() override
    {
        ASSERT_NE(block, nullptr);
        SetImageFont(block);
        SetTextShadow(1, 1, 0.5f);
        TextAlpha = 1.0f;
    }
    void TearDown() override
    {
        SetImageFont(nullptr);
        // The default font must be cleared too, because it stands in whenever no font is selected.
        SetDefaultImageFont(nullptr);
        TextAlpha = 1.0f;
    }
    const uint8_t* Pixel(int x, int y)
    {
        // The read pixmap is kept in a member so the returned pointer stays valid until the next
        // read.
        last_ = headless.graphics.ReadPixels(x, y, 1, 1);
        return last_.At(0, 0);
    }
    bool Lit(int x, int y) { return Pixel(x, y)[0] > 128; }
    // Leftmost lit column of row y, or -1.
    int FirstLit(int y)
    {
        for (int x = 0; x < ScreenWidthForTests; ++x) {
            if (Lit(x, y)) return x;
        }
        return -1;
    }
    static constexpr int ScreenWidthForTests = 800;

private:
    platform::Pixmap last_;
};

TEST(SplitLinesTest, SplitsAtLineFeeds)
{
    struct Case {
        const char* text;
        Lines lines;
    };
    // A trailing line feed adds no empty line, "\r\n" counts as one break, a lone carriage return
    // is kept as text, and of "\r\r\n" only the last carriage return is dropped.
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\n", {"one"}},
        {"\n", {""}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\rb", {"a\rb"}},
        {"a\r\r\nb", {"a\r", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << testing::PrintToString(std::string(c.text));
}

TEST_F(TextTest, WrapLinesBreaksAtSpacesWithinTheWidth)
{
    // Letters (but i) and spaces are 10 pixels each.
    struct Case {
        Lines in;
        int width;
        float scale;
        Lines out;
    };
    // At width 70 "abc def" (70) just fits and at 69 it does not; at scale 0.5 that line is 35
    // wide; an over-long word stays whole; runs of spaces become one, trailing spaces go and empty
    // lines are kept.
    const Case cases[] = {
        {{"abc def xyz"}, 70, 1.0f, {"abc def", "xyz"}},
        {{"abc def xyz"}, 69, 1.0f, {"abc", "def", "xyz"}},
        {{"abc def xyz"}, 110, 1.0f, {"abc def xyz"}},
        {{"abc def xyz"}, 35, 0.5f, {"abc def", "xyz"}},
        {{"abcdefxyzj xy"}, 50, 1.0f, {"abcdefxyzj", "xy"}},
        {{"abc", "", "def"}, 70, 1.0f, {"abc", "", "def"}},
        {{"abc  def"}, 70, 1.0f, {"abc def"}},
        {{"abc   def    xyz"}, 200, 1.0f, {"abc def xyz"}},
        {{"abc def "}, 200, 1.0f, {"abc def"}},
        {{}, 70, 1.0f, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WrapLines(c.in, c.width, nullptr, c.scale), c.out) << testing::PrintToString(c.in) << " in " << c.width;
    }
}

TEST_F(TextTest, WrapLinesMeasuresInTheFontGiven)
{
    auto game = ImageFont::Load(fonttest::GameFontBytes(), 34, 0);
    ASSERT_NE(game, nullptr);
    const Lines in{"abc def ghi"};
    EXPECT_EQ(WrapLines(in, 70, nullptr, 1.0f).size(), 2u);
    // A null font measures in the current block font, which wraps into two lines; the given font
    // wraps the same text into three.
    EXPECT_EQ(WrapLines(in, 70, game.get(), 1.0f).size(), 3u) << "the 34-pixel font is wider than the blocks";
}

TEST_F(TextTest, ShadowedTextDrawsItsShadowAtTheShadowAlphaTimesTextAlpha)
{
    // Grey 100 in solid blend under white text at TextAlpha 0.5 gives the numbers below.
    headless.graphics.SetClsColor(100, 100, 100);
    headless.graphics.Cls();
    headless.graphics.SetBlend(platform::BlendMode::Solid);
    headless.graphics.SetColor(255, 255, 255);
    TextAlpha = 0.5f;
    DrawTextShadowed(10, 10, "A", 0);
    // The shadow's alpha is 0.5 × 0.5 = 0.25, so grey 100 becomes 75; text at 0.5 over 100 gives
    // 177.5, and over the shadow 75 + (255 - 75) × 0.5 = 165.
    EXPECT_NEAR(Pixel(18, 18)[0], 75, 1) << "shadow alone: grey darkened by a quarter";
    EXPECT_NEAR(Pixel(10, 10)[0], 178, 1) << "text alone at half alpha";
    EXPECT_NEAR(Pixel(11, 11)[0], 165, 1) << "text over its shadow";
    EXPECT_EQ(Pixel(19, 19)[0], 100) << "nothing beyond the shadow";
    // Blend mode, alpha and the white colour are left as they were before the call.
    EXPECT_EQ(headless.graphics.GetBlend(), platform::BlendMode::Solid);
    EXPECT_FLOAT_EQ(headless.graphics.GetAlpha(), 0.5f);
    int r, g, b;
    headless.graphics.GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
}

TEST_F(TextTest, CentredShadowedTextTakesHalfItsWidthOff)
{
    SetTextShadow(0, 0, 0);
    DrawTextShadowed(100, 10, "ABCD", 1);
    // "ABCD" is 40 wide, so centring at 100 starts it at 80.
    EXPECT_EQ(FirstLit(12), 80);
}

TEST_F(TextTest, AlignmentsPlaceAHundredPixelText)
{
    struct Case {
        int alignment;
        float scaleX;
        int firstLit;
    };
    // Horizontal scale 2 doubles the 100-pixel width, so centred text starts at 300 and
    // right-aligned at 200, while left stays at 400.
    const Case cases[] = {{0, 1, 400}, {1, 1, 350}, {2, 1, 300}, {0, 2, 400}, {1, 2, 300}, {2, 2, 200}};
    for (const Case& c : cases) {
        headless.graphics.Cls();
        headless.graphics.SetScale(c.scaleX, 1);
        DrawTextAligned("ABCDEFGHIJ", 400, 100, 0, c.alignment, 1);
        EXPECT_EQ(FirstLit(104), c.firstLit) << "alignment " << c.alignment << " scale " << c.scaleX;
    }
}

TEST_F(TextTest, CentredTextStaysCentredUnderVerticalScale)
{
    headless.graphics.SetScale(1, 2);
    DrawTextCentred("A", 400, 100, 0, 1);
    // 10-pixel line scaled to 20: moved up 5, the block then covers 95 … 110.
    EXPECT_TRUE(Lit(400, 95));
    EXPECT_FALSE(Lit(400, 94));
    EXPECT_TRUE(Lit(400, 110));
    EXPECT_FALSE(Lit(400, 111));
}

TEST_F(TextTest, RoundingSnapsToWholePixels)
{
    struct Case {
        float x, y;
        int round;
        int left, top;
    };
    // Each coordinate rounds to nearest with halves going up: 10.5 to 11, 20.4 to 20.
    const Case cases[] = {{10.4f, 20.6f, 1, 10, 21}, {10.5f, 20.5f, 1, 11, 21}, {10.4f, 20.4f, 1, 10, 20}};
    for (const Case& c : cases) {
        headless.graphics.Cls();
        DrawTextExt("A", c.x, c.y, 0, c.round);
        EXPECT_TRUE(Lit(c.left, c.top)) << c.x << ", " << c.y;
        EXPECT_FALSE(Lit(c.left - 1, c.top)) << c.x << ", " << c.y;
        EXPECT_FALSE(Lit(c.left, c.top - 1)) << c.x << ", " << c.y;
    }
}

TEST_F(TextTest, TextBlockRaisedEndsOnItsLastLine)
{
    struct Case {
        int raise;
        int tops[3];
    };
    // The three lines are 25 apart: raised, the last line's top is at y 300 and the first at 250;
    // not raised, the first starts at 300.
    for (const Case& c : {Case{1, {250, 275, 300}}, Case{0, {300, 325, 350}}}) {
        headless.graphics.Cls();
        // "\r\n" in the text breaks a line just as "\n" does.
        DrawTextBlock("A\nB\r\nC", 100, 300, block, 1, c.raise, 1, 0);
        for (int top : c.tops) {
            EXPECT_TRUE(Lit(100, top)) << top;
            EXPECT_FALSE(Lit(100, top - 1)) << top;
        }
    }
}

TEST_F(TextTest, TextBlockAtMinusOneCentresOnTheScreen)
{
    // An x of -1 centres the 40-pixel text on the 800-wide screen: (800 - 40) / 2 = 380.
    DrawTextBlock("ABCD", -1, 50, block, 1, 0, 1, 0);
    EXPECT_EQ(FirstLit(52), 380);
    headless.graphics.Cls();
    // Empty text draws nothing.
    DrawTextBlock("", -1, 50, block, 1, 0, 1, 0);
    EXPECT_EQ(FirstLit(52), -1);
}

TEST_F(TextTest, LinesShadowedUseTheTextHeightByDefault)
{
    SetTextShadow(0, 0, 0);
    // A line height of 0 takes the text height of 10, so "B" tops at 20; a height of 30 puts it at
    // 40.
    DrawTextLinesShadowed(10, 10, {"A", "B"}, 0, 0);
    EXPECT_TRUE(Lit(10, 20));
    EXPECT_FALSE(Lit(10, 19));
    headless.graphics.Cls();
    DrawTextLinesShadowed(10, 10, {"A", "B"}, 0, 30);
    EXPECT_TRUE(Lit(10, 40));
    EXPECT_FALSE(Lit(10, 39));
}

TEST_F(TextTest, WithoutAFontNothingIsDrawnOrMeasured)
{
    SetImageFont(nullptr);
    EXPECT_EQ(TextWidth("ABC"), 0);
    EXPECT_EQ(TextHeight(""), 0);
    DrawText("ABC", 10, 10);
    EXPECT_FALSE(Lit(10, 10));
    // The default font is used when no font is selected, so "ABC" measures 3 × 10.
    SetDefaultImageFont(block);
    SetImageFont(nullptr);
    EXPECT_EQ(TextWidth("ABC"), 30);
}

TEST_F(TextTest, BoxOutlineRunsAlongTheInsideEdges)
{
    DrawBoxOutline(10, 20, 5, 4);
    struct Probe {
        int x, y;
        bool lit;
    };
    // A 5 × 4 outline at (10, 20) covers columns 10–14 and rows 20–23; (12, 21) lies inside and
    // stays unlit.
    const Probe probes[] = {{10, 20, true}, {14, 20, true}, {14, 23, true}, {10, 23, true}, {12, 20, true},
                            {12, 23, true}, {10, 21, true}, {14, 22, true}, {12, 21, false}, {15, 20, false},
                            {10, 24, false}, {9, 20, false}};
    for (const Probe& p : probes) EXPECT_EQ(Lit(p.x, p.y), p.lit) << p.x << ", " << p.y;
}

TEST_F(TextTest, BoxFillsInItsColourAndRestoresWhite)
{
    auto box = TBox::Create(10, 10, 4, 4, TColor::Create(0, 200, 0, 1.0f));
    box->Draw();
    // A width of 4 from column 10 fills columns 10–13, so 14 is outside.
    EXPECT_EQ(Pixel(13, 13)[1], 200);
    EXPECT_EQ(Pixel(14, 13)[1], 0);
    int r, g, b;
    headless.graphics.GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
    // After Kill the box has no colour and draws nothing.
    box->Kill();
    headless.graphics.Cls();
    box->Draw();
    EXPECT_EQ(Pixel(13, 13)[1], 0) << "no colour, no box";
}

}  // namespace
