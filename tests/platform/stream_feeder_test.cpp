#include "platform/stream_feeder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::AudioSample;
using platform::StreamFeeder;

// A stereo ramp: frame i holds i and -i, so any gap, repeat or swap shows.
AudioSample Ramp(size_t frames, int rate = 1000)
{
    AudioSample sample;
    sample.channels = 2;
    sample.rate = rate;
    for (size_t i = 0; i < frames; ++i) {
        sample.samples.push_back(static_cast<int16_t>(i));
        sample.samples.push_back(static_cast<int16_t>(-static_cast<int>(i)));
    }
    return sample;
}

TEST(StreamFeeder, LoopingStreamJoinsItsEndToItsStartInsideAPiece)
{
    // Pieces are 250 frames at 1000 frames a second; lengths that do not
    // divide into them put the seam inside a piece, at its edge, or leave
    // the whole sound shorter than one piece.
    for (size_t length : {1000u, 1001u, 999u, 250u, 100u, 1u}) {
        auto source = platform::SampleStream(Ramp(length));
        StreamFeeder feeder(*source, true);
        ASSERT_EQ(feeder.PieceFrames(), 250u);
        feeder.Restart();
        std::vector<int16_t> heard;
        for (int piece = 0; piece < 12; ++piece) {
            const auto& next = feeder.Next();
            ASSERT_EQ(next.size(), 500u) << "every piece of a loop is whole; length " << length;
            heard.insert(heard.end(), next.begin(), next.end());
        }
        EXPECT_FALSE(feeder.Finished());
        for (size_t frame = 0; frame < heard.size() / 2; ++frame) {
            ASSERT_EQ(heard[frame * 2], static_cast<int16_t>(frame % length)) << "length " << length;
            ASSERT_EQ(heard[frame * 2 + 1], static_cast<int16_t>(-static_cast<int>(frame % length)));
        }
    }
}

TEST(StreamFeeder, StreamThatDoesNotLoopEndsWithAShortPiece)
{
    auto source = platform::SampleStream(Ramp(600));
    StreamFeeder feeder(*source, false);
    feeder.Restart();
    EXPECT_EQ(feeder.Next().size(), 500u);
    EXPECT_EQ(feeder.Next().size(), 500u);
    EXPECT_FALSE(feeder.Finished());
    const auto& last = feeder.Next();
    ASSERT_EQ(last.size(), 200u);
    EXPECT_EQ(last[0], 500);
    EXPECT_EQ(last[198], 599);
    EXPECT_TRUE(feeder.Finished());
    EXPECT_TRUE(feeder.Next().empty());
    // Restarting plays it again from the top.
    feeder.Restart();
    EXPECT_FALSE(feeder.Finished());
    EXPECT_EQ(feeder.Next()[0], 0);
}

// A source that has nothing to give, even after a rewind.
class EmptySource final : public platform::SoundStream {
public:
    EmptySource() : SoundStream(1, 8000, 0) {}
    size_t Read(int16_t*, size_t) override { return 0; }
    bool Rewind() override
    {
        ++rewinds;
        return true;
    }
    int rewinds = 0;
};

TEST(StreamFeeder, LoopOverNothingEndsInsteadOfSpinning)
{
    EmptySource source;
    StreamFeeder feeder(source, true);
    EXPECT_TRUE(feeder.Next().empty());
    EXPECT_TRUE(feeder.Finished());
    EXPECT_LE(source.rewinds, 1);
}

}  // namespace
