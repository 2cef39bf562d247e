#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/special_folder.h"

class PTMouse;
class TImageBank;
class TSoundBank;
class TMahjongHighScoreList;
class TBoardStatistics;
class TIniFile;
class TPelorinGame;
class TGameText;
class TPakFileManager;
class TState;
class TMahjong;
class TScreen;

// Where the world finds the game's data.
struct TWorldPlaces {
    // Prefix of every data path: empty when the working folder is the
    // game's folder (the real program), else a folder ending in "/".
    std::string dataPrefix;
    // Folder holding "data.pak"; empty means dataPrefix + "data/resources/".
    std::string resourcesPath;
    // Show the logo splash while starting (the real program does).
    bool splash = true;
    // The player's folders; the desktop's when not given.
    std::optional<PlayerFolders> folders;
    // --fullscreen (true) or --windowed (false) for this run.
    std::optional<bool> fullScreen;
    // The language to show, by its code; empty lets the environment, the
    // player's choice and the desktop's locale choose (StartingLanguage).
    std::string language;
};

// Every object the program keeps for the whole run: the game object, the
// banks, fonts, text table, archive, configuration files, high-score list,
// board model, mode flags, double-click tracker and the screens. Creating a
// world installs each one in its program-wide global; destroying it puts
// every global back to null, so nothing outlives it by accident.
//
// The real program builds one world in RunGame; a test builds the same world
// on the headless platform, so screens and their tests read one set of
// globals.
class TProgramWorld {
public:
    // The objects that need no configuration: tracker, banks, high-score
    // list, the three options files and the screens (constructed only).
    TProgramWorld();
    ~TProgramWorld();
    TProgramWorld(const TProgramWorld&) = delete;
    TProgramWorld& operator=(const TProgramWorld&) = delete;

    // The rest of start-up, in order: game object and folders, the
    // configuration, the text table, the options, the display (the window
    // shows here), the sound device and channels, the archive and its fonts,
    // the splash, the sounds and the pictures the title needs (the others
    // are read from the archive when first looked up, or in the gaps between
    // frames, see DecodeAhead), the board model with the won boards, the
    // board statistics and the high scores, and the title screen made
    // current. A fault is raised as an error for the one top-level report.
    void Start(const TWorldPlaces& places);
    // Decodes one picture whose decoding was put off; false once none is
    // left. The main loop calls it while no frame is due, so the boards'
    // tiles are ready before the first board without holding up the title.
    bool DecodeAhead();

    // For tests that build only part of the program: a game object whose
    // folders the caller sets, a text table, and the board model with its
    // flags. The world
    // owns and installs them, and its end clears them like the rest.
    TPelorinGame& AdoptGame(std::unique_ptr<TPelorinGame> game);
    TGameText& AdoptText(std::unique_ptr<TGameText> text);
    TMahjong& MakeBoardModel();

private:
    void CreateGame(const TWorldPlaces& places);
    void OpenSound();
    void OpenArchive(const TWorldPlaces& places);
    void ShowStartingLanguage(const TWorldPlaces& places);
    void LoadFonts();
    void LoadOptions();
    void LoadAllResources();
    void CreateBoardModel();
    void CreateScreens();
    void StartFirstScreen();

    std::unique_ptr<PTMouse> mouseClicks_;
    std::unique_ptr<TImageBank> imageBanks_[4];
    std::unique_ptr<TSoundBank> soundBank_;
    std::unique_ptr<TMahjongHighScoreList> highScores_;
    std::unique_ptr<TBoardStatistics> boardStatistics_;
    std::unique_ptr<TIniFile> optionsIni_, normalWonIni_, customWonIni_;
    std::unique_ptr<TPelorinGame> game_;
    std::unique_ptr<TGameText> gameText_;
    std::unique_ptr<TPakFileManager> pakManager_;
    // What start-up put off for the first frame's sake and DecodeAhead
    // decodes (pictures the player may never see stay put off).
    std::vector<std::pair<TImageBank*, std::string>> aheadImages_;
    std::vector<std::string> aheadSounds_;
    std::unique_ptr<TState> state_;
    std::unique_ptr<TMahjong> mahjong_;
    std::vector<std::unique_ptr<TScreen>> screens_;
};
