// Ogg Vorbis through libvorbisfile, reading from memory through callbacks.
// libvorbisfile reports errors by return codes, so no jumps are involved.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "platform/decoders/decode_limits.h"
#include "platform/decoders/sound_formats.h"
#include "platform/stream.h"

namespace platform::decoders {
namespace {

struct MemorySource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

size_t ReadCallback(void* out, size_t size, size_t count, void* source)
{
    auto* src = static_cast<MemorySource*>(source);
    if (size == 0) return 0;
    const size_t n = std::min(count, (src->size - src->pos) / size);
    std::memcpy(out, src->data + src->pos, n * size);
    src->pos += n * size;
    return n;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence)
{
    auto* src = static_cast<MemorySource*>(source);
    int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<int64_t>(src->pos);
    else if (whence == SEEK_END) base = static_cast<int64_t>(src->size);
    else if (whence != SEEK_SET) return -1;
    if (offset > static_cast<int64_t>(src->size) || offset < -static_cast<int64_t>(src->size)) return -1;
    const int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(src->size)) return -1;
    src->pos = static_cast<size_t>(target);
    return 0;
}

long TellCallback(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->pos); }

std::nullopt_t RejectOgg(std::string& error, const char* reason)
{
    error = std::string("Ogg Vorbis: ") + reason;
    return std::nullopt;
}

// The stream's format when this game can play it; else null and the reason.
const vorbis_info* CheckFormat(OggVorbis_File& file, std::string& error)
{
    const vorbis_info* info = ov_info(&file, -1);
    if (!info) return RejectOgg(error, "stream has no information header"), nullptr;
    if (info->channels != 1 && info->channels != 2) return RejectOgg(error, "only mono and stereo are supported"), nullptr;
    if (info->rate < kMinSampleRate || info->rate > kMaxSampleRate)
        return RejectOgg(error, "sample rate is out of range"), nullptr;
    // Chained streams may change their format midway; every link must match
    // the first.
    for (int link = 1; link < ov_streams(&file); ++link) {
        const vorbis_info* other = ov_info(&file, link);
        if (!other || other->channels != info->channels || other->rate != info->rate)
            return RejectOgg(error, "links of the stream differ in format"), nullptr;
    }
    return info;
}

// Callbacks over a platform stream, for decoding a file as it plays.
size_t StreamReadCallback(void* out, size_t size, size_t count, void* source)
{
    if (size == 0) return 0;
    return static_cast<Stream*>(source)->Read(out, size * count) / size;
}

int StreamSeekCallback(void* source, ogg_int64_t offset, int whence)
{
    auto* stream = static_cast<Stream*>(source);
    int64_t base = 0;
    if (whence == SEEK_CUR) base = stream->Pos();
    else if (whence == SEEK_END) base = stream->Size();
    else if (whence != SEEK_SET) return -1;
    const int64_t target = base + offset;
    if (target < 0 || target > stream->Size()) return -1;
    return stream->Seek(target) ? 0 : -1;
}

long StreamTellCallback(void* source) { return static_cast<long>(static_cast<Stream*>(source)->Pos()); }

// Closes the decoder on every way out.
struct VorbisFile {
    OggVorbis_File file{};
    bool open = false;
    ~VorbisFile()
    {
        if (open) ov_clear(&file);
    }
};

}  // namespace

bool LooksLikeOgg(std::span<const uint8_t> bytes)
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<AudioSample> DecodeOgg(std::span<const uint8_t> bytes, std::string& error)
{
    MemorySource source{bytes.data(), bytes.size(), 0};
    const ov_callbacks callbacks{ReadCallback, SeekCallback, nullptr, TellCallback};
    VorbisFile vf;
    if (ov_open_callbacks(&source, &vf.file, nullptr, 0, callbacks) != 0) return RejectOgg(error, "not a Vorbis stream");
    vf.open = true;

    const vorbis_info* info = CheckFormat(vf.file, error);
    if (!info) return std::nullopt;

    AudioSample sample;
    sample.channels = info->channels;
    sample.rate = static_cast<int>(info->rate);
    // The length in the stream is only a hint: a damaged file may claim any
    // length, so the reservation is also bounded by what its size could hold.
    const ogg_int64_t total = ov_pcm_total(&vf.file, -1);
    if (total > 0) {
        const int64_t hinted = std::min<int64_t>(total * info->channels, kMaxSoundSamples);
        const int64_t plausible = static_cast<int64_t>(bytes.size()) * 64;
        sample.samples.reserve(static_cast<size_t>(std::min(hinted, plausible)));
    }
    char buffer[16384];
    int section = 0;
    while (true) {
        const long got = ov_read(&vf.file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the data; go on after it
        if (got < 0) return RejectOgg(error, "stream is damaged");
        const vorbis_info* now = ov_info(&vf.file, section);
        if (!now || now->channels != sample.channels) return RejectOgg(error, "links of the stream differ in format");
        const size_t values = static_cast<size_t>(got) / 2;
        if (static_cast<int64_t>(sample.samples.size() + values) > kMaxSoundSamples)
            return RejectOgg(error, "sound is too long");
        const size_t at = sample.samples.size();
        sample.samples.resize(at + values);
        std::memcpy(sample.samples.data() + at, buffer, values * 2);
    }
    // A stream cut short inside a frame leaves a partial frame at the end.
    sample.samples.resize(sample.Frames() * static_cast<size_t>(sample.channels));
    if (sample.samples.empty()) return RejectOgg(error, "stream holds no samples");
    return sample;
}

namespace {

// Ogg Vorbis decoded from a stream as it is read. libvorbisfile keeps only
// its codebooks and the page being decoded, so a long track costs a few
// hundred kilobytes instead of its whole length in samples.
class OggSoundStream final : public SoundStream {
public:
    OggSoundStream(std::unique_ptr<Stream> source, std::unique_ptr<VorbisFile> vf, int channels, int rate,
                   size_t frames)
        : SoundStream(channels, rate, frames), source_(std::move(source)), vf_(std::move(vf))
    {
    }

    size_t Read(int16_t* out, size_t frames) override
    {
        const size_t frameBytes = static_cast<size_t>(Channels()) * 2;
        size_t done = 0;
        while (done < frames && !ended_) {
            const size_t want = std::min<size_t>((frames - done) * frameBytes, 1 << 20);
            int section = 0;
            const long got = ov_read(&vf_->file, reinterpret_cast<char*>(out + done * Channels()),
                                     static_cast<int>(want), 0, 2, 1, &section);
            if (got == OV_HOLE) continue;  // a gap in the data; go on after it
            if (got <= 0) {
                ended_ = true;  // the end, or damage: the sound stops here
                break;
            }
            const vorbis_info* now = ov_info(&vf_->file, section);
            if (!now || now->channels != Channels()) {
                ended_ = true;
                break;
            }
            // ov_read hands out whole frames, as the buffer holds whole frames.
            done += static_cast<size_t>(got) / frameBytes;
        }
        return done;
    }

    bool Rewind() override
    {
        // A sample-exact seek: a looping track must join its end to its very
        // first sample.
        if (ov_pcm_seek(&vf_->file, 0) != 0) return false;
        ended_ = false;
        return true;
    }

private:
    std::unique_ptr<Stream> source_;  // read by the decoder through the callbacks
    std::unique_ptr<VorbisFile> vf_;
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<SoundStream> OpenOggStream(std::unique_ptr<Stream> source, std::string& error)
{
    const ov_callbacks callbacks{StreamReadCallback, StreamSeekCallback, nullptr, StreamTellCallback};
    auto vf = std::make_unique<VorbisFile>();
    if (ov_open_callbacks(source.get(), &vf->file, nullptr, 0, callbacks) != 0)
        return RejectOgg(error, "not a Vorbis stream"), nullptr;
    vf->open = true;
    const vorbis_info* info = CheckFormat(vf->file, error);
    if (!info) return nullptr;
    if (!ov_seekable(&vf->file)) return RejectOgg(error, "stream cannot be rewound"), nullptr;
    const ogg_int64_t total = ov_pcm_total(&vf->file, -1);
    const int channels = info->channels;
    const int rate = static_cast<int>(info->rate);
    return std::make_unique<OggSoundStream>(std::move(source), std::move(vf), channels, rate,
                                            total > 0 ? static_cast<size_t>(total) : 0);
}

}  // namespace platform::decoders
