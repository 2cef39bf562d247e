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
        // One byte a character (ISO-8859-1); a character beyond it is kept
        // as "?", never as several bytes that would read back as others.
        // Never a name longer than the reader takes.
        const std::string name = platform::Utf8ToLatin1(entry.name).substr(0, LongestName);
        for (char c : name)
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
        for (size_t i = pos; i < end; ++i)
            platform::AppendUtf8(entry.name, static_cast<uint8_t>(static_cast<uint8_t>(bytes[i]) -
                                                                   TMahjongHighScoreList::NameOffset));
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
