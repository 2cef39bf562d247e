#pragma once
#include <string>
#include <vector>

// The folders where the Mahjong games packaged for Debian install their
// boards: ".layout" files with their ".desktop" names, a ".map" file, and
// lists of tile triples. Boards in them can be imported as the player's
// own.
const std::vector<std::string>& KnownLayoutFolders();

// Those of `folders` that hold at least one board file (the others are not
// there, or hold nothing the importer reads), in the order given.
std::vector<std::string> FoldersWithBoards(const std::vector<std::string>& folders);
