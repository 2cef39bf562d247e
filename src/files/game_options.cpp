/*
 * Holds the four display switches as globals with their defaults and moves them to and from the
 * options file's lines through OptionsIni. Start-up must set OptionsIni before any call that reads
 * or writes it, or those calls throw std::logic_error. BoardKey derives the name a board's record
 * is kept under.
 */
#include "files/game_options.h"

#include <stdexcept>

#include "config/ini_file.h"
#include "config/parse_int.h"

namespace {

// Kept apart from the globals so ResetOptions can put them back.
constexpr int kShowTimer = 1, kShowGrid = 0, kShowHint = 1, kDarkenLocked = 1;

}  // namespace

int ShowTimer = kShowTimer;
int ShowGrid = kShowGrid;
int ShowHint = kShowHint;
int DarkenLocked = kDarkenLocked;

TIniFile* OptionsIni = nullptr;
TIniFile* NormalWonIni = nullptr;
TIniFile* CustomWonIni = nullptr;

namespace {

void RequireOptionsIni()
{
    if (OptionsIni == nullptr) throw std::logic_error("options used without OptionsIni");
}

}  // namespace

void ResetOptions()
{
    ShowTimer = kShowTimer;
    ShowGrid = kShowGrid;
    ShowHint = kShowHint;
    DarkenLocked = kDarkenLocked;
}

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
        // Names are compared upper-cased, so "showtimer" matches too; a later line for the same
        // key overrides an earlier one.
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
    // The folder is cut first, so a dot in a folder name never counts as the extension: "a.b/c"
    // gives "C".
    const size_t slash = key.find_last_of("/\\");
    if (slash != std::string::npos) key.erase(0, slash + 1);
    const size_t dot = key.find_last_of('.');
    if (dot != std::string::npos) key.erase(dot);
    return IniUpper(key);
}
