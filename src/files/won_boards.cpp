// The records of cleared boards. Only the presence of a board's key counts;
// its value is always "1" and never read.
#include <optional>

#include "config/ini_file.h"
#include "files/game_options.h"
#include "model/mahjong.h"
#include "platform/files.h"

namespace {

TIniFile* WonFile(int kind) { return kind == 1 ? NormalWonIni : CustomWonIni; }

bool HasKey(const TIniFile& ini, const std::string& key)
{
    for (const TIniLine& line : ini)
        if (line.Name == key) return true;
    return false;
}

}  // namespace

int TMahjong::AddBoardAsWon()
{
    TIniFile* ini = WonFile(boardType);
    if (ini == nullptr) return 0;
    const std::string key = BoardKey(filename);
    if (HasKey(*ini, key)) return 0;
    ini->Add(key, "1");
    ini->Save();
    return 0;
}

int TMahjong::IsBoardWon(const std::string& name, int type) const
{
    const TIniFile* ini = WonFile(type);
    return ini != nullptr && HasKey(*ini, BoardKey(name)) ? 1 : 0;
}

int TMahjong::LoadBoardWon(TIniFile& ini)
{
    ini.Clear();
    if (const auto bytes = platform::ReadWholeFile(ini.Path())) ini.ReadLines(std::string(bytes->begin(), bytes->end()));
    // A missing file is created empty, and every line is written back in
    // its normal form.
    ini.Save();
    return 0;
}
