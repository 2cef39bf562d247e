/*
 * Tests for ImageFont, which turns font file bytes into a face of one pixel size that measures
 * UTF-8 text and draws it onto a graphics layer. Each test loads either the game's TrueType font
 * or the block bitmap font, whose solid 8 × 8 glyphs let exact pixels be checked. Glyph images are
 * made lazily: measuring renders nothing, and the first Draw of a character caches its picture for
 * later draws. When the output scale is enlarged, a scalable face renders a finer size but still
 * places glyphs by its own metrics. Drawing goes to the headless platform's back buffer, which the
 * tests read back pixel by pixel.
 */
#include "resources/font_image.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "platform/headless/headless_graphics.h"
#include "platform/headless/headless_platform.h"
#include "resources/font_test_fonts.h"

namespace {

using fonttest::BlockFontBytes;
using fonttest::GameFontBytes;

TEST(ImageFontTest, GameFontLoadsAtEverySizeTheGameUses)
{
    const auto bytes = GameFontBytes();
    ASSERT_FALSE(bytes.empty());
    int lastHeight = 0;
    // These are the sizes the game asks for, and the heights must rise strictly from one size to
    // the next.
    for (int size : {12, 14, 16, 18, 20, 25, 34}) {
        auto font = ImageFont::Load(bytes, size, kFontSmooth);
        ASSERT_NE(font, nullptr) << size;
        EXPECT_EQ(font->Size(), size);
        EXPECT_EQ(font->Style(), kFontSmooth);
        EXPECT_GT(font->Height(), lastHeight) << "taller with every size";
        EXPECT_GT(font->Ascender(), 0);
        EXPECT_LT(font->Descender(), 0);
        // Descender is negative, so ascender minus descender is the full span from top to bottom,
        // and the line height must cover it.
        EXPECT_GE(font->Height(), font->Ascender() - font->Descender());
        EXPECT_GT(font->GlyphCount(), 100);
        lastHeight = font->Height();
    }
}

TEST(ImageFontTest, SizeFallsBackToTheLargestTheFaceCanTake)
{
    // The block font has only a 10-pixel strike.
    struct Case {
        int asked;
        int got;  // 0: no font
    };
    // Any size above the block font's one 10-pixel strike is served by that strike, while smaller,
    // zero or negative sizes return null rather than a shrunken face.
    const Case cases[] = {{34, 10}, {11, 10}, {10, 10}, {9, 0}, {1, 0}, {0, 0}, {-3, 0}};
    const auto bytes = BlockFontBytes();
    for (const Case& c : cases) {
        auto font = ImageFont::Load(bytes, c.asked, 0);
        if (c.got == 0) {
            EXPECT_EQ(font, nullptr) << c.asked;
        } else {
            ASSERT_NE(font, nullptr) << c.asked;
            EXPECT_EQ(font->Size(), c.got) << c.asked;
            EXPECT_EQ(font->Height(), 10);
            EXPECT_EQ(font->Ascender(), 8);
        }
    }
}

TEST(ImageFontTest, BytesThatAreNoFontGiveNothing)
{
    const auto game = GameFontBytes();
    const std::vector<uint8_t> empty;
    const std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o'};
    // The first 200 bytes keep the start of the file but cut off the tables, and zeroing the first
    // 12 bytes breaks the header itself; both must be rejected.
    const std::vector<uint8_t> truncated(game.begin(), game.begin() + 200);
    std::vector<uint8_t> zeroed = game;
    std::fill(zeroed.begin(), zeroed.begin() + 12, 0);
    const std::vector<uint8_t>* all[] = {&empty, &text, &truncated, &zeroed};
    for (const auto* bytes : all) {
        EXPECT_EQ(ImageFont::Load(*bytes, 20, kFontSmooth), nullptr) << bytes->size();
    }
}

// A damaged font in the archive must not bring the game down: each variant
// either fails to load or loads and draws (run under the sanitizers, a bad
// read shows up here).
TEST(ImageFontTest, DamagedFontsLoadOrFailButNeverCrash)
{
    platform::HeadlessPlatform headless;
    const auto original = GameFontBytes();
    ASSERT_FALSE(original.empty());
    // A fixed seed makes the 40 damaged variants the same on every run, so a failure can be
    // reproduced.
    std::mt19937 random(20261212);
    int loaded = 0;
    for (int variant = 0; variant < 40; ++variant) {
        auto bytes = original;
        // Every fourth variant is cut to a random length from 1 to one byte short of the whole
        // file.
        if (variant % 4 == 3) {
            bytes.resize(std::uniform_int_distribution<size_t>(1, bytes.size() - 1)(random));
        } else {
            // A few bytes overwritten, mostly within the tables' directory
            // and headers at the front, where damage matters most.
            std::uniform_int_distribution<size_t> where(0, variant % 2 ? bytes.size() - 1 : 4096);
            for (int i = 0; i < 8; ++i) bytes[where(random)] = static_cast<uint8_t>(random());
        }
        auto font = ImageFont::Load(bytes, 20, kFontSmooth);
        if (!font) continue;
        ++loaded;
        // Measuring and drawing both walk the glyph data, so each is exercised on every variant
        // that loaded.
        font->TextWidth("Mahjong 0123 \xC3\xA9");
        font->Draw(headless.graphics, "Mahjong 0123 \xC3\xA9", 10, 10);
    }
    EXPECT_GT(loaded, 0) << "some damage is harmless";
}

TEST(ImageFontTest, FontKeepsItsOwnCopyOfTheBytes)
{
    platform::HeadlessPlatform headless;
    auto bytes = GameFontBytes();
    auto font = ImageFont::Load(bytes, 20, 0);
    ASSERT_NE(font, nullptr);
    int width = font->TextWidth("Mahjong");
    // The caller's vector is wiped and freed before the font is used again, so whatever the font
    // reads afterwards must be its own.
    std::fill(bytes.begin(), bytes.end(), 0);
    bytes.clear();
    bytes.shrink_to_fit();
    // With nothing added between glyphs, "Mahjongg" measures as "Mahjong" plus one more "g".
    EXPECT_EQ(font->TextWidth("Mahjongg"), width + font->TextWidth("g"));
    font->Draw(headless.graphics, "Mahjong", 10, 10);
    EXPECT_GT(font->RenderedGlyphs(), 0);
}

TEST(ImageFontTest, SizesOfOneFaceShareItsBytesWhichOutliveTheCaller)
{
    platform::HeadlessPlatform headless;
    auto bytes = std::make_shared<const std::vector<uint8_t>>(GameFontBytes());
    // The weak pointer counts owners without being one, so after the caller's reset its count
    // shows only the fonts' references.
    const std::weak_ptr<const std::vector<uint8_t>> watch = bytes;
    auto small = ImageFont::Load(bytes, 14, kFontSmooth);
    auto large = ImageFont::Load(bytes, 34, kFontSmooth);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    bytes.reset();
    // Two sizes holding the one buffer give a count of 2; had each size copied the bytes, the
    // buffer would already be gone.
    EXPECT_EQ(watch.use_count(), 2) << "each size holds the one buffer, none a copy";
    // An empty shared pointer gives null instead of a font.
    EXPECT_EQ(ImageFont::Load(std::shared_ptr<const std::vector<uint8_t>>(), 14, 0), nullptr);

    small->Draw(headless.graphics, "Mahjong", 10, 10);
    EXPECT_GT(small->RenderedGlyphs(), 0);
    // An enlarged size is made from the same bytes.
    headless.graphics.SetOutputScale(2);
    // At output scale 2 the 34-pixel size is rendered at 68 from the shared bytes, which is why
    // those bytes must outlive the caller.
    large->Draw(headless.graphics, "Mahjong", 10, 60);
    EXPECT_EQ(large->EnlargedSizes(), std::vector<int>{68});
    large.reset();
    small.reset();
    // Once both fonts are gone nothing else holds the buffer.
    EXPECT_TRUE(watch.expired());
}

TEST(ImageFontTest, WidthsAddUpTheAdvances)
{
    auto font = ImageFont::Load(BlockFontBytes(), 10, 0);
    ASSERT_NE(font, nullptr);
    struct Case {
        const char* text;
        int width;
    };
    // Each letter and the space advance 10 and "i" advances 4, so "Hi 2" is 10 + 4 + 10 + 10 = 34,
    // "ii" is 8 and the empty string 0.
    for (const Case& c : {Case{"", 0}, Case{"A", 10}, Case{"AB", 20}, Case{"A B", 30}, Case{"ii", 8}, Case{"Hi 2", 34}}) {
        EXPECT_EQ(font->TextWidth(c.text), c.width) << c.text;
    }
    auto game = ImageFont::Load(GameFontBytes(), 20, 0);
    ASSERT_NE(game, nullptr);
    // Repeated glyphs add their advances with no adjustment between them.
    EXPECT_EQ(game->TextWidth("WWWW"), 4 * game->TextWidth("W"));
    EXPECT_GT(game->TextWidth("W"), game->TextWidth("i"));
    // Accented letters are decoded from UTF-8, one glyph each.
    EXPECT_EQ(game->TextWidth("\xC3\xA9"), game->TextWidth("\xC3\xA9\xC3\xA9") / 2);
}

TEST(ImageFontTest, GlyphsAreRenderedOnceOnFirstDraw)
{
    platform::HeadlessPlatform headless;
    auto font = ImageFont::Load(GameFontBytes(), 20, kFontSmooth);
    ASSERT_NE(font, nullptr);
    font->TextWidth("abab cd");
    EXPECT_EQ(font->RenderedGlyphs(), 0) << "measuring renders nothing";
    EXPECT_EQ(font->CachedGlyphImage('a'), nullptr);
    font->Draw(headless.graphics, "abab", 0, 0);
    // "abab" has two distinct glyphs, so two images are rendered.
    EXPECT_EQ(font->RenderedGlyphs(), 2);
    const platform::Image* a = font->CachedGlyphImage('a');
    ASSERT_NE(a, nullptr);
    font->Draw(headless.graphics, "ba ab", 0, 40);
    // The second text repeats a and b and adds only a space, so the count stays at 2 and the
    // cached image for 'a' is the same object.
    EXPECT_EQ(font->RenderedGlyphs(), 2) << "the space has no picture";
    EXPECT_EQ(font->CachedGlyphImage('a'), a);
}

TEST(ImageFontTest, SmoothStyleFiltersTheGlyphImages)
{
    platform::HeadlessPlatform headless;
    for (int style : {0, static_cast<int>(kFontSmooth)}) {
        auto font = ImageFont::Load(GameFontBytes(), 16, style);
        ASSERT_NE(font, nullptr);
        font->Draw(headless.graphics, "x", 0, 0);
        auto* image = dynamic_cast<const platform::HeadlessImage*>(font->CachedGlyphImage('x'));
        ASSERT_NE(image, nullptr);
        // The smooth style asks for filtered, mipmapped glyph images; the plain style for neither.
        int expected = style == kFontSmooth ? platform::kImageFiltered | platform::kImageMipmapped : 0;
        EXPECT_EQ(image->Flags(), expected) << style;
    }
}

// Whether the pixel is lit (any colour channel above half).
bool Lit(platform::HeadlessGraphics& graphics, int x, int y)
{
    const auto pixel = graphics.ReadPixels(x, y, 1, 1);
    // A pixel counts as lit when any of its three channels passes 128, so the helper works for any
    // bright text colour.
    return pixel.At(0, 0)[0] > 128 || pixel.At(0, 0)[1] > 128 || pixel.At(0, 0)[2] > 128;
}

TEST(ImageFontTest, BlockGlyphsLandOnTheirCells)
{
    platform::HeadlessPlatform headless;
    auto font = ImageFont::Load(BlockFontBytes(), 10, 0);
    ASSERT_NE(font, nullptr);
    // Drawn at (10, 20): "A" covers 10–17 by 20–27, the space 20–29 stays dark, "B" covers 30–37,
    // and "i" starts at 40 with its bar one pixel in, at 41–42.
    font->Draw(headless.graphics, "A Bi", 10, 20);
    struct Probe {
        int x, y;
        bool lit;
    };
    // Each lit probe sits on a block's corner or edge and each unlit one just beyond it.
    const Probe probes[] = {
        {10, 20, true},  {17, 27, true},  {18, 20, false}, {17, 28, false}, {10, 19, false}, {9, 20, false},
        {25, 24, false},  // the space
        {30, 20, true},  {37, 27, true},  {38, 24, false},
        {40, 24, false}, {41, 24, true}, {42, 27, true}, {43, 24, false},  // the narrow i, one pixel in
    };
    for (const Probe& p : probes) EXPECT_EQ(Lit(headless.graphics, p.x, p.y), p.lit) << p.x << ", " << p.y;
}

TEST(ImageFontTest, ScaleAndColourComeFromTheDrawingState)
{
    platform::HeadlessPlatform headless;
    auto font = ImageFont::Load(BlockFontBytes(), 10, 0);
    ASSERT_NE(font, nullptr);
    // Scale 2 doubles the 8-pixel block to 16 and the 10-pixel advance to 20, so "A" covers 10–25
    // by 20–35, column 26 is the gap and "B" starts at 30.
    headless.graphics.SetScale(2, 2);
    headless.graphics.SetColor(255, 0, 0);
    font->Draw(headless.graphics, "AB", 10, 20);
    auto pixel = [&](int x, int y) { return headless.graphics.ReadPixels(x, y, 1, 1); };
    EXPECT_EQ(pixel(10, 20).At(0, 0)[0], 255);
    EXPECT_EQ(pixel(10, 20).At(0, 0)[1], 0);
    EXPECT_EQ(pixel(25, 35).At(0, 0)[0], 255);
    EXPECT_EQ(pixel(26, 35).At(0, 0)[0], 0) << "the gap between the scaled blocks";
    EXPECT_EQ(pixel(30, 20).At(0, 0)[0], 255) << "the second letter advances 20 pixels";
    EXPECT_EQ(pixel(25, 36).At(0, 0)[0], 0);
}

// The box of lit pixels of the back buffer: left, top, right, bottom.
std::array<int, 4> LitBox(const platform::HeadlessGraphics& g)
{
    // The box starts inverted, so a back buffer with nothing lit returns it unchanged, right and
    // bottom still -1.
    std::array<int, 4> box{1 << 20, 1 << 20, -1, -1};
    const platform::Pixmap& p = g.BackBuffer();
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.At(x, y)[0] > 100) box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    return box;
}

TEST(ImageFontTest, AnEnlargedOutputGetsGlyphsRenderedAtTheEnlargedSize)
{
    const struct {
        float scale;
        std::vector<int> sizes;  // the font's enlarged sizes after drawing
    } cases[] = {{1.0f, {}}, {1.49f, {}}, {1.5f, {24}}, {2.0f, {32}}, {2.4f, {38}}};
    platform::HeadlessPlatform headless;
    auto& g = headless.graphics;
    g.SetAutoMidHandle(false);
    std::array<int, 4> ownBox{};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        auto font = ImageFont::Load(GameFontBytes(), 16, kFontSmooth);
        ASSERT_NE(font, nullptr);
        g.SetOutputScale(c.scale);
        g.Cls();
        font->Draw(g, "Mahjong 88", 100, 100);
        EXPECT_EQ(font->EnlargedSizes(), c.sizes);
        // "Mahjong 88" has eight distinct non-space glyphs; when an enlarged size draws them, none
        // are rendered at 16.
        EXPECT_EQ(font->RenderedGlyphs(), c.sizes.empty() ? 8 : 0) << "this size's glyphs only where not enlarged";
        // Placed by this size's metrics: the line covers the same pixels,
        // within the rounding of the finer glyphs' edges.
        const auto box = LitBox(g);
        // The 1.0 case comes first and records the reference box, so the order of the cases
        // matters.
        if (c.scale == 1.0f) ownBox = box;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(box[k], ownBox[k], 1) << k;
        // Drawn again, the finer font is kept.
        font->Draw(g, "Mahjong", 100, 140);
        EXPECT_EQ(font->EnlargedSizes(), c.sizes);
    }
}

TEST(ImageFontTest, AFaceOfOneSizeDrawsItsOwnGlyphsEnlarged)
{
    platform::HeadlessPlatform headless;
    auto& g = headless.graphics;
    auto font = ImageFont::Load(BlockFontBytes(), 10, 0);
    ASSERT_NE(font, nullptr);
    g.SetOutputScale(2);
    font->Draw(g, "AB", 20, 30);
    // The block font has only its 10-pixel strike, so no finer size exists and its own two glyphs
    // are drawn instead.
    EXPECT_TRUE(font->EnlargedSizes().empty());
    EXPECT_EQ(font->RenderedGlyphs(), 2);
    // The box is that of the unscaled blocks: "A" from column 20 to "B" ending at 37, rows 30–37.
    EXPECT_EQ(LitBox(g), (std::array<int, 4>{20, 30, 37, 37}));
}

}  // namespace
