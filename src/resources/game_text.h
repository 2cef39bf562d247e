#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

class TranslationCatalog;

// The game's texts, read once from "gametext.txt" in the text folder: a map
// from an upper-cased key to the lines of its text. The file is a series of
// entries, each a "[TEXT]" header line (any letter case), a key line and
// the text's lines up to the next line that starts with "[". A byte-order
// mark selects UTF-16 LE, UTF-16 BE or UTF-8; without one every byte is one
// character. Texts are kept as UTF-8.
class TGameText {
public:
    // A new table read from `folder` + file; the folder is kept for Read.
    static std::unique_ptr<TGameText> Create(const std::string& file, const std::string& folder);
    // Empties the table and reads the table's folder + file.
    int Read(const std::string& file);
    // Empties the table and reads the file at `path`. Fatal "Error loading
    // file " + path when it cannot be opened, "[TEXT] header hot found" when
    // an entry does not start with the header, and a message naming the
    // line when a header has no key line after it.
    int ReadPath(const std::string& path);
    // Reads the table from the file's bytes (the same rules, minus opening).
    int Parse(const std::vector<uint8_t>& bytes);

    // The lines under the upper-cased key, or none.
    std::vector<std::string> Find(const std::string& key) const;
    // The lines joined by CR LF (none after the last); empty when missing.
    std::string FindString(const std::string& key) const;

    const std::map<std::string, std::vector<std::string>>& Entries() const { return entries_; }

    // Shows `catalog`'s translations in place of the English texts read
    // from the file; a text the catalog lacks (or translates from other
    // English words) stays English. Null, or English, shows the file as read.
    void Translate(const TranslationCatalog* catalog, const std::string& language);
    // Shows the pseudo-language: every English text made longer and accented.
    void TranslatePseudo();
    // The language shown: "en" until Translate names another.
    const std::string& Language() const { return language_; }

    // The keys as the file writes them, in the file's order (a repeated key
    // where it stood first).
    const std::vector<std::string>& Keys() const { return keys_; }
    // The English text under the key, its lines joined by line feeds, as a
    // translator sees it.
    std::string English(const std::string& key) const;
    // The keys whose English text `catalog` does not translate.
    std::vector<std::string> Untranslated(const TranslationCatalog& catalog) const;

    std::string Folder;

private:
    std::map<std::string, std::vector<std::string>> entries_;
    std::map<std::string, std::vector<std::string>> english_;
    std::vector<std::string> keys_;
    std::string language_ = "en";
};

// The game's text table. Created by start-up.
extern TGameText* GameText;

// The text under `key` in the game's table (FindString).
std::string GameString(const std::string& key);
