#pragma once
#include <cstdint>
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
// Creates the folder, with its missing parents when `recursive` is set.
bool CreateDir(const std::string& path, bool recursive = true);
bool CopyFile(const std::string& from, const std::string& to);
bool DeleteFile(const std::string& path);
bool DeleteDir(const std::string& path, bool recursive = false);
bool RenameFile(const std::string& from, const std::string& to);
int64_t FileSize(const std::string& path);

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);
// Writes to a temporary file in the same folder, flushes it to disk and
// renames it over `path`, so a crash or a full disk never leaves a half
// written file behind. False (and the old file untouched) on failure.
bool WriteFileSafely(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteFileSafely(const std::string& path, const std::string& bytes);

std::string CurrentDir();
bool ChangeDir(const std::string& path);
// A relative path resolved against the current folder.
std::string AbsolutePath(const std::string& path);
// The file name without folder, and without its last extension.
std::string StripDir(const std::string& path);
std::string StripExt(const std::string& path);
std::string ExtractDir(const std::string& path);

}  // namespace platform
