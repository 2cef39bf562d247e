/*
 * Loads images, sounds and streams from files and turns any failure into a fatal ErrorMessage, so
 * a call either returns a non-null result or never returns. Images and sounds are read whole and
 * handed to the media_loader builders. Music is instead opened as a stream that the audio device
 * decodes as it plays. Each image also gets a deferred reader for its double-resolution sibling
 * file.
 */
#include "base/load_or_fail.h"

#include "base/error.h"
#include "base/media_loader.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/sound_decoder.h"
#include "platform/stream.h"

namespace {

// The picture's double-resolution file beside it, when there is one, read
// when it is first needed.
void AttachDetailFile(platform::Image& image, const std::string& path, int firstCell, int flags)
{
    // The lambda captures only the sibling's name, so that file is read when the detail is first
    // needed, not now; a missing sibling just means no detail.
    SetDetailFromBytes(image, [fine = DetailName(path)] { return platform::ReadWholeFile(fine); }, firstCell, flags);
}

}  // namespace

std::shared_ptr<platform::Image> LoadImageOrFail(const std::string& path, int flags)
{
    const auto bytes = platform::ReadWholeFile(path);
    std::shared_ptr<platform::Image> image;
    if (bytes) image = ImageFromBytes(*bytes, flags);
    // ErrorMessage throws, so the dereference below is reached only with an image.
    if (!image) ErrorMessage("Error loading bitmap " + path, 1);
    AttachDetailFile(*image, path, 0, flags);
    return image;
}

std::shared_ptr<platform::Image> LoadAnimImageOrFail(const std::string& path, int cellWidth, int cellHeight,
                                                     int firstCell, int cellCount, int flags)
{
    const auto bytes = platform::ReadWholeFile(path);
    std::shared_ptr<platform::Image> image;
    if (bytes) image = AnimImageFromBytes(*bytes, cellWidth, cellHeight, firstCell, cellCount, flags);
    if (!image) ErrorMessage("Error loading anim bitmap " + path, 1);
    AttachDetailFile(*image, path, firstCell, flags);
    return image;
}

std::shared_ptr<platform::Sound> LoadSoundOrFail(const std::string& path, int flags)
{
    const auto bytes = platform::ReadWholeFile(path);
    std::shared_ptr<platform::Sound> sound;
    if (bytes) sound = SoundFromBytes(*bytes, flags);
    if (!sound) ErrorMessage("Error loading sample " + path, 1);
    return sound;
}

std::shared_ptr<platform::Sound> StreamSoundOrFail(const std::string& path, int flags)
{
    std::shared_ptr<platform::Sound> sound;
    if (platform::AudioDevice* audio = platform::Get().audio) {
        // No device, or a file that cannot be opened or decoded, leaves sound null, and the report
        // follows.
        if (auto source = platform::OpenSoundStream(platform::OpenReadStream(path)))
            sound = audio->OpenStreamedSound(std::move(source), (flags & platform::kSoundLoop) != 0);
    }
    if (!sound) ErrorMessage("Error loading sample " + path, 1);
    return sound;
}

std::unique_ptr<platform::Stream> OpenFileOrFail(const std::string& path)
{
    auto stream = platform::OpenReadStream(path);
    if (!stream) ErrorMessage("Error loading file " + path, 1);
    return stream;
}
