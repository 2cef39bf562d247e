#include "files/high_score_list.h"

#include <iterator>

#include "files/files_context.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/system.h"
#include "platform/utf8.h"

TMahjongHighScoreList* HighScoreList = nullptr;

namespace {

// A name longer than this is not a name but a damaged file.
constexpr size_t LongestName = 255;

// The file keeps a name one byte a character (ISO-8859-1). A name with a
// character beyond that (Polish, Turkish, Russian, Japanese, Chinese) is
// kept as this mark followed by the name's UTF-8 bytes: the mark is a
// control character no typed name holds, and the entry stays the same
// bytes-then-zero the format has, so every older name reads as before and
// an older reader still finds every score.
constexpr char kUtf8NameMark = '\x01';

bool IsLatin1Name(const std::string& utf8)
{
    for (uint32_t c : platform::DecodeUtf8(utf8))
        if (c > 0xFF) return false;
    return true;
}

// The name's bytes as the file keeps them, before the offset, at most
// LongestName of them and never a character cut in half.
std::string StoredName(const std::string& utf8)
{
    if (IsLatin1Name(utf8)) return platform::Utf8ToLatin1(utf8).substr(0, LongestName);
    std::string stored(1, kUtf8NameMark);
    for (uint32_t c : platform::DecodeUtf8(utf8)) {
        std::string one;
        platform::AppendUtf8(one, c);
        if (stored.size() + one.size() > LongestName) break;
        stored += one;
    }
    return stored;
}

// The name from its stored bytes: UTF-8 after the mark, when they are
// well-formed; else every byte one character, as ever.
std::string ReadStoredName(const std::string& stored)
{
    if (stored.size() > 1 && stored.front() == kUtf8NameMark) {
        const std::string utf8 = stored.substr(1);
        std::string again;
        for (uint32_t c : platform::DecodeUtf8(utf8)) platform::AppendUtf8(again, c);
        if (again == utf8) return utf8;
    }
    return platform::Latin1ToUtf8(std::span(reinterpret_cast<const uint8_t*>(stored.data()), stored.size()));
}

struct DefaultEntry {
    const char* textKey;
    int score;
};

constexpr DefaultEntry DefaultTable[] = {
    {"Highscore Name 1", 200}, {"Highscore Name 2", 170}, {"Highscore Name 3", 150}, {"Highscore Name 4", 130},
    {"Highscore Name 5", 110}, {"Highscore Name 6", 90},  {"Highscore Name 7", 70},  {"Highscore Name 8", 50},
    {"Highscore Name 9", 30},  {"Highscore Name 10", 10},
};

// A table file that does not read whole still holds the player's scores,
// the whole entries and what is left of the next: before it is replaced, its
// bytes are kept beside it (path + ".damaged"), so no save ever loses them.
void KeepDamagedTable(const std::string& path)
{
    const auto bytes = platform::ReadWholeFile(path);
    if (!bytes) return;
    std::list<TMahjongHighScore> entries;
    std::string error;
    if (DecodeHighScores(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), entries, error))
        return;
    platform::WriteFileSafely(path + ".damaged", *bytes);
}

}  // namespace

std::string EncodeHighScores(const std::list<TMahjongHighScore>& entries)
{
    std::string out;
    for (const TMahjongHighScore& entry : entries) {
        // Never a name longer than the reader takes.
        for (char c : StoredName(entry.name))
            out += static_cast<char>(static_cast<uint8_t>(static_cast<uint8_t>(c) + TMahjongHighScoreList::NameOffset));
        out += '\0';
        const uint32_t v = static_cast<uint32_t>(entry.score);
        for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xff);
    }
    return out;
}

bool DecodeHighScores(std::string_view bytes, std::list<TMahjongHighScore>& entries, std::string& error)
{
    entries.clear();
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t end = bytes.find('\0', pos);
        if (end == std::string_view::npos) {
            error = "entry " + std::to_string(entries.size() + 1) + " ends inside its name";
            return false;
        }
        if (end - pos > LongestName) {
            error = "entry " + std::to_string(entries.size() + 1) + " has a name of more than 255 characters";
            return false;
        }
        TMahjongHighScore entry;
        std::string stored;
        for (size_t i = pos; i < end; ++i)
            stored += static_cast<char>(static_cast<uint8_t>(static_cast<uint8_t>(bytes[i]) -
                                                             TMahjongHighScoreList::NameOffset));
        entry.name = ReadStoredName(stored);
        if (bytes.size() - (end + 1) < 4) {
            error = "entry " + std::to_string(entries.size() + 1) + " ends inside its score";
            return false;
        }
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<uint8_t>(bytes[end + 1 + static_cast<size_t>(i)])} << (8 * i);
        entry.score = static_cast<int32_t>(v);
        entries.push_back(std::move(entry));
        pos = end + 5;
    }
    return true;
}

int TMahjongHighScoreList::Create(const std::string& name, int maxNameLength)
{
    entries_.clear();
    filepath = FilesContext().profilePath + name + ".hsdat";
    MaxNameLength = maxNameLength;
    return 0;
}

int TMahjongHighScoreList::Add(const std::string& name, int score)
{
    entries_.push_back({name, score});
    return 0;
}

int TMahjongHighScoreList::Insert(const std::string& name, int score)
{
    bool inserted = false;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->score < score) {
            entries_.insert(it, {name, score});
            inserted = true;
            break;
        }
    if (!inserted) {
        if (Count() >= numPositions) return 0;
        Add(name, score);
    }
    while (Count() > numPositions) entries_.pop_back();
    return 1;
}

int TMahjongHighScoreList::GetPosition(int score) const
{
    int position = 1;
    for (const TMahjongHighScore& entry : entries_) {
        if (entry.score < score) break;
        ++position;
    }
    return position > numPositions ? 0 : position;
}

int TMahjongHighScoreList::Load()
{
    entries_.clear();
    lastError_.clear();
    const auto bytes = platform::ReadWholeFile(filepath);
    if (!bytes) {
        CreateDefault();
        return 1;
    }
    std::string error;
    if (!DecodeHighScores(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), entries_,
                          error)) {
        lastError_ = "The high-score file '" + filepath + "' is damaged: " + error + ".";
        // The player hears of it at every start until a new score rewrites
        // the file from the entries that were whole (Save keeps the damaged
        // one beside it).
        if (platform::System* system = platform::Get().system) system->MessageBox("Orielwyn", lastError_);
        return 0;
    }
    return 1;
}

int TMahjongHighScoreList::Save()
{
    KeepDamagedTable(filepath);
    std::string reason;
    if (!platform::WriteFileSafely(filepath, EncodeHighScores(entries_), &reason)) {
        lastError_ = FilesContext().Text("Failed Save File") + filepath + " (" + reason + ")";
        platform::ReportSaveFailure(lastError_);
        return 0;
    }
    lastError_.clear();
    return 1;
}

int TMahjongHighScoreList::CreateDefault()
{
    for (const DefaultEntry& entry : DefaultTable) Add(FilesContext().Text(entry.textKey), entry.score);
    Save();
    return 0;
}
