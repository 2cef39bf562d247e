#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "resources/game_image.h"

// Named pictures: a map from an upper-case key to the loaded record. Every
// lookup upper-cases its argument (ASCII letters only), so "boardBack" and
// "BOARDBACK" find the same record. The bank owns its records; callers may
// keep one they found, since banks are never emptied during a run.
// A picture only some screens show can be deferred: it is known by name from
// the start but decoded at its first lookup, so the title screen does not
// wait for (or hold the memory of) the backgrounds of screens not yet seen.
class TImageBank {
public:
    std::string Path;          // put in front of every file the bank loads
    std::string Ext = ".png";  // used when a file name has none

    int SetPath(const std::string& path);
    // Loads Path + file (with its own extension, else Ext) and keeps it
    // under the upper-cased name, or, when name is empty, under the key of
    // the file name.
    int Load(const std::string& file, const std::string& name, int flags, int mid);
    int LoadNoMid(const std::string& file, const std::string& name, int flags);
    // Load, put off until the first lookup of the name. The file must be
    // there now (its absence is fatal with Load's message); a file that
    // cannot be decoded then is fatal then, as Load would have been.
    int DeferLoad(const std::string& file, const std::string& name, int flags, int mid);
    // Keeps `name` to be made by `load` at its first lookup, replacing any
    // record of that key. `load` gives a record or ends the program, as the
    // loading functions do.
    void Defer(const std::string& name, std::function<std::shared_ptr<TGameImage>()> load);
    // Whether `name` is known but not yet loaded.
    bool IsDeferred(const std::string& name) const;
    // Loads Path + file + Ext cut into frames, keyed by the file name.
    int LoadAnim(const std::string& file, int cellWidth, int cellHeight, int firstCell, int cellCount, int flags,
                 int mid);
    // The record under the upper-cased name, loaded now if it was deferred;
    // fatal when there is none.
    std::shared_ptr<TGameImage> Find(const std::string& name) const;
    // The record's image (loaded now if it was deferred), or null; never
    // fatal for a name the bank does not know.
    std::shared_ptr<platform::Image> FindTImage(const std::string& name) const;
    // Kilobytes of pixels over the loaded records.
    int CalcRAM() const;
    int CalcVRAM() const;
    // Loads every deferred record and has the drawing layer upload them all.
    int Precache();

    // Keeps `record` under its own name, replacing any record of that key.
    void Insert(std::shared_ptr<TGameImage> record);
    // The loaded records.
    const std::map<std::string, std::shared_ptr<TGameImage>>& Items() const { return items_; }
    size_t Count() const { return items_.size(); }

private:
    // The record under an upper-case key, loading a deferred one; null when
    // the key is unknown. Loading on lookup keeps lookups const.
    std::shared_ptr<TGameImage> Lookup(const std::string& key) const;

    mutable std::map<std::string, std::shared_ptr<TGameImage>> items_;
    mutable std::map<std::string, std::function<std::shared_ptr<TGameImage>()>> deferred_;
};

// Wraps an image loaded elsewhere (from the resource archive) and keeps it
// in `bank`, or in ImageBank1 when bank is null, under the upper-cased name.
int AddImageToBank(std::shared_ptr<platform::Image> image, const std::string& name, int mid, TImageBank* bank);

// The game's four image banks: ImageBank1 the default one (backgrounds,
// particles, markers, dialogs, the toolkit's images), ImageBank2 the "s_"
// tiles, ImageBank3 the "h_" tiles, ImageBank4 the tile faces and coloured
// blanks. Created by start-up.
extern TImageBank* ImageBank1;
extern TImageBank* ImageBank2;
extern TImageBank* ImageBank3;
extern TImageBank* ImageBank4;
