/*
 * Tests for TLabel, a positioned piece of text with colour, shadow, scale, alignment and word
 * wrap, and for TFont, which bundles an image font with colours and a shadow. The fixture builds
 * labels with the block font, so a label's drawn position is checked by scanning a row or column
 * for its first lit pixel. Drawing a label or applying a font changes shared text state, namely
 * the current image font, the text shadow and TextAlpha, so SetUp and TearDown reset it around
 * every test.
 */
#include "resources/font_label.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "resources/font_image.h"
#include "resources/font_test_fonts.h"
#include "resources/font_text.h"

namespace {

struct LabelTest : ::testing::Test {
    platform::HeadlessPlatform headless;
    std::shared_ptr<ImageFont> block = ImageFont::Load(fonttest::BlockFontBytes(), 10, 0);

    void SetUp() override
    {
        ASSERT_NE(block, nullptr);
        SetTextShadow(1, 1, 0.5f);
        TextAlpha = 1.0f;
    }
    void TearDown() override
    {
        // Clearing the selected font keeps a font chosen by one test from carrying into the next.
        SetImageFont(nullptr);
        TextAlpha = 1.0f;
    }
    std::shared_ptr<TLabel> Label(const std::string& text, float x, float y, int alignment, int wrap = 0)
    {
        auto label = TLabel::CreateSpecial(text, x, y, alignment, wrap);
        // CreateSpecial leaves the label without a font, so Init supplies the block font and
        // passes back the label's own colour.
        label->Init(block, label->Color, nullptr, 0, nullptr, "");
        return label;
    }
    bool Lit(int x, int y)
    {
        auto pixel = headless.graphics.ReadPixels(x, y, 1, 1);
        return pixel.At(0, 0)[0] > 128;
    }
    int FirstLit(int y)
    {
        // The scan stops after 800 columns; -1 means the row has nothing lit.
        for (int x = 0; x < 800; ++x) {
            if (Lit(x, y)) return x;
        }
        return -1;
    }
    int TopLit(int x)
    {
        for (int y = 0; y < 600; ++y) {
            if (Lit(x, y)) return y;
        }
        return -1;
    }
};

TEST_F(LabelTest, CreateSpecialMakesAWhiteLabel)
{
    auto label = TLabel::CreateSpecial("Play", 10, 20, 1, 300);
    ASSERT_NE(label->Color, nullptr);
    // Channels top out at 255, so a sum of 3 × 255 means the colour is white.
    EXPECT_EQ(label->Color->R + label->Color->G + label->Color->B, 3 * 255);
    EXPECT_FLOAT_EQ(label->Color->Alpha, 1.0f);
    EXPECT_EQ(label->Text, "Play");
    EXPECT_EQ(label->Alignment, 1);
    EXPECT_EQ(label->WordWrap, 300);
    EXPECT_EQ(label->ImageFont, nullptr);
}

TEST_F(LabelTest, AlignmentPlacesAHundredPixelTextAroundX)
{
    struct Case {
        int alignment;
        int firstLit;
    };
    // Ten letters are 100 pixels wide: left alignment starts at x, centre at x - 50 and right at x
    // - 100.
    for (const Case& c : {Case{0, 400}, Case{1, 350}, Case{2, 300}}) {
        headless.graphics.Cls();
        auto label = Label("ABCDEFGHIJ", 400, 100, c.alignment);
        // Draw returns 1 when it drew the label.
        EXPECT_EQ(label->Draw(0, 0, 1), 1);
        EXPECT_EQ(FirstLit(104), c.firstLit) << c.alignment;
    }
}

TEST_F(LabelTest, OffsetAndScaleApplyForTheDrawOnly)
{
    auto label = Label("AB", 100, 100, 0);
    label->Scale = 2.0f;
    headless.graphics.SetScale(1.5f, 1.5f);
    // The offset moves x from 100 to 50 and y to 110; each block is 8 × 1.5 × 2 = 24 wide, and
    // afterwards the graphics scale is back at 1.5.
    label->Draw(-50, 10, 1);
    EXPECT_EQ(FirstLit(115), 50);
    EXPECT_TRUE(Lit(50 + 23, 110)) << "first block is 24 pixels wide at 1.5 × 2";
    EXPECT_FALSE(Lit(50 + 24, 110));
    float sx, sy;
    headless.graphics.GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1.5f);
    EXPECT_FLOAT_EQ(sy, 1.5f);
}

TEST_F(LabelTest, AutoScaleShrinksOnlyTooWideText)
{
    struct Case {
        int letters;
        float scale;
    };
    // Against 200 pixels, 40 letters are 400 wide and shrink to 0.5, while 15 letters (150) and
    // exactly 20 (200) fit and keep scale 1.
    for (const Case& c : {Case{40, 0.5f}, Case{15, 1.0f}, Case{20, 1.0f}}) {
        auto label = Label(std::string(static_cast<size_t>(c.letters), 'A'), 0, 0, 0);
        label->AutoScale(200);
        EXPECT_FLOAT_EQ(label->Scale, c.scale) << c.letters;
        // W keeps the unscaled width, and CalcWidth multiplies it by Scale.
        EXPECT_FLOAT_EQ(label->W, c.letters * 10.0f);
        EXPECT_FLOAT_EQ(label->CalcWidth(), c.letters * 10.0f * c.scale);
    }
}

TEST_F(LabelTest, WordWrapSplitsIntoLinesAFontHeightApart)
{
    auto label = Label("abc def ghi", 10, 100, 0, 70);
    label->PreCalcWordWrap();
    // "abc def" is exactly 70 wide, so it fits the wrap width and only "ghi" moves to a second
    // line.
    EXPECT_EQ(label->TextArray, (std::vector<std::string>{"abc def", "ghi"}));
    EXPECT_EQ(label->TotalLines, 2);
    // The gap defaults to the font's 10-pixel height, giving H = 2 × 10.
    EXPECT_EQ(label->LineGap, 10);
    EXPECT_FLOAT_EQ(label->H, 20.0f);
    EXPECT_FLOAT_EQ(label->CalcHeight(), 20.0f);
    label->Draw(0, 0, 1);
    EXPECT_EQ(TopLit(10), 100);
    EXPECT_TRUE(Lit(10, 110));
    EXPECT_FALSE(Lit(10, 120)) << "two lines only";
    EXPECT_TRUE(Lit(60, 100)) << "def on the first line";
    EXPECT_FALSE(Lit(60, 110));

    // A 25-pixel gap gives H = 2 × 25 and moves the second line's top to 125.
    label->SetLineGap(25);
    EXPECT_FLOAT_EQ(label->H, 50.0f);
    headless.graphics.Cls();
    label->Draw(0, 0, 1);
    EXPECT_TRUE(Lit(10, 125));
    EXPECT_FALSE(Lit(10, 124));
}

TEST_F(LabelTest, WrappedLinesFollowTheScale)
{
    auto label = Label("abc def ghi", 0, 0, 0, 70);
    label->Scale = 0.5f;
    label->PreCalcWordWrap();
    // At scale 0.5 the whole 110-pixel text is 55 wide, under 70, and the height is 10 × 0.5.
    EXPECT_EQ(label->TotalLines, 1) << "at half size everything fits";
    EXPECT_FLOAT_EQ(label->CalcHeight(), 5.0f);
}

TEST_F(LabelTest, CentreVerticallyRaisesByHalfTheHeight)
{
    auto label = Label("A", 10, 100, 0);
    label->CentreVertically = 1;
    label->Draw(0, 0, 1);
    // Half of the 10-pixel height moves the top from 100 up to 95.
    EXPECT_EQ(TopLit(10), 95);
    EXPECT_FLOAT_EQ(label->CalcHeight(), 10.0f);
}

TEST_F(LabelTest, HiddenLabelDrawsNothing)
{
    auto label = Label("A", 10, 100, 0);
    label->Visible = 0;
    // A hidden label returns 0 and leaves the screen dark.
    EXPECT_EQ(label->Draw(0, 0, 1), 0);
    EXPECT_EQ(TopLit(10), -1);
}

TEST_F(LabelTest, DrawAppliesTheColourAndLeavesWhite)
{
    auto label = Label("A", 10, 10, 0);
    label->Color = TColor::Create(255, 0, 0, 1.0f);
    label->Draw(0, 0, 1);
    auto pixel = headless.graphics.ReadPixels(12, 12, 1, 1);
    EXPECT_EQ(pixel.At(0, 0)[0], 255);
    EXPECT_EQ(pixel.At(0, 0)[1], 0);
    int r, g, b;
    headless.graphics.GetColor(r, g, b);
    // After drawing, the colour is white and the alpha 1 again.
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_FLOAT_EQ(headless.graphics.GetAlpha(), 1.0f);

    // Without applying its colour the label takes the current one.
    headless.graphics.SetColor(0, 0, 255);
    // A last argument of 0 skips the label's colour, so the blue set just before is used; the
    // offset moves the block down to rows 40–47.
    label->Draw(0, 30, 0);
    pixel = headless.graphics.ReadPixels(12, 42, 1, 1);
    EXPECT_EQ(pixel.At(0, 0)[0], 0);
    EXPECT_EQ(pixel.At(0, 0)[2], 255);
}

TEST_F(LabelTest, ShadowedLabelSetsTheTextShadowAndAlpha)
{
    auto label = Label("A", 10, 10, 0);
    label->Shadow = TShadow::Create(3, 2, 0.8f);
    label->Color = TColor::Create(255, 255, 255, 0.6f);
    label->Draw(0, 0, 1);
    // The label's shadow and its colour's alpha stay in the shared text settings after the draw.
    EXPECT_FLOAT_EQ(TextShadow().X, 3);
    EXPECT_FLOAT_EQ(TextShadow().Y, 2);
    EXPECT_FLOAT_EQ(TextShadow().Alpha, 0.8f);
    EXPECT_FLOAT_EQ(TextAlpha, 0.6f);
}

TEST_F(LabelTest, FontApplyChoosesColourShadowAndFont)
{
    auto shadow = TShadow::Create(2, 2, 0.4f);
    auto font = TFont::Create(block, TColor::Create(10, 20, 30, 0.7f), shadow, 0, TColor::Create(1, 2, 3, 0.3f), "menu");
    // H comes from the block font's 10-pixel height.
    EXPECT_FLOAT_EQ(font->H, 10.0f);
    SetImageFont(nullptr);
    font->Apply();
    EXPECT_EQ(CurrentImageFont(), block);
    int r, g, b;
    headless.graphics.GetColor(r, g, b);
    EXPECT_EQ(r, 10);
    EXPECT_FLOAT_EQ(headless.graphics.GetAlpha(), 0.7f);
    EXPECT_FLOAT_EQ(TextAlpha, 0.7f);
    EXPECT_FLOAT_EQ(TextShadow().Alpha, 0.4f);

    SetTextShadow(1, 1, 0.5f);
    // ApplyInverse sets the second colour, whose red is 1, and leaves the shadow as it was set
    // just before.
    font->ApplyInverse();
    headless.graphics.GetColor(r, g, b);
    EXPECT_EQ(r, 1);
    EXPECT_FLOAT_EQ(TextShadow().Alpha, 0.5f) << "the inverse colour leaves the shadow";

    headless.graphics.SetColor(99, 99, 99);
    font->ApplyCustomColor(nullptr);
    headless.graphics.GetColor(r, g, b);
    EXPECT_EQ(r, 99) << "no colour leaves the drawing colour";

    // ApplyScale sets the graphics scale and RestoreScale puts it back to 1.
    font->ApplyScale(3);
    float sx, sy;
    headless.graphics.GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 3);
    font->RestoreScale();
    headless.graphics.GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sy, 1);
}

}  // namespace
