#pragma once
#include <map>
#include <memory>
#include <string>

#include "resources/game_sound.h"

// Named sound effects, keyed and looked up like the image banks.
class TSoundBank {
public:
    std::string Path;
    std::string Ext = ".wav";
    // Handed to every sound the bank loads.
    TSoundPlayer* Player = nullptr;

    int SetPath(const std::string& path);
    // Loads Path + file (with its own extension, else Ext), sets the
    // record's pitch and volume, and keeps it under the upper-cased name or,
    // when name is empty, under the key of the file name.
    int Load(const std::string& file, float pitch, float volume, const std::string& name, int flags);
    // The record under the upper-cased name; fatal when there is none.
    std::shared_ptr<TGameSound> Find(const std::string& name) const;

    void Insert(std::shared_ptr<TGameSound> record);
    const std::map<std::string, std::shared_ptr<TGameSound>>& Items() const { return items_; }
    size_t Count() const { return items_.size(); }

private:
    std::map<std::string, std::shared_ptr<TGameSound>> items_;
};

// The game's sound effects. Created by start-up.
extern TSoundBank* SoundBank;
