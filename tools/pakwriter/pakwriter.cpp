// Builds a version 1.1 resource archive from one folder or several:
//
//   pakwriter FOLDER... ARCHIVE
//
// Every file below a FOLDER becomes an entry named by its path relative to
// that FOLDER ("sub/picture.png"), in name order; a name found in two
// folders is refused. Hidden files and ".pak" files
// are left out. The archive is written to a temporary file and renamed, so
// a failed run never leaves a half-written archive behind.
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "resources/pak_writer.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER... ARCHIVE\n", argv[0]);
        return 2;
    }
    const std::string archive = argv[argc - 1];
    try {
        std::vector<PakEntry> entries;
        std::set<std::string> names;
        for (int i = 1; i < argc - 1; ++i) {
            const std::string folder = argv[i];
            if (platform::FileType(folder) != platform::FileKind::Folder) {
                std::fprintf(stderr, "pakwriter: %s is not a folder\n", folder.c_str());
                return 1;
            }
            for (auto& entry : CollectPakFolder(folder)) {
                if (!names.insert(entry.name).second) {
                    std::fprintf(stderr, "pakwriter: %s is in two folders\n", entry.name.c_str());
                    return 1;
                }
                entries.push_back(std::move(entry));
            }
        }
        const auto bytes = BuildPak(entries);
        const std::string dir = platform::ExtractDir(archive);
        if (!dir.empty() && platform::FileType(dir) != platform::FileKind::Folder) platform::CreateDir(dir, true);
        if (!platform::WriteFileSafely(archive, bytes)) {
            std::fprintf(stderr, "pakwriter: cannot write %s\n", archive.c_str());
            return 1;
        }
        size_t raw = 0;
        for (const auto& e : entries) raw += e.data.size();
        std::printf("pakwriter: %s: %zu entries, %zu bytes from %zu\n", archive.c_str(), entries.size(), bytes.size(),
                    raw);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pakwriter: %s\n", e.what());
        return 1;
    }
}
