#include "files/game_options.h"

#include <stdexcept>

#include "config/ini_file.h"
#include "config/parse_int.h"

int ShowTimer = 1;
int ShowGrid = 0;
int ShowHint = 1;
int DarkenLocked = 1;

TIniFile* OptionsIni = nullptr;
TIniFile* NormalWonIni = nullptr;
TIniFile* CustomWonIni = nullptr;

namespace {

void RequireOptionsIni()
{
    if (OptionsIni == nullptr) throw std::logic_error("options used without OptionsIni");
}

}  // namespace

void OptionsToIni()
{
    RequireOptionsIni();
    OptionsIni->Clear();
    OptionsIni->Add("ShowTimer", std::to_string(ShowTimer));
    OptionsIni->Add("ShowGrid", std::to_string(ShowGrid));
    OptionsIni->Add("ShowHint", std::to_string(ShowHint));
    OptionsIni->Add("DarkenLocked", std::to_string(DarkenLocked));
}

void OptionsFromIni()
{
    RequireOptionsIni();
    for (const TIniLine& line : *OptionsIni) {
        const std::string name = IniUpper(line.Name);
        if (name == "SHOWTIMER") ShowTimer = ParseInt(line.Value);
        else if (name == "SHOWGRID") ShowGrid = ParseInt(line.Value);
        else if (name == "SHOWHINT") ShowHint = ParseInt(line.Value);
        else if (name == "DARKENLOCKED") DarkenLocked = ParseInt(line.Value);
    }
}

void SaveOptions()
{
    RequireOptionsIni();
    OptionsToIni();
    OptionsIni->Save();
}

std::string BoardKey(const std::string& filename)
{
    std::string key = filename;
    const size_t slash = key.find_last_of("/\\");
    if (slash != std::string::npos) key.erase(0, slash + 1);
    const size_t dot = key.find_last_of('.');
    if (dot != std::string::npos) key.erase(dot);
    return IniUpper(key);
}
