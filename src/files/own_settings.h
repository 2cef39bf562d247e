#pragma once
#include <string>
#include <utility>
#include <vector>

// The game's own settings, kept beside the window size in the player's
// folder ("settings.txt", one "name=value" a line): switches of ours that the
// configuration file of fixed keys has no place for. A missing or damaged
// file gives the defaults; lines this version does not know are kept.
class TOwnSettings {
public:
    static constexpr const char* kFileName = "settings.txt";

    // Reads the file in the player's folder `subPath`.
    void Load(const std::string& subPath);
    bool Flag(const std::string& name, bool fallback) const;
    // Sets a switch and writes the file at once; false when it could not be
    // written (the switch holds for this run all the same).
    bool SetFlag(const std::string& name, bool on);
    // A setting's words; `fallback` when it is not in the file.
    std::string Value(const std::string& name, const std::string& fallback = "") const;
    // Sets a setting's words and writes the file at once (as SetFlag).
    bool SetValue(const std::string& name, const std::string& value);

    // The settings that live here.
    static constexpr const char* kDeadEndNotice = "DeadEndNotice";
    // The board selection has offered to import the boards of other Mahjong
    // games found on this computer (it offers once; the I key does it again).
    static constexpr const char* kFoundBoardsOffered = "FoundBoardsOffered";
    // The language the player chose on the options screen, by its code;
    // without it the desktop's locale chooses.
    static constexpr const char* kLanguage = "Language";

private:
    std::string path_;
    std::vector<std::pair<std::string, std::string>> lines_;
};
