/*
 * Imports other games' boards into the player's boards folder. Import accepts files and folders,
 * and BoardFilesIn searches the folders. ImportFile then takes each file through ReadText with its
 * size limit, FormatOf to choose a reader, BoardNameOf for each board's name, FitToGrid and the
 * DealTrial's check. Keep finally writes the board file under a free name. Each board, and each
 * path or file that yields no board, gets an ImportOutcome in the order met.
 */
#include "files/layout_importer.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "files/import_lay_reader.h"
#include "files/import_layout_reader.h"
#include "files/import_map_reader.h"
#include "files/import_triples_reader.h"
#include "files/imported_board.h"
#include "platform/files.h"
#include "platform/utf8.h"

namespace {

enum class SourceFormat { Layout, Map, Lay, Triples, Unknown };

// The characters the editor's name box refuses: a board's name is its file
// name, and these cannot be part of one everywhere.
constexpr std::string_view kBannedNameChars = "\"|*\\/:;~?<>";

// The extension of a file name, in lower case; "" for none (a name that
// starts with its only dot has none).
std::string Extension(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // Examples: "dir.v2/board" has no extension, because its only dot lies before the last slash;
    // ".hidden" has none; "Big.LAYOUT" gives "layout".
    if (dot == std::string::npos || dot <= start) return {};
    return LowerAscii(path.substr(dot + 1));
}

std::string FileName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a file holds, by its first line or its markup, else by its extension
// (so a damaged file of a known kind gets that kind's reason).
SourceFormat FormatOf(const std::string& path, std::string_view bytes)
{
    // Only the first 4096 bytes are searched for markers. The layout and Kyodai markers must open
    // the file, in exactly that case, while the map markup may stand anywhere in them and in any
    // case.
    const std::string_view head = bytes.substr(0, 4096);
    if (head.starts_with("kmahjongg-layout-")) return SourceFormat::Layout;
    if (head.starts_with("Kyodai")) return SourceFormat::Lay;
    const std::string lower = LowerAscii(head);
    if (lower.find("<mahjongg") != std::string::npos || lower.find("<map") != std::string::npos)
        return SourceFormat::Map;
    const std::string extension = Extension(path);
    if (extension == "layout") return SourceFormat::Layout;
    if (extension == "map") return SourceFormat::Map;
    if (extension == "lay") return SourceFormat::Lay;
    // A file with an unknown extension, or none, is read in full as a possible list of triples.
    if (LooksLikeTriples(bytes)) return SourceFormat::Triples;
    return SourceFormat::Unknown;
}

// A file a folder's search takes: one of the board kinds by its extension,
// or a file without one holding a list of triples.
bool IsBoardFileName(const std::string& path)
{
    const std::string extension = Extension(path);
    return extension == "layout" || extension == "map" || extension == "lay" || extension.empty();
}

std::optional<std::string> ReadText(const std::string& path, std::string& fault)
{
    const int64_t size = platform::FileSize(path);
    // The size is checked before anything is read, so a large file is refused without loading it;
    // the message rounds down to whole KB.
    if (size > static_cast<int64_t>(LayoutImporter::kLargestFile)) {
        fault = "it is " + std::to_string(size / 1024) + " KB, far too large to be a board";
        return std::nullopt;
    }
    const auto bytes = platform::ReadWholeFile(path);
    if (!bytes) {
        fault = "it cannot be read";
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string ImportOutcome::Line() const
{
    if (!Imported()) return source + ": refused: " + refusal;
    return source + ": imported as " + name + (alreadyThere ? " (it was there already)" : "");
}

std::string BoardNameOf(const std::string& text)
{
    std::string cleaned;
    for (const uint32_t code : platform::DecodeUtf8(text)) {
        // Control codes (C0, DEL and C1), U+FFFD and the banned ASCII characters count as gaps,
        // just as spaces and tabs do.
        const bool banned = code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0) || code == 0xFFFD ||
                            (code < 0x80 && kBannedNameChars.find(static_cast<char>(code)) != std::string_view::npos);
        if (banned || code == ' ' || code == '\t') {
            // A run of gaps becomes one space, and gaps before the first kept character give none:
            // "My::Board" gives "My Board".
            if (!cleaned.empty() && cleaned.back() != ' ') cleaned.push_back(' ');
            continue;
        }
        std::string character;
        platform::AppendUtf8(character, code);
        // The length is counted in code points, not bytes, and before appending, so the name holds
        // at most kLongestName characters.
        if (platform::DecodeUtf8(cleaned).size() >= LayoutImporter::kLongestName) break;
        cleaned += character;
    }
    // A name of dots would be a hidden file or a folder's name.
    while (!cleaned.empty() && (cleaned.front() == ' ' || cleaned.front() == '.')) cleaned.erase(cleaned.begin());
    while (!cleaned.empty() && (cleaned.back() == ' ' || cleaned.back() == '.')) cleaned.pop_back();
    return cleaned;
}

LayoutImporter::LayoutImporter(std::string boardsFolder, DealTrial& deals)
    : folder_(std::move(boardsFolder)), deals_(deals)
{
    // The trailing slash lets folder_ be joined to a file name by plain concatenation; an empty
    // folder stays empty.
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

std::vector<std::string> LayoutImporter::BoardFilesIn(const std::string& folder)
{
    std::vector<std::string> found;
    // A folder that cannot be listed gives no files. Sorting keeps the order of the files, and so
    // of the outcomes, the same on every run.
    std::vector<std::string> names = platform::ReadDir(folder).value_or(std::vector<std::string>{});
    std::sort(names.begin(), names.end());
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const std::string& name : names) {
        // Names starting with a dot are passed over; this covers "." and ".." as well as hidden
        // files.
        if (name.empty() || name[0] == '.') continue;
        const std::string path = prefix + name;
        const platform::FileKind kind = platform::FileType(path);
        if (kind == platform::FileKind::Folder) {
            // A subfolder's files take that folder's place in the sorted order.
            for (std::string& inner : BoardFilesIn(path)) found.push_back(std::move(inner));
            continue;
        }
        if (kind != platform::FileKind::File || !IsBoardFileName(name)) continue;
        // A file without an extension is a board only when it reads as one.
        if (Extension(name).empty()) {
            std::string fault;
            const auto text = ReadText(path, fault);
            // This read goes through the size limit, so an extensionless file that is too large or
            // unreadable is left out rather than refused.
            if (!text || !LooksLikeTriples(*text)) continue;
        }
        found.push_back(path);
    }
    return found;
}

std::vector<ImportOutcome> LayoutImporter::Import(const std::vector<std::string>& paths)
{
    std::vector<ImportOutcome> outcomes;
    for (const std::string& path : paths) {
        switch (platform::FileType(path)) {
        case platform::FileKind::Folder: {
            const std::vector<std::string> files = BoardFilesIn(path);
            // A folder with nothing to import still gets an outcome, so the player hears of it.
            if (files.empty()) outcomes.push_back({path, {}, "the folder holds no board files", false});
            for (const std::string& file : files) ImportFile(file, outcomes);
            break;
        }
        case platform::FileKind::File: ImportFile(path, outcomes); break;
        case platform::FileKind::None: outcomes.push_back({path, {}, "there is no such file or folder", false}); break;
        }
    }
    return outcomes;
}

void LayoutImporter::ImportFile(const std::string& path, std::vector<ImportOutcome>& outcomes)
{
    std::string fault;
    const auto text = ReadText(path, fault);
    if (!text) {
        outcomes.push_back({path, {}, fault, false});
        return;
    }
    SourceReading reading;
    switch (FormatOf(path, *text)) {
    case SourceFormat::Layout: {
        reading = ReadLayoutFile(*text);
        std::string ignored;
        // Only the extension's letters are cut and the dot is kept: "a/b.layout" gives
        // "a/b.desktop".
        const std::string desktop = path.substr(0, path.size() - Extension(path).size()) + "desktop";
        // The companion file is looked for only when the name really ends in ".layout". A missing
        // or unreadable companion leaves the name the reader found.
        if (!reading.Failed() && Extension(path) == "layout" && platform::FileType(desktop) == platform::FileKind::File)
            if (const auto companion = ReadText(desktop, ignored)) reading.boards[0].name = ReadLayoutDesktopName(*companion);
        break;
    }
    case SourceFormat::Map: reading = ReadMapFile(*text); break;
    case SourceFormat::Lay: reading = ReadLayFile(*text); break;
    case SourceFormat::Triples: reading = ReadTriplesFile(*text); break;
    case SourceFormat::Unknown:
        reading = SourceReading::Fault("nothing in it is a board of a kind the game knows (.layout, .map, .lay, or a "
                                       "list of tile positions)");
        break;
    }
    if (reading.Failed()) {
        outcomes.push_back({path, {}, reading.fault, false});
        return;
    }
    if (reading.boards.empty()) {
        outcomes.push_back({path, {}, "it holds no board", false});
        return;
    }
    const std::string fileName = BoardNameOf(platform::StripExt(FileName(path)));
    const bool several = reading.boards.size() > 1;
    for (size_t i = 0; i < reading.boards.size(); ++i) {
        const SourceBoard& board = reading.boards[i];
        ImportOutcome outcome;
        outcome.source = path;
        std::string name = BoardNameOf(board.name);
        // With several boards, the source tells them apart by number and by their name in the
        // file, if they have one.
        if (several)
            outcome.source += " (board " + std::to_string(i + 1) + (board.name.empty() ? "" : " " + Quoted(board.name)) + ")";
        // Example: for a file whose name without its extension is "pack", the second of three
        // nameless boards is named "pack 2".
        if (name.empty()) name = several ? fileName + " " + std::to_string(i + 1) : fileName;
        if (name.empty()) name = "Imported board";
        // Fitting comes first, so the deal check only ever receives a layout on our grid.
        const FittedBoard fitted = FitToGrid(board);
        if (!fitted.layout)
            outcome.refusal = fitted.refusal;
        else if (!deals_.Deals(*fitted.layout))
            outcome.refusal = "the game's deal generator cannot deal it: no order of taking its tiles in pairs clears it";
        else
            Keep(*fitted.layout, name, outcome);
        outcomes.push_back(std::move(outcome));
    }
}

void LayoutImporter::Keep(const BoardLayout& layout, const std::string& name, ImportOutcome& outcome)
{
    const std::string bytes = WriteBoardFile(layout);
    // The folder's names as they are: the file system may tell names apart
    // by case where the game's paths do not.
    std::vector<std::string> present = platform::ReadDir(folder_).value_or(std::vector<std::string>{});
    for (int number = 1;; ++number) {
        // Candidates run "Name", "Name 2", "Name 3" and so on, until one is free or holds these
        // very bytes.
        const std::string candidate = number == 1 ? name : name + " " + std::to_string(number);
        // Names are compared with ASCII letters folded, so a "turtle.board" on disk takes up the
        // name "Turtle".
        const std::string wanted = LowerAscii(candidate + ".board");
        const auto same = std::find_if(present.begin(), present.end(),
                                       [&](const std::string& file) { return LowerAscii(file) == wanted; });
        if (same != present.end()) {
            std::string ignored;
            const auto there = ReadText(folder_ + *same, ignored);
            // An identical file is this same board imported before, so it is reused under its name
            // as spelled on disk, with the 6 characters of ".board" removed. A file that differs
            // sends the search on to the next number.
            if (there && *there == bytes) {
                outcome.name = same->substr(0, same->size() - 6);
                outcome.alreadyThere = true;
                return;
            }
            continue;
        }
        std::string reason;
        if (!platform::WriteFileSafely(folder_ + candidate + ".board", bytes, &reason)) {
            outcome.refusal = "it could not be written to " + Quoted(folder_ + candidate + ".board") + " (" + reason + ")";
            return;
        }
        outcome.name = candidate;
        return;
    }
}
