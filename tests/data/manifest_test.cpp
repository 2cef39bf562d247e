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
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/image_decoder.h"
#include "platform/sound_decoder.h"
#include "resources/game_text.h"

namespace {

namespace fs = std::filesystem;

// Every manifest path and every data file is read relative to this root.
const fs::path kRoot = ORIELWYN_SOURCE_ROOT;

// One "file" line: the path, a kind (png, jpg, wav, ogg, ttf or text), the remaining words as
// rules, and the line number.
struct ListedFile {
    std::string path;
    std::string kind;
    std::vector<std::string> rules;
    int line = 0;
};

// Lines the parser cannot use are collected in problems instead of stopping the parse, so one test
// can report all of them.
struct Manifest {
    std::vector<ListedFile> files;
    std::vector<std::string> textKeys;
    std::vector<std::string> configKeys;
    std::map<std::string, std::string> captions;  // button picture -> its words
    std::vector<std::string> problems;  // lines the parser did not understand
};

// Carriage returns are stripped as well, so a manifest with CR LF line ends parses the same. A
// line of blanks gives "".
std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Only ASCII letters change; every other byte passes through unchanged.
std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The rule of a picture drawn at one size only.
const std::string kOneSize = "1x";

// Pictures drawn at twice the size too: PNG pictures not marked "1x" (the
// photo-like JPEG backgrounds are soft by nature and exist once).
bool HasDoubleResolution(const ListedFile& f)
{
    return f.kind == "png" && std::find(f.rules.begin(), f.rules.end(), kOneSize) == f.rules.end();
}

std::string DoubleResolutionPath(const std::string& path)
{
    const fs::path p(path);
    return (p.parent_path() / (p.stem().string() + "@2x" + p.extension().string())).generic_string();
}

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    // A missing file yields an empty vector, and callers treat empty as missing.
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
        // '#' starts a comment anywhere on a line, so a path or caption cannot contain one.
        const std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "file") {
            ListedFile f;
            f.line = lineNo;
            // The first two words after "file" are the path and the kind; every later word is a
            // rule.
            words >> f.path >> f.kind;
            for (std::string rule; words >> rule;) f.rules.push_back(rule);
            if (f.path.empty() || f.kind.empty())
                m.problems.push_back("line " + std::to_string(lineNo) + ": incomplete file line");
            else
                m.files.push_back(f);
        } else if (kind == "key") {
            // substr(3) drops the word "key" and keeps the inner spaces, so "key Choose Board"
            // gives "Choose Board".
            m.textKeys.push_back(Trim(line.substr(3)));
        } else if (kind == "config") {
            m.configKeys.push_back(Trim(line.substr(6)));
        } else if (kind == "caption") {
            std::string button;
            words >> button;
            std::string text;
            // The caption is the rest of the line after the button name, so it may contain spaces.
            std::getline(words, text);
            if (button.empty() || Trim(text).empty())
                m.problems.push_back("line " + std::to_string(lineNo) + ": incomplete caption line");
            else
                m.captions[button] = Trim(text);
        } else {
            m.problems.push_back("line " + std::to_string(lineNo) + ": unknown line kind '" + kind + "'");
        }
    }
    return m;
}

const Manifest& TheManifest()
{
    // The manifest is parsed once, on first use, and then shared by every test in the program.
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
    // Failed decodes are cached as nullopt too, so they are not retried. References returned
    // earlier stay valid because std::map never moves its nodes.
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
    // A WAV file is "RIFF" followed by "WA" at offset 8. The size check guards the indexing of
    // bytes 8 and 9.
    if (kind == "wav") return StartsWith(b, {'R', 'I', 'F', 'F'}) && b.size() > 12 && b[8] == 'W' && b[9] == 'A';
    if (kind == "ogg") return StartsWith(b, {'O', 'g', 'g', 'S'});
    // TrueType outlines, or OpenType's PostScript ones ("OTTO").
    if (kind == "ttf")
        return StartsWith(b, {0x00, 0x01, 0x00, 0x00}) || StartsWith(b, {'t', 'r', 'u', 'e'}) ||
               StartsWith(b, {'O', 'T', 'T', 'O'});
    // For text, any non-empty file passes. Any kind not listed here fails the check.
    if (kind == "text") return !b.empty();
    return false;
}

struct Size {
    int w = 0;
    int h = 0;
};

// The width's parse must stop exactly at the 'x', and the height's parse must reach the end of the
// string, so "800x600" parses and "800x6o0" stops at 'o' and is rejected.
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
// 32 + 12 = 44 and 48 + 12 = 60.
constexpr Size kTileMax{44, 60};

TEST(DataManifest, EveryLineIsUnderstood)
{
    const Manifest& m = TheManifest();
    // A missing manifest reads as no bytes and so parses to no files, which is caught here.
    ASSERT_FALSE(m.files.empty()) << "data/manifest.txt is missing or empty";
    for (const auto& p : m.problems) ADD_FAILURE() << p;
    std::set<std::string> seen;
    for (const auto& f : m.files) {
        // insert returns false for a path that was already seen.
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
        // An empty vector covers both a missing file and a zero-length one.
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
            // ASSERT stops the test at the first sound that does not decode, because Frames() is
            // read on the next line.
            ASSERT_TRUE(sample.has_value()) << f.path << ": " << error;
            EXPECT_GT(sample->Frames(), 0u) << f.path;
        }
    }
}

TEST(DataManifest, PicturesKeepTheirSizeRules)
{
    // The first tile picture seen sets the size that every later tile picture must match.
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
            // "-" and "1x" are markers, not size checks.
            if (rule == "-" || rule == kOneSize) continue;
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
            // rfind at position 0 is a starts-with test. "<=10x20" sets atMost, and substr(2)
            // gives "10x20"; a rule starting with "=" skips one character instead.
            const bool exact = rule.rfind("=", 0) == 0;
            const bool atMost = rule.rfind("<=", 0) == 0;
            const bool atLeast = rule.rfind(">=", 0) == 0;
            const auto size = ParseSize(rule.substr(exact ? 1 : 2));
            // A rule with no known prefix, or with a size that does not parse, is reported rather
            // than ignored.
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
        // Both suffixes are tried in turn, MO and then ON, on the upper-cased stem: "exitMO"
        // becomes "EXIT". The length check keeps a stem of only two letters whole.
        std::string stem = Upper(fs::path(f.path).stem().string());
        for (const char* suffix : {"MO", "ON"})
            if (stem.size() > 2 && stem.compare(stem.size() - 2, 2, suffix) == 0) stem.resize(stem.size() - 2);
        buttons[stem].push_back(&f);
    }
    for (const auto& [stem, files] : buttons) {
        // Every picture of a button is compared with the first one listed. Pictures that do not
        // decode are skipped.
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
    // The value is widened to int before abs, because the absolute value of -32768 does not fit in
    // int16_t.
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
            // strtod reads the number after the two-character prefix, so "<=1.5" gives 1.5.
            // Nothing may follow the number.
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
        // Just below 32767, the largest 16-bit sample.
        EXPECT_LT(peak, 32000) << f.path << " reaches full scale";
        EXPECT_GT(peak, 1000) << f.path << " is nearly silent";
    }
}

// What is wrong where a looping sound's end meets its start, or nothing: the
// step from the last sample to the first must be no larger than the steps
// the sound takes inside itself (its 99th percentile), and neither end may be
// faded (the last and first 100 ms within 6 dB of each other).
std::string LoopJoinProblem(const platform::AudioSample& sample)
{
    const int channels = sample.channels;
    const size_t frames = sample.Frames();
    // At 44100 Hz the window is 4410 frames, which is 100 ms, so a loop needs at least 200 ms of
    // sound.
    const size_t window = static_cast<size_t>(sample.rate) / 10;
    if (channels < 1 || frames < 2 * window) return "too short to loop";
    // Samples are interleaved, so channel c of a frame sits at frame * channels + c.
    const auto at = [&](size_t frame, int c) { return static_cast<int>(sample.samples[frame * channels + c]); };
    for (int c = 0; c < channels; ++c) {
        std::vector<int> steps;
        steps.reserve(frames);
        for (size_t i = 1; i < frames; ++i) steps.push_back(std::abs(at(i, c) - at(i - 1, c)));
        std::sort(steps.begin(), steps.end());
        // With 44100 frames there are 44099 steps, and the index 44099 * 99 / 100 = 43658 picks
        // the 99th percentile of the sorted steps.
        const int typicalLargeStep = steps[steps.size() * 99 / 100];
        const int join = std::abs(at(0, c) - at(frames - 1, c));
        if (join > typicalLargeStep)
            return "channel " + std::to_string(c) + " steps by " + std::to_string(join) + " across the join, " +
                   "inside by at most " + std::to_string(typicalLargeStep) + " (99 %)";
    }
    const auto rms = [&](size_t from) {
        double sum = 0;
        for (size_t i = from; i < from + window; ++i)
            for (int c = 0; c < channels; ++c) sum += static_cast<double>(at(i, c)) * at(i, c);
        return std::sqrt(sum / static_cast<double>(window * channels));
    };
    const double head = rms(0);
    const double tail = rms(frames - window);
    // For example, a head at 8000 and a tail at 3000 fail because 3000 is below half of 8000.
    if (std::min(head, tail) < 0.5 * std::max(head, tail))
        return "first 100 ms at RMS " + std::to_string(head) + ", last at " + std::to_string(tail) + " (a fade?)";
    return "";
}

TEST(DataManifest, LoopingSoundsJoinWithoutASeam)
{
    int loops = 0;
    for (const auto& f : TheManifest().files) {
        if (std::find(f.rules.begin(), f.rules.end(), "loop") == f.rules.end()) continue;
        ++loops;
        const auto& sample = Sound(f.path);
        if (!sample) continue;  // reported by the decoding test
        EXPECT_EQ(LoopJoinProblem(*sample), "") << f.path;
    }
    EXPECT_GT(loops, 0) << "the manifest marks no looping sound";
}

// Tone builds a mono sine of amplitude 10000 that runs through the given number of cycles over the
// given frames. It fades linearly to zero from the fraction fadeFrom onward; the default of 2.0 is
// never reached, so there is no fade.
platform::AudioSample Tone(double cycles, size_t frames, double fadeFrom = 2.0)
{
    platform::AudioSample s;
    s.channels = 1;
    s.rate = 44100;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(frames);
        const double fade = t < fadeFrom ? 1.0 : 1.0 - (t - fadeFrom) / (1.0 - fadeFrom);
        s.samples.push_back(static_cast<int16_t>(10000 * fade * std::sin(2 * std::numbers::pi * cycles * t)));
    }
    return s;
}

TEST(DataManifestLoopCheck, TellsSeamlessLoopsFromClicksAndFades)
{
    const size_t frames = 44100;
    // The largest step inside a 440-cycle tone is about 10000 * 2π * 440 / 44100, roughly 627.
    // Whole cycles end just short of 0, so the join is small. At 440.25 cycles the tone ends near
    // the crest of 10000 and jumps back to 0.
    EXPECT_EQ(LoopJoinProblem(Tone(440.0, frames)), "") << "whole cycles join smoothly";
    EXPECT_NE(LoopJoinProblem(Tone(440.25, frames)), "") << "ending on a crest jumps across the join";
    // Fading from 0.8 leaves the last 100 ms between half and zero amplitude, far below the head's
    // RMS.
    EXPECT_NE(LoopJoinProblem(Tone(440.0, frames, 0.8)), "") << "a faded end dips at the join";
    // 1000 frames are fewer than the 8820 needed, so the result is "too short to loop".
    EXPECT_NE(LoopJoinProblem(Tone(440.0, 1000)), "");
}

// The text table is read by the game's own reader.
TEST(DataManifest, EveryTextKeyIsInTheTextTable)
{
    TGameText table;
    ASSERT_NO_THROW(table.Parse(ReadBytes(kRoot / "data" / "text" / "gametext.txt")));
    ASSERT_FALSE(TheManifest().textKeys.empty());
    for (const auto& key : TheManifest().textKeys) {
        const auto lines = table.Find(key);
        EXPECT_FALSE(lines.empty()) << "gametext.txt lacks a text for \"" << key << "\"";
        // A blank last line would end the text with a line break on screen.
        if (!lines.empty()) {
            // The last line is trimmed before the check, so a line of only spaces also counts as
            // blank.
            EXPECT_FALSE(Trim(lines.back()).empty()) << "\"" << key << "\" ends blank";
        }
    }
}

// Where a text tells the player to click or press something named with a
// capital ("Click Editor to ...", "Click Undo, Shuffle or Restart"), each
// name is the caption of a button: the words the player sees on it. The
// names found, or the first word that is no caption.
std::vector<std::string> ButtonNamesIn(const std::string& text, const std::set<std::string>& captions)
{
    std::vector<std::string> found;
    std::string lower = text;
    // The lower-case copy is used only to find the verbs; names are matched in the original text,
    // where their capitals count.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string verb : {"click ", "press "}) {
        for (size_t at = lower.find(verb); at != std::string::npos; at = lower.find(verb, at + 1)) {
            // The verb must start a word, so "doubleclick " is skipped. The search then continues
            // one character further on.
            if (at > 0 && std::isalpha(static_cast<unsigned char>(lower[at - 1]))) continue;
            // The names run to the end of the sentence, joined by ", ",
            // " or " and " and ".
            size_t from = at + verb.size();
            // A list of names ends at the first full stop, exclamation mark, question mark or line
            // break.
            const size_t end = std::min(text.find_first_of(".!?\n", from), text.size());
            while (from < end) {
                // A lower-case word after the verb means no name at all, as in "Click two free,
                // matching tiles".
                if (!std::isupper(static_cast<unsigned char>(text[from]))) break;
                std::string name;
                // The longest caption that matches wins, so "Load Game" is preferred over "Load".
                // A caption must be followed by a non-alphanumeric character, so "Undo" does not
                // match "Undoing".
                for (const std::string& caption : captions) {
                    const size_t after = from + caption.size();
                    if (text.compare(from, caption.size(), caption) == 0 && caption.size() > name.size() &&
                        (after >= text.size() || !std::isalnum(static_cast<unsigned char>(text[after]))))
                        name = caption;
                }
                if (name.empty()) {
                    // The unknown word runs up to the next space or punctuation mark, and the rest
                    // of that sentence is not examined.
                    const size_t word = text.find_first_of(" ,.!?\n", from);
                    found.push_back("not a button: " + text.substr(from, word - from));
                    break;
                }
                found.push_back(name);
                from += name.size();
                size_t next = std::string::npos;
                // The joints are tried in order, so ", or " and ", and " replace the shorter ", "
                // that also matches at the same place.
                for (const std::string joint : {", ", " or ", " and ", ", or ", ", and "})
                    if (text.compare(from, joint.size(), joint) == 0) next = from + joint.size();
                if (next == std::string::npos) break;
                from = next;
            }
        }
    }
    return found;
}

std::set<std::string> CaptionWords()
{
    std::set<std::string> words;
    // Only the words on the buttons are kept; the picture names are dropped.
    for (const auto& [button, caption] : TheManifest().captions) words.insert(caption);
    return words;
}

TEST(DataManifest, EveryCaptionBelongsToAListedButtonPicture)
{
    ASSERT_FALSE(TheManifest().captions.empty());
    std::set<std::string> listed;
    for (const auto& f : TheManifest().files) listed.insert(f.path);
    for (const auto& [button, caption] : TheManifest().captions)
        EXPECT_TRUE(listed.count("data/menus/" + button + ".png")) << button << " (\"" << caption << "\")";
}

TEST(DataManifest, TextsNameButtonsByTheWordsOnThem)
{
    TGameText table;
    ASSERT_NO_THROW(table.Parse(ReadBytes(kRoot / "data" / "text" / "gametext.txt")));
    const std::set<std::string> captions = CaptionWords();
    for (const auto& key : TheManifest().textKeys) {
        std::string text;
        // Lines are joined with line breaks, and a line break ends a list of names, so names never
        // run across lines.
        for (const auto& line : table.Find(key)) text += line + "\n";
        for (const std::string& name : ButtonNamesIn(text, captions))
            EXPECT_EQ(name.rfind("not a button: ", 0), std::string::npos) << "\"" << key << "\": " << name;
    }
}

TEST(DataManifestButtonNames, AreFoundAfterClickOrPressAndCheckedAgainstTheCaptions)
{
    // Both "Load Game" and "Load" are given so that the longest-match rule is exercised.
    const std::set<std::string> captions = {"Editor", "Undo", "Shuffle", "Restart", "Load Game", "Load"};
    const struct {
        const char* text;
        std::vector<std::string> found;
    } cases[] = {
        {"Press Editor to build your first one!", {"Editor"}},
        {"Press Custom to build your first one!", {"not a button: Custom"}},
        {"No more matches! Click Undo, Shuffle or Restart.", {"Undo", "Shuffle", "Restart"}},
        {"Click Undo, Reshuffle or Restart.", {"Undo", "not a button: Reshuffle"}},
        {"Click Load Game to go on.", {"Load Game"}},
        {"Click two free, matching tiles to remove them.", {}},  // no name: lower case
        {"Undo, reshuffle or restart.", {}},                      // no click or press
        {"A click Undo names it too", {"Undo"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ButtonNamesIn(c.text, captions), c.found) << c.text;
}

// Every character of every text has a glyph in the game's font, at every
// size the game renders it.
TEST(DataManifest, TheFontDrawsEveryCharacterOfTheTexts)
{
    TGameText table;
    ASSERT_NO_THROW(table.Parse(ReadBytes(kRoot / "data" / "text" / "gametext.txt")));
    const auto font = ReadBytes(kRoot / "art" / "pak" / "calibri.ttf");
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Memory_Face(library, font.data(), static_cast<FT_Long>(font.size()), 0, &face), 0);
    // Each size must be accepted by FreeType. The glyph lookup below uses the face's character
    // map, which is the same at every size.
    for (int size : {12, 14, 16, 18, 20, 25, 34}) EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, size), 0) << size;
    std::set<unsigned> missing;
    for (const auto& [key, lines] : table.Entries())
        for (const auto& line : lines)
            for (size_t i = 0; i < line.size();) {
                // Texts are kept as UTF-8.
                const auto b = static_cast<unsigned char>(line[i]);
                // The lead byte gives the length: 1 below 0x80, 2 below 0xE0, 3 below 0xF0, and 4
                // otherwise. For "é", bytes C3 A9: 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x29 =
                // 0xE9.
                const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                unsigned code = len == 1 ? b : b & (0x3F >> (len - 1));
                for (int k = 1; k < len && i + k < line.size(); ++k)
                    code = code << 6 | (static_cast<unsigned char>(line[i + k]) & 0x3F);
                i += len;
                if (FT_Get_Char_Index(face, code) == 0) missing.insert(code);
            }
    EXPECT_TRUE(missing.empty()) << missing.size() << " characters have no glyph, the first U+" << std::hex
                                 << (missing.empty() ? 0 : *missing.begin());
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

TEST(DataManifest, DefaultConfigurationHoldsTheFrameworkKeysInOrder)
{
    const auto bytes = ReadBytes(kRoot / "data" / "Default.ini");
    const std::string text(bytes.begin(), bytes.end());
    ASSERT_GE(text.size(), 2u);
    // The loop below needs every line to end in CR LF, the last one included.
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
        // The key is the text before the first '=', so a value may itself contain '='.
        lines.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        start = end + 2;
    }
    const auto& keys = TheManifest().configKeys;
    // Default.ini must have exactly the manifest's config keys, in the same order.
    ASSERT_EQ(lines.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(lines[i].first, keys[i]) << "line " << i + 1;
        // These two keys hold text. Every other value must be a non-empty string of digits, so a
        // sign is rejected.
        const bool textValue = keys[i] == "SOUND DRIVER" || keys[i] == "PROFILE NAME";
        if (!textValue) {
            const std::string& v = lines[i].second;
            EXPECT_TRUE(!v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
                << keys[i] << "=" << v;
        }
        // atoi reads the digit string checked above.
        if (keys[i].find("VOLUME") != std::string::npos) {
            EXPECT_LE(std::atoi(lines[i].second.c_str()), 100) << keys[i];
        }
    }
}

// Every file in the folders the game reads is listed, so a picture or sound
// with a misspelt name (which the game would never load) cannot hide. A
// listed picture's double-resolution version needs no line of its own.
TEST(DataManifest, NothingUnlistedInTheDataFolders)
{
    std::set<std::string> listed;
    for (const auto& f : TheManifest().files) {
        listed.insert(f.path);
        // A listed PNG's @2x file counts as listed.
        if (HasDoubleResolution(f)) listed.insert(DoubleResolutionPath(f.path));
    }
    for (const char* folder : {"data/graphics", "data/menus", "data/sound", "data/music", "art/pak"}) {
        // A missing folder is skipped. directory_iterator does not descend, so only files directly
        // inside each folder are checked.
        if (!fs::is_directory(kRoot / folder)) continue;
        for (const auto& entry : fs::directory_iterator(kRoot / folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string rel = std::string(folder) + "/" + entry.path().filename().string();
            EXPECT_TRUE(listed.count(rel)) << rel << " is not in data/manifest.txt";
        }
    }
}

// The picture tools draw every PNG picture twice from one drawing; the game
// takes the one of twice the size where its area is enlarged 1.5 times or
// more, and quietly goes without where there is none.
TEST(DataManifest, PicturesHaveTheirDoubleResolutionVersionBeside)
{
    int found = 0;
    for (const auto& f : TheManifest().files) {
        if (!IsPicture(f)) continue;
        const std::string path = DoubleResolutionPath(f.path);
        const auto bytes = ReadBytes(kRoot / path);
        if (!HasDoubleResolution(f)) {
            // Pictures marked "1x", and JPEGs, must have no @2x file.
            EXPECT_TRUE(bytes.empty()) << path << " is there for a picture of one size";
            continue;
        }
        if (bytes.empty()) {
            ADD_FAILURE() << path << " is missing";
            continue;
        }
        const auto& own = Picture(f.path);
        // The double-size picture is decoded here rather than cached, because each one is read
        // only once.
        const auto twice = platform::DecodeImage(bytes);
        if (!own) continue;  // reported by the decoding test
        ASSERT_TRUE(twice) << path << " does not decode";
        EXPECT_TRUE(twice->width == 2 * own->width && twice->height == 2 * own->height)
            << path << " is " << twice->width << "x" << twice->height << ", not twice " << own->width << "x"
            << own->height;
        ++found;
    }
    // More than 100 pairs must be found, so the test cannot pass by finding none.
    EXPECT_GT(found, 100);
}

TEST(DataManifestParser, ReadsFilesKeysAndConfigurationAndReportsStrangeLines)
{
    // One valid file line with a trailing comment and two rules, a key, a config line and a
    // caption, plus three bad lines: a caption without words, the unknown kind "picture" and a
    // file line without a kind.
    const Manifest m = ParseManifest(
        "# comment\n"
        "file  data/graphics/a.png  png  <=10x20 >=2x2   # note\n"
        "\n"
        "key Choose Board\n"
        "config FULL SCREEN\n"
        "caption  backtomenu  Back to Menu\n"
        "caption  nowords\n"
        "picture data/x.png png\n"
        "file data/only-path\n");
    ASSERT_EQ(m.files.size(), 1u);
    EXPECT_EQ(m.files[0].path, "data/graphics/a.png");
    EXPECT_EQ(m.files[0].kind, "png");
    EXPECT_EQ(m.files[0].rules, (std::vector<std::string>{"<=10x20", ">=2x2"}));
    EXPECT_EQ(m.textKeys, std::vector<std::string>{"Choose Board"});
    EXPECT_EQ(m.configKeys, std::vector<std::string>{"FULL SCREEN"});
    EXPECT_EQ(m.captions, (std::map<std::string, std::string>{{"backtomenu", "Back to Menu"}}));
    EXPECT_EQ(m.problems.size(), 3u);
}

TEST(DataManifestParser, ReadsSizes)
{
    EXPECT_EQ(ParseSize("800x600")->w, 800);
    EXPECT_EQ(ParseSize("800x600")->h, 600);
    EXPECT_FALSE(ParseSize("800"));
    EXPECT_FALSE(ParseSize("x600"));
    // strtol stops at the letter 'o', so the height is rejected.
    EXPECT_FALSE(ParseSize("800x6o0"));
}

}  // namespace
