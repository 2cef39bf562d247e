// Turns the board designs (text pictures per layer, tools/boards/layouts/)
// into the game's built-in board files (boards/001.board onward).
//
//   make_boards <layouts folder> <boards folder>
//
// Every design must keep the layout rules (CheckBoardLayout); a design that
// breaks one stops the run before anything is written.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "board_design.h"
#include "platform/files.h"

namespace {

// The layer count is the highest layer holding a tile plus one, and 0 for an empty layout.
int StackHeight(const BoardLayout& layout)
{
    int highest = 0;
    for (int d = 0; d < BoardLayout::Depth; ++d)
        for (int y = 0; y < BoardLayout::Height; ++y)
            for (int x = 0; x < BoardLayout::Width; ++x)
                if (layout.At(x, y, d)) highest = std::max(highest, d + 1);
    return highest;
}

// The layers as cell maps: "#" marks a covered cell, "o" an overhanging
// tile's cells.
void Show(const BoardDesign& design)
{
    const BoardLayout& layout = design.layout;
    for (int d = 0; d < BoardLayout::Depth; ++d) {
        // Each layer starts as all dots. Every tile paints the two-by-two cells from its corner,
        // clipped at the grid's right and bottom edges.
        std::vector<std::string> rows(BoardLayout::Height, std::string(BoardLayout::Width, '.'));
        bool any = false;
        for (int y = 0; y < BoardLayout::Height; ++y)
            for (int x = 0; x < BoardLayout::Width; ++x)
                if (layout.At(x, y, d)) {
                    any = true;
                    // A tile for which StandsFully holds is marked '#', otherwise 'o'.
                    const char mark = StandsFully(layout, x, y, d) ? '#' : 'o';
                    for (int cy = y; cy <= y + 1 && cy < BoardLayout::Height; ++cy)
                        for (int cx = x; cx <= x + 1 && cx < BoardLayout::Width; ++cx)
                            rows[static_cast<size_t>(cy)][static_cast<size_t>(cx)] = mark;
                }
        // Printing stops at the first empty layer, so layers above a gap are not shown.
        if (!any) break;
        std::printf("  layer %d\n", d);
        for (const std::string& row : rows) std::printf("  %s\n", row.c_str());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // --show is accepted only as the third argument. Any other argument count or word gives the
    // usage message and exit code 2.
    const bool show = argc == 4 && std::string(argv[3]) == "--show";
    if (argc != 3 && !show) {
        std::fprintf(stderr, "usage: make_boards <layouts folder> <boards folder> [--show]\n");
        return 2;
    }
    const std::string layouts = argv[1], boards = argv[2];
    auto names = platform::ReadDir(layouts);
    if (!names) {
        std::fprintf(stderr, "cannot list %s\n", layouts.c_str());
        return 1;
    }
    // Sorting makes designs run, print and write in name order, which follows the three-digit
    // numbers.
    std::sort(names->begin(), names->end());

    std::vector<BoardDesign> designs;
    bool ok = true;
    for (const std::string& name : *names) {
        if (name.size() < 8 || name.substr(name.size() - 4) != ".txt") continue;
        const auto bytes = platform::ReadWholeFile(layouts + "/" + name);
        BoardDesign design;
        std::string error;
        design.number = DesignNumber(name);
        // A .txt name without a valid number prefix counts as a failure and blocks all writing, as
        // an unreadable file does.
        if (!bytes || design.number <= 0) {
            std::fprintf(stderr, "%s: cannot read, or no number in front of the name\n", name.c_str());
            ok = false;
            continue;
        }
        if (!ParseBoardDesign(std::string(bytes->begin(), bytes->end()), design, error)) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
            ok = false;
            continue;
        }
        // Every rule problem is printed, yet the design is still listed and kept. Only ok records
        // the failure, so each file's problems appear in one run.
        const std::vector<std::string> problems = CheckBoardLayout(design.layout);
        for (const std::string& problem : problems) std::fprintf(stderr, "%s: %s\n", name.c_str(), problem.c_str());
        ok = ok && problems.empty();
        std::printf("%03d %-22s %3d tiles, %d layers\n", design.number, design.name.c_str(), design.layout.Count(),
                    StackHeight(design.layout));
        if (show) Show(design);
        designs.push_back(design);
    }
    // Nothing is written if any design failed, or with --show. The exit code is then 1 on failure
    // and 0 otherwise.
    if (!ok || show) return ok ? 0 : 1;
    platform::CreateDir(boards);
    for (const BoardDesign& design : designs) {
        const std::string file = boards + "/" + BoardFileName(design.number);
        // The first write failure ends the run. Boards already written before it stay in the
        // folder.
        if (!platform::WriteFileSafely(file, WriteBoardFile(design.layout))) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
    }
    std::printf("%zu boards written to %s\n", designs.size(), boards.c_str());
    return 0;
}
