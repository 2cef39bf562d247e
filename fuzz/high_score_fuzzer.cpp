// Feeds arbitrary bytes to the high-score reader. A file it refuses names
// the entry where it broke; a file it accepts is written back byte for
// byte, and the table takes insertions and keeps its order and size.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/high_score_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::list<TMahjongHighScore> entries;
    std::string error;
    if (!DecodeHighScores(bytes, entries, error)) {
        if (error.rfind("entry ", 0) != 0) __builtin_trap();
        return 0;
    }
    if (EncodeHighScores(entries) != bytes) __builtin_trap();

    TMahjongHighScoreList table;
    for (const TMahjongHighScore& entry : entries) table.Add(entry.name, entry.score);
    const int score = entries.empty() ? 0 : entries.front().score ^ static_cast<int>(size);
    const int position = table.GetPosition(score);
    const int entered = table.Insert("Fuzz", score);
    if (entered == 1 && table.Count() > TMahjongHighScoreList::numPositions) __builtin_trap();
    // A table of more than ten (as read from a file) may take an entry
    // that its trimming drops at once; the game asks GetPosition first.
    if (entries.size() <= TMahjongHighScoreList::numPositions && (position != 0) != (entered == 1)) __builtin_trap();
    std::list<TMahjongHighScore> back;
    if (!DecodeHighScores(EncodeHighScores(table.Entries()), back, error) || back != table.Entries()) __builtin_trap();
    return 0;
}
