#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <string_view>

// One place of the high-score table. The name is UTF-8 like every text of
// the game; the file holds it as ISO-8859-1.
struct TMahjongHighScore {
    std::string name;
    int score = 0;

    bool operator==(const TMahjongHighScore&) const = default;
};

// The table of the best scores, shared by all boards, best first. It holds
// at most ten entries after an insertion; a file with more is loaded whole
// and trimmed by the next insertion.
class TMahjongHighScoreList {
public:
    static constexpr int numPositions = 10;
    // Added to every name byte in the file so that names are not plain text.
    // Chosen so that no character a name may hold (codes 32 ... 255) is
    // written as the 0 byte that ends a name.
    static constexpr uint8_t NameOffset = 233;

    std::string filepath;
    int MaxNameLength = 10;

    // The list base.
    const std::list<TMahjongHighScore>& Entries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    void Clear() { entries_.clear(); }

    // Empties the table; the file becomes ProfilePath + name + ".hsdat".
    int Create(const std::string& name, int maxNameLength);
    // Appends at the end, unsorted.
    int Add(const std::string& name, int score);
    // Puts the entry at its place: before the first entry with a lower score,
    // so an equal score goes after the older one. 0 when a full table has no
    // place for it (the table is unchanged), else 1.
    int Insert(const std::string& name, int score);
    // The place 1 ... 10 the score would take, 0 when it would not enter.
    int GetPosition(int score) const;

    // Reads the file. No file: the default table is made and saved. A
    // damaged file (a name or a score cut off, a name without its end): 0,
    // the player is told (the system's message box) and LastError() says
    // why, naming the entry; the complete entries before the damage are kept
    // and the file is left as it is. Otherwise 1.
    int Load();
    // Writes the whole file safely (temporary file, then renamed over the
    // old one). A file that cannot be written (a full disk, a read-only
    // folder): 0, the player is told (platform::ReportSaveFailure),
    // LastError() names the file and the reason, and the table stays in
    // memory. 1 when written. A damaged file it replaces is first kept
    // beside it, as filepath + ".damaged".
    int Save();
    // Appends the ten default entries and saves.
    int CreateDefault();

    const std::string& LastError() const { return lastError_; }

private:
    std::list<TMahjongHighScore> entries_;
    std::string lastError_;
};

// The table as the file stores it: per entry the name, one byte a character
// (ISO-8859-1, "?" for a character beyond it) + NameOffset, a 0 byte and the
// score as a 32-bit little-endian integer. Names are cut to the 255
// characters the reader takes.
std::string EncodeHighScores(const std::list<TMahjongHighScore>& entries);
// Decodes file bytes; on damage false with `error` set, and `entries` holds
// the complete entries before it.
bool DecodeHighScores(std::string_view bytes, std::list<TMahjongHighScore>& entries, std::string& error);

extern TMahjongHighScoreList* HighScoreList;
