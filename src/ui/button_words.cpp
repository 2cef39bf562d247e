/*
 * Gives each menu folder a table of where a picture's words stand, read from "blank/captions.txt"
 * on first use and cached for the rest of the run. The other functions answer whether words are
 * drawn, where a picture's words go, which font size to use, and which text key holds them.
 */
#include "ui/button_words.h"

#include <map>
#include <sstream>

#include "platform/files.h"
#include "resources/font_image.h"
#include "resources/fonts.h"
#include "resources/game_text.h"
#include "resources/languages.h"
#include "resources/resource_names.h"

namespace {

using WordsPlaces = std::map<std::string, ButtonWordsPlace>;

// The places noted for a menu folder, read once; keyed by upper-cased name.
const WordsPlaces& PlacesOf(const std::string& menuFolder)
{
    // A missing file caches an empty table, so the file is never read a second time.
    static std::map<std::string, WordsPlaces> folders;
    auto found = folders.find(menuFolder);
    if (found != folders.end()) return found->second;
    WordsPlaces places;
    if (const auto bytes = platform::ReadWholeFile(menuFolder + "blank/captions.txt")) {
        std::istringstream lines(std::string(bytes->begin(), bytes->end()));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string name;
            ButtonWordsPlace place;
            // Each line holds a name, x, y, size, widest and alignment separated by whitespace.
            // Lines that do not parse are skipped, and a repeated name overwrites the earlier
            // entry.
            if (fields >> name >> place.x >> place.y >> place.size >> place.widest >> place.alignment)
                places[UpperAscii(name)] = place;
        }
    }
    return folders.emplace(menuFolder, std::move(places)).first->second;
}

// The endings are matched in their letter case: "showSolution" is no
// switched-on "showSoluti".
bool EndsWithEnding(const std::string& text, const std::string& end)
{
    // Requires a strictly longer text, so a name that is exactly "MO" is kept whole.
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool ButtonWordsDrawn() { return GameText != nullptr && GameText->Language() != kEnglish; }

std::optional<ButtonWordsPlace> FindButtonWordsPlace(const std::string& menuFolder, const std::string& file)
{
    const WordsPlaces& places = PlacesOf(menuFolder);
    const auto it = places.find(UpperAscii(file));
    if (it == places.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<ImageFont> ButtonWordsFont(const ButtonWordsPlace& place)
{
    std::shared_ptr<ImageFont> font = Font12;
    for (const auto& size : {Font14, Font16, Font18, Font20, Font25, Font34})
        if (size && static_cast<float>(size->Size()) <= place.size + 0.5f) font = size;
    return font;
}

std::string ButtonWordsKey(const std::string& file)
{
    std::string base = file;
    // "playOnMO" loses "MO" first and then "On", giving "Button play". In the other order the "On"
    // would not be stripped.
    if (EndsWithEnding(base, "MO")) base.resize(base.size() - 2);
    if (EndsWithEnding(base, "On")) base.resize(base.size() - 2);
    return "Button " + base;
}
