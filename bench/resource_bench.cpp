// Measures loading the game's resources: opening the archive (reading and
// inflating every entry), decoding every picture in it, loading every sound
// effect, opening the music for streaming, and the peak memory of the whole
// run.
//
//   resource_bench [GAME_ROOT] [ROUNDS]
//
// GAME_ROOT is the folder holding data/ (default: the source tree). Each
// phase runs ROUNDS times (default 5); the fastest and the median round are
// shown. Pictures go through the headless drawing layer and sounds through
// the recording audio device, so the figures are decoding and copying,
// without a GPU upload or a sound card. Not a test: run it by hand.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/media_loader.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/fake_audio.h"
#include "platform/headless/headless_platform.h"
#include "platform/image_decoder.h"
#include "platform/services.h"
#include "platform/sound_decoder.h"
#include "platform/stream.h"
#include "resources/pak_file_manager.h"
#include "resources/pak_item.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double fastest = 0;
    double median = 0;
};

Figures Time(int rounds, const std::function<void()>& phase)
{
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        phase();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

// The process's resident peak so far, in MiB.
double PeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void Report(const char* what, const Figures& f, const std::string& extra)
{
    std::printf("%-44s fastest %8.1f ms   median %8.1f ms   %s\n", what, f.fastest, f.median, extra.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string root = argc > 1 ? argv[1] : ORIELWYN_SOURCE_ROOT;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::string resources = root + "/data/resources";
    if (platform::FileType(resources + "/data.pak") != platform::FileKind::File) {
        std::fprintf(stderr, "resource_bench: no %s/data.pak (build the data_pak target first)\n", resources.c_str());
        return 1;
    }
    platform::HeadlessPlatform headless;
    platform::FakeAudioDevice audio(headless.clock);
    platform::Get().audio = &audio;
    audio.SetDriver("OpenAL Generic Software");

    std::printf("resource_bench: %s, %d rounds, start peak %.1f MiB\n", root.c_str(), rounds, PeakMiB());

    // 1. Open the archive: read, inflate every entry, add the loose files.
    std::unique_ptr<TPakFileManager> manager;
    const Figures open = Time(rounds, [&] { manager = TPakFileManager::Create(resources, ".pak"); });
    size_t entryBytes = 0, images = 0;
    for (const auto& [key, item] : manager->Map) {
        entryBytes += item->Data.size();
        if (item->VarType == kPakImage) ++images;
    }
    Report("open archive (inflate all entries)", open,
           std::to_string(manager->Map.size()) + " entries, " + std::to_string(entryBytes / 1024) + " KiB inflated");

    // 2. Decode every picture in it, to pixels and to drawable images.
    size_t pixels = 0, failed = 0;
    const Figures decode = Time(rounds, [&] {
        pixels = failed = 0;
        for (const auto& [key, item] : manager->Map) {
            if (item->VarType != kPakImage) continue;
            const auto pixmap = item->GetPixmap();
            if (!pixmap) {
                ++failed;
                continue;
            }
            pixels += static_cast<size_t>(pixmap->width) * static_cast<size_t>(pixmap->height);
        }
    });
    Report("decode every archive picture", decode,
           std::to_string(images) + " pictures, " + std::to_string(pixels / 1000) + " kpixels" +
               (failed ? ", " + std::to_string(failed) + " FAILED" : ""));
    std::vector<std::shared_ptr<platform::Image>> kept;
    const Figures create = Time(rounds, [&] {
        kept.clear();
        for (const auto& [key, item] : manager->Map)
            if (item->VarType == kPakImage)
                if (auto image = item->GetImage(-1)) kept.push_back(std::move(image));
    });
    Report("  ... as drawable images (headless)", create, std::to_string(kept.size()) + " images");

    // 3. Every sound effect and the music, from the loose data folders.
    std::vector<std::string> effects;
    if (const auto names = platform::ReadDir(root + "/data/sound"))
        for (const auto& n : *names) effects.push_back(root + "/data/sound/" + n);
    std::sort(effects.begin(), effects.end());
    std::vector<std::shared_ptr<platform::Sound>> sounds;
    double seconds = 0;
    const Figures effectTime = Time(rounds, [&] {
        sounds.clear();
        seconds = 0;
        for (const auto& path : effects) {
            const auto bytes = platform::ReadWholeFile(path);
            if (!bytes) continue;
            if (auto sound = SoundFromBytes(*bytes, 0)) {
                seconds += sound->Seconds();
                sounds.push_back(std::move(sound));
            }
        }
    });
    Report("load every sound effect", effectTime,
           std::to_string(sounds.size()) + "/" + std::to_string(effects.size()) + " sounds, " +
               std::to_string(static_cast<int>(seconds * 1000)) + " ms of sound");

    std::vector<std::string> tracks;
    if (const auto names = platform::ReadDir(root + "/data/music"))
        for (const auto& n : *names) tracks.push_back(root + "/data/music/" + n);
    // The music is decoded as it plays: what start-up waits for is opening
    // the track and queueing its first pieces.
    double musicSeconds = 0;
    size_t musicLoaded = 0;
    platform::AudioDevice& device = *platform::Get().audio;
    const Figures musicTime = Time(rounds, [&] {
        musicSeconds = 0;
        musicLoaded = 0;
        for (const auto& path : tracks) {
            auto source = platform::OpenSoundStream(platform::OpenReadStream(path));
            if (!source) continue;
            if (auto sound = device.OpenStreamedSound(std::move(source), true)) {
                device.AllocChannel()->Cue(sound);
                musicSeconds += sound->Seconds();
                ++musicLoaded;
            }
        }
    });
    Report("open the music and queue its first second (streamed)", musicTime,
           std::to_string(musicLoaded) + " track(s), " + std::to_string(static_cast<int>(musicSeconds)) + " s");

    std::printf("peak resident memory: %.1f MiB\n", PeakMiB());
    return failed == 0 && sounds.size() == effects.size() && musicLoaded == tracks.size() ? 0 : 1;
}
