// The floors of the source tree. A file may include headers of its own floor
// and of the floors below, never of one above; where a lower floor needs
// something from above, the upper one hands it down or implements a small
// interface the lower one defines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Bottom to top. model/view/ is listed before model/ because it sits higher.
struct Floor {
    const char* prefix;
    int floor;
};
constexpr Floor kFloors[] = {
    {"platform/", 1}, {"base/", 2},    {"model/view/", 5}, {"config/", 3}, {"model/", 3},
    {"files/", 3},    {"resources/", 3}, {"audio/", 3},    {"core/", 4},   {"ui/", 5},
    {"effects/", 5},  {"screens/", 5}, {"game/", 6},       {"app/", 7},    {"main.cpp", 8},
};

// The floor of a path below src/; 0 for one outside every floor.
int FloorOf(const std::string& path)
{
    for (const Floor& f : kFloors)
        if (path.rfind(f.prefix, 0) == 0) return f.floor;
    return 0;
}

// A quoted include of a header of a higher floor than its file's.
struct ReachUp {
    std::string file;
    int line = 0;
    std::string header;
};

struct FloorCheck {
    std::vector<std::string> outside;  // files below src/ in no floor
    std::vector<ReachUp> reachUps;
};

FloorCheck CheckFloors(const fs::path& src)
{
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    FloorCheck check;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string file = entry.path().lexically_relative(src).generic_string();
        const int floor = FloorOf(file);
        if (floor == 0) {
            check.outside.push_back(file);
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, kInclude)) continue;
            std::string header = match[1];
            // A header named from the file's own folder.
            const fs::path local = (fs::path(file).parent_path() / header).lexically_normal();
            if (!fs::exists(src / header) && fs::exists(src / local)) header = local.generic_string();
            if (FloorOf(header) > floor) check.reachUps.push_back({file, number, header});
        }
    }
    std::sort(check.outside.begin(), check.outside.end());
    std::sort(check.reachUps.begin(), check.reachUps.end(),
              [](const ReachUp& a, const ReachUp& b) { return std::tie(a.file, a.line) < std::tie(b.file, b.line); });
    return check;
}

std::string Describe(const ReachUp& r)
{
    return r.file + ":" + std::to_string(r.line) + " (floor " + std::to_string(FloorOf(r.file)) + ") includes " +
           r.header + " (floor " + std::to_string(FloorOf(r.header)) + ")";
}

// The game object still holds its screens, fade, pointer and pause picture
// by their upper-floor types; these go as they are handed down. The list
// only shrinks: an entry that no longer happens fails too, so it is struck.
const std::set<std::pair<std::string, std::string>> kNotYetHandedDown = {
    {"core/game.cpp", "ui/mouse_clicks.h"},    {"core/game.h", "screens/exit_screen.h"},
    {"core/game.h", "screens/game_fade.h"},    {"core/game.h", "screens/screen.h"},
    {"core/game.h", "ui/mouse_pointer.h"},     {"core/game.h", "ui/sprite.h"},
};

TEST(Floors, NoFileIncludesAHeaderOfAHigherFloor)
{
    const FloorCheck check = CheckFloors(fs::path(ORIELWYN_SOURCE_ROOT) / "src");
    for (const std::string& file : check.outside) ADD_FAILURE() << file << " is in no floor";
    std::set<std::pair<std::string, std::string>> seen;
    for (const ReachUp& r : check.reachUps) {
        seen.insert({r.file, r.header});
        if (!kNotYetHandedDown.contains({r.file, r.header})) ADD_FAILURE() << Describe(r);
    }
    for (const auto& [file, header] : kNotYetHandedDown)
        if (!seen.contains({file, header})) ADD_FAILURE() << file << " no longer includes " << header << "; strike it";
}

// The check itself, on a small tree: reaches up and out are found, reaches
// down and across are not.
TEST(Floors, TheCheckFindsReachesUpAndFilesOutsideTheFloors)
{
    fixtures::TempFolder folder;
    folder.Write("src/core/game.h", "#pragma once\n");
    folder.Write("src/model/view/bezier.h", "#pragma once\n");
    folder.Write("src/files/scores.cpp", "#include \"files/scores.h\"\n\n#include \"core/game.h\"\n");
    folder.Write("src/files/scores.h", "#pragma once\n#include \"model/mahjong.h\"\n");
    folder.Write("src/model/mahjong.h", "#pragma once\n  #  include \"view/bezier.h\"\n");
    folder.Write("src/model/view/draw.cpp", "#include \"model/mahjong.h\"\n#include \"core/game.h\"\n");
    folder.Write("src/game/title.cpp", "#include \"app/program_world.h\"\n#include <vector>\n");
    folder.Write("src/sketches/idea.cpp", "#include \"platform/files.h\"\n");
    folder.Write("src/main.cpp", "#include \"app/program_world.h\"\n");
    folder.Write("src/ui/notes.txt", "#include \"app/program_world.h\"\n");

    const FloorCheck check = CheckFloors(folder.Path("src"));
    EXPECT_EQ(check.outside, std::vector<std::string>{"sketches/idea.cpp"});
    std::vector<std::string> found;
    for (const ReachUp& r : check.reachUps) found.push_back(Describe(r));
    const std::vector<std::string> expected = {
        "files/scores.cpp:3 (floor 3) includes core/game.h (floor 4)",
        "game/title.cpp:1 (floor 6) includes app/program_world.h (floor 7)",
        "model/mahjong.h:2 (floor 3) includes model/view/bezier.h (floor 5)",
    };
    EXPECT_EQ(found, expected);
}

}  // namespace
