/*
 * Wraps POSIX file calls for the game, and the calls that touch the disk first pass their path
 * through ResolvePath, so a part whose case differs from the name on disk still finds it. Saves go
 * through WriteWithMode, which writes a temporary beside the target, flushes it, renames it over
 * the target and flushes the folder; both WriteFileSafely forms, CopyFile and CopyFileSafely share
 * it. Two process-wide test hooks, a pending write fault and a countdown of changes, are read by
 * later calls: a write takes the fault and ticks the countdown, and folder creation and deletions
 * tick it through DieIfStopped.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "platform/services.h"
#include "platform/system.h"

namespace platform {

namespace {

// True for anything stat reaches; stat follows links, so a link whose target is missing counts as
// missing.
bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Splits on both separators; the game's own paths use "/" but a few may
// arrive with "\".
std::vector<std::string> SplitPath(const std::string& path)
{
    // Empty parts are kept ("/a//b" gives "", "a", "", "b"), so ResolvePath can rejoin them with
    // "/" and rebuild a leading slash or a doubled separator as written.
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    parts.push_back(part);
    return parts;
}

// The file a path finally names, following symbolic links (a relative link
// from its own folder); empty when the links go round in a circle.
std::string FollowLinks(std::string path)
{
    constexpr int kMostLinks = 40;
    // Each hop reads one link; once lstat fails (a missing file) or finds no link, that path is
    // the answer. A relative target is joined to the link's folder: "dir/a.cfg" pointing at
    // "b.cfg" becomes "dir/b.cfg".
    for (int hops = 0; hops < kMostLinks; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        // A link's st_size is its target's length; readlink writes no terminator, and only the n
        // bytes it returns are used.
        std::vector<char> buffer(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4095) + 1);
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n <= 0) return path;
        std::string target(buffer.data(), static_cast<size_t>(n));
        if (target.front() != '/') {
            const size_t slash = path.find_last_of('/');
            if (slash != std::string::npos) target = path.substr(0, slash + 1) + target;
        }
        path = std::move(target);
    }
    // Still a link after kMostLinks hops counts as a circle; WriteWithMode turns this empty result
    // into ELOOP.
    return std::string();
}

}  // namespace

std::string ResolvePath(const std::string& path)
{
    if (path.empty()) return path;
    std::string normal = path;
    for (char& c : normal)
        if (c == '\\') c = '/';
    // A path that exists as written (backslashes turned into slashes) returns without listing any
    // folder.
    if (Exists(normal)) return normal;

    const std::vector<std::string> parts = SplitPath(normal);
    std::string result;
    bool lost = false;  // once a part matches nothing, the rest stay as written
    // With data/Maps/x.txt on disk, "Data/maps/x.txt" goes: "Data" is missing, so "." is listed
    // and "data" matched; "data/maps" is missing, so "data" is listed and "Maps" matched;
    // "data/Maps/x.txt" then exists as joined.
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (i > 0) result += '/';
        // An empty first part leaves result empty, and the next separator makes it "/", so an
        // absolute path is looked up from the root.
        if (part.empty() || part == "." || part == ".." || lost) {
            result += part;
            continue;
        }
        const std::string candidate = result + part;
        if (Exists(candidate)) {
            result = candidate;
            continue;
        }
        // An empty result means the first part of a relative path, looked up in the current
        // folder.
        const std::string folder = result.empty() ? "." : result;
        std::string found;
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (dirent* entry = ::readdir(dir)) {
                // When several names differ only in case, the first in readdir order wins.
                if (::strcasecmp(entry->d_name, part.c_str()) == 0) {
                    found = entry->d_name;
                    break;
                }
            }
            ::closedir(dir);
        }
        // A folder that cannot be opened behaves like one with no match.
        if (found.empty()) {
            lost = true;
            result += part;
        } else {
            result += found;
        }
    }
    return result;
}

FileKind FileType(const std::string& path)
{
    struct stat st;
    // stat follows links, so a link reports its target's kind; devices, sockets and the like are
    // None.
    if (path.empty() || ::stat(ResolvePath(path).c_str(), &st) != 0) return FileKind::None;
    if (S_ISDIR(st.st_mode)) return FileKind::Folder;
    if (S_ISREG(st.st_mode)) return FileKind::File;
    return FileKind::None;
}

std::optional<std::vector<std::string>> ReadDir(const std::string& path)
{
    // An empty path lists the current folder.
    DIR* dir = ::opendir(ResolvePath(path.empty() ? "." : path).c_str());
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

namespace {

// The countdown of InjectStopAfter; negative: no stop.
int& StopCountdown()
{
    static int countdown = -1;
    return countdown;
}

// Called before each change to the file system: true when the stop comes
// now.
bool StopsNow()
{
    // With InjectStopAfter(2) the calls go 2→1 and 1→0 returning false; the third finds 0, disarms
    // the countdown and returns true, so the stop comes once.
    int& countdown = StopCountdown();
    if (countdown < 0) return false;
    if (countdown == 0) {
        countdown = -1;
        return true;
    }
    --countdown;
    return false;
}

void DieIfStopped()
{
    if (StopsNow()) throw SimulatedDeath{};
}

// Declared ahead because CopyFileSafely and WriteFileSafely use it before its definition below.
bool WriteWithMode(const std::string& path, const std::vector<uint8_t>& bytes, std::string* reason, mode_t mode);

}  // namespace

void InjectStopAfter(int changes) { StopCountdown() = changes; }

bool CreateDir(const std::string& path, bool recursive, int mode)
{
    // Trailing slashes are trimmed, keeping a lone "/", so find_last_of finds the parent's
    // separator and not the end.
    std::string target = ResolvePath(path);
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    if (target.empty()) return false;
    // An existing folder succeeds without ticking the countdown.
    if (FileType(target) == FileKind::Folder) return true;
    if (recursive) {
        const size_t slash = target.find_last_of('/');
        // slash > 0 stops at the root: for "/a" the parent would be empty.
        if (slash != std::string::npos && slash > 0) {
            // Parents are made first, each ticking the countdown, so a stop can leave parents made
            // and the leaf missing.
            if (!CreateDir(target.substr(0, slash), true, mode)) return false;
        }
    }
    DieIfStopped();
    // EEXIST counts as success only when the name now is a folder; a file by that name fails.
    return ::mkdir(target.c_str(), static_cast<mode_t>(mode)) == 0 ||
           (errno == EEXIST && FileType(target) == FileKind::Folder);
}


bool CopyFileSafely(const std::string& from, const std::string& to, std::string* reason)
{
    struct stat st;
    // The source's permission bits, masked to owner, group and others, become the temporary's
    // creation mode (less the umask), so the copy gets no more than the original.
    if (::stat(ResolvePath(from).c_str(), &st) != 0) {
        if (reason) *reason = std::strerror(errno);
        return false;
    }
    const auto bytes = ReadWholeFile(from);
    if (!bytes) {
        if (reason) *reason = "cannot be read";
        return false;
    }
    return WriteWithMode(to, *bytes, reason, st.st_mode & 0777);
}

bool CopyFile(const std::string& from, const std::string& to)
{
    // Goes through WriteFileSafely, so the copy gets its fixed 0644 mode, and no reason is
    // reported.
    const auto bytes = ReadWholeFile(from);
    return bytes && WriteFileSafely(to, *bytes);
}

bool DeleteFile(const std::string& path)
{
    // Only regular files; a folder or a missing path returns false before the countdown ticks.
    if (FileType(path) != FileKind::File) return false;
    DieIfStopped();
    return ::unlink(ResolvePath(path).c_str()) == 0;
}

bool DeleteDir(const std::string& path, bool recursive)
{
    const std::string target = ResolvePath(path);
    if (FileType(target) != FileKind::Folder) return false;
    // Nested folders recurse; whether the whole tree went is told by the last rmdir, which fails
    // while any child remains.
    if (recursive) {
        if (const auto names = ReadDir(target)) {
            for (const std::string& name : *names) {
                const std::string child = target + "/" + name;
                if (FileType(child) == FileKind::Folder)
                    DeleteDir(child, true);
                else
                    ::unlink(child.c_str());
            }
        }
    }
    DieIfStopped();
    return ::rmdir(target.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to)
{
    // Both ends are resolved; parts of the destination that match nothing keep the case they were
    // written in.
    return std::rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0;
}

int64_t FileSize(const std::string& path)
{
    struct stat st;
    // -1 both for a missing path and for anything that is not a regular file.
    if (::stat(ResolvePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path)
{
    // Reads 64 KiB pieces until fread gives 0, then tells end of file from an error with ferror;
    // on an error everything read is dropped.
    if (FileType(path) != FileKind::File) return std::nullopt;
    std::FILE* f = std::fopen(ResolvePath(path).c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return bytes;
}

namespace {

// The fault InjectWriteFault arms for the next write; afterBytes matters only for DiskFull and
// Death.
struct PendingFault {
    WriteFault fault = WriteFault::None;
    size_t afterBytes = 0;
};

PendingFault& Pending()
{
    static PendingFault pending;
    return pending;
}

std::function<void(const std::string&)>& SaveFailureHandler()
{
    static std::function<void(const std::string&)> handler;
    return handler;
}

// Always false, so callers can return its result; fills reason with the system's text for the
// errno value.
bool Fail(int code, std::string* reason)
{
    if (reason) *reason = std::strerror(code);
    return false;
}

}  // namespace

// Replaces any fault still pending.
void InjectWriteFault(WriteFault fault, size_t afterBytes) { Pending() = {fault, afterBytes}; }

bool WriteFileSafely(const std::string& path, const std::vector<uint8_t>& bytes, std::string* reason)
{
    return WriteWithMode(path, bytes, reason, 0644);
}

namespace {

bool WriteWithMode(const std::string& path, const std::vector<uint8_t>& bytes, std::string* reason, mode_t mode)
{
    // The fault is taken and cleared first, so it strikes one write even when that write fails
    // early. A due stop turns the write into a Death halfway: of 10 bytes, 5 are written.
    PendingFault fault = Pending();
    Pending() = {};
    if (StopsNow()) fault = {WriteFault::Death, bytes.size() / 2};
    // The new file is renamed over the file a link points to, not over the
    // link: a configuration kept elsewhere through a link stays linked.
    const std::string target = FollowLinks(ResolvePath(path));
    if (target.empty()) return Fail(ELOOP, reason);
    // The temporary sits in the target's folder, so the rename stays within one file system.
    const std::string temp = target + SavingSuffix;
    // Checked before the temporary is touched, so nothing is created or removed.
    if (fault.fault == WriteFault::ReadOnly) return Fail(EROFS, reason);
    // A temporary left by an earlier death may have other permissions: it
    // goes first, so the new one gets `mode` and no more.
    ::unlink(temp.c_str());
    // O_EXCL makes the open fail rather than open a file or follow a link that appeared at this
    // name after the unlink.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_EXCL, mode);
    if (fd < 0) return Fail(errno, reason);

    // The bytes that go before an injected fault strikes.
    size_t limit = bytes.size();
    // DiskFull with afterBytes 100 on 300 bytes writes 100; the shortfall then becomes ENOSPC
    // below.
    if (fault.fault == WriteFault::DiskFull || fault.fault == WriteFault::Death)
        limit = std::min(limit, fault.afterBytes);
    size_t written = 0;
    int code = 0;
    // write may take fewer bytes than asked; the loop carries on from where it stopped and retries
    // on EINTR.
    while (written < limit) {
        const ssize_t n = ::write(fd, bytes.data() + written, limit - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            code = errno;
            break;
        }
        written += static_cast<size_t>(n);
    }
    // The descriptor is closed but the temporary stays, unflushed and not renamed, as after a real
    // crash.
    if (fault.fault == WriteFault::Death) {
        ::close(fd);
        throw SimulatedDeath{};
    }
    if (code == 0 && written < bytes.size()) code = ENOSPC;
    // Flushed before the rename, so the name never points at data still only in cache; close runs
    // whatever happened, the rename only when nothing failed.
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    if (code == 0 && std::rename(temp.c_str(), target.c_str()) != 0) code = errno;
    // The rename is the last step, so on any failure the target is untouched and only the
    // temporary needs removing.
    if (code != 0) {
        ::unlink(temp.c_str());
        return Fail(code, reason);
    }
    // The rename itself reaches the disk with the folder.
    const std::string folder = ExtractDir(target);
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

bool WriteFileSafely(const std::string& path, const std::string& bytes, std::string* reason)
{
    // Copies the characters into a byte vector for the other overload.
    return WriteFileSafely(path, std::vector<uint8_t>(bytes.begin(), bytes.end()), reason);
}

int RemoveInterruptedSaves(const std::string& folder)
{
    const auto names = ReadDir(folder);
    if (!names) return 0;
    const std::string suffix = SavingSuffix;
    std::string base = ResolvePath(folder.empty() ? "." : folder);
    // A single slash is added, so "saves" and "saves/" both give "saves/name".
    if (base.back() != '/') base += '/';
    int removed = 0;
    // Only names longer than the suffix that end with it and are regular files; a file named just
    // ".saving" stays. The count is of unlinks that succeeded.
    for (const std::string& name : *names)
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            FileType(base + name) == FileKind::File && ::unlink((base + name).c_str()) == 0)
            ++removed;
    return removed;
}

void SetSaveFailureHandler(std::function<void(const std::string& message)> handler)
{
    SaveFailureHandler() = std::move(handler);
}

void ReportSaveFailure(const std::string& message)
{
    // A set handler goes first; otherwise the system service from Get() shows a message box, and
    // with neither the message is dropped.
    if (SaveFailureHandler())
        SaveFailureHandler()(message);
    else if (System* system = Get().system)
        system->MessageBox("Orielwyn", message);
}

std::string CurrentDir()
{
    char buffer[4096];
    // When getcwd fails (a path longer than the buffer, say) the answer is ".".
    if (::getcwd(buffer, sizeof buffer) == nullptr) return ".";
    return buffer;
}

bool ChangeDir(const std::string& path) { return ::chdir(ResolvePath(path).c_str()) == 0; }

std::string AbsolutePath(const std::string& path)
{
    // Nothing is normalised: "../x" from /home/u gives "/home/u/../x".
    if (!path.empty() && path[0] == '/') return path;
    std::string base = CurrentDir();
    if (base.empty() || base.back() != '/') base += '/';
    return base + path;
}

std::string StripDir(const std::string& path)
{
    // Either separator ends the folder part.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string StripExt(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    // A dot inside a folder name is no extension: "a.d/file" stays whole, while "x.tar.gz" loses
    // only ".gz".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

std::string ExtractDir(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    // No separator gives an empty string, which WriteWithMode takes as the current folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace platform
