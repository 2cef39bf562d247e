#pragma once
#include <string>
#include <vector>

#include "files/board_file.h"

// Whether the game's deal generator deals a layout. The importer asks it of
// every board before keeping one: a board the game cannot deal would only
// ever show the player "not solvable".
class DealTrial {
public:
    virtual ~DealTrial() = default;
    virtual bool Deals(const BoardLayout& layout) = 0;
};

// What became of one board of a file.
struct ImportOutcome {
    std::string source;   // the file; for a file of several boards, which one
    std::string name;     // the name it is kept under, "" when refused
    std::string refusal;  // why it was not imported, "" when it was
    bool alreadyThere = false;  // the same board was kept under that name before

    bool Imported() const { return refusal.empty(); }
    // "SOURCE: imported as NAME" or "SOURCE: refused: REASON".
    std::string Line() const;
};

// Turns the boards of other Mahjong games' files into board files of the
// player's own, in `boardsFolder` (where the editor keeps the player's
// boards). Reads ".layout" (with the name from a ".desktop" file beside
// it), ".map", ".lay" and lists of tile triples (files without an
// extension); a file of another name is read by what it holds.
//
// A board is kept only when it fits our grid (see FitToGrid) and the deal
// generator deals it; then it is written whole or not at all. Its name is
// the file's name for the board (the file's own name when it has none),
// without the characters a board name cannot hold; a name the player
// already has gets a number ("Name 2"), unless that board is the very same
// one, which is not written a second time. Nothing of a refused board is
// written, and no file the player has is changed.
class LayoutImporter {
public:
    LayoutImporter(std::string boardsFolder, DealTrial& deals);

    // Every file named, and every board file found in the folders named
    // (their subfolders too; files of no board kind are passed over).
    // One outcome a board, or one for a file or folder that gave none.
    std::vector<ImportOutcome> Import(const std::vector<std::string>& paths);

    // The board files found in a folder and its subfolders, in name order.
    static std::vector<std::string> BoardFilesIn(const std::string& folder);

    // Largest file read: no board of any of these formats comes near it.
    static constexpr size_t kLargestFile = 4 * 1024 * 1024;
    static constexpr size_t kLongestName = 40;

private:
    void ImportFile(const std::string& path, std::vector<ImportOutcome>& outcomes);
    // Writes the layout under the first free name from `name` on, or finds
    // it already there; fills in the outcome's name, or its refusal when
    // the file cannot be written.
    void Keep(const BoardLayout& layout, const std::string& name, ImportOutcome& outcome);

    std::string folder_;
    DealTrial& deals_;
};

// A board's name as it can be kept: the characters a board name cannot hold
// (those the editor's name box refuses, and control characters) become
// spaces, runs of spaces one, no leading or trailing space or dot, at most
// LayoutImporter::kLongestName characters; "" when nothing is left.
std::string BoardNameOf(const std::string& text);
