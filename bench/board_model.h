#pragma once
// The board model on its own, as the benchmarks deal and play it: a clock
// moved by hand (every deal seeds the generator from it), the game state,
// the tile set and the board file reader, installed as the game's globals.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "files/save_game.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/services.h"

struct BenchBoardModel {
    BenchBoardModel()
    {
        platform::Get().clock = &clock;
        State = &state;
        mahjong.Init();
        Mahjong = &mahjong;
        mahjong.layoutReader = ReadBoardLayoutFile;
    }

    // The board file names of `folder` ("*.board"), in name order; nothing
    // when the folder cannot be listed.
    static std::optional<std::vector<std::string>> BoardFiles(const std::string& folder)
    {
        auto names = platform::ReadDir(folder);
        if (!names) return std::nullopt;
        std::erase_if(*names, [](const std::string& name) {
            return name.size() < 6 || name.substr(name.size() - 6) != ".board";
        });
        std::sort(names->begin(), names->end());
        return names;
    }

    // A benchmark's boards: the folder its first argument names (the
    // built-in boards when none is given) and the board files in it; the
    // folder is told of on stderr when it cannot be listed.
    struct Boards {
        std::string folder;
        std::vector<std::string> names;
    };
    static std::optional<Boards> BoardsOfArguments(int argc, char** argv)
    {
        Boards boards;
        boards.folder = argc > 1 && argv[1][0] != '\0' ? argv[1] : std::string(ORIELWYN_SOURCE_ROOT) + "/boards";
        auto names = BoardFiles(boards.folder);
        if (!names) {
            std::fprintf(stderr, "cannot list %s\n", boards.folder.c_str());
            return std::nullopt;
        }
        boards.names = std::move(*names);
        return boards;
    }

    platform::ManualClock clock;
    TState state;
    TMahjong mahjong;
};
