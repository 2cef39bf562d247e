#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "resources/game_sound.h"
#include "resources/resource_names.h"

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
    // Load, put off until the first lookup of the name. The file must be
    // there now (its absence is fatal with Load's message); one that cannot
    // be decoded then is fatal then.
    int DeferLoad(const std::string& file, float pitch, float volume, const std::string& name, int flags);
    // Whether `name` is known but not yet loaded.
    bool IsDeferred(const std::string& name) const { return deferred_.count(UpperAscii(name)) != 0; }
    // The record under the upper-cased name, loaded now if it was deferred;
    // fatal when there is none.
    std::shared_ptr<TGameSound> Find(const std::string& name) const;

    void Insert(std::shared_ptr<TGameSound> record);
    const std::map<std::string, std::shared_ptr<TGameSound>>& Items() const { return items_; }
    size_t Count() const { return items_.size(); }

private:
    std::shared_ptr<TGameSound> Make(const std::string& file, float pitch, float volume, const std::string& name,
                                     int flags) const;

    // Loading on lookup keeps lookups const.
    mutable std::map<std::string, std::shared_ptr<TGameSound>> items_;
    mutable std::map<std::string, std::function<std::shared_ptr<TGameSound>()>> deferred_;
};

// The game's sound effects. Created by start-up.
extern TSoundBank* SoundBank;
