/*
 * Keeps the game's named pictures in four global banks, each picture loaded now or put off until
 * its first lookup. Loaded records sit in items_ and put-off loaders sit in deferred_. A key is in
 * at most one of the two, since Insert and Defer each erase it from the other and Lookup moves it
 * across. Find, FindTImage and Precache all go through Lookup, so any of them can start a put-off
 * load.
 */
#include "resources/image_bank.h"

#include <cstdint>

#include "base/error.h"
#include "platform/files.h"
#include "resources/resource_names.h"

TImageBank* ImageBank1 = nullptr;
TImageBank* ImageBank2 = nullptr;
TImageBank* ImageBank3 = nullptr;
TImageBank* ImageBank4 = nullptr;

int TImageBank::SetPath(const std::string& path)
{
    Path = WithTrailingSlash(path);
    return 0;
}

int TImageBank::Load(const std::string& file, const std::string& name, int flags, int mid)
{
    std::shared_ptr<TGameImage> record = TGameImage::Create(ComposeBankPath(Path, file, Ext), flags, mid);
    // A given name replaces the key that Create took from the path.
    if (!name.empty()) record->name = UpperAscii(name);
    Insert(std::move(record));
    return 0;
}

int TImageBank::LoadNoMid(const std::string& file, const std::string& name, int flags)
{
    return Load(file, name, flags, 0);
}

int TImageBank::DeferLoad(const std::string& file, const std::string& name, int flags, int mid)
{
    const std::string path = ComposeBankPath(Path, file, Ext);
    // Only the file's presence is checked now, so a missing file fails at start-up while decoding
    // waits.
    if (platform::FileType(path) != platform::FileKind::File) ErrorMessage("Error loading bitmap " + path, 1);
    // The loader copies path, flags and mid into itself because it runs after this call has
    // returned.
    Defer(name.empty() ? ResourceKey(path) : name,
          [path, flags, mid] { return std::shared_ptr<TGameImage>(TGameImage::Create(path, flags, mid)); });
    return 0;
}

void TImageBank::Defer(const std::string& name, std::function<std::shared_ptr<TGameImage>()> load)
{
    const std::string key = UpperAscii(name);
    items_.erase(key);
    deferred_[key] = std::move(load);
}

bool TImageBank::IsDeferred(const std::string& name) const { return deferred_.count(UpperAscii(name)) != 0; }

int TImageBank::LoadAnim(const std::string& file, int cellWidth, int cellHeight, int firstCell, int cellCount,
                         int flags, int mid)
{
    auto record = std::make_shared<TGameImage>();
    // Any mid other than exactly 1 becomes 0. The key comes from the path inside the record's
    // LoadAnim, since no name is taken here.
    record->LoadAnim(Path + file + Ext, cellWidth, cellHeight, firstCell, cellCount, flags, mid == 1 ? 1 : 0);
    Insert(std::move(record));
    return 0;
}

std::shared_ptr<TGameImage> TImageBank::Lookup(const std::string& key) const
{
    if (const auto it = items_.find(key); it != items_.end()) return it->second;
    const auto waiting = deferred_.find(key);
    if (waiting == deferred_.end()) return nullptr;
    // Taken out first: a load that fails ends the program, and one that
    // looks itself up must not start again.
    const auto load = std::move(waiting->second);
    deferred_.erase(waiting);
    std::shared_ptr<TGameImage> record = load();
    // The key replaces whatever name the loader set, so the record matches the key it was put off
    // under, such as an explicit DeferLoad name.
    record->name = key;
    items_[key] = record;
    return record;
}

std::shared_ptr<TGameImage> TImageBank::Find(const std::string& name) const
{
    const std::string key = UpperAscii(name);
    std::shared_ptr<TGameImage> record = Lookup(key);
    if (!record) ErrorMessage("Image '" + key + "' was Not found in the ImageBank", 1);
    return record;
}

std::shared_ptr<platform::Image> TImageBank::FindTImage(const std::string& name) const
{
    const std::shared_ptr<TGameImage> record = Lookup(UpperAscii(name));
    return record ? record->image : nullptr;
}

int TImageBank::CalcRAM() const
{
    int64_t total = 0;
    for (const auto& [key, record] : items_) total += record->CalcRAM();
    // The sum is kept in 64 bits before the division, so the total of many records does not
    // overflow an int. The kilobytes are rounded down.
    return static_cast<int>(total / 1024);
}

int TImageBank::CalcVRAM() const
{
    int64_t total = 0;
    for (const auto& [key, record] : items_) total += record->CalcVRAM();
    return static_cast<int>(total / 1024);
}

int TImageBank::Precache()
{
    while (!deferred_.empty()) {
        const std::string key = deferred_.begin()->first;  // a copy: the lookup erases the entry
        Lookup(key);
    }
    // This runs after the loop, so the upload covers the records that were just loaded.
    for (auto& [key, record] : items_) record->Precache();
    return 0;
}

void TImageBank::Insert(std::shared_ptr<TGameImage> record)
{
    const std::string key = record->name;
    deferred_.erase(key);
    items_[key] = std::move(record);
}

int AddImageToBank(std::shared_ptr<platform::Image> image, const std::string& name, int mid, TImageBank* bank)
{
    auto record = std::make_shared<TGameImage>();
    record->image = std::move(image);
    record->name = UpperAscii(name);
    record->GetSize();
    record->MidHandle(mid);
    // The fallback bank is read at call time; if ImageBank1 is null as well, nothing is stored.
    if (!bank) bank = ImageBank1;
    if (bank) bank->Insert(std::move(record));
    return 0;
}
