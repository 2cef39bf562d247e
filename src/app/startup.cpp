#include "app/startup.h"

#include <memory>
#include <optional>
#include <span>

#include "base/globals.h"
#include "core/error.h"
#include "core/game.h"
#include "core/input.h"
#include "config/ini_file.h"
#include "core/load_or_fail.h"
#include "files/files_context.h"
#include "files/game_options.h"
#include "files/high_score_list.h"
#include "files/save_game.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/system.h"
#include "resources/font_image.h"
#include "resources/fonts.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"
#include "resources/pak_file_manager.h"
#include "resources/sound_bank.h"
#include "screens/splash.h"
#include "ui/mouse_clicks.h"

namespace {

// The program-wide objects start-up creates; they live to the end of the
// process and are reached through their globals.
struct ProgramObjects {
    std::unique_ptr<PTMouse> mouseClicks;
    std::unique_ptr<TImageBank> imageBanks[4];
    std::unique_ptr<TSoundBank> soundBank;
    std::unique_ptr<TMahjongHighScoreList> highScores;
    std::unique_ptr<TIniFile> optionsIni, normalWonIni, customWonIni;
    std::unique_ptr<TPelorinGame> game;
    std::unique_ptr<TGameText> gameText;
    std::unique_ptr<TPakFileManager> pakManager;
    std::unique_ptr<TState> state;
    std::unique_ptr<TMahjong> mahjong;
};

ProgramObjects& Objects()
{
    static ProgramObjects objects;
    return objects;
}

platform::System* SystemOrNull()
{
    return platform::Get().system;
}

int ClockNow()
{
    platform::Clock* clock = platform::Get().clock;
    return clock ? clock->Millisecs() : 0;
}

// Interface pictures loaded whole into the first bank, centred.
const char* const kInterfaceImages[] = {"paused", "generating", "music", "sound", "blackback",
                                        "input", "inputlong", "helpimage", "manager"};

// The 42 tile faces, in the order their pictures are loaded.
const char* const kTileNames[] = {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "b1", "b2",
                                  "b3", "b4", "b5", "b6", "b7", "b8", "b9", "c1", "c2", "c3", "c4",
                                  "c5", "c6", "c7", "c8", "c9", "d1", "d2", "d3", "d4", "d5", "d6",
                                  "d7", "d8", "d9", "d10", "d11", "we", "ws", "wn", "ww"};

const int kFontSizes[] = {12, 14, 16, 18, 20, 25, 34};
std::shared_ptr<ImageFont>* const kFonts[] = {&Font12, &Font14, &Font16, &Font18, &Font20, &Font25, &Font34};

// A picture from the archive into a bank. A picture the archive lacks would
// leave a hole every later screen draws through, so it is fatal here.
void ArchiveImage(const std::string& file, const std::string& name, int mid, TImageBank* bank)
{
    std::shared_ptr<platform::Image> image = PakManager->GetImage(file, -1);
    if (!image) ErrorMessage("Error loading bitmap " + ResourcesPath + file, 1);
    AddImageToBank(std::move(image), name, mid, bank);
}

void LoadFonts()
{
    const std::optional<std::span<const uint8_t>> bytes = PakManager->GetBank("calibri.ttf");
    for (size_t i = 0; i < std::size(kFontSizes); ++i) {
        std::shared_ptr<ImageFont> font;
        if (bytes) font = ImageFont::Load(*bytes, kFontSizes[i], 4);
        if (!font) ErrorMessage("Error loading font " + ResourcesPath + "calibri.ttf", 1);
        *kFonts[i] = std::move(font);
    }
}

void LoadAllResources()
{
    platform::Graphics* graphics = platform::Get().graphics;
    graphics->SetAutoMidHandle(true);
    graphics->SetClsColor(0, 0, 0);
    graphics->Cls();
    graphics->Flip(FlipSync != 0);

    for (const char* file : {"buttonclick", "buttonclick2", "buttonclick3.ogg", "applause.ogg"})
        SoundBank->Load(file, 1.0f, 1.0f, "", 0);

    Game->Mouse.Load("pointer");
    for (const char* file : kInterfaceImages) ImageBank1->Load(file, "", -1, 1);
    Game->SpritePausedCreate(ImageBank1->Find("paused"));

    for (const char* file : {"gamescreen1.jpg", "gamescreen2.jpg", "gamescreen3.jpg", "gamescreen4.jpg",
                             "optionsscreen.jpg", "playscreen.jpg", "titlescreen.jpg", "particle1.png", "particle2.png"}) {
        const std::string name(file);
        ArchiveImage(name, name.substr(0, name.find('.')), 1, ImageBank1);
    }
    graphics->SetAutoMidHandle(false);
    for (const char* tile : kTileNames) ArchiveImage(std::string("t_") + tile + ".png", tile, 0, ImageBank4);
    const char* const blanks[][2] = {{"tileBlue.png", "empty1"},   {"tileRed.png", "empty2"},
                                     {"tileGreen.png", "empty3"},  {"tilePurple.png", "empty4"},
                                     {"tileOrange.png", "empty7"}, {"tileGray.png", "empty6"},
                                     {"tileCyan.png", "empty5"},   {"tileBlue.png", "empty8"},
                                     {"tileRed.png", "empty9"}};
    for (const auto& blank : blanks) ArchiveImage(blank[0], blank[1], 0, ImageBank4);
    for (const char* tile : kTileNames)
        ArchiveImage(std::string("s_") + tile + ".png", std::string("s_") + tile, 0, ImageBank2);
    for (const char* tile : kTileNames)
        ArchiveImage(std::string("h_") + tile + ".png", std::string("h_") + tile, 0, ImageBank3);
    const char* const markers[][2] = {{"selected.png", "selected"},
                                      {"identical.png", "identical"},
                                      {"boardback.png", "boardBack"},
                                      {"boardhighlight.png", "boardHighlight"},
                                      {"check.png", "check"}};
    for (const auto& marker : markers) ArchiveImage(marker[0], marker[1], 0, ImageBank1);
    graphics->SetAutoMidHandle(true);
    ArchiveImage("scoreplus.png", "scoreplus", 0, ImageBank1);
    ArchiveImage("scoreminus.png", "scoreminus", 0, ImageBank1);

    // Started behind another window, the game comes up suspended.
    if (!SystemOrNull()->HasFocus()) Game->SuspendedEvent = 1;
}

void Startup()
{
    ProgramObjects& objects = Objects();

    objects.game = std::make_unique<TPelorinGame>();
    Game = objects.game.get();

    Game->FullScreen = 1;
    Game->MusicSetVolume(50, 0);
    Game->SoundSetVolume(50, 0);

    Game->SetSubPathWrapper("Pelorin Games/Orielwyn");

    Game->CheckGoodExit();
    Game->Init(0);
    Game->ChannelsCreate(16);
    Game->Channels->MaxVol = 16.0f;
    Game->SetEscapeSound("buttonclick");

    StartTime = ClockNow();
    objects.gameText = TGameText::Create("gametext.txt");
    GameText = objects.gameText.get();
    FilesContext().profilePath = Game->ProfilePath;
    FilesContext().text = [](const std::string& key) { return GameText ? GameText->FindString(key) : key; };

    ResourcesPath = Game->DataPrefix + "data/resources/";
    if (platform::FileType(ResourcesPath + "data.pak") != platform::FileKind::File)
    {
        // The table's wording, or the key itself should the table lack it.
        std::string text = GameText->FindString("Data Pak Error");
        ErrorMessage(text.empty() ? std::string("Data Pak Error") : text, 0);
    }
    objects.pakManager = TPakFileManager::Create(ResourcesPath, ".pak");
    PakManager = objects.pakManager.get();
    LoadFonts();

    Game->IgnoreDebugKey = 1;
    Game->IgnoreFrameworkKeys = 1;

    for (auto& bank : objects.imageBanks) bank->SetPath(Game->ImagePath);
    objects.soundBank->SetPath(Game->SoundPath);
    OptionsIni->FileName = Game->SubPath + "config";
    OptionsToIni();
    OptionsIni->Load();
    OptionsFromIni();

    Game->GraphicsCreate();
    SystemOrNull()->ShowPointer(false);

    Game->PortalSplash = 0;
    platform::Get().graphics->SetAutoMidHandle(false);
    if (Game->Fade) ShowSplash(Game->Sound);
    platform::Get().graphics->SetAutoMidHandle(true);

    LoadAllResources();

    FlushInput();

    objects.state = std::make_unique<TState>();
    State = objects.state.get();
    State->Clear();
    objects.mahjong = std::make_unique<TMahjong>();
    Mahjong = objects.mahjong.get();
    Mahjong->layoutReader = ReadBoardLayoutFile;
    Mahjong->Init();
    HighScoreList->Create("hs", 20);
    HighScoreList->Load();
    NormalWonIni->FileName = Game->SubPath + "normal";
    CustomWonIni->FileName = Game->SubPath + "custom";
    Mahjong->LoadBoardWon(*NormalWonIni);
    Mahjong->LoadBoardWon(*CustomWonIni);

    Game->FixedRateLogic.Init();
}

void MainLoop()
{
    for (;;) {
        if (Game->MainLogicLoop() == -1) return;
        Game->ScreenDraw();
    }
}

}  // namespace

std::string TopLevelReportText(std::exception_ptr error, int step)
{
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeError& e) {
        if (step != 0) return "(" + std::to_string(step) + ") " + e.what();
        return e.what();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

void TopLevelReport(std::exception_ptr error)
{
    const std::string text = TopLevelReportText(error, StartupStep);
    if (platform::Graphics* graphics = platform::Get().graphics) graphics->Close();
    if (platform::System* system = SystemOrNull()) {
        system->ShowPointer(true);
        system->MessageBox("Orielwyn", text);
    }
}

void ShutDown()
{
    // Each step on its own: a failing one must not keep the others, or the
    // end of the program, from happening.
    try {
        if (Game) TGame::MakeGoodExit(Game->SubPath);
    } catch (...) {
    }
    try {
        if (Game) Game->Kill();
    } catch (...) {
    }
    try {
        if (platform::System* system = SystemOrNull()) system->ShowPointer(true);
    } catch (...) {
    }
    try {
        // Only once start-up got as far as naming the file.
        if (OptionsIni && !OptionsIni->FileName.empty()) SaveOptions();
    } catch (...) {
    }
}

int RunGame()
{
    ProgramObjects& objects = Objects();
    platform::System* system = SystemOrNull();

    FlushKeys();
    if (system) system->SetWindowTitle("Orielwyn");
    // A second copy ends at once, silently, before it opens a window.
    if (platform::AcquireInstanceLock(kInstanceLockName) == platform::InstanceLockResult::HeldElsewhere) return 0;

    if (platform::Clock* clock = platform::Get().clock) platform::Rng().Seed(static_cast<uint32_t>(clock->Millisecs()));

    objects.mouseClicks = std::make_unique<PTMouse>();
    MouseClicks = objects.mouseClicks.get();
    for (auto& bank : objects.imageBanks) bank = std::make_unique<TImageBank>();
    ImageBank1 = objects.imageBanks[0].get();
    ImageBank2 = objects.imageBanks[1].get();
    ImageBank3 = objects.imageBanks[2].get();
    ImageBank4 = objects.imageBanks[3].get();
    objects.soundBank = std::make_unique<TSoundBank>();
    SoundBank = objects.soundBank.get();
    objects.highScores = std::make_unique<TMahjongHighScoreList>();
    HighScoreList = objects.highScores.get();
    objects.optionsIni = std::make_unique<TIniFile>();
    objects.normalWonIni = std::make_unique<TIniFile>();
    objects.customWonIni = std::make_unique<TIniFile>();
    OptionsIni = objects.optionsIni.get();
    NormalWonIni = objects.normalWonIni.get();
    CustomWonIni = objects.customWonIni.get();

    try {
        Startup();
        MainLoop();
    } catch (...) {
        TopLevelReport(std::current_exception());
    }
    ShutDown();
    return 0;
}
