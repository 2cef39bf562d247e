/*
 * Reads and writes KEY=value settings files. Text is split into lines, each line is split at its
 * first "=", and keys are upper-cased. TIniFile holds the registered lines in order. Load copies
 * the file's values into the registered lines and then always saves, so after a successful save
 * the file lists exactly the registered keys. StartupStep is set at each stage so a fatal report
 * can show how far reading or writing got. The free functions read one value, or copy a file with
 * one value replaced, without a TIniFile.
 */
#include "config/ini_file.h"

#include "base/globals.h"
#include "base/system_info.h"
#include "platform/files.h"

std::string IniUpper(const std::string& text)
{
    std::string upper = text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::vector<std::string> IniSplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string line;
    bool pending = false;
    for (char c : bytes) {
        // A zero byte ends a line just as a line feed does.
        if (c == '\n' || c == '\0') {
            lines.push_back(line);
            line.clear();
            pending = false;
        } else if (c != '\r') {
            line.push_back(c);
            pending = true;
        } else {
            // A carriage return is dropped but still marks a pending line, so "x\n\r" gives "x"
            // and an empty line.
            pending = true;
        }
    }
    // Text ending in a line feed gives no extra empty line: "a\nb\n" and "a\nb" both give "a" and
    // "b".
    if (pending) lines.push_back(line);
    return lines;
}

std::pair<std::string, std::string> IniSplitLine(const std::string& line)
{
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return {IniUpper(line), std::string()};
    return {IniUpper(line.substr(0, eq)), line.substr(eq + 1)};
}

namespace {

bool ReadText(const std::string& path, std::string& text)
{
    if (platform::FileType(path) != platform::FileKind::File) return false;
    auto bytes = platform::ReadWholeFile(path);
    if (!bytes) return false;
    text.assign(bytes->begin(), bytes->end());
    return true;
}

}  // namespace

void TIniFile::Add(const std::string& name, const std::string& value)
{
    lines_.push_back({IniUpper(name), value});
}

const std::string* TIniFile::Find(const std::string& name) const
{
    const std::string key = IniUpper(name);
    // The first match wins; ReadValues gives duplicate keys the same value anyway.
    for (const TIniLine& line : lines_)
        if (line.Name == key) return &line.Value;
    return nullptr;
}

std::string TIniFile::Text() const
{
    std::string text;
    for (const TIniLine& line : lines_) {
        text += line.Name;
        text += '=';
        text += line.Value;
        text += "\r\n";
    }
    return text;
}

void TIniFile::Load()
{
    StartupStep = 5002;
    std::string text;
    // A path that is missing or not a regular file is treated as an empty file: the current values
    // stay and are written.
    if (ReadText(Path(), text)) {
        StartupStep = 5003;
        StartupStep = 5013;
        ReadValues(text);
        StartupStep = 5005;
    }
    StartupStep = 5006;
    Save();
}

void TIniFile::ReadValues(const std::string& bytes)
{
    for (const std::string& raw : IniSplitLines(bytes)) {
        StartupStep = 5004;
        const auto [key, value] = IniSplitLine(raw);
        // Every registered line with that key takes the value, so a later file line with the same
        // key overwrites an earlier one.
        for (TIniLine& line : lines_)
            if (line.Name == key) line.Value = value;
    }
}

void TIniFile::ReadLines(const std::string& bytes)
{
    lines_.clear();
    for (const std::string& raw : IniSplitLines(bytes)) {
        // "MY=BOARD=1" gives key "MY=BOARD" and value "1"; "A=B" gives key "A" and value "B".
        if (raw.size() >= 2 && raw.compare(raw.size() - 2, 2, "=1") == 0) {
            lines_.push_back({IniUpper(raw.substr(0, raw.size() - 2)), "1"});
        } else {
            auto [key, value] = IniSplitLine(raw);
            lines_.push_back({std::move(key), std::move(value)});
        }
    }
}

bool TIniFile::Save()
{
    const std::string path = Path();
    StartupStep = 5007;
    std::string reason;
    if (!platform::WriteFileSafely(path, Text(), &reason)) {
        // The message carries the step, the path, any OS-dependent advice and the platform's
        // reason in parentheses.
        lastError_ = IniSaveFailureText(StartupStep, path, GetOSName()) + " (" + reason + ")";
        platform::ReportSaveFailure(lastError_);
        return false;
    }
    StartupStep = 5008;
    StartupStep = 5009;
    StartupStep = 5010;
    // A successful save clears any earlier error.
    lastError_.clear();
    return true;
}

std::string IniSaveFailureText(int step, const std::string& path, const std::string& osName)
{
    const std::string prefix = "(" + std::to_string(step) + ") ";
    // Only this one OS name gets the longer advice; every other name gets the short line.
    if (osName == "Windows Vista")
        return prefix + "Failed to save file: " + path + "\r\n\r\n" +
               "You may be able to solve this problem by right-clicking on the game icon and selecting 'Properties'. "
               "Select 'Compatability'. Then tick 'Run this program as an administrator'. Click OK, and then run the "
               "game again.";
    return prefix + "Failed to save the file: " + path;
}

std::string IniReadValue(const std::string& file, const std::string& key)
{
    std::string text;
    if (!ReadText(file, text)) return std::string();
    const std::string wanted = IniUpper(key);
    for (const std::string& raw : IniSplitLines(text)) {
        auto [name, value] = IniSplitLine(raw);
        // Returns the first matching line, whereas in ReadValues the last one wins.
        if (name == wanted) return value;
    }
    return std::string();
}

int IniCopyWithValue(const std::string& source, const std::string& target, const std::string& key,
                     const std::string& value)
{
    std::string text;
    if (!ReadText(source, text)) return 0;
    const std::string wanted = IniUpper(key);
    std::string out;
    for (const std::string& raw : IniSplitLines(text)) {
        // Matching lines are rewritten with the upper-cased key. Other lines are copied as split,
        // without carriage returns, and every line is ended with CR LF.
        if (IniSplitLine(raw).first == wanted)
            out += wanted + "=" + value;
        else
            out += raw;
        out += "\r\n";
    }
    // Nothing is written when the source could not be read.
    return platform::WriteFileSafely(target, out) ? 1 : 0;
}
