/*
 * Carries out --import. It makes sure the boards folder exists, then hands the paths to a
 * LayoutImporter that tries deals through a GeneratorDealTrial. It prints one line for each
 * outcome and works out the exit status from those outcomes.
 */
#include "app/import_command.h"

#include "game/generator_deal_trial.h"
#include "app/program_world.h"
#include "core/special_folder.h"
#include "files/layout_importer.h"
#include "platform/files.h"

int ImportBoardFiles(const std::vector<std::string>& paths, const std::string& boardsFolder, std::ostream& out,
                     std::ostream& errors)
{
    if (platform::FileType(boardsFolder) != platform::FileKind::Folder && !platform::CreateDir(boardsFolder, true)) {
        errors << "orielwyn: cannot make the folder of your boards '" << boardsFolder << "'\n";
        return 2;
    }
    GeneratorDealTrial deals;
    LayoutImporter importer(boardsFolder, deals);
    // No paths at all gives status 1. Refusals never stop the loop, so every outcome still gets
    // its line.
    bool all = !paths.empty();
    for (const ImportOutcome& outcome : importer.Import(paths)) {
        out << outcome.Line() << '\n';
        all = all && outcome.Imported();
    }
    return all ? 0 : 1;
}

std::string PlayerBoardsFolder()
{
    return DesktopPlayerFolders().data;
}
