#pragma once
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "resources/pak_item.h"

// Every archive in the resources folder and every loose file below it,
// inflated into memory once and then served by name, ignoring case. Loose
// files are read after the archives, so a loose file replaces the archive
// entry of the same relative name; of two archives holding one name, the
// one the folder listing gives later wins.
class TPakFileManager {
public:
    std::string Path;  // the resources folder, absolute, ending in "/"
    std::string Ext;   // the ending that marks an archive (".pak")
    // Every entry, keyed by its name in lower case.
    std::map<std::string, std::shared_ptr<TPakItem>> Map;

    // Stores the folder (made absolute) and the ending, then Reload.
    static std::unique_ptr<TPakFileManager> Create(const std::string& path, const std::string& ext);
    int Reload();
    // Adds the entries of every archive directly in the folder whose name
    // ends in `ext` (letter case counts), in listing order. A folder that
    // cannot be listed adds nothing; an archive that cannot be opened is
    // skipped; one that is damaged raises its error.
    int LoadPaks(const std::string& path, const std::string& ext);
    // Adds every file below the folder, named by its path relative to it,
    // except names (of files or folders) that end in Ext.
    int LoadFiles(const std::string& path);
    // Adds the entries of one more archive.
    int LoadPakFile(const std::string& file);

    // Each getter looks the name up in lower case; a missing name gives
    // null, an empty string or an empty array, and never a message.
    std::shared_ptr<TPakItem> GetItem(const std::string& name) const;
    // The entry's own bytes, not a copy.
    const std::vector<uint8_t>& GetBinary(const std::string& name) const;
    // Decoded by byte-order mark, like GetText.
    std::string GetString(const std::string& name) const;
    std::string GetText(const std::string& name) const;
    // A view of the entry's bytes; nothing when missing.
    std::optional<std::span<const uint8_t>> GetBank(const std::string& name) const;
    std::unique_ptr<platform::Stream> GetStream(const std::string& name) const;
    std::optional<platform::Pixmap> GetPixmap(const std::string& name) const;
    std::shared_ptr<platform::Image> GetImage(const std::string& name, int flags) const;
    std::shared_ptr<platform::Image> GetAnimImage(const std::string& name, int cellWidth, int cellHeight,
                                                  int firstCell, int cellCount, int flags) const;
    std::shared_ptr<ImageFont> GetImageFont(const std::string& name, int size, int style) const;
    std::shared_ptr<platform::Sound> GetSound(const std::string& name, int flags) const;
    std::optional<platform::AudioSample> GetAudioSample(const std::string& name) const;

private:
    // Gives a picture taken from the archive its "@2x" version, when the
    // archive holds one.
    void AttachDetail(platform::Image& image, const std::string& name, int firstCell, int flags) const;

    void Add(const std::shared_ptr<TPakItem>& item);
    void WalkFiles(const std::string& root, const std::string& relative);
};

// The game's archive manager over the resources folder. Created by start-up.
extern TPakFileManager* PakManager;
