/*
 * Keeps each board's play counts and bests in a tab-separated text file. Load decodes the file
 * through DecodeBoardStatistics, which checks each line with ReadRecord and refuses the whole file
 * on any fault; a damaged file is moved aside and replaced by an empty table. CountStarted and
 * CountWon change the map in memory and call Save at once, which rewrites the whole file from
 * EncodeBoardStatistics.
 */
#include "files/board_statistics.h"

#include <charconv>
#include <vector>

#include "files/files_context.h"
#include "files/game_options.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/system.h"

TBoardStatistics* BoardStatistics = nullptr;

namespace {

constexpr std::string_view kHeader = "Orielwyn board statistics 1";
constexpr const char* kBuiltIn = "built-in";
constexpr const char* kCustom = "custom";

// Every type but 1 counts as custom, so all other types share the custom keys.
int KindOf(int boardType) { return boardType == 1 ? 1 : 2; }

std::vector<std::string_view> LineViews(std::string_view text)
{
    std::vector<std::string_view> lines;
    // Splits on LF and drops one CR before it. Text that ends in a line end yields no empty last
    // view, but a blank line inside the text does.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A count or a best: plain decimal digits only, no sign, no room for doubt.
bool ReadNumber(std::string_view field, int& value)
{
    if (field.empty()) return false;
    const auto [end, fault] = std::from_chars(field.data(), field.data() + field.size(), value);
    // from_chars accepts a leading minus for int, so the sign test is what refuses "-5". "12x"
    // fails the end test, and a value out of range fails through the error code.
    return fault == std::errc() && end == field.data() + field.size() && field.front() != '-' && field.front() != '+';
}

bool ReadBest(std::string_view field, int& value)
{
    if (field == "-") {
        value = -1;
        return true;
    }
    return ReadNumber(field, value);
}

// One board's line; "" when sound, else what is wrong with it.
std::string ReadRecord(std::string_view line, TBoardStatistics::Key& key, TBoardRecord& record)
{
    std::string_view fields[5];
    // Each of the five fields must end in a tab. Whatever follows the fifth, tabs included, is the
    // key, so a key holding tabs reads back whole.
    for (std::string_view& field : fields) {
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return "too few fields";
        field = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    if (fields[0] == kBuiltIn)
        key.first = 1;
    else if (fields[0] == kCustom)
        key.first = 2;
    else
        return "unknown board kind";
    key.second = std::string(line);
    int bestTime = -1;
    if (!ReadNumber(fields[1], record.started) || !ReadNumber(fields[2], record.won) ||
        !ReadBest(fields[3], bestTime) || !ReadBest(fields[4], record.bestScore))
        return "a number is not a number";
    record.bestTimeMs = bestTime;
    if (record.won > record.started) return "more games won than started";
    // A board is cleared at least once exactly when it has a best.
    if ((record.won > 0) != (record.bestTimeMs >= 0) || (record.won > 0) != (record.bestScore >= 0))
        return "a best without a win, or a win without a best";
    return std::string();
}

}  // namespace

std::string EncodeBoardStatistics(const std::map<TBoardStatistics::Key, TBoardRecord>& records)
{
    std::string text = std::string(kHeader) + "\r\n";
    // A best of -1 is written as "-", the form ReadBest turns back into -1.
    auto best = [](int value) { return value < 0 ? std::string("-") : std::to_string(value); };
    // The map's order puts built-in boards first and sorts the keys within each kind, so equal
    // tables give equal text.
    for (const auto& [key, record] : records) {
        text += key.first == 1 ? kBuiltIn : kCustom;
        text += "\t" + std::to_string(record.started) + "\t" + std::to_string(record.won) + "\t" +
                best(record.bestTimeMs) + "\t" + best(record.bestScore) + "\t" + key.second + "\r\n";
    }
    return text;
}

bool DecodeBoardStatistics(std::string_view text, std::map<TBoardStatistics::Key, TBoardRecord>& records,
                           std::string& error)
{
    records.clear();
    const std::vector<std::string_view> lines = LineViews(text);
    if (lines.empty() || lines.front() != kHeader) {
        error = "the first line does not name the statistics";
        return false;
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        // The last line end leaves nothing behind it.
        if (lines[i].empty() && i + 1 == lines.size()) break;
        TBoardStatistics::Key key;
        TBoardRecord record;
        std::string fault = ReadRecord(lines[i], key, record);
        // emplace refuses a key that was already read, which reports the second copy of a board.
        if (fault.empty() && !records.emplace(key, record).second) fault = "a board listed twice";
        if (!fault.empty()) {
            // i counts from 0 with the header at 0, so i + 1 is the line's number in the file.
            error = "line " + std::to_string(i + 1) + ": " + fault;
            records.clear();
            return false;
        }
    }
    return true;
}

int TBoardStatistics::Load()
{
    records_.clear();
    lastError_.clear();
    const auto bytes = platform::ReadWholeFile(filepath);
    // When no bytes are read, the table stays empty and the result is 1.
    if (!bytes) return 1;
    std::string error;
    if (DecodeBoardStatistics(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                              records_, error))
        return 1;

    // The numbers are lost, but the damaged bytes are kept for whoever wants
    // to look, and the empty table written now is read soundly next time, so
    // the player hears of it once.
    const std::string kept = filepath + ".damaged";
    // Any earlier damaged copy is removed first so that the rename has no file in its way.
    platform::DeleteFile(kept);
    platform::RenameFile(filepath, kept);
    lastError_ = FilesContext().Text("Statistics Damaged") + kept + " (" + error + ")";
    if (platform::System* system = platform::Get().system) system->MessageBox("Orielwyn", lastError_);
    records_.clear();
    Save();
    return 0;
}

bool TBoardStatistics::Save()
{
    std::string reason;
    if (platform::WriteFileSafely(filepath, EncodeBoardStatistics(records_), &reason)) {
        // A success clears any message left by an earlier failure.
        lastError_.clear();
        return true;
    }
    lastError_ = FilesContext().Text("Statistics Save Failed") + filepath + " (" + reason + ")";
    platform::ReportSaveFailure(lastError_);
    return false;
}

void TBoardStatistics::CountStarted(int boardType, const std::string& filename)
{
    records_[{KindOf(boardType), BoardKey(filename)}].started += 1;
    Save();
}

void TBoardStatistics::CountWon(int boardType, const std::string& filename, int32_t timeMs, int score)
{
    TBoardRecord& record = records_[{KindOf(boardType), BoardKey(filename)}];
    // The reader refuses more wins than starts, so a win whose start went
    // uncounted (a table started afresh in mid-game) counts its start too.
    if (record.started <= record.won) record.started = record.won + 1;
    // On the first win of a fresh record, started 0 becomes 1 and won becomes 1. The time and
    // score become the bests, since both start at -1.
    record.won += 1;
    if (timeMs < 0) timeMs = 0;
    if (record.bestTimeMs < 0 || timeMs < record.bestTimeMs) record.bestTimeMs = timeMs;
    if (score < 0) score = 0;
    if (score > record.bestScore) record.bestScore = score;
    Save();
}

TBoardRecord TBoardStatistics::Find(int boardType, const std::string& filename) const
{
    const auto found = records_.find({KindOf(boardType), BoardKey(filename)});
    // A board never played gets a default record: both counts 0 and both bests -1.
    return found == records_.end() ? TBoardRecord{} : found->second;
}
