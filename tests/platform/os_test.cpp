/*
 * Checks the folder, lock, system-name and signal helpers of platform/os against the process
 * environment. Each test sets the variables it depends on through ScopedEnv, where a null value
 * leaves the variable unset. The lock tests fork a child and keep both processes in step with
 * pipes: the child reports by writing one byte, 'y' or 'n', and the parent lets it go on by
 * writing one byte back. This ordering makes sure the lock is held before the parent tests it, and
 * released before the parent tries again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/os.h"
#include "support/restore.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ScopedEnv;

TEST(OsTest, SharedFolderFollowsXdgDataHome)
{
    struct Case {
        const char* dataHome;
        const char* home;
        std::string want;
    };
    // A data home that is unset, empty or relative is ignored, and the path falls back to HOME
    // plus ".local/share/". Each result ends in exactly one slash, so "/home/p/" also gives
    // "/home/p/.local/share/". With neither variable set, the result is empty.
    const Case cases[] = {
        {"/data/home", "/home/p", "/data/home/"},
        {"/data/home/", "/home/p", "/data/home/"},
        {nullptr, "/home/p", "/home/p/.local/share/"},
        {"", "/home/p/", "/home/p/.local/share/"},
        {"relative/path", "/home/p", "/home/p/.local/share/"},  // not absolute: ignored
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(platform::SharedDataFolder(), c.want);
    }
}

TEST(OsTest, ConfigAndStateFoldersFollowTheirVariablesOrHome)
{
    struct Case {
        platform::XdgHome home;
        const char* variable;
        const char* value;
        std::string want;
    };
    // Each kind has its own fallback under HOME: ".config/", ".local/state/" or ".local/share/". A
    // relative value such as "cfg" is rejected just as an unset or empty one is.
    const Case cases[] = {
        {platform::XdgHome::Config, "XDG_CONFIG_HOME", "/cfg", "/cfg/"},
        {platform::XdgHome::Config, "XDG_CONFIG_HOME", nullptr, "/home/p/.config/"},
        {platform::XdgHome::Config, "XDG_CONFIG_HOME", "cfg", "/home/p/.config/"},
        {platform::XdgHome::State, "XDG_STATE_HOME", "/st/", "/st/"},
        {platform::XdgHome::State, "XDG_STATE_HOME", "", "/home/p/.local/state/"},
        {platform::XdgHome::Data, "XDG_DATA_HOME", nullptr, "/home/p/.local/share/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        ScopedEnv variable(c.variable, c.value);
        ScopedEnv home("HOME", "/home/p");
        EXPECT_EQ(platform::XdgHomeFolder(c.home), c.want);
    }
}

TEST(OsTest, OpenableFolderCheckChangesNothing)
{
    fixtures::TempFolder temp;
    const std::string folder = temp.Folder().string();
    // The permissions are recorded first so the test can show that the check leaves the folder's
    // mode as it found it.
    const auto before = fs::status(folder).permissions();
    EXPECT_TRUE(platform::IsOpenableFolder(folder));
    EXPECT_TRUE(platform::IsOpenableFolder(folder + "/"));
    EXPECT_EQ(fs::status(folder).permissions(), before);
    EXPECT_FALSE(platform::IsOpenableFolder(folder + "/missing"));
}

TEST(OsTest, InstanceLockAdmitsOneProcessAndDiesWithIt)
{
    fixtures::TempFolder temp;
    const std::string folder = temp.Folder().string();
    ScopedEnv runtime("XDG_RUNTIME_DIR", folder.c_str());
    const std::string name = "QuorrelstaneTest";
    // The lock sits directly in XDG_RUNTIME_DIR and is named after the instance with ".lock"
    // added.
    EXPECT_EQ(platform::InstanceLockPath(name), folder + "/" + name + ".lock");

    // A child takes the lock first and holds it until told to go.
    int ready[2], release[2];
    // ready carries the child's report to the parent; release carries the parent's permission to
    // exit back to the child.
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool got = platform::AcquireInstanceLock(name) == platform::InstanceLockResult::Acquired;
        char c = got ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(release[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    // This blocks until the child has tried for the lock, so the next call in the parent finds it
    // already taken.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_EQ(platform::AcquireInstanceLock(name), platform::InstanceLockResult::HeldElsewhere);

    // The holder ends without unlocking: the system frees the lock.
    (void)!::write(release[1], &c, 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child exits without unlocking, and the lock can still be taken once waitpid has
    // returned.
    EXPECT_EQ(platform::AcquireInstanceLock(name), platform::InstanceLockResult::Acquired);
    // A second request from the process that already holds the lock also reports Acquired.
    EXPECT_EQ(platform::AcquireInstanceLock(name), platform::InstanceLockResult::Acquired);  // asking again
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

// A copy started while another holds the lock asks the holder, through the
// pipe beside the lock, to show its window; the holder reads each request
// once. With the holder gone, nobody listens and the asking copy hears so.
TEST(OsTest, ASecondCopyAsksTheHolderToRaiseItsWindow)
{
    fixtures::TempFolder temp;
    const std::string folder = temp.Folder().string();
    ScopedEnv runtime("XDG_RUNTIME_DIR", folder.c_str());
    const std::string name = "orielwyn-raise-test";

    int ready[2], asked[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(asked), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Before anybody asks: no request; after: one, then none again.
        const bool got = platform::AcquireInstanceLock(name) == platform::InstanceLockResult::Acquired;
        // 'y' only if the lock was taken and no raise request was waiting yet.
        char c = got && !platform::TakeRaiseRequest(name) ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(asked[0], &c, 1);
        const bool first = platform::TakeRaiseRequest(name);
        const bool second = platform::TakeRaiseRequest(name);
        // Two asks came in before this point, yet only the first take finds a request.
        c = first && !second ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y') << "the holder took the lock and had no request yet";
    EXPECT_EQ(platform::AcquireInstanceLock(name), platform::InstanceLockResult::HeldElsewhere);
    EXPECT_TRUE(platform::AskHolderToRaise(name));
    // Both asks succeed while the holder lives; the holder sees them as a single request.
    EXPECT_TRUE(platform::AskHolderToRaise(name));  // asked twice, read as one
    (void)!::write(asked[1], &c, 1);
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y') << "the holder read the request once";
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child has been reaped, so nothing reads the pipe and the ask fails.
    EXPECT_FALSE(platform::AskHolderToRaise(name)) << "nobody listens once the holder is gone";
    // The lock file stays behind after its holder has gone.
    EXPECT_TRUE(fs::exists(folder + "/" + name + ".lock"));
    for (int fd : {ready[0], ready[1], asked[0], asked[1]}) ::close(fd);
}

// Without a runtime folder the lock goes to the game's state folder, made
// for the player alone, never to the shared /tmp.
TEST(OsTest, WithoutARuntimeFolderTheLockIsInTheStateFolder)
{
    fixtures::TempFolder temp;
    const std::string state = temp.Folder().string() + "/state";
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnv stateHome("XDG_STATE_HOME", state.c_str());
    const std::string name = "orielwyn-fallback-test";
    // With no runtime folder the lock goes one level deeper, into a folder named after the
    // instance inside the state home, e.g.
    // state/orielwyn-fallback-test/orielwyn-fallback-test.lock.
    EXPECT_EQ(platform::InstanceLockPath(name), state + "/" + name + "/" + name + ".lock");
    EXPECT_EQ(platform::AcquireInstanceLock(name), platform::InstanceLockResult::Acquired);
    EXPECT_TRUE(fs::exists(platform::InstanceLockPath(name)));
    // The folder made for the lock gives group and others no access at all.
    EXPECT_EQ(fs::status(state + "/" + name).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
}

TEST(OsTest, InstanceLockInAFolderThatCannotHoldItIsUnavailable)
{
    ScopedEnv runtime("XDG_RUNTIME_DIR", "/nonexistent/orielwyn");
    // A runtime folder that does not exist gives Unavailable rather than falling back to the state
    // folder.
    EXPECT_EQ(platform::AcquireInstanceLock("Quorrelstane"), platform::InstanceLockResult::Unavailable);
}

TEST(OsTest, SystemNameIsTheKernelAndItsVersion)
{
    const std::string name = platform::OperatingSystemName();
    EXPECT_FALSE(name.empty());
    // None of the four fixed names listed here may be returned on this system.
    for (const char* special : {"Windows 95", "Windows 98", "Windows ME", "Windows Vista"}) EXPECT_NE(name, special);
    const size_t space = name.find(' ');
    ASSERT_NE(space, std::string::npos) << name;
    const std::string version = name.substr(space + 1);
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << name;
    // The part after the first space has only digits and dots, with at most one dot. So "6.1"
    // passes and "6.1.0" fails.
    EXPECT_LE(std::count(version.begin(), version.end(), '.'), 1);
}

}  // namespace

// Whether process `pid` (not a child of ours) has ended: gone, or a zombie
// its new parent has not reaped yet.
bool Ended(pid_t pid)
{
    // The state letter follows ") " in /proc/<pid>/stat, and rfind finds the last ')' because the
    // command name in the parentheses may itself contain one. An unreadable file means the process
    // is already gone.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// A process whose window system turned SIGTERM into a quit event nobody
// reads (as while a fatal message waits): after the call the signal ends
// it, and the process it started afterwards to show the message too.
TEST(OsTest, AfterEndOnTerminationRequestSigtermEndsTheProcessAndWhatItStarted)
{
    // In the first pass only the empty handler runs, so SIGTERM is swallowed, the child exits
    // normally and its own child keeps sleeping. In the second pass the call is made before the
    // fork, and the signal ends both.
    for (const bool called : {false, true}) {
        SCOPED_TRACE(called ? "after the call" : "with the swallowing handler only");
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            struct sigaction swallow {};
            swallow.sa_handler = [](int) {};
            sigemptyset(&swallow.sa_mask);
            // An empty handler on SIGTERM, SIGINT and SIGHUP stands for a window system that turns
            // these signals into unread events.
            for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &swallow, nullptr);
            if (called) platform::EndOnTerminationRequest();
            const pid_t shower = ::fork();
            if (shower == 0) {
                ::sleep(5);  // the message waiting for the player
                ::_exit(0);
            }
            (void)!::write(report[1], &shower, sizeof shower);
            ::raise(SIGTERM);
            ::_exit(0);
        }
        pid_t shower = 0;
        // The grandchild's pid comes through the pipe; the parent cannot wait for it, since it is
        // not the parent's own child.
        ASSERT_EQ(::read(report[0], &shower, sizeof shower), static_cast<ssize_t>(sizeof shower));
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_EQ(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM, called) << "status " << status;
        bool showerEnded = false;
        // This polls up to 100 times at 10 ms, about one second, for the grandchild to die or
        // become a zombie.
        for (int i = 0; i < 100 && !(showerEnded = Ended(shower)); ++i) ::usleep(10000);
        EXPECT_EQ(showerEnded, called);
        // A grandchild still alive is killed so it does not outlive the test.
        if (!showerEnded) ::kill(shower, SIGKILL);
        ::close(report[0]);
        ::close(report[1]);
    }
}
