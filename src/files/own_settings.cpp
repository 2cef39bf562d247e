/*
 * Keeps the file as an ordered list of name and value pairs, filled by Load; Flag and Value search
 * that list, and SetValue (and SetFlag through it) changes it and rewrites the whole file. Load
 * must come first, because it sets the path the writers need.
 */
#include "files/own_settings.h"

#include "platform/files.h"

void TOwnSettings::Load(const std::string& subPath)
{
    path_ = subPath + kFileName;
    lines_.clear();
    const auto bytes = platform::ReadWholeFile(path_);
    if (!bytes) return;
    std::string line;
    // A line is kept only when "=" stands after at least one character. A trailing CR is dropped,
    // so files with CR LF line ends read the same.
    const auto take = [this](std::string& text) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const size_t equals = text.find('=');
        if (equals != std::string::npos && equals > 0) lines_.emplace_back(text.substr(0, equals), text.substr(equals + 1));
        text.clear();
    };
    for (const uint8_t byte : *bytes) {
        if (byte == '\n')
            take(line);
        else
            line.push_back(static_cast<char>(byte));
    }
    take(line);
}

bool TOwnSettings::Flag(const std::string& name, bool fallback) const
{
    for (const auto& [key, value] : lines_)
        if (key == name) {
            // Any other value does not end the search, so a later line of the same name may still
            // answer.
            if (value == "1") return true;
            if (value == "0") return false;
        }
    return fallback;
}

bool TOwnSettings::SetFlag(const std::string& name, bool on) { return SetValue(name, on ? "1" : "0"); }

std::string TOwnSettings::Value(const std::string& name, const std::string& fallback) const
{
    for (const auto& [key, value] : lines_)
        if (key == name) return value;
    return fallback;
}

bool TOwnSettings::SetValue(const std::string& name, const std::string& words)
{
    bool found = false;
    for (auto& [key, value] : lines_)
        if (key == name) {
            value = words;
            found = true;
        }
    if (!found) lines_.emplace_back(name, words);
    std::string text;
    for (const auto& [key, value] : lines_) text += key + "=" + value + "\n";
    // Without Load the path is empty: nothing is written and false is returned, but the list keeps
    // the new value.
    return !path_.empty() && platform::WriteFileSafely(path_, text);
}
