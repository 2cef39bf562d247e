#include "resources/image_bank.h"

#include <cstdint>

#include "base/error.h"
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
    if (!name.empty()) record->name = UpperAscii(name);
    Insert(std::move(record));
    return 0;
}

int TImageBank::LoadNoMid(const std::string& file, const std::string& name, int flags)
{
    return Load(file, name, flags, 0);
}

int TImageBank::LoadAnim(const std::string& file, int cellWidth, int cellHeight, int firstCell, int cellCount,
                         int flags, int mid)
{
    auto record = std::make_shared<TGameImage>();
    record->LoadAnim(Path + file + Ext, cellWidth, cellHeight, firstCell, cellCount, flags, mid == 1 ? 1 : 0);
    Insert(std::move(record));
    return 0;
}

std::shared_ptr<TGameImage> TImageBank::Find(const std::string& name) const
{
    const std::string key = UpperAscii(name);
    const auto it = items_.find(key);
    if (it == items_.end()) ErrorMessage("Image '" + key + "' was Not found in the ImageBank", 1);
    return it->second;
}

std::shared_ptr<platform::Image> TImageBank::FindTImage(const std::string& name) const
{
    const auto it = items_.find(UpperAscii(name));
    return it == items_.end() ? nullptr : it->second->image;
}

int TImageBank::CalcRAM() const
{
    int64_t total = 0;
    for (const auto& [key, record] : items_) total += record->CalcRAM();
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
    for (auto& [key, record] : items_) record->Precache();
    return 0;
}

void TImageBank::Insert(std::shared_ptr<TGameImage> record)
{
    const std::string key = record->name;
    items_[key] = std::move(record);
}

int AddImageToBank(std::shared_ptr<platform::Image> image, const std::string& name, int mid, TImageBank* bank)
{
    auto record = std::make_shared<TGameImage>();
    record->image = std::move(image);
    record->name = UpperAscii(name);
    record->GetSize();
    record->MidHandle(mid);
    if (!bank) bank = ImageBank1;
    if (bank) bank->Insert(std::move(record));
    return 0;
}
