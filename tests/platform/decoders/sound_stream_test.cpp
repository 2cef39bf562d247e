/*
 * Checks OpenSoundStream: reading a stream in pieces must give exactly the samples DecodeSound
 * gives for the same bytes, both before and after Rewind. Bytes that are no playable sound must
 * yield nullptr and a specific reason string. A damaged Ogg must either fail to open with a reason
 * or end without yielding more samples than the whole decode.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sound_decoder.h"
#include "platform/stream.h"
#include "support/encoded_media.h"
#include "support/media_fixtures.h"

namespace {

using platform::OpenSoundStream;

// Wraps a byte vector in a MemoryStream, the form OpenSoundStream takes.
std::unique_ptr<platform::Stream> Bytes(std::vector<uint8_t> bytes)
{
    return std::make_unique<platform::MemoryStream>(std::move(bytes));
}

// Everything the stream gives, read in pieces of the given sizes in turn.
std::vector<int16_t> ReadAll(platform::SoundStream& stream, const std::vector<size_t>& pieces)
{
    std::vector<int16_t> all;
    for (size_t i = 0;; ++i) {
        // Piece sizes repeat in turn; {1, 777, 4096, 3} reads 1, then 777, then 4096, then 3, then
        // 1 again.
        const size_t frames = pieces[i % pieces.size()];
        // The buffer holds frames times channels samples, because Read counts frames, not samples.
        std::vector<int16_t> piece(frames * static_cast<size_t>(stream.Channels()));
        const size_t got = stream.Read(piece.data(), frames);
        EXPECT_LE(got, frames);
        // Only the got frames that were filled are kept; the rest of the buffer is ignored.
        all.insert(all.end(), piece.begin(), piece.begin() + static_cast<long>(got * stream.Channels()));
        // A short read is taken as the end; one more read must then give 0 frames, so a stream
        // cannot resume after ending.
        if (got < frames) {
            std::vector<int16_t> more(piece.size());
            EXPECT_EQ(stream.Read(more.data(), frames), 0u) << "nothing after the end";
            return all;
        }
    }
}

TEST(SoundStream, OggReadInPiecesIsTheWholeDecodeSampleForSample)
{
    for (int channels : {1, 2}) {
        const auto ogg = fixtures::MakeOgg(channels, 22050, 30000);
        const auto whole = platform::DecodeSound(ogg);
        ASSERT_TRUE(whole);
        std::string error;
        auto stream = OpenSoundStream(Bytes(ogg), &error);
        ASSERT_NE(stream, nullptr) << error;
        EXPECT_EQ(stream->Channels(), channels);
        EXPECT_EQ(stream->Rate(), 22050);
        EXPECT_EQ(stream->Frames(), whole->Frames());
        // Odd piece sizes cross the decoder's own packet boundaries anywhere.
        EXPECT_EQ(ReadAll(*stream, {1, 777, 4096, 3}), whole->samples) << channels;
        // A rewind goes back to the very first sample, as a loop needs.
        ASSERT_TRUE(stream->Rewind());
        // A single piece size of 5000 after the rewind checks that the result does not depend on
        // how reads are split.
        EXPECT_EQ(ReadAll(*stream, {5000}), whole->samples) << channels;
    }
}

TEST(SoundStream, WavStreamsItsSamples)
{
    const auto wav = fixtures::MakeWav(2, 16, 8000, 1234);
    const auto whole = platform::DecodeSound(wav);
    ASSERT_TRUE(whole);
    auto stream = OpenSoundStream(Bytes(wav));
    ASSERT_NE(stream, nullptr);
    // 1234 frames is the count passed to MakeWav, known before any read.
    EXPECT_EQ(stream->Frames(), 1234u);
    EXPECT_EQ(ReadAll(*stream, {100}), whole->samples);
    ASSERT_TRUE(stream->Rewind());
    EXPECT_EQ(ReadAll(*stream, {2000}), whole->samples);
}

TEST(SoundStream, WhatIsNoPlayableSoundGivesAReason)
{
    auto ogg = fixtures::MakeOgg(1, 22050, 5000);
    // The first 40 bytes of the Ogg stream, too short to hold its headers.
    std::vector<uint8_t> headOnly(ogg.begin(), ogg.begin() + 40);
    auto wav = fixtures::MakeWav(1, 16, 8000, 100);
    wav[20] = 3;  // a floating-point format
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "no data"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "unknown sound format"},
        {"ogg cut in its headers", headOnly, "Ogg Vorbis: not a Vorbis stream"},
        {"wav of floats", wav, "WAV: only PCM samples are supported"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Each case expects an exact reason string, not just a non-empty one.
        EXPECT_EQ(OpenSoundStream(Bytes(c.bytes), &error), nullptr) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
    std::string error;
    // A null stream is reported the same way as empty data.
    EXPECT_EQ(OpenSoundStream(nullptr, &error), nullptr);
    EXPECT_EQ(error, "no data");
}

TEST(SoundStream, DamagedTrackEndsInsteadOfPlayingOn)
{
    const auto ogg = fixtures::MakeOgg(1, 22050, 40000);
    const auto whole = platform::DecodeSound(ogg);
    ASSERT_TRUE(whole);
    auto cut = ogg;
    // Keeps two thirds of the bytes, cutting into the audio.
    cut.resize(ogg.size() * 2 / 3);
    auto scrambled = ogg;
    // Flips 200 bytes in the middle of the file.
    for (size_t i = ogg.size() / 2; i < ogg.size() / 2 + 200; ++i) scrambled[i] ^= 0x5A;
    for (const auto* bytes : {&cut, &scrambled}) {
        std::string error;
        auto stream = OpenSoundStream(Bytes(*bytes), &error);
        // Failing to open is allowed, but then a reason must be given.
        if (!stream) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        // Whatever survives is played, then the track ends for good.
        EXPECT_LE(ReadAll(*stream, {4096}).size(), whole->samples.size());
    }
}

}  // namespace
