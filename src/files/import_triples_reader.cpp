/*
 * Reads boards given as lists of tile triples. Each line from SplitSourceLines goes through
 * ParseLine, which drops the comment and yields nothing, three numbers or a fault. ReadTriplesFile
 * stops at the first bad line; otherwise it builds one nameless board whose tiles remember their
 * line for messages. LooksLikeTriples applies the same test but builds nothing.
 */
#include "files/import_triples_reader.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace {

// The numbers of a line without its comment: none for an empty line,
// a fault for anything but three whole numbers.
struct TripleLine {
    bool empty = true;
    std::optional<std::array<int, 3>> numbers;
};

TripleLine ParseLine(std::string_view text)
{
    const size_t hash = text.find('#');
    if (hash != std::string_view::npos) text = text.substr(0, hash);
    std::array<int, 3> numbers{};
    int count = 0;
    size_t i = 0;
    TripleLine line;
    for (;;) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size()) break;
        line.empty = false;
        // A fourth number, or any text after the third, makes the line a fault: numbers stays
        // unset while empty is false.
        if (count == 3) return line;
        int value = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
        // A number must end at a space, a tab or the line's end, so "3 4 5x" fails on its third
        // value; from_chars accepts a leading minus but not a plus.
        if (error != std::errc{} || (end != text.data() + text.size() && *end != ' ' && *end != '\t'))
            return line;
        numbers[static_cast<size_t>(count++)] = value;
        i = static_cast<size_t>(end - text.data());
    }
    if (count == 3) line.numbers = numbers;
    return line;
}

}  // namespace

SourceReading ReadTriplesFile(std::string_view bytes)
{
    SourceBoard board;
    for (const SourceLine& line : SplitSourceLines(bytes)) {
        const TripleLine parsed = ParseLine(line.text);
        if (parsed.empty) continue;
        if (!parsed.numbers)
            return SourceReading::Fault("line " + std::to_string(line.number) +
                                        " is not three whole numbers (row, column, level)");
        // Row is the file's down axis and column its across axis, so they become y and x in that
        // order.
        const auto [row, column, level] = *parsed.numbers;
        board.tiles.push_back({column, row, level,
                               "line " + std::to_string(line.number) + " (row " + std::to_string(row) + ", column " +
                                   std::to_string(column) + ", level " + std::to_string(level) + ")"});
    }
    return {{std::move(board)}, {}};
}

bool LooksLikeTriples(std::string_view bytes)
{
    bool any = false;
    for (const SourceLine& line : SplitSourceLines(bytes)) {
        const TripleLine parsed = ParseLine(line.text);
        if (parsed.empty) continue;
        if (!parsed.numbers) return false;
        any = true;
    }
    return any;
}
