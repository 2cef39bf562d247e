/*
 * Turns a list of board files into the player's own boards and then into one message for the
 * player. ImportIntoPlayerBoards hands the paths to a LayoutImporter working in the profile
 * folder; ImportMessage then counts the outcomes as imported, already there and refused, and fills
 * the counts into texts from the text table.
 */
#include "game/board_import.h"

#include <algorithm>

#include "base/globals.h"
#include "core/game.h"
#include "game/generator_deal_trial.h"
#include "platform/files.h"
#include "resources/game_text.h"

namespace {

// Replaces every "{field}" in the text with the value, e.g. "{count} boards" with field "count"
// and value "3" gives "3 boards".
void FillField(std::string& text, const std::string& field, const std::string& value)
{
    const std::string marker = "{" + field + "}";
    // The search goes on after the inserted value, so a value that itself holds the marker is not
    // replaced again and the loop cannot run forever.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
}

// The file's own name: the folders above it say nothing in a dialog.
std::string ShortSource(const std::string& source)
{
    const size_t slash = source.find_last_of('/');
    // Only '/' counts as a folder mark; a name without one is returned whole.
    return slash == std::string::npos ? source : source.substr(slash + 1);
}

}  // namespace

std::vector<ImportOutcome> ImportIntoPlayerBoards(const std::vector<std::string>& paths)
{
    // The deal trial lives only for this one call and is handed to the importer with the profile
    // path.
    GeneratorDealTrial deals;
    return LayoutImporter(Game->ProfilePath, deals).Import(paths);
}

std::string ImportMessage(const std::vector<ImportOutcome>& outcomes)
{
    // A board that was in My Boards already came in before: it is named as
    // such, not counted again.
    const auto imported = std::count_if(outcomes.begin(), outcomes.end(),
                                        [](const auto& o) { return o.Imported() && !o.alreadyThere; });
    const auto kept = std::count_if(outcomes.begin(), outcomes.end(), [](const auto& o) { return o.alreadyThere; });
    std::string text;
    // With nothing imported and nothing kept (all refused), the line still shows, with a count of
    // 0 and the plural text.
    if (imported > 0 || kept == 0) {
        text = GameText->FindString(imported == 1 ? "Board Imported" : "Boards Imported");
        FillField(text, "count", std::to_string(imported));
    }
    if (kept > 0) {
        std::string already = GameText->FindString(kept == 1 ? "Board Already There" : "Boards Already There");
        FillField(already, "count", std::to_string(kept));
        text += (text.empty() ? "" : "\n") + already;
    }
    std::vector<const ImportOutcome*> refused;
    for (const ImportOutcome& outcome : outcomes)
        if (!outcome.Imported()) refused.push_back(&outcome);
    if (refused.empty()) return text;
    text += "\n" + GameText->FindString("Boards Refused");
    // With 5 refusals and kListedRefusals 3, the first three are listed by file and reason, and
    // "Boards Refused More" gets the count 2.
    for (size_t i = 0; i < refused.size() && i < static_cast<size_t>(kListedRefusals); ++i)
        text += "\n" + ShortSource(refused[i]->source) + ": " + refused[i]->refusal;
    if (refused.size() > static_cast<size_t>(kListedRefusals)) {
        std::string more = GameText->FindString("Boards Refused More");
        FillField(more, "count", std::to_string(refused.size() - static_cast<size_t>(kListedRefusals)));
        text += "\n" + more;
    }
    return text;
}
