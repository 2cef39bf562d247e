// Checks the game's shipped data against data/manifest.txt: every file the
// game loads exists, decodes with the game's own decoders and keeps its size
// or length rules; every text key is in the text table; the default
// configuration holds the framework keys in order. See the manifest's header
// for its format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image_decoder.h"
#include "platform/sound_decoder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = ORIELWYN_SOURCE_ROOT;

struct ListedFile {
    std::string path;
    std::string kind;
    std::vector<std::string> rules;
    int line = 0;
};

struct Manifest {
    std::vector<ListedFile> files;
    std::vector<std::string> textKeys;
    std::vector<std::string> configKeys;
    std::vector<std::string> problems;  // lines the parser did not understand
};

std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Manifest ParseManifest(const std::string& text)
{
    Manifest m;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "file") {
            ListedFile f;
            f.line = lineNo;
            words >> f.path >> f.kind;
            for (std::string rule; words >> rule;) f.rules.push_back(rule);
            if (f.path.empty() || f.kind.empty())
                m.problems.push_back("line " + std::to_string(lineNo) + ": incomplete file line");
            else
                m.files.push_back(f);
        } else if (kind == "key") {
            m.textKeys.push_back(Trim(line.substr(3)));
        } else if (kind == "config") {
            m.configKeys.push_back(Trim(line.substr(6)));
        } else {
            m.problems.push_back("line " + std::to_string(lineNo) + ": unknown line kind '" + kind + "'");
        }
    }
    return m;
}

const Manifest& TheManifest()
{
    static const Manifest manifest = [] {
        const auto bytes = ReadBytes(kRoot / "data" / "manifest.txt");
        return ParseManifest(std::string(bytes.begin(), bytes.end()));
    }();
    return manifest;
}

// Decoded content, kept so each file is decoded once for the whole program.
const std::optional<platform::Pixmap>& Picture(const std::string& path)
{
    static std::map<std::string, std::optional<platform::Pixmap>> cache;
    auto it = cache.find(path);
    if (it == cache.end()) it = cache.emplace(path, platform::DecodeImage(ReadBytes(kRoot / path))).first;
    return it->second;
}

const std::optional<platform::AudioSample>& Sound(const std::string& path)
{
    static std::map<std::string, std::optional<platform::AudioSample>> cache;
    auto it = cache.find(path);
    if (it == cache.end()) it = cache.emplace(path, platform::DecodeSound(ReadBytes(kRoot / path))).first;
    return it->second;
}

bool IsPicture(const ListedFile& f) { return f.kind == "png" || f.kind == "jpg"; }
bool IsSound(const ListedFile& f) { return f.kind == "wav" || f.kind == "ogg"; }

bool StartsWith(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> magic)
{
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

bool HasMagicOf(const std::string& kind, const std::vector<uint8_t>& b)
{
    if (kind == "png") return StartsWith(b, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
    if (kind == "jpg") return StartsWith(b, {0xFF, 0xD8, 0xFF});
    if (kind == "wav") return StartsWith(b, {'R', 'I', 'F', 'F'}) && b.size() > 12 && b[8] == 'W' && b[9] == 'A';
    if (kind == "ogg") return StartsWith(b, {'O', 'g', 'g', 'S'});
    if (kind == "ttf") return StartsWith(b, {0x00, 0x01, 0x00, 0x00}) || StartsWith(b, {'t', 'r', 'u', 'e'});
    if (kind == "text") return !b.empty();
    return false;
}

struct Size {
    int w = 0;
    int h = 0;
};

std::optional<Size> ParseSize(const std::string& s)
{
    const auto x = s.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return std::nullopt;
    char* end = nullptr;
    const long w = std::strtol(s.c_str(), &end, 10);
    if (end != s.c_str() + x) return std::nullopt;
    const long h = std::strtol(s.c_str() + x + 1, &end, 10);
    if (*end != '\0') return std::nullopt;
    return Size{static_cast<int>(w), static_cast<int>(h)};
}

// The common size of every picture with the "tile" rule: the 32 x 48 face plus
// at most 12 pixels of visible edge.
constexpr Size kTileMin{32, 48};
constexpr Size kTileMax{44, 60};

TEST(DataManifest, EveryLineIsUnderstood)
{
    const Manifest& m = TheManifest();
    ASSERT_FALSE(m.files.empty()) << "data/manifest.txt is missing or empty";
    for (const auto& p : m.problems) ADD_FAILURE() << p;
    std::set<std::string> seen;
    for (const auto& f : m.files) {
        EXPECT_TRUE(seen.insert(f.path).second) << f.path << " is listed twice";
        EXPECT_TRUE(IsPicture(f) || IsSound(f) || f.kind == "ttf" || f.kind == "text")
            << f.path << ": unknown kind " << f.kind;
    }
}

TEST(DataManifest, EveryListedFileExistsAndDecodes)
{
    for (const auto& f : TheManifest().files) {
        SCOPED_TRACE(f.path);
        const auto bytes = ReadBytes(kRoot / f.path);
        if (bytes.empty()) {
            ADD_FAILURE() << f.path << " is missing or empty";
            continue;
        }
        EXPECT_TRUE(HasMagicOf(f.kind, bytes)) << f.path << " is not a " << f.kind << " file";
        if (IsPicture(f)) {
            std::string error;
            const auto pixmap = platform::DecodeImage(bytes, &error);
            EXPECT_TRUE(pixmap.has_value()) << f.path << ": " << error;
        } else if (IsSound(f)) {
            std::string error;
            const auto sample = platform::DecodeSound(bytes, &error);
            ASSERT_TRUE(sample.has_value()) << f.path << ": " << error;
            EXPECT_GT(sample->Frames(), 0u) << f.path;
        }
    }
}

TEST(DataManifest, PicturesKeepTheirSizeRules)
{
    std::optional<Size> tileSize;
    std::string tileExample;
    for (const auto& f : TheManifest().files) {
        if (!IsPicture(f)) continue;
        SCOPED_TRACE(f.path);
        const auto& pixmap = Picture(f.path);
        if (!pixmap) continue;  // reported by the decoding test
        const Size got{pixmap->width, pixmap->height};
        const std::string gotText = std::to_string(got.w) + "x" + std::to_string(got.h);
        for (const auto& rule : f.rules) {
            if (rule == "-") continue;
            if (rule == "tile") {
                EXPECT_TRUE(got.w >= kTileMin.w && got.w <= kTileMax.w && got.h >= kTileMin.h && got.h <= kTileMax.h)
                    << f.path << " is " << gotText << ", not a tile size";
                if (!tileSize) {
                    tileSize = got;
                    tileExample = f.path;
                } else {
                    EXPECT_TRUE(got.w == tileSize->w && got.h == tileSize->h)
                        << f.path << " is " << gotText << " but " << tileExample << " is " << tileSize->w << "x"
                        << tileSize->h;
                }
                continue;
            }
            const bool exact = rule.rfind("=", 0) == 0;
            const bool atMost = rule.rfind("<=", 0) == 0;
            const bool atLeast = rule.rfind(">=", 0) == 0;
            const auto size = ParseSize(rule.substr(exact ? 1 : 2));
            if (!(exact || atMost || atLeast) || !size) {
                ADD_FAILURE() << f.path << ": unknown picture rule " << rule;
                continue;
            }
            const bool fits = exact     ? got.w == size->w && got.h == size->h
                              : atMost  ? got.w <= size->w && got.h <= size->h
                                        : got.w >= size->w && got.h >= size->h;
            EXPECT_TRUE(fits) << f.path << " is " << gotText << ", against the rule " << rule;
        }
    }
}

// A button swaps its plain, hover ("MO") and ticked ("On") pictures in place,
// so all pictures of one button must have one size. The game finds files
// without regard to letter case, so exitMO belongs to Exit.
TEST(DataManifest, PicturesOfOneButtonShareTheirSize)
{
    std::map<std::string, std::vector<const ListedFile*>> buttons;
    for (const auto& f : TheManifest().files) {
        if (f.path.rfind("data/menus/", 0) != 0 || !IsPicture(f)) continue;
        std::string stem = Upper(fs::path(f.path).stem().string());
        for (const char* suffix : {"MO", "ON"})
            if (stem.size() > 2 && stem.compare(stem.size() - 2, 2, suffix) == 0) stem.resize(stem.size() - 2);
        buttons[stem].push_back(&f);
    }
    for (const auto& [stem, files] : buttons) {
        const auto& first = Picture(files.front()->path);
        if (!first) continue;
        for (const ListedFile* f : files) {
            const auto& other = Picture(f->path);
            if (!other) continue;
            EXPECT_TRUE(other->width == first->width && other->height == first->height)
                << f->path << " is " << other->width << "x" << other->height << " but " << files.front()->path
                << " is " << first->width << "x" << first->height;
        }
    }
}

double Seconds(const platform::AudioSample& s) { return static_cast<double>(s.Frames()) / s.rate; }

int Peak(const platform::AudioSample& s)
{
    int peak = 0;
    for (int16_t v : s.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

TEST(DataManifest, SoundsKeepTheirLengthAndLevel)
{
    for (const auto& f : TheManifest().files) {
        if (!IsSound(f)) continue;
        SCOPED_TRACE(f.path);
        const auto& sample = Sound(f.path);
        if (!sample || sample->Frames() == 0) continue;  // reported by the decoding test
        EXPECT_EQ(sample->rate, 44100) << f.path;
        const double length = Seconds(*sample);
        for (const auto& rule : f.rules) {
            if (rule == "loop") continue;
            const bool atMost = rule.rfind("<=", 0) == 0;
            const bool atLeast = rule.rfind(">=", 0) == 0;
            char* end = nullptr;
            const double limit = std::strtod(rule.c_str() + 2, &end);
            if (!(atMost || atLeast) || *end != '\0') {
                ADD_FAILURE() << f.path << ": unknown sound rule " << rule;
                continue;
            }
            EXPECT_TRUE(atMost ? length <= limit : length >= limit)
                << f.path << " lasts " << length << " s, against the rule " << rule;
        }
        // Normalised below full scale (no clipping) and clearly audible.
        const int peak = Peak(*sample);
        EXPECT_LT(peak, 32000) << f.path << " reaches full scale";
        EXPECT_GT(peak, 1000) << f.path << " is nearly silent";
    }
}

// A looping sound must not click or dip where its end meets its start: the
// step from the last sample to the first is no larger than the steps the
// sound takes inside itself, and neither end is faded.
TEST(DataManifest, LoopingSoundsJoinWithoutASeam)
{
    int loops = 0;
    for (const auto& f : TheManifest().files) {
        if (std::find(f.rules.begin(), f.rules.end(), "loop") == f.rules.end()) continue;
        ++loops;
        SCOPED_TRACE(f.path);
        const auto& sample = Sound(f.path);
        ASSERT_TRUE(sample && sample->Frames() > 44100u) << f.path;
        const int channels = sample->channels;
        const size_t frames = sample->Frames();
        const auto at = [&](size_t frame, int c) { return static_cast<int>(sample->samples[frame * channels + c]); };
        for (int c = 0; c < channels; ++c) {
            std::vector<int> steps;
            steps.reserve(frames);
            for (size_t i = 1; i < frames; ++i) steps.push_back(std::abs(at(i, c) - at(i - 1, c)));
            std::sort(steps.begin(), steps.end());
            const int typicalLargeStep = steps[steps.size() * 99 / 100];
            const int join = std::abs(at(0, c) - at(frames - 1, c));
            EXPECT_LE(join, typicalLargeStep) << f.path << " channel " << c << ": the join steps by " << join;
        }
        const auto rms = [&](size_t from, size_t count) {
            double sum = 0;
            for (size_t i = from; i < from + count; ++i)
                for (int c = 0; c < channels; ++c) sum += static_cast<double>(at(i, c)) * at(i, c);
            return std::sqrt(sum / static_cast<double>(count * channels));
        };
        const size_t window = static_cast<size_t>(sample->rate) / 10;
        const double head = rms(0, window);
        const double tail = rms(frames - window, window);
        EXPECT_GT(std::min(head, tail), 0.5 * std::max(head, tail))
            << f.path << ": first 100 ms at " << head << ", last 100 ms at " << tail << " (a fade?)";
    }
    EXPECT_GT(loops, 0) << "the manifest marks no looping sound";
}

// The text table, read by the file rules of the game: an optional byte-order
// mark, entries of "[TEXT]", a key line and text lines.
std::map<std::string, std::vector<std::string>> ReadTextTable(const fs::path& path, std::string* error)
{
    const auto bytes = ReadBytes(path);
    std::string text;
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
        text.assign(bytes.begin() + 3, bytes.end());  // keys are ASCII, so UTF-8 is enough
    else if (StartsWith(bytes, {0xFF, 0xFE}) || StartsWith(bytes, {0xFE, 0xFF})) {
        const bool little = bytes[0] == 0xFF;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const unsigned unit = little ? bytes[i] | bytes[i + 1] << 8 : bytes[i] << 8 | bytes[i + 1];
            text.push_back(unit < 128 ? static_cast<char>(unit) : '?');
        }
    } else
        text.assign(bytes.begin(), bytes.end());
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    std::map<std::string, std::vector<std::string>> table;
    size_t i = 0;
    while (i < lines.size()) {
        if (Upper(lines[i]) != "[TEXT]") {
            *error = "line " + std::to_string(i + 1) + " is not a [TEXT] header: " + lines[i];
            return table;
        }
        ++i;
        if (i >= lines.size() || lines[i].rfind("[", 0) == 0) {
            *error = "entry at line " + std::to_string(i) + " has no key";
            return table;
        }
        const std::string key = Upper(lines[i++]);
        std::vector<std::string> value;
        while (i < lines.size() && lines[i].rfind("[", 0) != 0) value.push_back(lines[i++]);
        if (table.count(key)) *error = "key " + key + " appears twice";
        table[key] = value;
    }
    return table;
}

TEST(DataManifest, EveryTextKeyIsInTheTextTable)
{
    std::string error;
    const auto table = ReadTextTable(kRoot / "data" / "text" / "gametext.txt", &error);
    EXPECT_EQ(error, "");
    ASSERT_FALSE(TheManifest().textKeys.empty());
    for (const auto& key : TheManifest().textKeys) {
        const auto it = table.find(Upper(key));
        if (it == table.end()) {
            ADD_FAILURE() << "gametext.txt lacks the key \"" << key << "\"";
            continue;
        }
        EXPECT_FALSE(it->second.empty()) << "the text of \"" << key << "\" is empty";
        // A blank last line would end the text with a line break on screen.
        if (!it->second.empty()) {
            EXPECT_FALSE(Trim(it->second.back()).empty()) << "\"" << key << "\" ends blank";
        }
    }
}

TEST(DataManifest, DefaultConfigurationHoldsTheFrameworkKeysInOrder)
{
    const auto bytes = ReadBytes(kRoot / "data" / "Default.ini");
    const std::string text(bytes.begin(), bytes.end());
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << "the last line must end in CR LF";
    std::vector<std::pair<std::string, std::string>> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "a line without CR LF at byte " << start;
        const std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.find('\n'), std::string::npos) << "a bare line feed in: " << line;
        const size_t eq = line.find('=');
        ASSERT_NE(eq, std::string::npos) << "no '=' in: " << line;
        lines.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        start = end + 2;
    }
    const auto& keys = TheManifest().configKeys;
    ASSERT_EQ(lines.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(lines[i].first, keys[i]) << "line " << i + 1;
        const bool textValue = keys[i] == "SOUND DRIVER" || keys[i] == "PROFILE NAME";
        if (!textValue) {
            const std::string& v = lines[i].second;
            EXPECT_TRUE(!v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
                << keys[i] << "=" << v;
        }
        if (keys[i].find("VOLUME") != std::string::npos) {
            EXPECT_LE(std::atoi(lines[i].second.c_str()), 100) << keys[i];
        }
    }
}

// Every file in the folders the game reads is listed, so a picture or sound
// with a misspelt name (which the game would never load) cannot hide.
TEST(DataManifest, NothingUnlistedInTheDataFolders)
{
    std::set<std::string> listed;
    for (const auto& f : TheManifest().files) listed.insert(f.path);
    for (const char* folder : {"data/graphics", "data/menus", "data/sound", "data/music", "art/pak"}) {
        if (!fs::is_directory(kRoot / folder)) continue;
        for (const auto& entry : fs::directory_iterator(kRoot / folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string rel = std::string(folder) + "/" + entry.path().filename().string();
            EXPECT_TRUE(listed.count(rel)) << rel << " is not in data/manifest.txt";
        }
    }
}

TEST(DataManifestParser, ReadsFilesKeysAndConfigurationAndReportsStrangeLines)
{
    const Manifest m = ParseManifest(
        "# comment\n"
        "file  data/graphics/a.png  png  <=10x20 >=2x2   # note\n"
        "\n"
        "key Choose Board\n"
        "config FULL SCREEN\n"
        "picture data/x.png png\n"
        "file data/only-path\n");
    ASSERT_EQ(m.files.size(), 1u);
    EXPECT_EQ(m.files[0].path, "data/graphics/a.png");
    EXPECT_EQ(m.files[0].kind, "png");
    EXPECT_EQ(m.files[0].rules, (std::vector<std::string>{"<=10x20", ">=2x2"}));
    EXPECT_EQ(m.textKeys, std::vector<std::string>{"Choose Board"});
    EXPECT_EQ(m.configKeys, std::vector<std::string>{"FULL SCREEN"});
    EXPECT_EQ(m.problems.size(), 2u);
}

TEST(DataManifestParser, ReadsSizes)
{
    EXPECT_EQ(ParseSize("800x600")->w, 800);
    EXPECT_EQ(ParseSize("800x600")->h, 600);
    EXPECT_FALSE(ParseSize("800"));
    EXPECT_FALSE(ParseSize("x600"));
    EXPECT_FALSE(ParseSize("800x6o0"));
}

}  // namespace
