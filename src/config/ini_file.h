#pragma once
#include <string>
#include <utility>
#include <vector>

// One KEY=value line of a settings file. The name is kept upper-cased.
struct TIniLine {
    std::string Name;
    std::string Value;
};

// A settings file of KEY=value lines with CR LF line ends. The owner first
// registers every key it knows with its current value (Add), then Load
// overwrites those values with the ones found in the file and writes the file
// straight back with exactly the registered keys, in registration order:
// unknown keys are dropped, missing ones appear with their current values.
class TIniFile {
public:
    // The file's path without ".ini"; the file on disk is FileName + ".ini".
    std::string FileName;

    // Appends a line with the upper-cased name. Adding a name twice gives two
    // lines.
    void Add(const std::string& name, const std::string& value);
    void Clear() { lines_.clear(); }

    // Reads the file when it exists (later lines of the file win), then Save
    // in every case.
    void Load();
    // Gives every registered line the value of the file line of its name;
    // file lines of other names are ignored. Any bytes are a valid file.
    void ReadValues(const std::string& bytes);
    // Replaces the lines by every line of the file, in file order. Made for
    // the won-board records, which the game writes as KEY=1: a line ending
    // in "=1" has all before that as its key, so a board whose name holds an
    // "=" is read back under its whole name; other lines split at their
    // first "=".
    void ReadLines(const std::string& bytes);
    // Replaces the file with the registered lines, safely (the old file
    // or the new one is there whole). A file that cannot be written (a full
    // disk, a read-only folder) is not fatal: false, LastError() says which
    // and why, the player is told (platform::ReportSaveFailure) and the
    // lines stay as they are in memory.
    bool Save();
    const std::string& LastError() const { return lastError_; }

    std::string Path() const { return FileName + ".ini"; }
    // The value of the first line of that name (any case), or null.
    const std::string* Find(const std::string& name) const;

    size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    const TIniLine& operator[](size_t i) const { return lines_[i]; }
    std::vector<TIniLine>::const_iterator begin() const { return lines_.begin(); }
    std::vector<TIniLine>::const_iterator end() const { return lines_.end(); }

    // The exact bytes Save writes.
    std::string Text() const;

private:
    std::vector<TIniLine> lines_;
    std::string lastError_;
};

// ASCII upper case; other bytes are left alone.
std::string IniUpper(const std::string& text);

// Splits file bytes into lines: a line ends at a line feed or a zero byte and
// carriage returns anywhere in it are dropped. A last line without an end
// counts; an empty tail does not.
std::vector<std::string> IniSplitLines(const std::string& bytes);

// Key (upper-cased, everything before the first "=") and value (everything
// after it). A line without "=" is all key with an empty value. Nothing is
// trimmed.
std::pair<std::string, std::string> IniSplitLine(const std::string& line);

// The value of the first line of `file` whose key equals `key` (both compared
// upper-cased); empty when the file cannot be read or has no such line.
std::string IniReadValue(const std::string& file, const std::string& key);

// Copies `source` line by line to `target`, replacing every line whose key
// equals `key` by the upper-cased key, "=" and `value`. Returns 0 (and writes
// nothing) when the source cannot be read or the target cannot be written,
// else 1.
int IniCopyWithValue(const std::string& source, const std::string& target, const std::string& key,
                     const std::string& value);

// The failure text of a settings file that could not be written.
std::string IniSaveFailureText(int step, const std::string& path, const std::string& osName);
