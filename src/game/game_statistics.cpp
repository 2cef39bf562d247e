/*
 * Counts board starts and wins in BoardStatistics only when the globals exist, the editor is off,
 * the game was not loaded from a save and the board has a file name. It also fills a text-table
 * line with a record's figures; the best time and score appear only after a win.
 */
#include "game/game_statistics.h"

#include "files/board_statistics.h"
#include "game/play_time.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "resources/game_text.h"

namespace {

bool Counted()
{
    return BoardStatistics != nullptr && Mahjong != nullptr && State != nullptr && State->stateCustomMode == 0 &&
           State->isSaveGame == 0 && !Mahjong->filename.empty();
}

// Each {field} is replaced, and the search goes on after the inserted value: "Won {won}" with "3"
// becomes "Won 3".
void Replace(std::string& text, const std::string& field, const std::string& value)
{
    const std::string marker = "{" + field + "}";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
}

}  // namespace

void CountGameStarted()
{
    if (Counted()) BoardStatistics->CountStarted(Mahjong->boardType, Mahjong->filename);
}

void CountGameWon()
{
    if (Counted()) BoardStatistics->CountWon(Mahjong->boardType, Mahjong->filename, PlayTimeElapsed(), Mahjong->score);
}

std::string BoardStatisticsText(const TBoardRecord& record)
{
    if (record.started == 0) return GameText->FindString("Board Not Played");
    std::string text = GameText->FindString(record.won > 0 ? "Board Record Best" : "Board Record");
    Replace(text, "won", std::to_string(record.won));
    Replace(text, "started", std::to_string(record.started));
    if (record.won > 0) {
        Replace(text, "time", FormatPlayTime(record.bestTimeMs));
        Replace(text, "score", std::to_string(record.bestScore));
    }
    return text;
}
