#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

// What the player has done with one board: games begun, games cleared, the
// shortest play time and the highest score of the cleared ones.
struct TBoardRecord {
    int started = 0;
    int won = 0;
    int32_t bestTimeMs = -1;  // -1 until the board is cleared
    int bestScore = -1;       // -1 until the board is cleared

    bool operator==(const TBoardRecord&) const = default;
};

// The statistics of every board played, built-in and custom apart (a custom
// board may carry a built-in board's name), keyed as the won-board records
// are: the file name without folder and extension, upper-cased. Every change
// is written at once, safely (temporary file, then renamed over the old one).
class TBoardStatistics {
public:
    // (kind, key): kind 1 is a built-in board, 2 a custom one.
    using Key = std::pair<int, std::string>;

    std::string filepath;

    // Reads the file. A missing file is an empty table (written on the first
    // change). A damaged file: the player is told once, in a message box,
    // the damaged file is kept beside it (filepath + ".damaged") and an
    // empty table is written in its place; 0. Otherwise 1.
    int Load();
    // Writes the whole table. A file that cannot be written: the player is
    // told (platform::ReportSaveFailure), the table stays in memory; false.
    bool Save();

    // A game of the board began / the player cleared it, in `timeMs` of play
    // with `score` points. `filename` is the board's path or name; boardType
    // 1 is built-in, any other value custom. Both save.
    void CountStarted(int boardType, const std::string& filename);
    void CountWon(int boardType, const std::string& filename, int32_t timeMs, int score);

    // The board's record; all zero (no best) for a board never played.
    TBoardRecord Find(int boardType, const std::string& filename) const;

    const std::map<Key, TBoardRecord>& Records() const { return records_; }
    void Clear() { records_.clear(); }
    const std::string& LastError() const { return lastError_; }

private:
    std::map<Key, TBoardRecord> records_;
    std::string lastError_;
};

// The file's text: a first line naming the format, then one line per board,
// CR LF ended: kind ("built-in" or "custom"), games started, games won, best
// time in milliseconds and best score ("-" for both until the board is won),
// then the board's key, all separated by tabs.
std::string EncodeBoardStatistics(const std::map<TBoardStatistics::Key, TBoardRecord>& records);
// Decodes the file's text; on damage false with `error` saying where, and
// `records` empty.
bool DecodeBoardStatistics(std::string_view text, std::map<TBoardStatistics::Key, TBoardRecord>& records,
                           std::string& error);

// The program's statistics, created at start-up; null outside a running game.
extern TBoardStatistics* BoardStatistics;
