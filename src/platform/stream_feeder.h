#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound_decoder.h"

namespace platform {

// Cuts a sound stream into the pieces an audio backend queues for its
// mixer, the same way for every backend. A looping stream is joined to its
// own start inside a piece, so the seam reaches the mixer as one run of
// samples: no short piece, no gap, no click.
class StreamFeeder {
public:
    // Pieces a playing stream keeps queued, and the length of one. Four
    // quarter-seconds ride out a frame that stalls for most of a second,
    // and hold 176 KB of CD-quality stereo.
    static constexpr int kPieces = 4;
    static constexpr int kPieceMilliseconds = 250;

    StreamFeeder(SoundStream& source, bool looping);

    // Frames in one piece of this stream.
    size_t PieceFrames() const { return pieceFrames_; }
    // From the first frame again.
    void Restart();
    // The next piece, held until the next call: PieceFrames() frames, fewer
    // only for the last piece of a stream that does not loop, and empty once
    // that has been handed out (or when the source yields nothing).
    const std::vector<int16_t>& Next();
    // Whether the last piece has been handed out.
    bool Finished() const { return finished_; }

private:
    SoundStream& source_;
    bool looping_;
    size_t pieceFrames_;
    std::vector<int16_t> piece_;
    bool finished_ = false;
};

}  // namespace platform
