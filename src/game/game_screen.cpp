#include "game/game_screen.h"

#include <initializer_list>

#include "base/globals.h"
#include "core/game.h"
#include "core/input.h"
#include "effects/cross_fade.h"
#include "effects/particle.h"
#include "files/game_options.h"
#include "game/dead_end_watch.h"
#include "game/end_level_menu.h"
#include "game/file_manager_dialog.h"
#include "game/play_time.h"
#include "game/screens.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/services.h"
#include "resources/font_text.h"
#include "resources/fonts.h"
#include "resources/game_image.h"
#include "resources/game_sound.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"
#include "resources/sound_bank.h"
#include "ui/dialog_functions.h"
#include "ui/menu.h"
#include "resources/text_fit.h"
#include "resources/text_places.h"

namespace {
constexpr int kKeyLeftControl = 162;
constexpr int kKeyRightControl = 163;
}  // namespace

TGameScreen::TGameScreen() { name = "GameScreen"; }

TGameScreen::~TGameScreen() = default;

bool TGameScreen::Editing() const { return State->stateCustomMode != 0; }

bool TGameScreen::Finished() const { return State->stateFinished != 0; }

bool TGameScreen::ButtonsEnabled() const { return State->disableButtons == 0; }

// A matched tile still on its way off the board, as the tick began. The editor
// has none, whatever the last board played left in the flag.
bool TGameScreen::TileFlying() const { return !Editing() && Mahjong->isDrawingMovingTiles != 0; }

int TGameScreen::Load()
{
    LastImage = platform::Rng().Rand(1, 4);
    Image = ImageBank1->Find("gamescreen" + std::to_string(LastImage))->image;
    HeaderLoad("logosmall", 102, 50);
    // The deal overlay lives over this screen too, but is never shown here.
    if (GenerateScreen != nullptr) {
        GenerateScreen->Kill();
        GenerateScreen->Load();
    }
    // No pointer sparkle over the board.
    Game->Mouse.ParticleList.Clear();
    Game->Mouse.ParticleFunc = nullptr;
    CelebrationParticles.reset();
    DropDialogs();
    CrossFade.reset();
    Game->FadeMusic = 0;
    endLevelMenu = std::make_unique<PTEndLevelMenu>();
    DeadEnds = std::make_unique<TDeadEndWatch>();
    ownSettings_.Load(Game->SubPath);
    DeadEndNotice = ownSettings_.Flag(TOwnSettings::kDeadEndNotice, true) ? 1 : 0;
    return 0;
}

int TGameScreen::Start()
{
    TScreen::Start();
    Game->GameFade.Init(static_cast<float>(DefaultFadeLength), 0, nullptr, 0);
    CreateMenus();
    Game->Mouse.On();
    if (Header) Header->SetGlow(3, 0.0f, 0.25f, 0.0f, 0.5f);
    pausedSeen_ = Game->PausedMs();

    // A board starts with nothing to undo or redo and nothing selected.
    TMahjong& m = *Mahjong;
    m.numUndos = 0;
    m.totalNumUndos = 0;
    m.previous1 = m.previous2 = -1;
    m.selectedX = m.selectedY = m.selectedD = -1;
    State->isReShuffling = 0;
    if (Editing()) {
        m.filename.clear();
        m.numActiveTiles = m.numActiveTilesCopy = 0;
        // The timer stays off until the player switches it on again.
        ShowTimer = 0;
    }
    m.SetHost(this);
    KeyCursor.Reset();
    EditCursor.Reset();
    keyHoldTicks_ = 0;
    keyClick_ = false;
    keyHintUntil_ = 0;
    if (DeadEnds) DeadEnds->Reset();
    mouseSeenX_ = Game->Mouse.x;
    mouseSeenY_ = Game->Mouse.y;

    Game->IgnoreEscapeKey = 1;
    FlushInput();
    LastFade = BoardNow();
    Game->FixedRateLogic.Init();
    return 0;
}

int TGameScreen::Kill()
{
    TScreen::Kill();
    if (MainMenu) MainMenu->Kill();
    if (PuzzleMenu) PuzzleMenu->Kill();
    MainMenu.reset();
    PuzzleMenu.reset();
    DropDialogs();
    CrossFade.reset();
    DeadEnds.reset();
    return 0;
}

int TGameScreen::Logic()
{
    // First, so the tick reads the flight flag and the hint as the board
    // stood after the tick before, drawn or not.
    Mahjong->StepFlightsAndHint();
    if (Header) Header->ManageGlow();
    if (GenerateScreen != nullptr) GenerateScreen->Logic();
    NotePauses();
    CheckFinished();
    if (!ManageDialogs()) return 0;
    ManageMenuKeys();
    if (ButtonsEnabled()) {
        MainMenu->Manage();
        if (!Finished()) PuzzleMenu->Manage();
    }
    ManageCelebration();
    ManageEndLevelMenu();
    ManageMainMenu();
    ManagePuzzleMenu();
    ManageBackground();
    ManageBoardKeys();
    // Before the board's step, so a click on the notice is the notice's.
    WatchDeadEnds();
    const bool building = State->stateBuildingLevel != 0;
    if (!Finished()) Mahjong->Manage();
    // For the real-window checks, which wait on it instead of on pictures.
    if (building && State->stateBuildingLevel == 0) platform::Trace("board built");
    return 0;
}

// A pause or a spell in the background has ended: the play time has already
// left it out; a hint is looked for at once.
void TGameScreen::NotePauses()
{
    const int32_t paused = Game->PausedMs();
    if (paused == pausedSeen_) return;
    pausedSeen_ = paused;
    State->hintCounter = BoardNow();
    Mahjong->identical1x = -1;
    Mahjong->ShowHelpMessage = 0;
}

int TGameScreen::Draw()
{
    platform::Graphics& g = *platform::Get().graphics;
    g.Cls();
    g.SetBlend(platform::BlendMode::Alpha);
    SetTextShadow(2.0f, 2.0f, 0.6f);
    if (CrossFade) {
        CrossFade->Draw();
    } else if (Image) {
        g.SetBlend(platform::BlendMode::Solid);
        g.DrawImage(*Image, ScreenWidth / 2.0f, ScreenHeight / 2.0f, 0);
        g.SetBlend(platform::BlendMode::Alpha);
    }
    if (Header) Header->Draw();
    if (Finished()) {
        const TextPlace& finished = textplaces::kFinished;
        g.SetColor(255, 255, 255);
        DrawTextBlockFitted(GameText->FindString(finished.key), finished.x, finished.y, Font25, 0, finished.alignment,
                            finished.width, 0);
    }
    DrawScoreAndTime();
    MainMenu->Draw(0, 0);
    if (!Finished()) PuzzleMenu->Draw(0, 0);
    Mahjong->Draw();
    DrawDeadEndNotice();
    DrawKeyCursor();
    if (CelebrationParticles) CelebrationParticles->Draw();
    if (Finished()) endLevelMenu->Draw(1, 1, 1);
    DrawDialogs();
    if (GenerateScreen != nullptr) GenerateScreen->Draw();
    return 0;
}

int TGameScreen::RedrawDueIn(int sinceFrameMs) const
{
    if (GenerateScreen != nullptr && GenerateScreen->RedrawDueIn(sinceFrameMs) <= 0) return redraw::kNow;
    if (Finished() || CrossFade) return redraw::kNow;
    const TState& state = *State;
    if (state.stateBuildingLevel != 0 || state.isMakingLevel != 0 || Mahjong->AnyTileInFlight() ||
        Mahjong->ScoreSignMoving())
        return redraw::kNow;
    if (CelebrationParticles && !CelebrationParticles->Empty()) return redraw::kNow;

    const int32_t now = BoardNow();
    // The dead-end notice came or went in a tick since the last frame.
    if (noticeChangedAt_ != 0 && now - noticeChangedAt_ < kNoticeFrameMs) return redraw::kNow;
    int due = redraw::kStill;
    const auto at = [&due, now](int32_t when) { due = redraw::Sooner(due, static_cast<int>(when - now)); };
    at(NextBackgroundAt());
    if (const int32_t hint = Mahjong->HintChangesAt(); hint >= 0) at(hint);
    if (keyHintUntil_ != 0) at(keyHintUntil_ + 1);
    if (ShowTimer != 0 && PlayTimeStop == 0) at(now + 1000 - PlayTimeElapsed() % 1000);
    if (Header && Header->GlowMode == 3)
        due = redraw::Sooner(due, kLogoGlowFrameMs - sinceFrameMs);
    else if (Header)
        due = redraw::Sooner(due, Header->GlowRedrawDueIn(sinceFrameMs));
    if (MainMenu) due = redraw::Sooner(due, MainMenu->RedrawDueIn(sinceFrameMs));
    if (PuzzleMenu) due = redraw::Sooner(due, PuzzleMenu->RedrawDueIn(sinceFrameMs));
    for (const TDialog* dialog : std::initializer_list<const TDialog*>{
             RestartInput.get(), QuitInput.get(), SolutionInput.get(), NameInput.get(), SaveGameNameInput.get(),
             OKInput.get(), SaveGameManager.get()})
        if (dialog) due = redraw::Sooner(due, dialog->RedrawDueIn(sinceFrameMs));
    return due;
}

// While a keyboard's cursor is shown the board is pointed at through it.
int TGameScreen::MouseX()
{
    if (Editing()) return EditCursor.Shown() ? EditCursor.PickX() : Game->Mouse.x;
    return KeyCursor.Shown() ? KeyCursor.pickX : Game->Mouse.x;
}

int TGameScreen::MouseY()
{
    if (Editing()) return EditCursor.Shown() ? EditCursor.PickY() : Game->Mouse.y;
    return KeyCursor.Shown() ? KeyCursor.pickY : Game->Mouse.y;
}

// While a dialog is open the board takes no click of any button, with or
// without Control: the dialog's question is about the board as it stands.
bool TGameScreen::MouseHit(int button)
{
    if (AnyDialogOpen()) return false;
    if (button == 1 && keyClick_) return true;
    const TMousePointer& mouse = Game->Mouse;
    return (button == 1 ? mouse.h1 : button == 2 ? mouse.h2 : mouse.h3) > 0;
}

bool TGameScreen::MouseDown(int button)
{
    if (AnyDialogOpen()) return false;
    if (button == 1 && keyHoldTicks_ > 0 && EditCursor.Shown()) return true;
    const TMousePointer& mouse = Game->Mouse;
    return (button == 1 ? mouse.b1 : button == 2 ? mouse.b2 : mouse.b3) != 0;
}

bool TGameScreen::ControlDown() { return KeyDown(kKeyLeftControl) != 0 || KeyDown(kKeyRightControl) != 0; }

void TGameScreen::PlaySound(const std::string& soundName)
{
    if (SoundBank == nullptr) return;
    if (const auto sound = SoundBank->Find(soundName)) Game->SoundPlay(sound->sound);
}

void TGameScreen::SetSolutionButtonsActive(bool active)
{
    if (!PuzzleMenu) return;
    for (const char* button : {"forward", "backward", "resetsolution"})
        if (const auto found = PuzzleMenu->FindButton(button)) found->Active = active ? 1 : 0;
}

bool TGameScreen::IsSolutionStepping()
{
    if (!PuzzleMenu) return false;
    const auto backward = PuzzleMenu->FindButton("backward");
    return backward && backward->Active != 0;
}

bool TGameScreen::IsPaused() { return Game->Paused != 0 || Game->Suspended != 0; }

void TGameScreen::HideEndLevelMenu()
{
    if (endLevelMenu) endLevelMenu->Show = 0;
}

void TGameScreen::ShowMessage(const std::string& textKey) { ShowTextMessage(GameText->FindString(textKey)); }
