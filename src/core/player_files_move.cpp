/*
 * Moves the player's files from an old folder into separate config, data and state folders. Run
 * walks the old tree through Collect, which gives each file a target path through Destination. It
 * then copies every file and compares each copy byte for byte, and only once every copy has
 * matched does it delete the originals and then the emptied folders, deepest first. Any failure
 * while copying stops the run before anything is deleted, so the old folder stays whole. Message
 * turns an outcome into text for the player, empty when there is nothing to report.
 */
#include "core/player_files_move.h"

#include <utility>

#include "platform/files.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Both there and equal, byte for byte.
bool SameBytes(const std::string& a, const std::string& b)
{
    const auto left = platform::ReadWholeFile(a);
    const auto right = platform::ReadWholeFile(b);
    return left && right && *left == *right;
}

}  // namespace

PlayerFilesMove::PlayerFilesMove(std::string oldFolder, PlayerFolders folders)
    : old_(std::move(oldFolder)), folders_(std::move(folders))
{
    // The trailing slash lets old_ + relative join without a separator, e.g. "old" and "a.ini"
    // become "old/a.ini".
    if (!old_.empty() && old_.back() != '/') old_ += '/';
}

std::string PlayerFilesMove::Destination(const std::string& relative) const
{
    const std::string profiles = "profiles/";
    if (LowerCase(relative) == "profiles") return folders_.data;
    // Only the prefix is matched case-insensitively, and the remainder keeps its case:
    // "Profiles/Hero.dat" goes to data + "Hero.dat".
    if (LowerCase(relative).rfind(profiles, 0) == 0) return folders_.data + relative.substr(profiles.size());
    if (relative.find('/') != std::string::npos) return folders_.data + relative;
    const std::string name = LowerCase(relative);
    // Top-level names only reach this point; any path containing a slash has already gone to the
    // data folder unchanged.
    if (name == "goodexit.dat" || name == "inichanged.dat") return folders_.state + relative;
    if (name == "normal.ini" || name == "custom.ini") return folders_.data + relative;
    // After the two data-bound ini names above, any other top-level ".ini" file goes to config:
    // "Game.ini" to config, "normal.ini" to data.
    if (EndsWith(name, ".ini") || name == "settings.txt" || name == "window.txt") return folders_.config + relative;
    return folders_.data + relative;
}

void PlayerFilesMove::Collect(const std::string& relative, std::vector<Item>& items) const
{
    // An unreadable folder is skipped silently. Entries that are neither files nor folders are
    // ignored.
    const auto names = platform::ReadDir(old_ + relative);
    if (!names) return;
    for (const std::string& name : *names) {
        const std::string below = relative + name;
        const platform::FileKind kind = platform::FileType(old_ + below);
        if (kind == platform::FileKind::Folder)
            Collect(below + "/", items);
        else if (kind == platform::FileKind::File)
            items.push_back({old_ + below, Destination(below)});
    }
}

PlayerFilesMove::Outcome PlayerFilesMove::Run()
{
    Outcome outcome;
    // With no old folder, found stays false and nothing is touched.
    if (old_.empty() || platform::FileType(old_) != platform::FileKind::Folder) return outcome;
    outcome.found = true;
    if (folders_.config.empty() || folders_.data.empty() || folders_.state.empty()) {
        outcome.problem = "the desktop's folders are not known";
        return outcome;
    }
    std::vector<Item> items;
    Collect("", items);

    // 1. Copies, each read back.
    std::vector<const Item*> copied;
    for (const Item& item : items) {
        // An existing target is never overwritten. If its bytes are identical, the file counts as
        // copied so its original is deleted; if they differ, the original stays and is listed in
        // keptOld.
        if (platform::FileType(item.to) == platform::FileKind::File) {
            if (SameBytes(item.from, item.to))
                copied.push_back(&item);
            else
                outcome.keptOld.push_back(item.from);
            continue;
        }
        const std::string folder = platform::ExtractDir(item.to);
        std::string reason;
        if (!platform::CreateDir(folder, true, platform::kPrivateFolderMode)) {
            outcome.problem = "cannot make the folder " + folder;
            return outcome;
        }
        if (!platform::CopyFileSafely(item.from, item.to, &reason)) {
            outcome.problem = "cannot copy " + item.from + " to " + item.to + ": " + reason;
            return outcome;
        }
        if (!SameBytes(item.from, item.to)) {
            outcome.problem = "the copy " + item.to + " differs from " + item.from;
            return outcome;
        }
        copied.push_back(&item);
    }

    // 2. Every copy is in place: the originals go, each checked once more.
    for (const Item* item : copied)
        if (SameBytes(item->from, item->to)) platform::DeleteFile(item->from);
    // complete is true only if the old folder itself is gone, so a kept or undeleted file leaves
    // it false.
    RemoveEmptied(old_);
    outcome.complete = platform::FileType(old_) == platform::FileKind::None;
    return outcome;
}

void PlayerFilesMove::RemoveEmptied(const std::string& folder) const
{
    // The folders below first; a folder that still holds anything stays.
    if (const auto names = platform::ReadDir(folder))
        for (const std::string& name : *names)
            if (platform::FileType(folder + name) == platform::FileKind::Folder) RemoveEmptied(folder + name + "/");
    // Reads the folder again after its subfolders are handled, so a folder that held only empty
    // folders is removed as well.
    const auto left = platform::ReadDir(folder);
    if (left && left->empty()) platform::DeleteDir(folder);
}

std::string PlayerFilesMove::Message(const Outcome& outcome, const std::string& oldFolder)
{
    // A problem takes precedence over kept files, and only the first kept file is named.
    if (!outcome.problem.empty())
        return "Your files in " + oldFolder + " could not be moved to the desktop's folders (" + outcome.problem +
               "). They stay where they are; the game tries again at its next start.";
    if (!outcome.keptOld.empty())
        return "Some of your files in " + oldFolder +
               " were left there because newer files of the same names are in the desktop's folders, first "
               "of them " + outcome.keptOld.front() + ".";
    return std::string();
}

PlayerFilesMove::Outcome MoveOldPlayerFiles()
{
    const std::string old = OldPlayerFolder();
    PlayerFilesMove::Outcome outcome = PlayerFilesMove(old, DesktopPlayerFolders()).Run();
    // The vendor's folder above goes too once it is empty.
    if (outcome.complete && !old.empty()) {
        // Dropping the trailing slash makes ExtractDir return the old folder's parent rather than
        // the old folder itself.
        const std::string vendor = platform::ExtractDir(old.substr(0, old.size() - 1));
        const auto left = platform::ReadDir(vendor);
        if (left && left->empty()) platform::DeleteDir(vendor);
    }
    return outcome;
}
