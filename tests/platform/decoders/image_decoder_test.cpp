/*
 * These tests check platform::DecodeImage on PNG, JPEG, BMP and TGA. Pictures made by EncodePng or
 * the fixture helpers must decode back to their pixels as RGBA. A table of damaged files and every
 * cut of four good files must be refused, the table with an error text. A suite with parameters
 * runs the BMP and TGA readers over bit depth, row order and run-length coding.
 */
#include "platform/image_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "support/encoded_media.h"
#include "support/media_fixtures.h"
#include "support/png_builder.h"

namespace {

using platform::DecodeImage;
using platform::Pixmap;

// The tolerance applies to each channel, and ASSERT stops at the first pixel out of range.
void ExpectSamePixels(const Pixmap& expected, const Pixmap& actual, int tolerance = 0)
{
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_LE(std::abs(expected.At(x, y)[c] - actual.At(x, y)[c]), tolerance)
                    << "pixel " << x << "," << y << " channel " << c;
}

Pixmap Opaque(Pixmap p)
{
    // The loop starts at 3 with a step of 4, so it touches only the alpha byte of each RGBA pixel.
    for (size_t i = 3; i < p.pixels.size(); i += 4) p.pixels[i] = 255;
    return p;
}

TEST(ImageDecoder, PngRoundTripsThroughTheEncoder)
{
    const Pixmap source = fixtures::Gradient(7, 5);
    const auto png = platform::EncodePng(source);
    ASSERT_TRUE(png);
    const auto decoded = DecodeImage(*png);
    ASSERT_TRUE(decoded);
    ExpectSamePixels(source, *decoded);
}

TEST(ImageDecoder, PngPaletteWithTransparencyAndSixteenBitGreyBecomeRgba)
{
    // 2-bit palette: index 0 transparent red, 1 green, 2 blue, 3 white.
    const auto paletted = fixtures::MakePng(4, 1, 2, 3, {{0b00011011}}, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255},
                                            {0});
    std::string error;
    auto p = DecodeImage(paletted, &error);
    ASSERT_TRUE(p) << error;
    const uint8_t expected[4][4] = {{255, 0, 0, 0}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int x = 0; x < 4; ++x)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(expected[x][c], p->At(x, 0)[c]) << x << "," << c;

    // A 16-bit grey sample keeps its high byte, so 0x1234 becomes 0x12 in all three colours, with
    // alpha 255.
    const auto grey = fixtures::MakePng(2, 1, 16, 0, {{0x12, 0x34, 0xAB, 0xCD}});
    p = DecodeImage(grey, &error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ((std::vector<uint8_t>{0x12, 0x12, 0x12, 255, 0xAB, 0xAB, 0xAB, 255}), p->pixels);
}

TEST(ImageDecoder, JpegDecodesCloseToItsSource)
{
    // A smooth picture: JPEG keeps it within a few levels.
    Pixmap source(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* px = source.At(x, y);
            px[0] = static_cast<uint8_t>(40 + x * 8), px[1] = static_cast<uint8_t>(60 + y * 10), px[2] = 128, px[3] = 255;
        }
    const auto decoded = DecodeImage(fixtures::MakeJpeg(source, 100));
    ASSERT_TRUE(decoded);
    // At quality 100, each channel may be off by up to 8 levels.
    ExpectSamePixels(source, *decoded, 8);
}

// keepsAlpha false means the format stores no alpha, so the source is compared as an opaque copy.
struct OwnReaderCase {
    const char* name;
    std::function<std::vector<uint8_t>(const Pixmap&)> make;
    bool keepsAlpha;
};

class OwnReaders : public ::testing::TestWithParam<OwnReaderCase> {};

TEST_P(OwnReaders, DecodeExactlyInEitherRowOrder)
{
    const Pixmap source = fixtures::Gradient(5, 3);
    std::string error;
    const auto decoded = DecodeImage(GetParam().make(source), &error);
    ASSERT_TRUE(decoded) << error;
    ExpectSamePixels(GetParam().keepsAlpha ? source : Opaque(source), *decoded);
}

INSTANTIATE_TEST_SUITE_P(
    BmpAndTga, OwnReaders,
    ::testing::Values(OwnReaderCase{"Bmp24", [](const Pixmap& p) { return fixtures::MakeBmp(p, 24); }, false},
                      OwnReaderCase{"Bmp32", [](const Pixmap& p) { return fixtures::MakeBmp(p, 32); }, true},
                      OwnReaderCase{"Bmp24TopDown", [](const Pixmap& p) { return fixtures::MakeBmp(p, 24, true); }, false},
                      OwnReaderCase{"Tga24", [](const Pixmap& p) { return fixtures::MakeTga(p, 24); }, false},
                      OwnReaderCase{"Tga32", [](const Pixmap& p) { return fixtures::MakeTga(p, 32); }, true},
                      OwnReaderCase{"Tga32TopDown", [](const Pixmap& p) { return fixtures::MakeTga(p, 32, false, true); }, true},
                      OwnReaderCase{"Tga24Rle", [](const Pixmap& p) { return fixtures::MakeTga(p, 24, true); }, false},
                      OwnReaderCase{"Tga32RleTopDown", [](const Pixmap& p) { return fixtures::MakeTga(p, 32, true, true); },
                                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageDecoder, TgaRunsOfEqualPixelsExpand)
{
    Pixmap flat(6, 2);
    for (size_t i = 0; i < flat.pixels.size(); i += 4) flat.pixels[i] = 200, flat.pixels[i + 3] = 255;
    const auto tga = fixtures::MakeTga(flat, 24, true);
    // The header is 18 bytes and 12 pixels of 3 bytes are raw, so the file must be smaller than 54
    // bytes.
    EXPECT_LT(tga.size(), 18u + 12 * 3);  // really run-length encoded
    const auto decoded = DecodeImage(tga);
    ASSERT_TRUE(decoded);
    ExpectSamePixels(flat, *decoded);
}

TEST(ImageDecoder, BmpEightBitPaletteAndRle8)
{
    // 3 x 2, palette of 2 colours; rows stored bottom-up, padded to 4 bytes.
    std::vector<uint8_t> bmp = {'B', 'M'};
    fixtures::PutLe32(bmp, 0);
    fixtures::PutLe32(bmp, 0);
    // The pixel data starts after the 14-byte file header, the 40-byte info header and two 4-byte
    // palette entries.
    fixtures::PutLe32(bmp, 14 + 40 + 8);
    fixtures::PutLe32(bmp, 40);
    fixtures::PutLe32(bmp, 3);
    fixtures::PutLe32(bmp, 2);
    fixtures::PutLe16(bmp, 1);
    fixtures::PutLe16(bmp, 8);
    // These are the six remaining info fields; the fifth, colours used, is set to 2.
    for (int i = 0; i < 6; ++i) fixtures::PutLe32(bmp, i == 4 ? 2 : 0);
    bmp.insert(bmp.end(), {0, 0, 255, 0, 255, 0, 0, 0});  // red, blue (stored B G R x)
    std::vector<uint8_t> plain = bmp;
    // Each 3-pixel row of index bytes is padded to 4 bytes.
    plain.insert(plain.end(), {1, 1, 0, 0, 0, 0, 1, 0});  // bottom: blue blue red, top: red red blue
    auto p = DecodeImage(plain);
    ASSERT_TRUE(p);
    auto isRed = [&](int x, int y) { return p->At(x, y)[0] == 255 && p->At(x, y)[2] == 0; };
    EXPECT_TRUE(isRed(0, 0) && isRed(1, 0) && !isRed(2, 0));
    EXPECT_TRUE(!isRed(0, 1) && !isRed(1, 1) && isRed(2, 1));

    std::vector<uint8_t> rle = bmp;
    // Offset 30 is 14 + 16, the compression field of the info header.
    rle[30] = 1;  // compression: RLE8
    rle.insert(rle.end(), {2, 1, 1, 0, 0, 0, 0, 3, 0, 0, 1, 0, 0, 1});  // run, run, EOL, literal "0 0 1"+pad, EOB
    p = DecodeImage(rle);
    ASSERT_TRUE(p);
    EXPECT_TRUE(isRed(0, 0) && isRed(1, 0) && !isRed(2, 0));
    EXPECT_TRUE(!isRed(0, 1) && !isRed(1, 1) && isRed(2, 1));
}

// Damage that every reader must turn into a refusal with a reason.
struct Damage {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
};

// The patch overwrites bytes in place and must fit inside the buffer.
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, size_t at, std::vector<uint8_t> with)
{
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

std::vector<uint8_t> GoodPng() { return *platform::EncodePng(fixtures::Gradient(9, 9)); }
std::vector<uint8_t> GoodJpeg() { return fixtures::MakeJpeg(Opaque(fixtures::Gradient(16, 16))); }
std::vector<uint8_t> GoodBmp() { return fixtures::MakeBmp(fixtures::Gradient(9, 9), 24); }
std::vector<uint8_t> GoodTga() { return fixtures::MakeTga(fixtures::Gradient(9, 9), 32, true); }

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep)
{
    // Asking to keep more bytes than there are leaves the buffer whole.
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

std::vector<uint8_t> JpegWithSize(uint16_t width, uint16_t height)
{
    auto jpeg = GoodJpeg();
    // The search starts past the 2-byte start marker; height and width follow the marker
    // big-endian, at offsets 5 to 8.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // baseline frame header: FF C0 len(2) precision(1) h w
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8), jpeg[i + 6] = static_cast<uint8_t>(height);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8), jpeg[i + 8] = static_cast<uint8_t>(width);
            break;
        }
    return jpeg;
}

// PngNoEnd drops the last 12 bytes, an empty end chunk's length, type and CRC. PngBadCrc flips a
// bit inside the header chunk, so its CRC no longer matches. For BMP, offsets 10, 14, 18 and 28
// are the data offset, header size, width and bit count. For TGA, offsets 2 and 12 are the image
// type and the size.
const Damage kDamage[] = {
    {"Empty", [] { return std::vector<uint8_t>{}; }},
    {"UnknownMagic", [] { return std::vector<uint8_t>(64, 0x5A); }},
    {"PngHalf", [] { auto b = GoodPng(); return Cut(b, b.size() / 2); }},
    {"PngSignatureOnly", [] { return Cut(GoodPng(), 8); }},
    {"PngNoEnd", [] { auto b = GoodPng(); return Cut(b, b.size() - 12); }},
    {"PngWrongMagic", [] { return Patched(GoodPng(), 1, {'X'}); }},
    {"PngBadCrc", [] { auto b = GoodPng(); b[20] ^= 1; return b; }},
    {"PngHuge", [] { return fixtures::MakePng(1000000, 1000000, 8, 6, {}); }},
    {"PngTooTallForItsData", [] { return fixtures::MakePng(8000, 8000, 8, 6, {std::vector<uint8_t>(32000)}); }},
    {"PngZeroWidth", [] { return fixtures::MakePng(0, 4, 8, 6, {}); }},
    {"JpegHalf", [] { auto b = GoodJpeg(); return Cut(b, b.size() / 2); }},
    {"JpegHeaderOnly", [] { return Cut(GoodJpeg(), 20); }},
    {"JpegWrongMagic", [] { return Patched(GoodJpeg(), 1, {0xD9}); }},
    {"JpegHuge", [] { return JpegWithSize(65000, 65000); }},
    {"JpegZeroSize", [] { return JpegWithSize(0, 0); }},
    {"BmpHalf", [] { auto b = GoodBmp(); return Cut(b, b.size() / 2); }},
    {"BmpHeaderOnly", [] { return Cut(GoodBmp(), 30); }},
    {"BmpHuge", [] { return Patched(GoodBmp(), 18, {0x40, 0x42, 0x0F, 0}); }},
    {"BmpNegativeWidth", [] { return Patched(GoodBmp(), 18, {0xF7, 0xFF, 0xFF, 0xFF}); }},
    {"BmpDataOffsetPastEnd", [] { return Patched(GoodBmp(), 10, {0xFF, 0xFF, 0xFF, 0x7F}); }},
    {"BmpUnknownHeader", [] { return Patched(GoodBmp(), 14, {33}); }},
    {"BmpOddBitCount", [] { return Patched(GoodBmp(), 28, {7}); }},
    {"TgaHalf", [] { auto b = GoodTga(); return Cut(b, b.size() / 2); }},
    {"TgaHuge", [] { return Patched(GoodTga(), 12, {0xFF, 0xFF, 0xFF, 0xFF}); }},
    {"TgaUnknownType", [] { return Patched(GoodTga(), 2, {5}); }},
    {"TgaRunPastEnd", [] { auto b = Cut(GoodTga(), 18); b.insert(b.end(), {0xFF, 1, 2, 3, 4}); return b; }},
};

class ImageDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(ImageDamage, IsRefusedWithAReason)
{
    std::string error;
    EXPECT_FALSE(DecodeImage(GetParam().make(), &error));
    // A refusal must also set a non-empty reason.
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ImageDamage, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture cut anywhere short of its end is refused, never half-read. Run
// under the sanitizer build this also proves no cut makes a reader stray.
TEST(ImageDecoder, EveryTruncationIsRefused)
{
    const std::pair<const char*, std::vector<uint8_t>> files[] = {
        {"png", GoodPng()}, {"jpeg", GoodJpeg()}, {"bmp", GoodBmp()}, {"tga", GoodTga()}};
    for (const auto& [name, bytes] : files) {
        // The whole file must decode first, so each failure below comes from the cut alone.
        ASSERT_TRUE(DecodeImage(bytes)) << name;
        // Every prefix from empty up to one byte short is tried.
        for (size_t keep = 0; keep < bytes.size(); ++keep)
            EXPECT_FALSE(DecodeImage(std::span(bytes.data(), keep))) << name << " cut to " << keep;
    }
}

// A default Pixmap has no pixels, and EncodePng must return nothing for it.
TEST(ImageDecoder, EncodePngRefusesAnEmptyPixmap) { EXPECT_FALSE(platform::EncodePng(Pixmap())); }

}  // namespace
