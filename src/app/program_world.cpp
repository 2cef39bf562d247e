#include "app/program_world.h"

#include <cstdio>
#include <optional>
#include <span>

#include "app/start_language.h"
#include "base/error.h"
#include "base/globals.h"
#include "config/ini_file.h"
#include "core/game.h"
#include "core/input.h"
#include "core/special_folder.h"
#include "effects/particle.h"
#include "files/board_statistics.h"
#include "files/files_context.h"
#include "files/game_options.h"
#include "files/high_score_list.h"
#include "files/own_settings.h"
#include "files/save_game.h"
#include "game/game_screen.h"
#include "game/generate_screen.h"
#include "game/help_screen.h"
#include "game/high_score_screen.h"
#include "game/options_screen.h"
#include "game/play_screen.h"
#include "game/play_time.h"
#include "game/screens.h"
#include "game/title_screen.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/os.h"
#include "platform/services.h"
#include "platform/system.h"
#include "resources/font_image.h"
#include "resources/font_text.h"
#include "resources/fonts.h"
#include "resources/game_image.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"
#include "resources/language_choice.h"
#include "resources/pak_file_manager.h"
#include "resources/resource_names.h"
#include "resources/sound_bank.h"
#include "screens/screen.h"
#include "screens/splash.h"
#include "ui/mouse_clicks.h"

namespace {

// Interface pictures loaded whole into the first bank, centred. The pause
// picture is needed at once; the others wait for the screen or dialog that
// first shows them.
const char* const kInterfaceImages[] = {"generating", "music", "sound", "blackback",
                                        "input", "inputlong", "helpimage", "manager"};

// Backgrounds and particles from the archive, centred. Only the title's
// background and the pointer's sparkle are needed for the first screen.
const char* const kArchiveImages[] = {"titlescreen.jpg", "particle1.png"};
const char* const kDeferredArchiveImages[] = {"particle2.png",   "gamescreen1.jpg",   "gamescreen2.jpg",
                                              "gamescreen3.jpg", "gamescreen4.jpg",   "optionsscreen.jpg",
                                              "playscreen.jpg"};

// The 42 tile faces, in the order their pictures are loaded.
const char* const kTileNames[] = {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "b1", "b2",
                                  "b3", "b4", "b5", "b6", "b7", "b8", "b9", "c1", "c2", "c3", "c4",
                                  "c5", "c6", "c7", "c8", "c9", "d1", "d2", "d3", "d4", "d5", "d6",
                                  "d7", "d8", "d9", "d10", "d11", "we", "ws", "wn", "ww"};

const int kFontSizes[] = {12, 14, 16, 18, 20, 25, 34};
// Faces for the characters the main one lacks, and the language each is for.
const std::pair<const char*, const char*> kFallbackFaces[] = {{"cjk_jp.otf", "ja"}, {"cjk_sc.otf", "zh_CN"}};
std::shared_ptr<ImageFont>* const kFonts[] = {&Font12, &Font14, &Font16, &Font18, &Font20, &Font25, &Font34};

using platform::ClockNow;

// A picture from the archive into a bank. A picture the archive lacks would
// leave a hole every later screen draws through, so it is fatal here.
void ArchiveImage(const std::string& file, const std::string& name, int mid, TImageBank* bank)
{
    std::shared_ptr<platform::Image> image = PakManager->GetImage(file, -1);
    if (!image) ErrorMessage("Error loading bitmap " + ResourcesPath + file, 1);
    AddImageToBank(std::move(image), name, mid, bank);
}

// The same, decoded at the picture's first lookup. The archive must hold it
// now, so a missing picture still stops the start.
void DeferArchiveImage(const std::string& file, const std::string& name, int mid, TImageBank* bank)
{
    if (!PakManager->GetItem(file)) ErrorMessage("Error loading bitmap " + ResourcesPath + file, 1);
    bank->Defer(name, [file, name, mid] {
        std::shared_ptr<platform::Image> image = PakManager->GetImage(file, -1);
        if (!image) ErrorMessage("Error loading bitmap " + ResourcesPath + file, 1);
        return std::shared_ptr<TGameImage>(TGameImage::CreateFromImage(std::move(image), name, mid));
    });
}

}  // namespace

TProgramWorld::TProgramWorld()
{
    FlushKeys();
    mouseClicks_ = std::make_unique<PTMouse>();
    MouseClicks = mouseClicks_.get();
    for (auto& bank : imageBanks_) bank = std::make_unique<TImageBank>();
    ImageBank1 = imageBanks_[0].get();
    ImageBank2 = imageBanks_[1].get();
    ImageBank3 = imageBanks_[2].get();
    ImageBank4 = imageBanks_[3].get();
    soundBank_ = std::make_unique<TSoundBank>();
    SoundBank = soundBank_.get();
    highScores_ = std::make_unique<TMahjongHighScoreList>();
    HighScoreList = highScores_.get();
    boardStatistics_ = std::make_unique<TBoardStatistics>();
    BoardStatistics = boardStatistics_.get();
    optionsIni_ = std::make_unique<TIniFile>();
    normalWonIni_ = std::make_unique<TIniFile>();
    customWonIni_ = std::make_unique<TIniFile>();
    OptionsIni = optionsIni_.get();
    NormalWonIni = normalWonIni_.get();
    CustomWonIni = customWonIni_.get();
    // What an earlier world switched (the editor turns the timer off) is
    // not this one's: only its own options file sets the switches.
    ResetOptions();
    CreateScreens();
}

TProgramWorld::~TProgramWorld()
{
    // Particles call back into screens and banks: they go first.
    CelebrationParticles.reset();
    if (Game != nullptr && Game == game_.get()) {
        Game->CurrentTScreen = nullptr;
        Game->DestinationTScreen = nullptr;
        Game->LastTScreen = nullptr;
    }
    for (TScreen** screen : {&TitleScreen, &GameScreen, &PlayScreen, &GenerateScreen, &OptionsScreen, &HelpScreen,
                             &HighScoreScreen})
        *screen = nullptr;
    screens_.clear();
    Mahjong = nullptr;
    State = nullptr;
    for (auto* font : kFonts) font->reset();
    PakManager = nullptr;
    GameText = nullptr;
    FilesContext() = TFilesContext{};
    Game = nullptr;
    OptionsIni = NormalWonIni = CustomWonIni = nullptr;
    HighScoreList = nullptr;
    BoardStatistics = nullptr;
    SoundBank = nullptr;
    ImageBank1 = ImageBank2 = ImageBank3 = ImageBank4 = nullptr;
    MouseClicks = nullptr;
    ResourcesPath.clear();
    StartupStep = 0;
    StartTime = 0;
    Delta = 0;
    FlipSync = 1;
    PlayTimeStart = PlayTimeStop = 0;
    // The text state holds glyphs of this world's drawing layer.
    SetImageFont(nullptr);
    SetDefaultImageFont(nullptr);
    TextAlpha = 1.0f;
    SetTextShadow(TextShadowSetting{}.X, TextShadowSetting{}.Y, TextShadowSetting{}.Alpha);
    ResetOptions();
    SetPolledInput(false);
    FlushKeys();
}

TPelorinGame& TProgramWorld::AdoptGame(std::unique_ptr<TPelorinGame> game)
{
    game_ = std::move(game);
    Game = game_.get();
    return *game_;
}

TGameText& TProgramWorld::AdoptText(std::unique_ptr<TGameText> text)
{
    gameText_ = std::move(text);
    GameText = gameText_.get();
    return *gameText_;
}

TMahjong& TProgramWorld::MakeBoardModel()
{
    state_ = std::make_unique<TState>();
    State = state_.get();
    State->Clear();
    mahjong_ = std::make_unique<TMahjong>();
    Mahjong = mahjong_.get();
    Mahjong->layoutReader = ReadBoardLayoutFile;
    Mahjong->Init();
    return *mahjong_;
}

// Each screen is created here, once, and named by its global; a constructor
// only sets defaults, Load builds the content when the screen is shown.
void TProgramWorld::CreateScreens()
{
    auto create = [this](TScreen*& global, std::unique_ptr<TScreen> screen) {
        global = screen.get();
        screens_.push_back(std::move(screen));
    };
    create(TitleScreen, std::make_unique<TTitleScreen>());
    create(PlayScreen, std::make_unique<TPlayScreen>());
    create(GenerateScreen, std::make_unique<TGenerateScreen>());
    create(OptionsScreen, std::make_unique<TOptionsScreen>());
    create(HelpScreen, std::make_unique<THelpScreen>());
    create(HighScoreScreen, std::make_unique<THighScoreScreen>());
    create(GameScreen, std::make_unique<TGameScreen>());
}

void TProgramWorld::Start(const TWorldPlaces& places)
{
    // The window first: the player sees the game start at once, and the
    // sound device, the archive and the fonts come while it is there.
    CreateGame(places);
    LoadOptions();
    Game->GraphicsCreate();
    platform::Get().system->ShowPointer(false);
    platform::Trace("start window");

    OpenSound();
    platform::Trace("start sound device");
    OpenArchive(places);
    ShowStartingLanguage(places);
    LoadFonts();
    platform::Trace("start archive and fonts");

    Game->PortalSplash = 0;
    platform::Get().graphics->SetAutoMidHandle(false);
    if (places.splash && Game->Fade) ShowSplash(Game->Sound);
    platform::Get().graphics->SetAutoMidHandle(true);

    LoadAllResources();
    platform::Trace("start resources");
    FlushInput();
    CreateBoardModel();
    platform::Trace("start board model");
    StartFirstScreen();
    platform::Trace("start title loaded");

    // Started behind another window, the game comes up suspended.
    if (!platform::Get().system->HasFocus()) Game->SuspendedEvent = 1;
    Game->FixedRateLogic.Init();
}

void TProgramWorld::CreateGame(const TWorldPlaces& places)
{
    AdoptGame(std::make_unique<TPelorinGame>());
    Game->DataPrefix = places.dataPrefix;

    Game->FullScreen = 1;
    Game->MusicSetVolume(50, 0);
    Game->SoundSetVolume(50, 0);

    Game->SetPlayerFolders(places.folders ? *places.folders : DesktopPlayerFolders());

    Game->CheckGoodExit();
    Game->Init(0);
    if (places.fullScreen) Game->SetFullScreenForThisRun(*places.fullScreen);

    StartTime = ClockNow();
    AdoptText(TGameText::Create("gametext.txt", Game->TextPath));
    FilesContext().profilePath = Game->ProfilePath;
    FilesContext().text = [](const std::string& key) { return GameText->FindString(key); };
}

void TProgramWorld::OpenSound()
{
    Game->OpenSound();
    Game->ChannelsCreate(16);
    Game->Channels->MaxVol = 16.0f;
    Game->SetEscapeSound("buttonclick");
}

void TProgramWorld::OpenArchive(const TWorldPlaces& places)
{
    ResourcesPath = places.resourcesPath.empty() ? Game->DataPrefix + "data/resources/" : places.resourcesPath;
    if (platform::FileType(ResourcesPath + "data.pak") != platform::FileKind::File) {
        // The table's wording, or the key itself should the table lack it,
        // and where the archive was looked for: one report, shown once by
        // the top-level handler.
        std::string text = GameText->FindString("Data Pak Error");
        if (text.empty()) text = "Data Pak Error";
        throw RuntimeError(text + "\r\nLooked in " + platform::AbsolutePath(ResourcesPath));
    }
    pakManager_ = TPakFileManager::Create(ResourcesPath, ".pak");
    PakManager = pakManager_.get();
}

void TProgramWorld::ShowStartingLanguage(const TWorldPlaces& places)
{
    TOwnSettings settings;
    settings.Load(Game->SubPath);
    const std::string code = !places.language.empty() ? places.language
                             : StartingLanguage(settings, [](const char* name) { return platform::EnvironmentValue(name); });
    std::string error;
    // The game goes on in English; the player can still choose another.
    if (!ShowLanguage(*GameText, PakManager, code, &error)) std::fprintf(stderr, "orielwyn: %s\n", error.c_str());
}

void TProgramWorld::LoadFonts()
{
    // Every size reads the archive's own copy of the face.
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    if (const std::shared_ptr<TPakItem> item = PakManager->GetItem("calibri.ttf"))
        bytes = std::shared_ptr<const std::vector<uint8_t>>(item, &item->Data);
    // The Japanese and Chinese characters come from faces of their own,
    // which an archive without them simply lacks.
    std::vector<std::pair<std::shared_ptr<const std::vector<uint8_t>>, const char*>> fallbacks;
    for (const auto& [file, language] : kFallbackFaces)
        if (const std::shared_ptr<TPakItem> item = PakManager->GetItem(file))
            fallbacks.emplace_back(std::shared_ptr<const std::vector<uint8_t>>(item, &item->Data), language);
    for (size_t i = 0; i < std::size(kFontSizes); ++i) {
        std::shared_ptr<ImageFont> font = ImageFont::Load(bytes, kFontSizes[i], 4);
        if (!font) ErrorMessage("Error loading font " + ResourcesPath + "calibri.ttf", 1);
        std::vector<std::shared_ptr<ImageFont>> faces;
        for (const auto& [faceBytes, language] : fallbacks)
            if (auto face = ImageFont::Load(faceBytes, kFontSizes[i], 4)) {
                face->SetLanguageTag(language);
                faces.push_back(std::move(face));
            }
        font->SetFallbacks(std::move(faces));
        font->PreferFallbacksFor(GameText->Language());
        *kFonts[i] = std::move(font);
    }
}

void TProgramWorld::LoadOptions()
{
    Game->IgnoreDebugKey = 1;
    Game->IgnoreFrameworkKeys = 1;

    for (auto& bank : imageBanks_) bank->SetPath(Game->ImagePath);
    soundBank_->SetPath(Game->SoundPath);
    soundBank_->Player = Game;
    OptionsIni->FileName = Game->SubPath + "config";
    OptionsToIni();
    OptionsIni->Load();
    OptionsFromIni();
}

void TProgramWorld::LoadAllResources()
{
    platform::Graphics* graphics = platform::Get().graphics;
    graphics->SetAutoMidHandle(true);
    graphics->SetClsColor(0, 0, 0);
    graphics->Cls();
    graphics->Flip(FlipSync != 0);

    // The buttons' click is heard on the title; the board's sounds wait.
    SoundBank->Load("buttonclick", 1.0f, 1.0f, "", 0);
    for (const char* file : {"buttonclick2", "buttonclick3.ogg", "applause.ogg"}) {
        SoundBank->DeferLoad(file, 1.0f, 1.0f, "", 0);
        aheadSounds_.push_back(ResourceKey(file));
    }

    Game->Mouse.Load("pointer");
    ImageBank1->Load("paused", "", -1, 1);
    for (const char* file : kInterfaceImages) ImageBank1->DeferLoad(file, "", -1, 1);
    Game->SpritePausedCreate(ImageBank1->Find("paused"));

    for (const char* file : kArchiveImages) ArchiveImage(file, WithoutExtension(file), 1, ImageBank1);
    for (const char* file : kDeferredArchiveImages) DeferArchiveImage(file, WithoutExtension(file), 1, ImageBank1);
    // The boards' pictures wait for their first lookup or a gap between the
    // title's frames (DecodeAhead).
    const auto ahead = [this](const std::string& file, const std::string& name, TImageBank* bank) {
        DeferArchiveImage(file, name, 0, bank);
        aheadImages_.emplace_back(bank, name);
    };
    for (const char* tile : kTileNames) ahead(std::string("t_") + tile + ".png", tile, ImageBank4);
    const char* const blanks[][2] = {{"tileBlue.png", "empty1"},   {"tileRed.png", "empty2"},
                                     {"tileGreen.png", "empty3"},  {"tilePurple.png", "empty4"},
                                     {"tileOrange.png", "empty7"}, {"tileGray.png", "empty6"},
                                     {"tileCyan.png", "empty5"},   {"tileBlue.png", "empty8"},
                                     {"tileRed.png", "empty9"}};
    for (const auto& blank : blanks) ahead(blank[0], blank[1], ImageBank4);
    for (const char* tile : kTileNames) ahead(std::string("s_") + tile + ".png", std::string("s_") + tile, ImageBank2);
    for (const char* tile : kTileNames) ahead(std::string("h_") + tile + ".png", std::string("h_") + tile, ImageBank3);
    const char* const markers[][2] = {{"selected.png", "selected"},
                                      {"identical.png", "identical"},
                                      {"cursor.png", "cursor"},
                                      {"boardback.png", "boardBack"},
                                      {"boardhighlight.png", "boardHighlight"},
                                      {"check.png", "check"}};
    for (const auto& marker : markers) ahead(marker[0], marker[1], ImageBank1);
    ahead("scoreplus.png", "scoreplus", ImageBank1);
    ahead("scoreminus.png", "scoreminus", ImageBank1);
}

bool TProgramWorld::DecodeAhead()
{
    if (!aheadImages_.empty()) {
        const auto [bank, name] = aheadImages_.back();
        aheadImages_.pop_back();
        bank->FindTImage(name);
    } else if (!aheadSounds_.empty()) {
        SoundBank->Find(aheadSounds_.back());
        aheadSounds_.pop_back();
    }
    return !aheadImages_.empty() || !aheadSounds_.empty();
}

void TProgramWorld::CreateBoardModel()
{
    MakeBoardModel();
    HighScoreList->Create("hs", 20);
    HighScoreList->Load();
    NormalWonIni->FileName = Game->DataPath + "normal";
    CustomWonIni->FileName = Game->DataPath + "custom";
    Mahjong->LoadBoardWon(*NormalWonIni);
    Mahjong->LoadBoardWon(*CustomWonIni);
    BoardStatistics->filepath = Game->DataPath + "statistics.txt";
    BoardStatistics->Load();
}

// The title screen comes up right after loading.
void TProgramWorld::StartFirstScreen()
{
    TitleScreen->Load();
    TitleScreen->Start();
    Game->CurrentTScreen = TitleScreen;
}
