#include "resources/sound_bank.h"

#include "base/error.h"
#include "resources/resource_names.h"

TSoundBank* SoundBank = nullptr;

int TSoundBank::SetPath(const std::string& path)
{
    Path = WithTrailingSlash(path);
    return 0;
}

int TSoundBank::Load(const std::string& file, float pitch, float volume, const std::string& name, int flags)
{
    std::shared_ptr<TGameSound> record = TGameSound::Create(ComposeBankPath(Path, file, Ext), flags, Player);
    record->pitch = pitch;
    record->volume = volume;
    if (!name.empty()) record->name = UpperAscii(name);
    Insert(std::move(record));
    return 0;
}

std::shared_ptr<TGameSound> TSoundBank::Find(const std::string& name) const
{
    const std::string key = UpperAscii(name);
    const auto it = items_.find(key);
    if (it == items_.end()) ErrorMessage("Sound '" + key + "' was not found in the SoundBank", 1);
    return it->second;
}

void TSoundBank::Insert(std::shared_ptr<TGameSound> record)
{
    const std::string key = record->name;
    items_[key] = std::move(record);
}
