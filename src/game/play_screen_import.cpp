// The board selection's imports: files dropped on the window, and the
// boards of other Mahjong games installed on this computer.
#include <algorithm>

#include "base/globals.h"
#include "core/game.h"
#include "files/installed_layouts.h"
#include "game/board_import.h"
#include "game/play_screen.h"
#include "resources/game_text.h"
#include "ui/dialog_buttons.h"
#include "ui/dialog_functions.h"

void TPlayScreen::ImportFoundBoards()
{
    const std::vector<std::string> folders = FoldersWithBoards(layoutFolders);
    if (folders.empty())
        ShowFault(GameText->FindString("Import Found None"));
    else
        ImportBoards(folders);
}

void TPlayScreen::OfferFoundBoards()
{
    if (ownSettings_.Flag(TOwnSettings::kFoundBoardsOffered, false) || FoldersWithBoards(layoutFolders).empty()) return;
    // Asked once, whatever the answer: the I key is there for later.
    ownSettings_.SetFlag(TOwnSettings::kFoundBoardsOffered, true);
    ImportOffer = YesNoDialog(GameText->FindString("Import Found Offer"));
}

void TPlayScreen::ImportBoards(const std::vector<std::string>& paths)
{
    const std::vector<ImportOutcome> outcomes = ImportIntoPlayerBoards(paths);
    ShowBoardType(2);
    ScanCustomBoards();
    const std::string folder = AddSlash(Game->ProfilePath);
    for (const ImportOutcome& outcome : outcomes) {
        if (!outcome.Imported()) continue;
        const auto found = std::find(customBoards.paths.begin(), customBoards.paths.end(), folder + outcome.name + ".board");
        if (found == customBoards.paths.end()) continue;
        // The page that holds it, as the arrows would turn to it.
        const int index = static_cast<int>(found - customBoards.paths.begin());
        startIndex = std::min(index / kSlots * kSlots, std::max(0, Total() - kSlots));
        currentSelected = index - startIndex;
        break;
    }
    SettlePage();
    ShowFault(ImportMessage(outcomes));
}
