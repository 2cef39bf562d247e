#include "game/board_import.h"

#include <algorithm>

#include "base/globals.h"
#include "core/game.h"
#include "game/generator_deal_trial.h"
#include "platform/files.h"
#include "resources/game_text.h"

namespace {

void FillField(std::string& text, const std::string& field, const std::string& value)
{
    const std::string marker = "{" + field + "}";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
}

// The file's own name: the folders above it say nothing in a dialog.
std::string ShortSource(const std::string& source)
{
    const size_t slash = source.find_last_of('/');
    return slash == std::string::npos ? source : source.substr(slash + 1);
}

}  // namespace

std::vector<ImportOutcome> ImportIntoPlayerBoards(const std::vector<std::string>& paths)
{
    GeneratorDealTrial deals;
    return LayoutImporter(Game->ProfilePath, deals).Import(paths);
}

std::string ImportMessage(const std::vector<ImportOutcome>& outcomes)
{
    const auto imported = std::count_if(outcomes.begin(), outcomes.end(), [](const auto& o) { return o.Imported(); });
    std::string text = GameText->FindString(imported == 1 ? "Board Imported" : "Boards Imported");
    FillField(text, "count", std::to_string(imported));
    std::vector<const ImportOutcome*> refused;
    for (const ImportOutcome& outcome : outcomes)
        if (!outcome.Imported()) refused.push_back(&outcome);
    if (refused.empty()) return text;
    text += "\n" + GameText->FindString("Boards Refused");
    for (size_t i = 0; i < refused.size() && i < static_cast<size_t>(kListedRefusals); ++i)
        text += "\n" + ShortSource(refused[i]->source) + ": " + refused[i]->refusal;
    if (refused.size() > static_cast<size_t>(kListedRefusals)) {
        std::string more = GameText->FindString("Boards Refused More");
        FillField(more, "count", std::to_string(refused.size() - static_cast<size_t>(kListedRefusals)));
        text += "\n" + more;
    }
    return text;
}
