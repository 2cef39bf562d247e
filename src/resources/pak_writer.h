#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writing resource archives (the build's archive tool and tests).

struct PakEntry {
    std::string name;  // UTF-8; stored one byte per character
    int varType = 0;
    std::vector<uint8_t> data;
};

// A version 1.1 archive of the entries in the given order. Each row's
// Offset holds the file position of its data block. Raises RuntimeError
// for a name that does not fit the 256-byte field or has characters beyond
// U+00FF, and for an entry too large for the format's 32-bit sizes.
std::vector<uint8_t> BuildPak(const std::vector<PakEntry>& entries);

// Every file below `folder`, named by its path relative to it with "/"
// between folder names, sorted by name so that an archive built twice from
// the same files is the same byte for byte. Names that start with "." (at
// any level) and names that end in ".pak" are left out. Raises RuntimeError
// when the folder or one of its files cannot be read.
std::vector<PakEntry> CollectPakFolder(const std::string& folder);
