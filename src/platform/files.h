#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class FileKind { None = 0, File = 1, Folder = 2 };

// The game's data paths mix "Data" and "data"; on a case-sensitive file
// system every part of a path that does not exist as written is looked up
// ignoring case, so both name the same folder. Parts that match nothing are
// kept as written (so new files are created under the name asked for).
std::string ResolvePath(const std::string& path);

FileKind FileType(const std::string& path);
// The names in a folder, without "." and "..", in the order the file system
// gives them; nothing when the folder cannot be listed.
std::optional<std::vector<std::string>> ReadDir(const std::string& path);
// Creates the folder, with its missing parents when `recursive` is set,
// each with `mode` (less the process's umask).
inline constexpr int kPrivateFolderMode = 0700;
bool CreateDir(const std::string& path, bool recursive = true, int mode = 0755);
bool CopyFile(const std::string& from, const std::string& to);
// A whole copy written as WriteFileSafely writes, with the permission bits
// of the original (so a copy is never open to more people than its
// original); false with the reason when it cannot be made.
bool CopyFileSafely(const std::string& from, const std::string& to, std::string* reason = nullptr);
bool DeleteFile(const std::string& path);
bool DeleteDir(const std::string& path, bool recursive = false);
bool RenameFile(const std::string& from, const std::string& to);
int64_t FileSize(const std::string& path);

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);
// Writes to a temporary file in the same folder (`path` + SavingSuffix),
// flushes it to disk and renames it over `path`, so a crash or a full disk
// never leaves a half written file behind: the old file or the new one is
// there, whole. False (the old file untouched, the temporary removed) on
// failure, with `reason`, when given, saying why (the system's words). A
// `path` that is a symbolic link writes to the file the link points to (in
// that file's folder) and the link stays.
bool WriteFileSafely(const std::string& path, const std::vector<uint8_t>& bytes, std::string* reason = nullptr);
bool WriteFileSafely(const std::string& path, const std::string& bytes, std::string* reason = nullptr);

// The temporary of a save in progress. A save cut off by a crash leaves
// one behind; RemoveInterruptedSaves, run at start-up, takes them away.
inline constexpr const char* SavingSuffix = ".saving";
// Deletes the temporaries of interrupted saves in the folder; the number
// deleted.
int RemoveInterruptedSaves(const std::string& folder);

// Faults the tests put in the way of the next WriteFileSafely: the folder
// refuses the new file (read-only), the disk fills up after `afterBytes`
// bytes of it, or the process dies after `afterBytes` bytes (the writer
// stops where it stands, leaving whatever is on disk, and throws
// SimulatedDeath; with afterBytes at or past the size the data is all
// written and the death comes just before the rename).
enum class WriteFault { None, ReadOnly, DiskFull, Death };
void InjectWriteFault(WriteFault fault, size_t afterBytes = 0);
// The process "dies" (SimulatedDeath) at the change to the file system
// after the next `changes` ones: a folder made, a file or folder deleted, a
// file written (that one dies half written, its temporary left behind). A
// negative count takes the stop away.
void InjectStopAfter(int changes);
// Not a std::exception, so no handler in the game mistakes it for an error
// it could report.
struct SimulatedDeath {};

// A save that did not reach the disk is told here, with a message naming
// the file and the reason, so the game can tell the player; the saver keeps
// its data in memory and the game carries on. Without a handler the message
// goes to the system's message box, when there is one.
void SetSaveFailureHandler(std::function<void(const std::string& message)> handler);
void ReportSaveFailure(const std::string& message);

std::string CurrentDir();
bool ChangeDir(const std::string& path);
// A relative path resolved against the current folder.
std::string AbsolutePath(const std::string& path);
// The file name without folder, and without its last extension.
std::string StripDir(const std::string& path);
std::string StripExt(const std::string& path);
std::string ExtractDir(const std::string& path);

}  // namespace platform
