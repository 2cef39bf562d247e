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

std::string SharedDataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (IsAbsolute(dataHome)) return WithSlash(dataHome);
    const char* home = std::getenv("HOME");
    if (!IsAbsolute(home)) return "";
    return WithSlash(home) + ".local/share/";
}

bool IsOpenableFolder(const std::string& folder)
{
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(folder.c_str(), R_OK | X_OK) == 0;
}

std::string InstanceLockPath(const std::string& name)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsAbsolute(runtime)) return WithSlash(runtime) + name + ".lock";
    return "/tmp/" + name + "-" + std::to_string(::getuid()) + ".lock";
}

InstanceLockResult AcquireInstanceLock(const std::string& name)
{
    // Locks already taken by this process stay taken; asking again is an
    // answer, not a second lock.
    static std::mutex guard;
    static std::map<std::string, int> held;
    std::lock_guard<std::mutex> lock(guard);
    const std::string path = InstanceLockPath(name);
    if (held.count(path)) return InstanceLockResult::Acquired;

    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return InstanceLockResult::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? InstanceLockResult::HeldElsewhere : InstanceLockResult::Unavailable;
    }
    // Kept open (and so locked) until the process ends.
    held[path] = fd;
    return InstanceLockResult::Acquired;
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

}  // namespace platform
