#include "platform/stream_feeder.h"

#include <algorithm>

namespace platform {

StreamFeeder::StreamFeeder(SoundStream& source, bool looping)
    : source_(source),
      looping_(looping),
      pieceFrames_(std::max<size_t>(1, static_cast<size_t>(source.Rate()) * kPieceMilliseconds / 1000))
{
}

void StreamFeeder::Restart()
{
    finished_ = !source_.Rewind();
}

const std::vector<int16_t>& StreamFeeder::Next()
{
    const size_t channels = static_cast<size_t>(source_.Channels());
    piece_.resize(pieceFrames_ * channels);
    size_t done = 0;
    bool emptySinceRewind = false;
    while (!finished_ && done < pieceFrames_) {
        const size_t got = source_.Read(piece_.data() + done * channels, pieceFrames_ - done);
        done += got;
        if (done == pieceFrames_) break;
        // The end of the sound. A looping one goes on from its start within
        // the same piece; one that gives nothing even right after a rewind
        // would loop forever and ends instead.
        if (!looping_ || (emptySinceRewind && got == 0) || !source_.Rewind()) {
            finished_ = true;
            break;
        }
        emptySinceRewind = true;
    }
    piece_.resize(done * channels);
    if (done == 0) finished_ = true;
    return piece_;
}

}  // namespace platform
