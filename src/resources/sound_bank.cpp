/*
 * Keeps the game's sound records in two maps keyed by upper-cased name: items_ holds records
 * already loaded, and deferred_ holds closures that build a record on its first lookup. Load and
 * DeferLoad both end in Make, which composes the file's path from Path, the file and Ext at the
 * moment it runs. Find moves a deferred key into items_ the first time it is asked for. A key
 * lives in at most one map, because Insert, DeferLoad and Find each erase it from the other map
 * before filling theirs.
 */
#include "resources/sound_bank.h"

#include "base/error.h"
#include "platform/files.h"
#include "resources/resource_names.h"

TSoundBank* SoundBank = nullptr;

int TSoundBank::SetPath(const std::string& path)
{
    Path = WithTrailingSlash(path);
    return 0;
}

std::shared_ptr<TGameSound> TSoundBank::Make(const std::string& file, float pitch, float volume,
                                             const std::string& name, int flags) const
{
    std::shared_ptr<TGameSound> record = TGameSound::Create(ComposeBankPath(Path, file, Ext), flags, Player);
    record->pitch = pitch;
    record->volume = volume;
    if (!name.empty()) record->name = UpperAscii(name);
    return record;
}

int TSoundBank::Load(const std::string& file, float pitch, float volume, const std::string& name, int flags)
{
    Insert(Make(file, pitch, volume, name, flags));
    return 0;
}

int TSoundBank::DeferLoad(const std::string& file, float pitch, float volume, const std::string& name, int flags)
{
    const std::string path = ComposeBankPath(Path, file, Ext);
    if (platform::FileType(path) != platform::FileKind::File) ErrorMessage("Error loading sample " + path, 1);
    // With no name the key comes from the composed path: "click" with Ext ".wav" under
    // "Data/sounds/" is keyed "CLICK".
    const std::string key = name.empty() ? ResourceKey(path) : UpperAscii(name);
    items_.erase(key);
    // The closure keeps the arguments and this, not the path, so a change to Path or Ext before
    // the first lookup changes where the file is read from.
    deferred_[key] = [this, file, pitch, volume, name, flags] { return Make(file, pitch, volume, name, flags); };
    return 0;
}

std::shared_ptr<TGameSound> TSoundBank::Find(const std::string& name) const
{
    const std::string key = UpperAscii(name);
    if (const auto it = items_.find(key); it != items_.end()) return it->second;
    const auto waiting = deferred_.find(key);
    if (waiting == deferred_.end()) ErrorMessage("Sound '" + key + "' was not found in the SoundBank", 1);
    // Taken out first: a load that fails ends the program.
    const auto load = std::move(waiting->second);
    deferred_.erase(waiting);
    std::shared_ptr<TGameSound> record = load();
    items_[key] = record;
    return record;
}

void TSoundBank::Insert(std::shared_ptr<TGameSound> record)
{
    const std::string key = record->name;
    deferred_.erase(key);
    items_[key] = std::move(record);
}
