/*
 * Builds one map from lower-cased name to entry out of the archives in a folder and the loose
 * files below it, then answers every lookup from that map. Reload clears the map and refills it in
 * a fixed order, archives first and loose files second, so a later Add under the same lower-cased
 * name replaces the earlier entry. Each getter goes through GetItem and hands the entry to the
 * matching TPakItem conversion. Create must run first, because Reload reads the Path and Ext it
 * stores.
 */
#include "resources/pak_file_manager.h"

#include "base/media_loader.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "resources/font_image.h"
#include "resources/pak_file.h"
#include "resources/resource_names.h"

TPakFileManager* PakManager = nullptr;

namespace {

// An empty ending matches nothing, so with an empty Ext LoadPaks takes no archive and WalkFiles
// skips no file.
bool EndsWith(const std::string& text, const std::string& ending)
{
    return !ending.empty() && text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The trailing "/" lets callers join folder and name directly, e.g. "x/res" becomes "x/res/".
std::string AbsoluteFolder(const std::string& path)
{
    std::string absolute = platform::AbsolutePath(path);
    if (absolute.empty() || absolute.back() != '/') absolute += '/';
    return absolute;
}

// GetBinary returns this by reference for a missing name; being static, that reference never
// dangles.
const std::vector<uint8_t> kNoBytes;

}  // namespace

// An error from a damaged archive in Reload leaves this function through the exception, so no
// manager is returned.
std::unique_ptr<TPakFileManager> TPakFileManager::Create(const std::string& path, const std::string& ext)
{
    auto manager = std::make_unique<TPakFileManager>();
    manager->Path = AbsoluteFolder(path);
    manager->Ext = ext;
    manager->Reload();
    return manager;
}

// Clearing first drops entries whose files have gone. Loose files must load after archives so that
// they replace archive entries of the same name. Always returns 0.
int TPakFileManager::Reload()
{
    Map.clear();
    LoadPaks(Path, Ext);
    LoadFiles(Path);
    return 0;
}

// Uses the given path and ext, not the members Path and Ext.
int TPakFileManager::LoadPaks(const std::string& path, const std::string& ext)
{
    const std::string folder = AbsoluteFolder(path);
    const auto names = platform::ReadDir(folder);
    if (!names) return 0;
    // Open them all first, so that a damaged archive stops the game before
    // any entry of the folder has been taken.
    std::vector<std::unique_ptr<TPakFile>> paks;
    for (const std::string& name : *names) {
        if (name == "." || name == ".." || !EndsWith(name, ext)) continue;
        // A null (file cannot be opened) is dropped without a message. A throw escapes before any
        // Add, so Map stays as it was before this call.
        if (auto pak = TPakFile::Create(folder + name)) paks.push_back(std::move(pak));
    }
    // Adding in listing order is what lets a later archive win a shared name.
    for (const auto& pak : paks)
        for (const auto& item : pak->Items) Add(item);
    return 0;
}

int TPakFileManager::LoadFiles(const std::string& path)
{
    // The root comes from the argument, but WalkFiles filters by the member Ext.
    WalkFiles(AbsoluteFolder(path), "");
    return 0;
}

// Recursive: relative starts empty and each folder level appends "name/", so a file "sub/a.png" is
// keyed the way archive entries name their folders.
void TPakFileManager::WalkFiles(const std::string& root, const std::string& relative)
{
    const auto names = platform::ReadDir(root + relative);
    if (!names) return;
    for (const std::string& name : *names) {
        // This also applies to folders, so a folder whose name ends in Ext is not descended.
        if (name == "." || name == ".." || EndsWith(name, Ext)) continue;
        const std::string entry = relative + name;
        switch (platform::FileType(root + entry)) {
        case platform::FileKind::Folder:
            WalkFiles(root, entry + "/");
            break;
        case platform::FileKind::File: {
            auto item = std::make_shared<TPakItem>();
            item->Name = entry;
            item->VarType = PakVarTypeOfName(name);
            // A file that vanished or cannot be read between the listing
            // and now is left out rather than served empty.
            auto bytes = platform::ReadWholeFile(root + entry);
            if (!bytes) break;
            item->Data = std::move(*bytes);
            Add(item);
            break;
        }
        case platform::FileKind::None:
            break;
        }
    }
}

// TPakFile::Create reads the whole archive before any Add, so a damaged file adds nothing. Its
// entries replace any of the same name, loose files included, until the next Reload, which rescans
// only Path and drops them.
int TPakFileManager::LoadPakFile(const std::string& file)
{
    if (auto pak = TPakFile::Create(file))
        for (const auto& item : pak->Items) Add(item);
    return 0;
}

// Only the key is lower-cased; the item keeps its Name as stored.
void TPakFileManager::Add(const std::shared_ptr<TPakItem>& item) { Map[LowerAscii(item->Name)] = item; }

// The returned shared pointer keeps the entry alive even if a Reload or a replacing Add removes it
// from Map.
std::shared_ptr<TPakItem> TPakFileManager::GetItem(const std::string& name) const
{
    const auto it = Map.find(LowerAscii(name));
    return it == Map.end() ? nullptr : it->second;
}

// The reference stays valid only while Map still holds that entry.
const std::vector<uint8_t>& TPakFileManager::GetBinary(const std::string& name) const
{
    const auto item = GetItem(name);
    return item ? item->Data : kNoBytes;
}

// Goes through GetText's byte-order-mark decoding, not TPakItem::GetString's one character per
// byte.
std::string TPakFileManager::GetString(const std::string& name) const { return GetText(name); }

std::string TPakFileManager::GetText(const std::string& name) const
{
    const auto item = GetItem(name);
    return item ? item->GetText() : std::string();
}

// The span views the entry's Data, with the same lifetime limit as GetBinary.
std::optional<std::span<const uint8_t>> TPakFileManager::GetBank(const std::string& name) const
{
    const auto item = GetItem(name);
    if (!item) return std::nullopt;
    return item->GetBank();
}

std::unique_ptr<platform::Stream> TPakFileManager::GetStream(const std::string& name) const
{
    const auto item = GetItem(name);
    return item ? item->GetStream() : nullptr;
}

std::optional<platform::Pixmap> TPakFileManager::GetPixmap(const std::string& name) const
{
    const auto item = GetItem(name);
    return item ? item->GetPixmap() : std::nullopt;
}

std::shared_ptr<platform::Image> TPakFileManager::GetImage(const std::string& name, int flags) const
{
    const auto item = GetItem(name);
    if (!item) return nullptr;
    auto image = item->GetImage(flags);
    if (image) AttachDetail(*image, name, 0, flags);
    return image;
}

std::shared_ptr<platform::Image> TPakFileManager::GetAnimImage(const std::string& name, int cellWidth, int cellHeight,
                                                               int firstCell, int cellCount, int flags) const
{
    const auto item = GetItem(name);
    if (!item) return nullptr;
    auto image = item->GetAnimImage(cellWidth, cellHeight, firstCell, cellCount, flags);
    if (image) AttachDetail(*image, name, firstCell, flags);
    return image;
}

// The lambda holds the detail entry's shared pointer, so its bytes outlive any Reload for as long
// as the callback is kept. Each call returns a copy of Data.
void TPakFileManager::AttachDetail(platform::Image& image, const std::string& name, int firstCell, int flags) const
{
    if (auto fine = GetItem(DetailName(name))) {
        SetDetailFromBytes(
            image, [fine = std::move(fine)] { return std::optional<std::vector<uint8_t>>(fine->Data); }, firstCell,
            flags);
    }
}

std::shared_ptr<ImageFont> TPakFileManager::GetImageFont(const std::string& name, int size, int style) const
{
    const auto item = GetItem(name);
    return item ? item->GetImageFont(size, style) : nullptr;
}

std::shared_ptr<platform::Sound> TPakFileManager::GetSound(const std::string& name, int flags) const
{
    const auto item = GetItem(name);
    return item ? item->GetSound(flags) : nullptr;
}

std::optional<platform::AudioSample> TPakFileManager::GetAudioSample(const std::string& name) const
{
    const auto item = GetItem(name);
    return item ? item->GetAudioSample() : std::nullopt;
}
