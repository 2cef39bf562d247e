#pragma once
// OpenAL Soft configured to write its mix to a wave file instead of a sound
// card, so the backend tests need no audio hardware.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>
#include <filesystem>
#include <fstream>
#include <string>

namespace openaltest {

namespace fs = std::filesystem;

// OpenAL Soft reads its configuration once, at its first use, so the whole
// program shares one wave file, in a folder removed at exit.
struct WaveOutput {
    fs::path folder = fs::temp_directory_path() / ("orielwyn_openal_" + std::to_string(::getpid()));
    fs::path wave = folder / "mix.wav";

    WaveOutput()
    {
        fs::create_directories(folder);
        fs::path conf = folder / "alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=22050\n"
                            << "hrtf=false\n[wave]\nfile=" << wave.string() << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    ~WaveOutput()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

inline const fs::path& WaveFile()
{
    static const WaveOutput output;
    return output.wave;
}

// Peak level of the left and right channels of a 16-bit stereo wave file.
struct Peaks {
    int left = 0;
    int right = 0;
};

inline Peaks ReadPeaks(const fs::path& wave)
{
    std::ifstream in(wave, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Peaks peaks;
    if (bytes.size() < 44) return peaks;
    // Find the "data" chunk after the header.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size = static_cast<uint8_t>(bytes[at + 4]) | static_cast<uint8_t>(bytes[at + 5]) << 8 |
                        static_cast<uint8_t>(bytes[at + 6]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 7])) << 24;
        if (std::string(bytes.data() + at, 4) == "data") {
            size_t end = std::min(bytes.size(), at + 8 + size);
            for (size_t i = at + 8; i + 4 <= end; i += 4) {
                auto left = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
                auto right = static_cast<int16_t>(static_cast<uint8_t>(bytes[i + 2]) | static_cast<uint8_t>(bytes[i + 3]) << 8);
                peaks.left = std::max(peaks.left, std::abs(static_cast<int>(left)));
                peaks.right = std::max(peaks.right, std::abs(static_cast<int>(right)));
            }
            break;
        }
        at += 8 + size + (size & 1);
    }
    return peaks;
}

// The left channel of a 16-bit stereo wave file.
inline std::vector<int16_t> ReadLeft(const fs::path& wave)
{
    std::ifstream in(wave, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> left;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size = static_cast<uint8_t>(bytes[at + 4]) | static_cast<uint8_t>(bytes[at + 5]) << 8 |
                        static_cast<uint8_t>(bytes[at + 6]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 7])) << 24;
        if (std::string(bytes.data() + at, 4) == "data") {
            size_t end = std::min(bytes.size(), at + 8 + size);
            for (size_t i = at + 8; i + 4 <= end; i += 4)
                left.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
            break;
        }
        at += 8 + size + (size & 1);
    }
    return left;
}

}  // namespace openaltest
