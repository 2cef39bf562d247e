/*
 * Keeps the window's drawing-area size between runs in a one-line text file of two decimal
 * numbers. Reading checks the exact layout and the size bounds, and gives nothing when either
 * fails. KeepWindowSize writes only when the size has changed. RestoreWindowSize applies the kept
 * size when one was read. Both get their path from WindowSizePath, so they always use the same
 * file.
 */
#include "core/window_size.h"

#include <charconv>

#include "platform/files.h"
#include "platform/os.h"
#include "platform/system.h"

namespace {

constexpr const char* kWindowSizeFile = "window.txt";

// Both sides must lie in the header's bounds, so 1024 by 768 passes, while 200 by 768 or 20000 by
// 768 is refused.
bool Possible(TWindowSize size)
{
    return size.width >= MinKeptWindowWidth && size.height >= MinKeptWindowHeight &&
           size.width <= MaxKeptWindowSide && size.height <= MaxKeptWindowSide;
}

// Reads one decimal number at `at`, moving past it.
bool ReadNumber(const char*& at, const char* end, int& value)
{
    // from_chars takes no leading space or plus sign, so " 1024 768" fails here.
    const auto [next, error] = std::from_chars(at, end, value);
    if (error != std::errc() || next == at) return false;
    at = next;
    return true;
}

}  // namespace

std::string WindowSizePath(const std::string& subPath) { return subPath + kWindowSizeFile; }

std::optional<TWindowSize> ReadWindowSize(const std::string& path)
{
    const auto bytes = platform::ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    const std::string text(bytes->begin(), bytes->end());
    const char* at = text.data();
    const char* end = at + text.size();
    TWindowSize size;
    // The text must be exactly width, one space, height and at most a single closing newline:
    // "1024 768\n" reads, while "1024 768\r\n" or "1024  768" does not.
    const bool read = ReadNumber(at, end, size.width) && at < end && *at++ == ' ' &&
                      ReadNumber(at, end, size.height) && (at == end || (*at == '\n' && at + 1 == end));
    if (!read || !Possible(size)) {
        platform::Trace("window size file " + path + " ignored");
        return std::nullopt;
    }
    return size;
}

bool WriteWindowSize(const std::string& path, TWindowSize size)
{
    // An impossible size is never written, so a window shrunk below the minimum leaves the earlier
    // kept size in place.
    if (!Possible(size)) return false;
    return platform::WriteFileSafely(path, std::to_string(size.width) + " " + std::to_string(size.height) + "\n");
}

void KeepWindowSize(platform::System& system, const std::string& subPath)
{
    TWindowSize size;
    system.ClientSize(size.width, size.height);
    // Unchanged sizes are not written again: most runs never resize.
    const std::string path = WindowSizePath(subPath);
    const auto kept = ReadWindowSize(path);
    // A missing or damaged file reads as nothing and is then written over with the present size.
    if (kept && kept->width == size.width && kept->height == size.height) return;
    WriteWindowSize(path, size);
}

void RestoreWindowSize(platform::System& system, const std::string& subPath)
{
    if (const auto kept = ReadWindowSize(WindowSizePath(subPath))) system.SetClientSize(kept->width, kept->height);
}
