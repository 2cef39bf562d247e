#pragma once
#include <functional>
#include <string>

// What the game's file formats need from the game around them: the folder of
// the player's files (saved games, custom boards, high scores) and the game
// text table for messages and default names. Start-up points these at
// Game->ProfilePath and GameText; tests at a folder of their own. Without a
// text table a key stands for its own text.
struct TFilesContext {
    std::string profilePath;
    std::function<std::string(const std::string& key)> text;

    std::string Text(const std::string& key) const { return text ? text(key) : key; }
};

TFilesContext& FilesContext();
