/*
 * Reads the game's text file into a keyed table and keeps an untouched English copy beside the
 * table that is shown. Parse fills the shown entries, the English copy and the key order.
 * Translate and TranslatePseudo rebuild the shown entries from the English copy each time, so
 * switching languages never layers one translation on another. GameString reads through the global
 * table, which start-up must create first.
 */
#include "resources/game_text.h"

#include "base/error.h"
#include "base/load_or_fail.h"
#include "platform/stream.h"
#include "resources/font_text.h"
#include "resources/resource_names.h"
#include "resources/text_decoding.h"
#include "resources/languages.h"
#include "resources/translation_catalog.h"

TGameText* GameText = nullptr;

std::string GameString(const std::string& key) { return GameText->FindString(key); }

namespace {

const std::string kHeader = "[TEXT]";

}  // namespace

std::unique_ptr<TGameText> TGameText::Create(const std::string& file, const std::string& folder)
{
    auto table = std::make_unique<TGameText>();
    table->Folder = folder;
    table->Read(file);
    return table;
}

int TGameText::Read(const std::string& file) { return ReadPath(Folder + file); }

int TGameText::ReadPath(const std::string& path)
{
    entries_.clear();
    std::unique_ptr<platform::Stream> stream = OpenFileOrFail(path);
    const int64_t size = stream->Size();
    std::vector<uint8_t> bytes;
    try {
        bytes = stream->ReadBytes(static_cast<size_t>(size > 0 ? size : 0));
    } catch (const platform::StreamError&) {
        // A stream error while reading gets the same fatal message as a file that cannot be
        // opened.
        ErrorMessage("Error loading file " + path, 1);
    }
    return Parse(bytes);
}

int TGameText::Parse(const std::vector<uint8_t>& bytes)
{
    entries_.clear();
    english_.clear();
    keys_.clear();
    language_ = kEnglish;
    const std::vector<std::string> lines = SplitLines(DecodeText(bytes));
    size_t i = 0;
    while (i < lines.size()) {
        // A line that does not start with '[' is taken as body text of the entry before it. So
        // this check fails only on the file's first line, or on a bracketed line other than the
        // header, such as "[NOTE]".
        if (UpperAscii(lines[i]) != kHeader) ErrorMessage(kHeader + " header hot found", 1);
        const size_t header = i++;
        std::vector<std::string> collected;
        while (i < lines.size() && (lines[i].empty() || lines[i][0] != '[')) collected.push_back(lines[i++]);
        // A header directly followed by another header or by the end of the
        // file has no key: the file is damaged, and taking the next header
        // for a key would misfile every text after it.
        if (collected.empty())
            ErrorMessage(kHeader + " header without a key in line " + std::to_string(header + 1), 1);
        // The first collected line is the key; the lines after it, possibly none, are the text.
        const std::string key = UpperAscii(collected.front());
        // keys_ keeps the spelling of a key from its first appearance only. A later duplicate
        // replaces the text but keeps the first place.
        if (entries_.find(key) == entries_.end()) keys_.push_back(collected.front());
        collected.erase(collected.begin());
        entries_[key] = std::move(collected);
    }
    english_ = entries_;
    return 0;
}

namespace {

// Puts the separator only between lines: {"a","b"} with "\r\n" gives "a\r\nb", and no lines give
// an empty string.
std::string JoinTextLines(const std::vector<std::string>& lines, const char* between)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += between;
        text += lines[i];
    }
    return text;
}

// Splits text at line feeds, the reverse of joining with "\n": "a\n\nb" gives {"a","","b"}, and an
// empty text gives one empty line, not none.
std::vector<std::string> SplitAtLineFeeds(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

void TGameText::Translate(const TranslationCatalog* catalog, const std::string& language)
{
    entries_ = english_;
    language_ = catalog != nullptr ? language : kEnglish;
    if (catalog == nullptr) return;
    // Lines are joined with line feeds before the lookup, as English() shows them to translators.
    // A translation that is found is split back at its line feeds.
    for (auto& [key, lines] : entries_)
        if (const std::string* translation = catalog->Find(key, JoinTextLines(lines, "\n")))
            lines = SplitAtLineFeeds(*translation);
}

void TGameText::TranslatePseudo()
{
    entries_ = english_;
    language_ = kPseudoLanguage;
    for (auto& [key, lines] : entries_)
        if (!lines.empty()) lines = SplitAtLineFeeds(PseudoTranslate(JoinTextLines(lines, "\n")));
}

std::string TGameText::English(const std::string& key) const
{
    const auto it = english_.find(UpperAscii(key));
    return it == english_.end() ? std::string() : JoinTextLines(it->second, "\n");
}

std::vector<std::string> TGameText::Untranslated(const TranslationCatalog& catalog) const
{
    std::vector<std::string> missing;
    for (const std::string& key : keys_) {
        const std::string english = English(key);
        if (!english.empty() && catalog.Find(key, english) == nullptr) missing.push_back(key);
    }
    return missing;
}

std::vector<std::string> TGameText::Find(const std::string& key) const
{
    const auto it = entries_.find(UpperAscii(key));
    return it == entries_.end() ? std::vector<std::string>() : it->second;
}

std::string TGameText::FindString(const std::string& key) const
{
    const auto it = entries_.find(UpperAscii(key));
    return it == entries_.end() ? std::string() : JoinTextLines(it->second, "\r\n");
}
