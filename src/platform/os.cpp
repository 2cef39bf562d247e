#include "platform/os.h"

#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

bool IsAbsolute(const char* path)
{
    return path && path[0] == '/';
}

std::string WithSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

}  // namespace

std::string XdgHomeFolder(XdgHome home)
{
    struct Base {
        const char* variable;
        const char* belowHome;
    };
    static constexpr Base kBases[] = {
        {"XDG_CONFIG_HOME", ".config/"}, {"XDG_DATA_HOME", ".local/share/"}, {"XDG_STATE_HOME", ".local/state/"}};
    const Base& base = kBases[static_cast<int>(home)];
    const char* value = std::getenv(base.variable);
    if (IsAbsolute(value)) return WithSlash(value);
    const char* player = std::getenv("HOME");
    if (!IsAbsolute(player)) return "";
    return WithSlash(player) + base.belowHome;
}

std::string RuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return IsAbsolute(runtime) ? WithSlash(runtime) : std::string();
}

bool IsOpenableFolder(const std::string& folder)
{
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(folder.c_str(), R_OK | X_OK) == 0;
}

namespace {

// The folder of the lock and its pipe, ending in a slash; "" when there is
// none. The runtime folder is the player's alone and lives as long as the
// session; without one, the state folder stands in (never /tmp, where
// anybody may have made the file first).
std::string LockFolder(const std::string& name)
{
    const std::string runtime = RuntimeFolder();
    if (!runtime.empty()) return runtime;
    const std::string state = XdgHomeFolder(XdgHome::State);
    return state.empty() ? std::string() : state + name + "/";
}

std::string RaisePipePath(const std::string& name)
{
    const std::string folder = LockFolder(name);
    return folder.empty() ? std::string() : folder + name + ".raise";
}

// Makes the folder and its missing parents for the player alone.
void MakePrivateFolder(const std::string& folder)
{
    for (size_t at = 1; at <= folder.size(); ++at)
        if (at == folder.size() || folder[at] == '/') ::mkdir(folder.substr(0, at).c_str(), 0700);
}

// The read end of the holder's pipe, per name.
std::map<std::string, int>& RaisePipes()
{
    static std::map<std::string, int> pipes;
    return pipes;
}

// The holder's pipe: a stale one (or anything else of that name) goes
// first, so a request never lands in a pipe nobody reads.
void ListenForRaise(const std::string& name)
{
    const std::string path = RaisePipePath(name);
    if (path.empty()) return;
    ::unlink(path.c_str());
    if (::mkfifo(path.c_str(), 0600) != 0) return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) RaisePipes()[name] = fd;
}

}  // namespace

std::string InstanceLockPath(const std::string& name)
{
    const std::string folder = LockFolder(name);
    return folder.empty() ? std::string() : folder + name + ".lock";
}

InstanceLockResult AcquireInstanceLock(const std::string& name)
{
    // Locks already taken by this process stay taken; asking again is an
    // answer, not a second lock.
    static std::mutex guard;
    static std::map<std::string, int> held;
    std::lock_guard<std::mutex> lock(guard);
    const std::string path = InstanceLockPath(name);
    if (path.empty()) return InstanceLockResult::Unavailable;
    if (held.count(path)) return InstanceLockResult::Acquired;
    if (RuntimeFolder().empty()) MakePrivateFolder(LockFolder(name));

    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return InstanceLockResult::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? InstanceLockResult::HeldElsewhere : InstanceLockResult::Unavailable;
    }
    // Kept open (and so locked) until the process ends.
    held[path] = fd;
    ListenForRaise(name);
    return InstanceLockResult::Acquired;
}

bool AskHolderToRaise(const std::string& name)
{
    const std::string path = RaisePipePath(name);
    if (path.empty()) return false;
    // Without a reader the open fails at once (ENXIO) instead of waiting;
    // O_NOFOLLOW and the check that it is a pipe keep the byte from going
    // anywhere else.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const char request = 'r';
    const bool sent = ::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode) && ::write(fd, &request, 1) == 1;
    ::close(fd);
    return sent;
}

bool TakeRaiseRequest(const std::string& name)
{
    const auto found = RaisePipes().find(name);
    if (found == RaisePipes().end()) return false;
    char bytes[64];
    bool asked = false;
    ssize_t n;
    while ((n = ::read(found->second, bytes, sizeof bytes)) > 0) asked = true;
    return asked;
}

std::string OperatingSystemName()
{
    struct utsname info {};
    if (::uname(&info) != 0) return "Unix";
    std::string release = info.release;
    // "6.1.0-18-amd64" -> "6.1": major and minor only.
    size_t end = 0;
    int dots = 0;
    while (end < release.size() && (std::isdigit(static_cast<unsigned char>(release[end])) || release[end] == '.')) {
        if (release[end] == '.' && ++dots == 2) break;
        ++end;
    }
    release = release.substr(0, end);
    if (!release.empty() && release.back() == '.') release.pop_back();
    std::string name = info.sysname;
    return release.empty() ? name : name + " " + release;
}

namespace {

// Ends the process group with the signal that came: this process and those
// it started since EndOnTerminationRequest.
void EndGroup(int signal)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    kill(0, signal);
    raise(signal);
}

}  // namespace

void EndOnTerminationRequest()
{
    // A group of its own, so that a process started from now on (the one
    // that shows the message) goes too; a session leader has one already.
    setpgid(0, 0);
    struct sigaction action {};
    action.sa_handler = EndGroup;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool Tracing()
{
    static const bool on = std::getenv("ORIELWYN_TRACE") != nullptr;
    return on;
}

bool TracingEveryFrame()
{
    static const bool on = [] {
        const char* value = std::getenv("ORIELWYN_TRACE");
        return value != nullptr && std::string(value) == "frames";
    }();
    return on;
}

void Trace(const std::string& what)
{
    if (!Tracing()) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::fprintf(stderr, "orielwyn-trace %s %lld %lld\n", what.c_str(),
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                 static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
    std::fflush(stderr);
}

std::string EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace platform
