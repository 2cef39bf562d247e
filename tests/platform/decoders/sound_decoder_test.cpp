/*
 * Checks DecodeSound against WAV and Ogg bytes built by the fixtures. Well-formed input must
 * decode to signed 16-bit interleaved samples with the right channel count, rate and frame count.
 * Each entry of a table of damaged inputs must be refused with a non-empty reason. Truncation
 * tests cut a WAV at every byte and an Ogg every 97 bytes, checking that no WAV prefix decodes and
 * that a cut Ogg decodes shorter or not at all.
 */
#include "platform/sound_decoder.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/encoded_media.h"
#include "support/media_fixtures.h"

namespace {

using platform::DecodeSound;

// One parameter set: the channel count and the bits per sample passed to MakeWav.
struct WavCase {
    int channels;
    int bits;
};

class WavFormats : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavFormats, DecodeToSignedSixteenBit)
{
    const auto [channels, bits] = GetParam();
    std::string error;
    const auto sound = DecodeSound(fixtures::MakeWav(channels, bits, 22050, 100), &error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(channels, sound->channels);
    EXPECT_EQ(22050, sound->rate);
    ASSERT_EQ(100u, sound->Frames());
    for (int i = 0; i < 100; ++i)
        for (int c = 0; c < channels; ++c) {
            // The test expects sample pattern v for frame i and channel c. For example, i=1 and
            // c=1 give v=1037.
            const int v = (i * 37 + c * 1000) % 30000;
            // For 16 bits the expected value is v-15000, so 1037 becomes -13963. For 8 bits it is
            // (v>>8)*256, so 1037 becomes 4*256=1024: the low byte is lost and the high byte is
            // scaled back up.
            const int expected = bits == 8 ? (v >> 8) * 256 : v - 15000;
            // Samples are interleaved, so frame i, channel c sits at i*channels+c.
            ASSERT_EQ(expected, sound->samples[static_cast<size_t>(i * channels + c)]) << i << "," << c;
        }
}

INSTANTIATE_TEST_SUITE_P(MonoStereo8And16, WavFormats,
                         ::testing::Values(WavCase{1, 8}, WavCase{2, 8}, WavCase{1, 16}, WavCase{2, 16}),
                         [](const auto& info) {
                             // Gives readable test names such as Mono8Bit or Stereo16Bit.
                             return std::string(info.param.channels == 1 ? "Mono" : "Stereo") +
                                    std::to_string(info.param.bits) + "Bit";
                         });

TEST(SoundDecoder, WavSkipsUnknownChunksWithOddLengths)
{
    auto wav = fixtures::MakeWav(1, 16, 11025, 4);
    // Insert a 3-byte "LIST" chunk (padded to 4) between format and data.
    std::vector<uint8_t> extra;
    fixtures::PutTag(extra, "LIST");
    fixtures::PutLe32(extra, 3);
    extra.insert(extra.end(), {1, 2, 3, 0});
    // Offset 36 is where the format chunk ends in the standard WAV layout (12-byte RIFF header
    // plus an 8-byte chunk header and a 16-byte body). This places the LIST chunk before the data
    // chunk.
    wav.insert(wav.begin() + 36, extra.begin(), extra.end());
    const auto sound = DecodeSound(wav);
    ASSERT_TRUE(sound);
    // Four frames only come out if the decoder skips the odd size 3 plus one pad byte, landing
    // exactly on the data chunk.
    EXPECT_EQ(4u, sound->Frames());
}

TEST(SoundDecoder, OggMonoAndStereoDecodeToTheirFullLength)
{
    for (int channels : {1, 2}) {
        std::string error;
        const auto sound = DecodeSound(fixtures::MakeOgg(channels, 22050, 5000), &error);
        ASSERT_TRUE(sound) << error;
        EXPECT_EQ(channels, sound->channels);
        EXPECT_EQ(22050, sound->rate);
        EXPECT_EQ(5000u, sound->Frames());
        int peak = 0;
        // int{s} widens before std::abs, so -32768 has a defined absolute value.
        for (int16_t s : sound->samples) peak = std::max(peak, std::abs(int{s}));
        EXPECT_GT(peak, 10000);  // the 0.5 sine is there, not silence
    }
}

struct SoundDamageCase {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
};

std::vector<uint8_t> GoodWav() { return fixtures::MakeWav(2, 16, 22050, 50); }

// Returns a copy of b with v written little-endian in `bytes` bytes at offset `at`. For example,
// v=6 with 2 bytes at 22 sets b[22]=6 and b[23]=0.
std::vector<uint8_t> WavWithLe(std::vector<uint8_t> b, size_t at, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    return b;
}

std::vector<uint8_t> CutSound(std::vector<uint8_t> b, size_t keep)
{
    // std::min makes a keep past the end leave the bytes whole instead of growing them.
    b.resize(std::min(keep, b.size()));
    return b;
}

// Offsets follow the standard WAV header of GoodWav: 8 is the WAVE tag, 12 the format tag, 16 the
// format size, 20 the format code, 22 the channels, 24 the rate, 34 the bits and 40 the data size.
// Each entry spoils one field.
const SoundDamageCase kSoundDamage[] = {
    {"Empty", [] { return std::vector<uint8_t>{}; }},
    {"UnknownMagic", [] { return std::vector<uint8_t>(100, 7); }},
    {"WavWrongMagic", [] { auto b = GoodWav(); b[8] = 'X'; return b; }},
    {"WavHeaderOnly", [] { return CutSound(GoodWav(), 20); }},
    {"WavDataTruncated", [] { auto b = GoodWav(); return CutSound(b, b.size() - 10); }},
    {"WavHugeDataSize", [] { return WavWithLe(GoodWav(), 40, 0xFFFFFFF0u, 4); }},
    {"WavHugeFormatSize", [] { return WavWithLe(GoodWav(), 16, 0x7FFFFFFFu, 4); }},
    {"WavSixChannels", [] { return WavWithLe(GoodWav(), 22, 6, 2); }},
    {"WavZeroChannels", [] { return WavWithLe(GoodWav(), 22, 0, 2); }},
    {"WavTwentyFourBit", [] { return WavWithLe(GoodWav(), 34, 24, 2); }},
    {"WavAbsurdRate", [] { return WavWithLe(GoodWav(), 24, 0xFFFFFFFFu, 4); }},
    {"WavFloat", [] { return WavWithLe(GoodWav(), 20, 3, 2); }},
    {"WavNoFormat", [] { auto b = GoodWav(); b[12] = 'x'; return b; }},
    {"OggHeaderOnly", [] { return CutSound(fixtures::MakeOgg(1, 22050, 2000), 40); }},
    {"OggWrongMagic", [] { auto b = fixtures::MakeOgg(1, 22050, 2000); b[0] = 'X'; return b; }},
    {"OggDamagedSetup", [] { auto b = fixtures::MakeOgg(1, 22050, 2000); for (size_t i = 100; i < 200; ++i) b[i] ^= 0x55; return b; }},
};

class SoundDamage : public ::testing::TestWithParam<SoundDamageCase> {};

TEST_P(SoundDamage, IsRefusedWithAReason)
{
    std::string error;
    // make() runs inside each test, so every case builds fresh bytes.
    EXPECT_FALSE(DecodeSound(GetParam().make(), &error));
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SoundDamage, ::testing::ValuesIn(kSoundDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundDecoder, EveryTruncatedWavIsRefused)
{
    const auto wav = GoodWav();
    // Every prefix from 0 bytes up to one byte short is tried; a span views the prefix without
    // copying.
    for (size_t keep = 0; keep < wav.size(); ++keep) EXPECT_FALSE(DecodeSound(std::span(wav.data(), keep))) << keep;
}

// An Ogg stream cut in its audio keeps the whole pages before the cut; cut
// in its headers it is refused. Either way nothing is read past the end.
TEST(SoundDecoder, TruncatedOggGivesAShorterSoundOrNothing)
{
    const auto ogg = fixtures::MakeOgg(2, 22050, 20000);
    const auto full = DecodeSound(ogg);
    ASSERT_TRUE(full);
    // A step of 97 bytes samples cut points across the headers and the audio pages without trying
    // every byte.
    for (size_t keep = 0; keep < ogg.size(); keep += 97) {
        const auto cut = DecodeSound(std::span(ogg.data(), keep));
        if (cut) {
            // A cut that still decodes must have lost at least one frame.
            EXPECT_LT(cut->Frames(), full->Frames()) << keep;
        }
    }
    // At 200 bytes the cut falls inside the headers, so it must be refused outright.
    EXPECT_FALSE(DecodeSound(std::span(ogg.data(), 200)));
}

}  // namespace
