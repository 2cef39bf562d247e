#pragma once
#include <cstdint>
#include <string>

#include "model/board_size.h"

// The numbers of saved games' deals. The saved-game file has no field for
// one, so the game keeps them beside the saved games, in "deals.txt" in the
// player's folder: a line per deal, the fingerprint of the deal as dealt
// (every cell's tile value) and its number. A saved game whose deal is found
// there shows its number again, under any file name; one that is not (saved
// before, or by another copy of the game) shows none. The newest kMaxDeals
// deals are kept.
class TDealNumbers {
public:
    static constexpr const char* kFileName = "deals.txt";
    static constexpr int kMaxDeals = 1000;

    // The same tile values give the same fingerprint on every machine.
    static uint64_t Fingerprint(const BoardGrid<int>& dealt);
    // The number kept for the deal in `folder`'s file; 0 when none is.
    static uint32_t Find(const std::string& folder, uint64_t fingerprint);
    // Keeps the number of the deal; false when the file could not be
    // written (the saved game stays sound without it).
    static bool Remember(const std::string& folder, uint64_t fingerprint, uint32_t number);
};
