#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

// One language's translations of the game's texts, as msgfmt compiles a
// translator's .po file: a GNU .mo catalog. Each text is filed under its
// text-table key (the message context) and the English text it translates
// (the message id, lines joined by line feeds), so a translation of words
// the English table no longer has is never shown.
class TranslationCatalog {
public:
    // The catalog in `bytes`, or nothing (with the reason in `error`) when
    // they are not a well-formed .mo file. The header entry is not a text.
    static std::optional<TranslationCatalog> FromMo(std::span<const uint8_t> bytes, std::string* error = nullptr);

    // The translation of `english` under `key` (letter case of the key
    // ignored), or null when the catalog has none or an empty one.
    const std::string* Find(const std::string& key, const std::string& english) const;

    // The number of translated texts.
    size_t Size() const { return texts_.size(); }

private:
    struct Entry {
        std::string english;
        std::string translation;
    };
    std::map<std::string, Entry> texts_;  // by upper-cased key
};
