/*
 * Reads a GNU .mo catalog. MoReader learns the byte order from the magic number, then reads 32-bit
 * words and length-offset string pairs, refusing any that reach past the bytes. FromMo walks the
 * tables of original and translated strings in step, keeping only messages with a context, and
 * files each under its upper-cased context with the English id beside the translation. Find
 * returns a translation only while the caller's English text equals that stored id exactly.
 */
#include "resources/translation_catalog.h"

#include "resources/resource_names.h"

namespace {

constexpr uint32_t kMoMagic = 0x950412de;
// gettext joins a message's context and id with this byte.
constexpr char kContextEnd = '\x04';

class MoReader {
public:
    explicit MoReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool ReadHeader()
    {
        // The header takes seven 32-bit words: magic, revision, message count, the two table
        // offsets, and the hash table's size and offset.
        if (bytes_.size() < 28) return false;
        const uint32_t magic = Raw(0);
        if (magic == kMoMagic)
            bigEndian_ = false;
        else if (((magic & 0xFF) << 24 | (magic & 0xFF00) << 8 | (magic >> 8 & 0xFF00) | magic >> 24) == kMoMagic)
            bigEndian_ = true;
        else
            return false;
        return true;
    }

    uint32_t Word(size_t at) const
    {
        const uint32_t raw = Raw(at);
        return bigEndian_ ? (raw & 0xFF) << 24 | (raw & 0xFF00) << 8 | (raw >> 8 & 0xFF00) | raw >> 24 : raw;
    }

    // The string whose length and offset stand at `at`; nothing when either
    // points outside the file.
    std::optional<std::string> String(size_t at) const
    {
        if (at + 8 > bytes_.size()) return std::nullopt;
        const size_t length = Word(at), offset = Word(at + 4);
        // Comparing length with size minus offset keeps offset plus length from overflowing.
        if (offset > bytes_.size() || length > bytes_.size() - offset) return std::nullopt;
        return std::string(reinterpret_cast<const char*>(bytes_.data()) + offset, length);
    }

    size_t Size() const { return bytes_.size(); }

private:
    uint32_t Raw(size_t at) const
    {
        // Past the end a word reads as 0; the 28-byte check in ReadHeader makes the header words
        // all readable.
        if (at + 4 > bytes_.size()) return 0;
        return uint32_t{bytes_[at]} | uint32_t{bytes_[at + 1]} << 8 | uint32_t{bytes_[at + 2]} << 16 |
               uint32_t{bytes_[at + 3]} << 24;
    }

    std::span<const uint8_t> bytes_;
    bool bigEndian_ = false;
};

}  // namespace

std::optional<TranslationCatalog> TranslationCatalog::FromMo(std::span<const uint8_t> bytes, std::string* error)
{
    const auto fail = [error](const std::string& why) -> std::optional<TranslationCatalog> {
        if (error != nullptr) *error = why;
        return std::nullopt;
    };
    MoReader reader(bytes);
    if (!reader.ReadHeader()) return fail("not a compiled message catalog");
    const size_t count = reader.Word(8), originals = reader.Word(12), translations = reader.Word(16);
    // Each message takes 8 bytes in each of the two tables, so a count above a sixteenth of the
    // file cannot be real; this also bounds the loop.
    if (count > reader.Size() / 16) return fail("more messages than the file can hold");
    TranslationCatalog catalog;
    for (size_t i = 0; i < count; ++i) {
        const auto original = reader.String(originals + i * 8);
        const auto translated = reader.String(translations + i * 8);
        if (!original || !translated) return fail("message " + std::to_string(i + 1) + " lies outside the file");
        // The header entry has an empty id and no context, so it is skipped here with the other
        // messages that lack one.
        const size_t context = original->find(kContextEnd);
        // The header, and messages without a key, are no texts of the table.
        if (context == std::string::npos || translated->empty()) continue;
        std::string english = original->substr(context + 1);
        // A plural form's id follows its singular after a zero byte; the
        // game's texts have none, but the first form stands for the text.
        english = english.substr(0, english.find('\0'));
        std::string translation = translated->substr(0, translated->find('\0'));
        // Example: original "Game Message\x04Well done" is filed under "GAME MESSAGE" with English
        // "Well done"; a later message with the same key replaces an earlier one.
        catalog.texts_[UpperAscii(original->substr(0, context))] = {std::move(english), std::move(translation)};
    }
    return catalog;
}

const std::string* TranslationCatalog::Find(const std::string& key, const std::string& english) const
{
    const auto it = texts_.find(UpperAscii(key));
    if (it == texts_.end() || it->second.english != english || it->second.translation.empty()) return nullptr;
    return &it->second.translation;
}
