#pragma once
#include <string>

class TIniFile;

// The four switches of the game screen and the board drawing; 0 is off, any
// other value on. The values here are the defaults before the options file
// is read.
extern int ShowTimer;
extern int ShowGrid;
extern int ShowHint;
extern int DarkenLocked;

// The options file (SubPath + "config", in the configuration folder) and the
// records of cleared boards, in the data folder: built-in boards in DataPath
// + "normal", custom boards in DataPath + "custom".
// Start-up creates them and gives them their file names.
extern TIniFile* OptionsIni;
extern TIniFile* NormalWonIni;
extern TIniFile* CustomWonIni;

// The four switches back to their defaults, as before any options file was
// read: each program world starts from them.
void ResetOptions();
// Registers the four option keys with the current values, in file order:
// SHOWTIMER, SHOWGRID, SHOWHINT, DARKENLOCKED. Every other line goes.
void OptionsToIni();
// Takes the option values from the file's lines; other lines are ignored,
// values that are not numbers read as 0.
void OptionsFromIni();
// OptionsToIni, then writes the options file.
void SaveOptions();

// The key a board is recorded under: the file name without folder and
// extension, upper-cased ("boards/001.board" gives "001").
std::string BoardKey(const std::string& filename);
