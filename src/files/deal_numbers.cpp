/*
 * Remembers which deal number produced a dealt board, in a text file of "fingerprint number"
 * lines. Fingerprint reduces the cell values to a 64-bit hash and ReadDeals parses the file. Find
 * returns the newest number stored for a print. Remember rewrites the file without that print's
 * older lines, puts the new line last and keeps only the newest kMaxDeals.
 */
#include "files/deal_numbers.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace {

using DealLine = std::pair<uint64_t, uint32_t>;

// Lines that do not read as a fingerprint and a number are skipped: a
// damaged line costs one saved game its number, nothing more.
std::vector<DealLine> ReadDeals(const std::string& path)
{
    std::vector<DealLine> deals;
    const auto bytes = platform::ReadWholeFile(path);
    if (!bytes) return deals;
    const std::string text(bytes->begin(), bytes->end());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        unsigned long long fingerprint = 0;
        unsigned long number = 0;
        char rest = 0;
        // A number of 0 is refused, which lets Find use 0 for no match. A trailing CR or any other
        // text after the number only fills rest, so the line still reads as two fields.
        if (std::sscanf(line.c_str(), "%16llx %lu%c", &fingerprint, &number, &rest) >= 2 && number > 0 &&
            number <= 0xFFFFFFFFul)
            deals.emplace_back(fingerprint, static_cast<uint32_t>(number));
    }
    return deals;
}

}  // namespace

uint64_t TDealNumbers::Fingerprint(const BoardGrid<int>& dealt)
{
    // FNV-1a over the values, cell by cell.
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const auto& column : dealt)
        for (const auto& row : column)
            for (const int value : row) {
                // Each value's four bytes are fed in low byte first, in the grid's cell order, so
                // the position of each value is part of the print.
                auto v = static_cast<uint32_t>(value);
                for (int byte = 0; byte < 4; ++byte) {
                    hash ^= v & 0xFFu;
                    hash *= 0x100000001b3ULL;
                    v >>= 8;
                }
            }
    return hash;
}

uint32_t TDealNumbers::Find(const std::string& folder, uint64_t fingerprint)
{
    uint32_t found = 0;
    // The newest line of a deal counts.
    for (const auto& [print, number] : ReadDeals(folder + kFileName))
        if (print == fingerprint) found = number;
    return found;
}

bool TDealNumbers::Remember(const std::string& folder, uint64_t fingerprint, uint32_t number)
{
    const std::string path = folder + kFileName;
    std::vector<DealLine> deals;
    for (const DealLine& line : ReadDeals(path))
        if (line.first != fingerprint) deals.push_back(line);
    deals.emplace_back(fingerprint, number);
    // The oldest lines are dropped first: with kMaxDeals + 3 lines, the first 3 go.
    const size_t drop = deals.size() > static_cast<size_t>(kMaxDeals) ? deals.size() - kMaxDeals : 0;
    std::string text;
    for (size_t i = drop; i < deals.size(); ++i) {
        // This leaves room for 16 hex digits, a space, at most 10 decimal digits, the line end and
        // the terminator.
        char line[48];
        std::snprintf(line, sizeof line, "%016llx %lu\n", static_cast<unsigned long long>(deals[i].first),
                      static_cast<unsigned long>(deals[i].second));
        text += line;
    }
    return platform::WriteFileSafely(path, text);
}
