// Thumbnails of board layouts: where each tile lands, layer offsets, and
// the blending of the shrunken faces.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/board_thumbnail.h"
#include "platform/random.h"
#include "support/world.h"

namespace {

// A w × h pixmap filled with one colour, written as r, g, b, a at offsets 0 to 3 of each pixel.
platform::Pixmap Filled(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    platform::Pixmap p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = p.At(x, y);
            q[0] = r, q[1] = g, q[2] = b, q[3] = a;
        }
    return p;
}

TEST(ShrinkToQuarter, AveragesEachBlockByAlphaAndFadesBlocksCutByTheEdge)
{
    // A 6 × 4 picture shrinks to 2 × 1: each output pixel is a 4 × 4 block, and the right block
    // has only two columns inside the picture.
    platform::Pixmap picture = Filled(6, 4, 0, 0, 0, 0);
    // Left block: half red opaque, half transparent green.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) {
            // Columns 0–1 are opaque red 200; columns 2–3 get green below but keep alpha 0.
            uint8_t* q = picture.At(x, y);
            q[0] = 200, q[3] = 255;
        }
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) picture.At(x, y)[1] = 255;
    // Right block: two columns wide only, opaque blue.
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 6; ++x) {
            uint8_t* q = picture.At(x, y);
            q[2] = 100, q[3] = 255;
        }
    // Left block: 8 of 16 pixels are opaque, so alpha is 255·8/16 = 127. Colour is averaged only
    // over weight by alpha, giving red 200 and green 0. Right block: 8 opaque blue pixels inside,
    // and the 8 outside count as transparent, giving alpha 127 and blue 100.
    const platform::Pixmap small = ShrinkToQuarter(picture);
    ASSERT_EQ(small.width, 2);
    ASSERT_EQ(small.height, 1);
    const uint8_t* left = small.At(0, 0);
    EXPECT_EQ(left[0], 200) << "transparent pixels lend no colour";
    EXPECT_EQ(left[1], 0);
    EXPECT_EQ(left[3], 127);
    const uint8_t* right = small.At(1, 0);
    EXPECT_EQ(right[2], 100);
    EXPECT_EQ(right[3], 127) << "half of the block lies outside the picture";
}

TEST(BlendOver, PaintsByAlphaAndCutsAtTheEdges)
{
    platform::Pixmap target = Filled(4, 4, 0, 0, 200, 255);
    const platform::Pixmap source = Filled(2, 2, 200, 0, 0, 128);
    // Placed at (3, −1), only the source's lower-left pixel lands on the target, at (3, 0).
    // Half-alpha red over opaque blue gives 200·128/255 ≈ 100 red and 200·127/255 ≈ 100 blue, and
    // alpha stays 255.
    BlendOver(target, source, 3, -1);
    const uint8_t* hit = target.At(3, 0);
    EXPECT_NEAR(hit[0], 100, 1);
    EXPECT_NEAR(hit[2], 100, 1);
    EXPECT_EQ(hit[3], 255);
    EXPECT_EQ(target.At(3, 1)[0], 0) << "below the source";
    EXPECT_EQ(target.At(2, 0)[0], 0) << "left of the source";

    platform::Pixmap clear = Filled(1, 1, 0, 0, 0, 0);
    // Over a fully transparent target, the source's colour and alpha are kept unchanged.
    BlendOver(clear, Filled(1, 1, 10, 20, 30, 90), 0, 0);
    EXPECT_EQ(clear.At(0, 0)[0], 10) << "over nothing the source stays as it is";
    EXPECT_EQ(clear.At(0, 0)[3], 90);
}

// Opaque pixels of the painted picture.
int CoveredBetween(const platform::Pixmap& p, int x0, int y0, int x1, int y1)
{
    // The rectangle is clamped to the picture, and a pixel counts as covered when its alpha is
    // above zero.
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) n += p.At(x, y)[3] > 0 ? 1 : 0;
    return n;
}

TEST(BoardThumbnailPainter, EachTileSitsAtAQuarterOfItsPlaceAndHigherLayersOnePixelUpAndRight)
{
    testsupport::World world;  // the faces come from the game's archive
    const TBoardThumbnailPainter painter;
    BoardLayout layout;
    layout.Set(10, 5, 0, true);
    layout.Set(20, 10, 3, true);
    const platform::Pixmap picture = painter.Paint(layout);
    ASSERT_EQ(picture.width, TBoardThumbnailPainter::Width);
    ASSERT_EQ(picture.height, TBoardThumbnailPainter::Height);

    // The whole thumbnail, taken as 144 × 96.
    const int all = CoveredBetween(picture, 0, 0, 144, 96);
    // Tile at column 10, row 5, layer 0: top-left (40, 30); a face is at
    // most 44 x 60, a quarter of that 11 x 15.
    const int first = CoveredBetween(picture, 40, 30, 51, 45);
    // Column 20, row 10, layer 3: (3 + 80, 60 - 3).
    const int second = CoveredBetween(picture, 83, 57, 94, 72);
    EXPECT_GT(first, 50);
    EXPECT_GT(second, 50);
    EXPECT_EQ(first + second, all) << "nothing is painted outside the two tiles";
    // Column 83 holds part of the second tile while column 82 is empty over the full height, so
    // the tile starts exactly at 80 + 3.
    EXPECT_GT(CoveredBetween(picture, 83, 57, 84, 72), 0) << "the layer offset moves the tile right...";
    EXPECT_EQ(CoveredBetween(picture, 82, 0, 83, 96), 0);
    // Row 57 holds pixels and row 56 none, so the layer-3 tile starts exactly at 60 − 3.
    EXPECT_GT(CoveredBetween(picture, 0, 57, 144, 58), 0) << "...and up";
    EXPECT_EQ(CoveredBetween(picture, 0, 56, 144, 57), 0);
}

TEST(BoardThumbnailPainter, FacesAreDrawnFromTheRandomGeneratorSoASeedRepeatsThePicture)
{
    testsupport::World world;
    const TBoardThumbnailPainter painter;
    BoardLayout layout;
    // Fifteen tiles at the even columns of row 0, so enough faces are drawn that another seed is
    // all but sure to change the picture.
    for (int x = 0; x < 30; x += 2) layout.Set(x, 0, 0, true);
    // The painter draws its faces from the shared generator: the same seed before each paint gives
    // identical pixels, and another seed differs.
    platform::Rng().Seed(7);
    const platform::Pixmap a = painter.Paint(layout);
    platform::Rng().Seed(7);
    const platform::Pixmap b = painter.Paint(layout);
    platform::Rng().Seed(8);
    const platform::Pixmap c = painter.Paint(layout);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_NE(a.pixels, c.pixels);
}

}  // namespace
