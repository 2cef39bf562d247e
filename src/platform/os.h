#pragma once
#include <string>

// The few operating-system services the game asks for besides files.
namespace platform {

// The desktop's per-user base folders, each ending in a slash: the
// variable's value, or its default below $HOME when the variable is unset
// or not an absolute path. Empty when neither can be found (no HOME).
enum class XdgHome {
    Config,  // $XDG_CONFIG_HOME, else ~/.config: settings
    Data,    // $XDG_DATA_HOME, else ~/.local/share: the player's files
    State,   // $XDG_STATE_HOME, else ~/.local/state: what a run leaves for the next
};
std::string XdgHomeFolder(XdgHome home);

// The data home, below which older versions kept all the player's files.
inline std::string SharedDataFolder() { return XdgHomeFolder(XdgHome::Data); }

// $XDG_RUNTIME_DIR with a slash, or "" when it is unset or not absolute.
std::string RuntimeFolder();

// Folders below the shared data folder belong to the player already, so no
// access is widened: true when the folder exists and can be opened, which
// is all the game needs to go on.
bool IsOpenableFolder(const std::string& folder);

enum class InstanceLockResult {
    Acquired,        // this is the only copy running
    HeldElsewhere,   // another copy of the game holds the lock
    Unavailable,     // no lock file could be made; the game runs anyway
};

// A lock named `name` that only one process of this user can hold at a
// time, kept until the process ends (the system releases it even after a
// crash, so a stale file never blocks a new start). The lock file is
// `name`.lock in the runtime folder, else in the state folder's `name`
// folder (made when missing, for the player alone).
//
// The holder also listens on `name`.raise beside the lock (a named pipe only
// the player can open): a copy started while it runs asks it through there
// to bring its window to the front (AskHolderToRaise), and the holder reads
// the request with TakeRaiseRequest.
InstanceLockResult AcquireInstanceLock(const std::string& name);

// The lock file AcquireInstanceLock uses for `name`.
std::string InstanceLockPath(const std::string& name);

// For a copy that found the lock held: asks the holder to show its window.
// False when no holder listens.
bool AskHolderToRaise(const std::string& name);
// For the holder: whether a request came since the last call (all waiting
// requests count as one). Never waits.
bool TakeRaiseRequest(const std::string& name);

// The value of the environment variable `name`, empty when it is unset.
std::string EnvironmentValue(const char* name);

// The system's name and version, e.g. "Linux 6.1"; never one of the names
// the game treats specially for old Windows versions.
std::string OperatingSystemName();

// From now on a request to end the program (SIGTERM as a desktop's log-out
// sends it, SIGINT, SIGHUP) ends it at once, together with every process it
// starts from now on. For a fatal error's message: the window system's quit
// request is read by no event loop while the message waits for the player
// (in a process of its own), and the program is ending anyway. The process
// becomes the leader of a process group of its own.
void EndOnTerminationRequest();

// For the benchmark (tools/bench/perf.sh): with ORIELWYN_TRACE set in the
// environment, writes "orielwyn-trace <what> <wall clock ns> <processor ns>"
// (the processor time the process has used so far) to stderr, so a script
// can time the run from outside; else does nothing.
bool Tracing();
void Trace(const std::string& what);
// ORIELWYN_TRACE=frames: a trace line for every frame drawn, for measuring
// the processor time of single frames.
bool TracingEveryFrame();

}  // namespace platform
