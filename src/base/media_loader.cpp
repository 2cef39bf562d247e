/*
 * Builds platform images and sounds from bytes in memory: the platform decoder runs first, and its
 * result goes to the drawing layer or the audio device. A failure returns null and writes a short
 * reason through the optional out-pointer; decoder failures leave the reason to the decoder.
 * Detail images get a deferred reader whose bytes are decoded only when the drawing layer asks for
 * them.
 */
#include "base/media_loader.h"

#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/image_decoder.h"
#include "platform/services.h"
#include "platform/sound_decoder.h"

namespace {

void Tell(std::string* reason, const std::string& text)
{
    // A null pointer means the caller wants no reason.
    if (reason) *reason = text;
}

}  // namespace

std::shared_ptr<platform::Image> ImageFromBytes(std::span<const uint8_t> bytes, int flags, std::string* reason)
{
    platform::Graphics* graphics = platform::Get().graphics;
    // The comma expression sets the reason, then returns null.
    if (!graphics) return Tell(reason, "no drawing layer"), nullptr;
    const auto pixmap = platform::DecodeImage(bytes, reason);
    // DecodeImage has already written its own reason.
    if (!pixmap) return nullptr;
    auto image = graphics->CreateImage(*pixmap, flags);
    if (!image) Tell(reason, "the drawing layer refused the picture");
    return image;
}

std::shared_ptr<platform::Image> AnimImageFromBytes(std::span<const uint8_t> bytes, int cellWidth, int cellHeight,
                                                    int firstCell, int cellCount, int flags, std::string* reason)
{
    platform::Graphics* graphics = platform::Get().graphics;
    if (!graphics) return Tell(reason, "no drawing layer"), nullptr;
    const auto pixmap = platform::DecodeImage(bytes, reason);
    if (!pixmap) return nullptr;
    auto image = graphics->CreateAnimImage(*pixmap, cellWidth, cellHeight, firstCell, cellCount, flags);
    if (!image) Tell(reason, "the picture does not hold the frames asked for");
    return image;
}

std::string DetailName(const std::string& name)
{
    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.find_last_of('.');
    const size_t at = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? name.size() : dot;
    return name.substr(0, at) + "@2x" + name.substr(at);
}

void SetDetailFromBytes(platform::Image& image, std::function<std::optional<std::vector<uint8_t>>()> read,
                        int firstCell, int flags)
{
    platform::Graphics::SetDetailSource(
        image,
        [read = std::move(read)]() -> std::optional<platform::Pixmap> {
            const auto bytes = read();
            if (!bytes) return std::nullopt;
            return platform::DecodeImage(*bytes);
        },
        2, firstCell, flags);
}

std::shared_ptr<platform::Sound> SoundFromBytes(std::span<const uint8_t> bytes, int flags, std::string* reason)
{
    platform::AudioDevice* audio = platform::Get().audio;
    if (!audio) return Tell(reason, "no audio device"), nullptr;
    const auto sample = platform::DecodeSound(bytes, reason);
    if (!sample) return nullptr;
    // Only the loop bit of flags reaches the device.
    auto sound = audio->LoadSound(*sample, (flags & platform::kSoundLoop) != 0);
    if (!sound) Tell(reason, "the audio device refused the sound");
    return sound;
}
