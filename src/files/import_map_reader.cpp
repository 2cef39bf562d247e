/*
 * Reads XML-like map files that may hold several boards. TagScanner walks the text tag by tag,
 * skipping comments, declarations and processing lines and passing over text between tags. It
 * hands each tag to MapReader with its lower-cased name, its attributes and its line. MapReader
 * keeps the open map as the board being built, a stack of layer heights and a tile count over all
 * maps. Each tile, row, column or block element becomes a rectangle of tiles in one-tile steps,
 * with positions held in half tiles.
 */
#include "files/import_map_reader.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// No map of any game places more tiles than this, and a damaged range must
// not make the reader spin through millions.
constexpr long kMostTiles = 10000;

// One tag: <name attr="value" ...>, </name> or <name ... />.
struct Tag {
    std::string name;  // lower case
    bool closing = false, selfClosing = false;
    std::map<std::string, std::string> attributes;  // names in lower case
    // The line of the tag's "<", for messages.
    int line = 0;
};

// Keeps a position and a line count over the viewed bytes, which must outlive the scanner. Lines
// are counted only in Advance; steps taken with ++pos_ pass only name, value, "/" or ">"
// characters, which hold no newline.
class TagScanner {
public:
    explicit TagScanner(std::string_view bytes) : bytes_(bytes) {}

    // The next tag; nothing at the end of the text. `fault` says why the
    // text stopped being readable.
    std::optional<Tag> Next(std::string& fault)
    {
        for (;;) {
            const size_t open = bytes_.find('<', pos_);
            if (open == std::string_view::npos) return std::nullopt;
            Advance(open);
            const std::string_view rest = bytes_.substr(pos_);
            // Comments, declarations and processing lines hold no board.
            bool skipped = false;
            // "<!--" is tried before "<!", so a comment ends at "-->" and not at the first ">"
            // inside it.
            for (auto [start, end] : {std::pair{"<!--", "-->"}, std::pair{"<?", "?>"}, std::pair{"<!", ">"}}) {
                if (!rest.starts_with(start)) continue;
                const size_t close = bytes_.find(end, pos_ + 2);
                if (close == std::string_view::npos) {
                    fault = "line " + std::to_string(line_) + ": a \"" + start + "\" is never closed";
                    return std::nullopt;
                }
                Advance(close + std::string_view(end).size());
                skipped = true;
                break;
            }
            if (skipped) continue;
            return ReadTag(fault);
        }
    }

private:
    void Advance(size_t to)
    {
        // Counts the newlines between the old and the new position; the position only moves
        // forward.
        line_ += static_cast<int>(std::count(bytes_.begin() + static_cast<long>(pos_), bytes_.begin() + static_cast<long>(to), '\n'));
        pos_ = to;
    }
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    char Peek() const { return bytes_[pos_]; }
    void SkipSpace()
    {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(Peek()))) Advance(pos_ + 1);
    }
    // Name characters are letters, digits, "_", "-", ":" and "."; the result is empty when the
    // next character is none of them.
    std::string Name()
    {
        const size_t start = pos_;
        while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_' || Peek() == '-' ||
                            Peek() == ':' || Peek() == '.'))
            ++pos_;
        return LowerAscii(bytes_.substr(start, pos_ - start));
    }

    // Starts at a "<" that opens no comment: reads an optional "/", the name, then attributes
    // until ">" or "/>". Running out of text inside the tag is a fault.
    std::optional<Tag> ReadTag(std::string& fault)
    {
        Tag tag;
        tag.line = line_;
        Advance(pos_ + 1);  // '<'
        if (!AtEnd() && Peek() == '/') {
            tag.closing = true;
            ++pos_;
        }
        tag.name = Name();
        // Text holding a bare "<", such as "a < b", stops the read here.
        if (tag.name.empty()) {
            fault = "line " + std::to_string(tag.line) + ": a '<' starts no element";
            return std::nullopt;
        }
        for (;;) {
            SkipSpace();
            if (AtEnd()) {
                fault = "line " + std::to_string(tag.line) + ": the element <" + tag.name + "> is never closed";
                return std::nullopt;
            }
            if (Peek() == '>') {
                ++pos_;
                return tag;
            }
            // A "/" not followed by ">" finds no attribute name below and the tag is refused.
            if (Peek() == '/' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '>') {
                pos_ += 2;
                tag.selfClosing = true;
                return tag;
            }
            const std::string attribute = Name();
            if (attribute.empty()) {
                fault = "line " + std::to_string(line_) + ": <" + tag.name + "> holds '" + std::string(1, Peek()) +
                        "' where an attribute should be";
                return std::nullopt;
            }
            SkipSpace();
            std::string value;
            // An attribute without "=" keeps an empty value, so <tile x> is later refused as no
            // whole or half tile.
            if (!AtEnd() && Peek() == '=') {
                ++pos_;
                SkipSpace();
                if (!AtEnd() && (Peek() == '"' || Peek() == '\'')) {
                    const char quote = Peek();
                    // The quoted value runs to the next matching quote, with no escapes, and may
                    // span lines, which Advance counts.
                    const size_t close = bytes_.find(quote, pos_ + 1);
                    if (close == std::string_view::npos) {
                        fault = "line " + std::to_string(line_) + ": the value of \"" + attribute + "\" is never closed";
                        return std::nullopt;
                    }
                    value = std::string(bytes_.substr(pos_ + 1, close - pos_ - 1));
                    Advance(close + 1);
                } else {
                    const size_t start = pos_;
                    // An unquoted value ends at a space, ">" or "/", so x=3/> reads x as "3" and a
                    // self-closing tag.
                    while (!AtEnd() && !std::isspace(static_cast<unsigned char>(Peek())) && Peek() != '>' && Peek() != '/')
                        ++pos_;
                    value = std::string(bytes_.substr(start, pos_ - start));
                }
            }
            // A repeated attribute keeps its last value.
            tag.attributes[attribute] = value;
        }
    }

    std::string_view bytes_;
    size_t pos_ = 0;
    int line_ = 1;
};

// A position in tiles, "3" or "3.5" (a sign allowed), as half tiles.
std::optional<int> ParseHalves(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // "-2.50" trims its fraction to "5", so whole 2 and half 1 give 5 halves, returned as -5.
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long whole = 0;
    size_t i = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        whole = whole * 10 + (text[i] - '0');
        // The cap keeps the halves well inside int.
        if (whole > 100000) return std::nullopt;
    }
    if (i == 0) return std::nullopt;
    int half = 0;
    if (i < text.size()) {
        if (text[i] != '.') return std::nullopt;
        std::string_view fraction = text.substr(i + 1);
        while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
        // Only a fraction of fives-then-zeros like ".50", or zeros alone, or a bare dot is taken:
        // "3." gives 6, "3.25" nothing.
        if (fraction == "5")
            half = 1;
        else if (!fraction.empty())
            return std::nullopt;
        for (char c : text.substr(i + 1))
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    const long halves = whole * 2 + half;
    return static_cast<int>(negative ? -halves : halves);
}

// Its state is the finished maps, the open map, the layer stack and the tile total across all
// maps.
class MapReader {
public:
    SourceReading Read(std::string_view bytes)
    {
        TagScanner scanner(bytes);
        std::string fault;
        bool sawMap = false;
        // Reading stops at the first fault, from the scanner or from Take; that fault is reported
        // before the missing-map and unclosed-map checks.
        while (const auto tag = scanner.Next(fault)) {
            if (!Take(*tag, fault)) break;
            sawMap = sawMap || tag->name == "map";
        }
        if (!fault.empty()) return SourceReading::Fault(fault);
        if (!sawMap) return SourceReading::Fault("it holds no <map> element");
        if (board_) return SourceReading::Fault("the <map> opened on line " + std::to_string(mapLine_) + " is never closed");
        return {std::move(boards_), {}};
    }

private:
    bool Take(const Tag& tag, std::string& fault)
    {
        const std::string at = "line " + std::to_string(tag.line);
        if (tag.name == "map") {
            if (tag.closing) {
                // A closing map tag with no open map is passed over; closing a map also drops its
                // layer stack.
                if (board_) boards_.push_back(std::move(*board_));
                board_.reset();
                layers_.clear();
                return true;
            }
            if (board_) {
                fault = at + ": a <map> inside the <map> of line " + std::to_string(mapLine_);
                return false;
            }
            board_ = SourceBoard{};
            mapLine_ = tag.line;
            const auto name = tag.attributes.find("name");
            // The name attribute wins unless empty, then scorename if present; otherwise the board
            // stays unnamed.
            const auto score = tag.attributes.find("scorename");
            if (name != tag.attributes.end() && !name->second.empty())
                board_->name = name->second;
            else if (score != tag.attributes.end())
                board_->name = score->second;
            // A self-closing map is kept as a board with no tiles.
            if (tag.selfClosing) {
                boards_.push_back(std::move(*board_));
                board_.reset();
            }
            return true;
        }
        if (tag.name == "layer") {
            if (tag.closing) {
                if (!layers_.empty()) layers_.pop_back();
                return true;
            }
            // A layer without z takes the enclosing layer's height, 0 at top level; a self-closing
            // layer changes nothing after itself.
            int z = layers_.empty() ? 0 : layers_.back();
            if (tag.attributes.count("z") && !Layer(tag, at, z, fault)) return false;
            if (!tag.selfClosing) layers_.push_back(z);
            return true;
        }
        // Other element names, and closing tags other than map and layer, are passed over.
        if (tag.closing || (tag.name != "tile" && tag.name != "row" && tag.name != "column" && tag.name != "block"))
            return true;
        if (!board_) {
            fault = at + ": <" + tag.name + "> stands outside any <map>";
            return false;
        }
        // The element's own z overrides the layer stack for this element only.
        int z = layers_.empty() ? 0 : layers_.back();
        if (tag.attributes.count("z") && !Layer(tag, at, z, fault)) return false;

        // Every element is a block of columns and rows.
        const auto number = [&](const char* name) -> std::optional<int> {
            const auto found = tag.attributes.find(name);
            if (found == tag.attributes.end()) {
                fault = at + ": <" + tag.name + "> has no \"" + name + "\"";
                return std::nullopt;
            }
            const auto halves = ParseHalves(found->second);
            if (!halves) fault = at + ": " + name + "=\"" + found->second + "\" is no whole or half tile";
            return halves;
        };
        std::optional<int> left, right, top, bottom;
        // Attributes are asked for in order, and the first missing or bad one sets the fault; the
        // later lookups are skipped so that fault stays.
        if (tag.name == "tile") {
            left = right = number("x");
            if (left) top = bottom = number("y");
        } else if (tag.name == "row") {
            top = bottom = number("y");
            if (top) left = number("left");
            if (left) right = number("right");
        } else if (tag.name == "column") {
            left = right = number("x");
            if (left) top = number("top");
            if (top) bottom = number("bottom");
        } else {
            left = number("left");
            if (left) right = number("right");
            if (right) top = number("top");
            if (top) bottom = number("bottom");
        }
        if (!left || !right || !top || !bottom) return false;
        if (*right < *left || *bottom < *top) {
            fault = at + ": <" + tag.name + "> runs backwards (its end comes before its start)";
            return false;
        }
        // Tiles step by two halves: left 1 and right 6 give (6 - 1) / 2 + 1 = 3 columns, at halves
        // 1, 3 and 5.
        const long count = ((*right - *left) / 2 + 1L) * ((*bottom - *top) / 2 + 1L);
        // The cap counts tiles over every map of the file and is checked before any tile of this
        // element is added.
        if (total_ + count > kMostTiles) {
            fault = at + ": <" + tag.name + "> takes the map past " + std::to_string(kMostTiles) + " tiles";
            return false;
        }
        total_ += count;
        // The tiles keep x and y in half tiles and z in whole layers.
        for (int y = *top; y <= *bottom; y += 2)
            for (int x = *left; x <= *right; x += 2)
                board_->tiles.push_back({x, y, z,
                                         "line " + std::to_string(tag.line) + " (<" + tag.name + ">, tile x=" +
                                             HalfUnits(x) + " y=" + HalfUnits(y) + " z=" + std::to_string(z) + ")"});
        return true;
    }

    // z must be whole, "2" or "2.0" giving layer 2; "1.5" is refused.
    static bool Layer(const Tag& tag, const std::string& at, int& z, std::string& fault)
    {
        const std::string& text = tag.attributes.at("z");
        const auto halves = ParseHalves(text);
        if (!halves || *halves % 2 != 0) {
            fault = at + ": z=\"" + text + "\" is no whole layer";
            return false;
        }
        z = *halves / 2;
        return true;
    }

    std::vector<SourceBoard> boards_;
    // Present only between an opening map tag and its close.
    std::optional<SourceBoard> board_;
    // Heights of the open layer elements, innermost last.
    std::vector<int> layers_;
    int mapLine_ = 0;
    long total_ = 0;
};

}  // namespace

// A fresh reader for each call, so no state carries from one file to the next.
SourceReading ReadMapFile(std::string_view bytes)
{
    return MapReader().Read(bytes);
}
