#include "game/play_screen.h"

#include <algorithm>
#include <initializer_list>

#include "base/globals.h"
#include "core/game.h"
#include "core/input.h"
#include "core/key_codes.h"
#include "effects/particle.h"
#include "files/board_file.h"
#include "files/file_error.h"
#include "files/files_context.h"
#include "files/installed_layouts.h"
#include "files/board_statistics.h"
#include "files/save_game.h"
#include "game/board_thumbnail.h"
#include "game/file_manager_dialog.h"
#include "game/game_statistics.h"
#include "game/generate_screen.h"
#include "game/play_time.h"
#include "game/screens.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/services.h"
#include "resources/font_style.h"
#include "resources/font_text.h"
#include "resources/fonts.h"
#include "resources/game_image.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"
#include "ui/dialog_functions.h"
#include "ui/dialog_text_input.h"
#include "ui/menu_toggles.h"
#include "ui/mouse_clicks.h"

int lastBoardType = 1;
int lastStartIndex = -1;
int lastSelected = -1;

void ForgetBoardSelection()
{
    lastBoardType = -1;
    lastStartIndex = -1;
    lastSelected = -1;
}

int BuiltInBoardCount()
{
    const auto* screen = dynamic_cast<const TPlayScreen*>(PlayScreen);
    return screen ? screen->totalNumBuiltInBoardIndexes : 0;
}

namespace {

constexpr int kThumbWidth = 144;
constexpr int kThumbHeight = 96;

using platform::ClockNow;

// The board files of a folder ("*.board", exactly so), sorted by name: the
// numbers under the thumbnails and the built-in numbering follow it.
std::vector<std::string> ListBoardFiles(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> names = platform::ReadDir(folder).value_or(std::vector<std::string>{});
    std::sort(names.begin(), names.end());
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        const size_t dot = name.rfind('.');
        if (name == "." || name == ".." || dot == std::string::npos || name.substr(dot + 1) != "board") continue;
        paths.push_back(prefix + name);
    }
    return paths;
}

std::unique_ptr<TMenu> SelectionMenu()
{
    return TMenu::Create("buttonMO", "buttonclick", 0, 0, 0);
}

void GrowOnHover(TMenu& menu)
{
    for (const auto& button : menu.Items) button->ScaleOnMOMax = 1.15f;
}

}  // namespace

void TBoardShelf::Fill(std::vector<std::string> sortedPaths)
{
    paths = std::move(sortedPaths);
    const size_t n = paths.size();
    tileCounts.assign(n, "");
    thumbnails.assign(n, nullptr);
    faults.assign(n, "");
    read.assign(n, false);
}

TPlayScreen::TPlayScreen() : layoutFolders(KnownLayoutFolders())
{
    name = "PlayScreen";
    // A new program starts with nothing remembered.
    lastBoardType = 1;
    lastStartIndex = -1;
    lastSelected = -1;
}

TPlayScreen::~TPlayScreen() = default;

int TPlayScreen::IndexOfSlot(int slot) const
{
    if (slot < 0 || slot >= kSlots || startIndex + slot >= Total()) return -1;
    return startIndex + slot;
}

// --- visits ------------------------------------------------------------------

int TPlayScreen::Load()
{
    // The overlay still shown after its deal: the deal failed and the
    // player comes straight back.
    TGenerateScreen* overlay = Overlay();
    const bool afterFailedDeal = overlay && overlay->Active == 1 && overlay->HasGenerated == 1;
    if (overlay) overlay->Load();

    Image = ImageBank1->FindTImage("playscreen");
    if (Image) Image->MidHandle();
    HeaderLoad("playoptionsheader", 400, 100);

    MainMenu = SelectionMenu();
    MainMenu->AddQuick("playsmall", "play");
    MainMenu->AddQuick("customsmall", "custom");
    MainMenu->AddQuick("loadgamesmall", "LoadGame");
    MainMenu->AddQuick("backsmall", "back");
    GrowOnHover(*MainMenu);
    MainMenu->MakeRow(15);
    MainMenu->SetY(520);

    NavMenu = SelectionMenu();
    NavMenu->AddQuick("arrowLeft", "arrowLeft");
    NavMenu->AddQuick("arrowRight", "arrowRight");
    GrowOnHover(*NavMenu);
    NavMenu->MakeRow(190);
    NavMenu->SetY(450);

    BoardTypeMenu = SelectionMenu();
    radioCurrent = "boardtype1";
    MenuAddRadio(*BoardTypeMenu, "boardtype1", radioCurrent, 0);
    MenuAddRadio(*BoardTypeMenu, "boardtype2", radioCurrent, 0);
    GrowOnHover(*BoardTypeMenu);
    BoardTypeMenu->MakeRow(50);
    BoardTypeMenu->SetY(85);

    Game->Mouse.ParticleFunc = MouseSparkles;
    Game->FadeMusic = 0;

    ClearPlayScreenInfo();
    savedGameLoaded_ = false;
    offerChecked_ = false;
    ownSettings_.Load(Game->SubPath);
    if (!painter_) painter_ = std::make_unique<TBoardThumbnailPainter>();
    if (!builtInScanned_)
        BuildBoardList();
    else
        // Custom boards come and go with the editor and the file manager:
        // a list kept from an earlier visit could name a file that is gone.
        ScanCustomBoards();
    Mahjong->filename.clear();
    Header->SetGlow(3, 0.0f, 0.25f, 0.0f, 0.5f);
    platform::Rng().Seed(static_cast<uint32_t>(ClockNow()));

    // Through the title the page starts afresh, whatever was remembered.
    if (TitleScreen != nullptr && Game->LastTScreen == TitleScreen) ForgetBoardSelection();
    RestoreRememberedBoard(afterFailedDeal);
    SettlePage();
    return 0;
}

int TPlayScreen::Start()
{
    TScreen::Start();
    Game->GameFade.Init(static_cast<float>(DefaultFadeLength), 0, nullptr, 0);
    Game->Mouse.On();
    Game->FixedRateLogic.Init();
    Game->IgnoreEscapeKey = 0;
    return 0;
}

int TPlayScreen::Kill()
{
    for (auto* menu : {&MainMenu, &NavMenu, &BoardTypeMenu}) {
        if (*menu) (*menu)->Kill();
        menu->reset();
    }
    if (SaveGameManager) SaveGameManager->Kill();
    SaveGameManager.reset();
    if (OKInput) OKInput->Kill();
    OKInput.reset();
    if (ImportOffer) ImportOffer->Kill();
    ImportOffer.reset();
    if (DealNumberInput) DealNumberInput->Kill();
    DealNumberInput.reset();
    return TScreen::Kill();
}

int TPlayScreen::SetEscDestination()
{
    Game->DestinationTScreen = TitleScreen;
    return 0;
}

int TPlayScreen::ClearPlayScreenInfo()
{
    State->Clear();
    currentSelected = -1;
    startIndex = 0;
    radioCurrent = currentBoardType == 1 ? "boardtype1" : "boardtype2";
    if (BoardTypeMenu) MenuSelectRadio(*BoardTypeMenu, radioCurrent, 0);
    return 0;
}

void TPlayScreen::RestoreRememberedBoard(bool afterFailedDeal)
{
    // A built-in board is shown again on the way back from its game; a
    // custom board only on the way back from a deal that failed (the
    // custom list is read anew for every visit, and a game may have added
    // to it).
    const int type = lastBoardType;
    if (lastStartIndex < 0 || (type != 1 && !(type == 2 && afterFailedDeal))) {
        ForgetBoardSelection();
        return;
    }
    const int total = (type == 2 ? customBoards : builtInBoards).Count();
    const int start = std::min(lastStartIndex, std::max(0, total - kSlots));
    const int slot = lastSelected;
    ForgetBoardSelection();
    if (start + slot >= total || slot < 0) return;
    ShowBoardType(type);
    startIndex = start;
    currentSelected = slot;
}

int TPlayScreen::BuildBoardList()
{
    builtInBoards.Fill(ListBoardFiles(Game->DataPrefix + "boards", Game->DataPrefix + "boards/"));
    totalNumBuiltInBoardIndexes = builtInBoards.Count();
    builtInScanned_ = true;
    ScanCustomBoards();
    return 0;
}

void TPlayScreen::ScanCustomBoards()
{
    customBoards.Fill(ListBoardFiles(Game->ProfilePath, AddSlash(Game->ProfilePath)));
    totalNumCustomBoardIndexes = customBoards.Count();
}

int TPlayScreen::LoadBoard(int first, int slot)
{
    TBoardShelf& shelf = CurrentShelf();
    const int index = first + slot;
    if (index < 0 || index >= shelf.Count()) return 0;
    const size_t i = static_cast<size_t>(index);
    const std::string& path = shelf.paths[i];

    BoardLayout layout;
    std::string error;
    const auto bytes = platform::ReadWholeFile(path);
    if (!bytes) {
        shelf.faults[i] = FilesContext().Text("Could Not Load Board") + path + "'";
    } else if (!ReadBoardFile(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), layout,
                              error)) {
        shelf.faults[i] = "The board file '" + path + "' is damaged: " + error + ".";
    }
    // An unreadable board shows an empty thumbnail.
    if (!shelf.faults[i].empty()) layout.Clear();

    platform::Graphics* graphics = platform::Get().graphics;
    const bool autoMid = graphics->AutoMidHandle();
    graphics->SetAutoMidHandle(false);
    shelf.thumbnails[i] = graphics->CreateImage(painter_->Paint(layout), platform::kImageDefaultFlags);
    graphics->SetAutoMidHandle(autoMid);
    shelf.tileCounts[i] = std::to_string(layout.Count());
    shelf.read[i] = true;
    return shelf.faults[i].empty() ? 1 : 0;
}

void TPlayScreen::SettlePage()
{
    const int total = Total();
    for (int slot = 0; slot < kSlots; ++slot) {
        const int index = IndexOfSlot(slot);
        if (index >= 0 && !Shelf().read[static_cast<size_t>(index)]) LoadBoard(startIndex, slot);
    }
    if (currentSelected == -1 && total > 0) currentSelected = 0;
    // The board a start would deal is always one on show: an empty list
    // names none, whatever the other list had selected.
    const int index = IndexOfSlot(currentSelected);
    Mahjong->filename = index >= 0 ? Shelf().paths[static_cast<size_t>(index)] : std::string();
}

void TPlayScreen::ShowBoardType(int type)
{
    radioCurrent = type == 1 ? "boardtype1" : "boardtype2";
    if (BoardTypeMenu) MenuSelectRadio(*BoardTypeMenu, radioCurrent, 0);
    currentBoardType = type;
    startIndex = 0;
    currentSelected = -1;
}

// --- logic -------------------------------------------------------------------

int TPlayScreen::RedrawDueIn(int sinceFrameMs) const
{
    if (GenerateScreen != nullptr && GenerateScreen->RedrawDueIn(sinceFrameMs) <= 0) return redraw::kNow;
    int due = Header ? Header->GlowRedrawDueIn(sinceFrameMs) : redraw::kStill;
    for (const TMenu* menu : {MainMenu.get(), NavMenu.get(), BoardTypeMenu.get()})
        if (menu) due = redraw::Sooner(due, menu->RedrawDueIn(sinceFrameMs));
    for (const TDialog* dialog :
         std::initializer_list<const TDialog*>{SaveGameManager.get(), OKInput.get(), ImportOffer.get(),
                                               DealNumberInput.get()})
        if (dialog) due = redraw::Sooner(due, dialog->RedrawDueIn(sinceFrameMs));
    return due;
}

int TPlayScreen::Logic()
{
    if (Header) Header->ManageGlow();

    if (SaveGameManager) {
        const int result = SaveGameManager->Manage();
        if (result != 0) {
            const std::string chosen = SaveGameManager->ListBox->Value;
            SaveGameManager->Kill();
            SaveGameManager.reset();
            if (result == 1) LoadChosenSavedGame(chosen);
        }
        if (SaveGameManager && SaveGameManager->Active == 1) return 0;
    }
    // A saved game was chosen: the screen is on its way to the board, and
    // nothing here starts anything else or renames the board model's game.
    if (savedGameLoaded_) return 0;
    if (OKInput) {
        State->disableButtons = 1;
        if (OKInput->Manage() != 0) {
            OKInput->Kill();
            OKInput.reset();
            State->disableButtons = 0;
        }
        return 0;
    }

    TGenerateScreen* overlay = Overlay();
    if (overlay) overlay->Logic();
    auto overlayShown = [overlay] { return overlay && overlay->Active == 1; };

    if (ImportOffer) {
        State->disableButtons = 1;
        const int answer = ImportOffer->Manage();
        if (answer != 0) {
            ImportOffer->Kill();
            ImportOffer.reset();
            State->disableButtons = 0;
            Game->IgnoreEscapeKey = 1;
            if (answer == 1) ImportFoundBoards();
        }
        return 0;
    }
    if (DealNumberInput) {
        ManageDealNumberInput();
        return 0;
    }
    if (!overlayShown() && Game->HasDroppedFiles()) {
        ImportBoards(Game->TakeDroppedFiles());
        return 0;
    }
    if (!overlayShown() && !offerChecked_) {
        offerChecked_ = true;
        OfferFoundBoards();
        if (ImportOffer) return 0;
    }

    if (!overlayShown()) {
        // Tab walks the buttons; the arrows choose the board and Enter, unless
        // a button has the focus, plays it.
        KeyFocus.ArrowsMove = 0;
        KeyFocus.Manage({MainMenu.get(), BoardTypeMenu.get(), NavMenu.get()});
        KeyDirection direction = KeyDirection::Left;
        if (ArrowKeyHit(direction)) MoveSelection(direction);
        if (!KeyFocus.Shown() && KeyHit(keys::kEnter)) StartLevel();
        if (KeyHit(keys::kN)) {
            AskDealNumber();
            return 0;
        }
        if (currentBoardType == 2 && KeyHit(keys::kI)) {
            ImportFoundBoards();
            return 0;
        }
        MainMenu->Manage();
        NavMenu->Manage();
        BoardTypeMenu->Manage();

        if (MainMenu->Clicked("play")) StartLevel();
        if (MainMenu->Clicked("custom")) {
            Game->Mouse.Off();
            if (overlay) overlay->Show(1);
            State->StartCustom();
        }
        if (MainMenu->Clicked("loadgame")) ShowSaveGameManager();
        if (MainMenu->Clicked("back")) {
            Game->DestinationTScreen = TitleScreen;
            Game->GameFade.Init(static_cast<float>(DefaultFadeLength), 1, nullptr, 1);
            // The next visit counts the built-in boards again.
            builtInScanned_ = false;
        }
        if (NavMenu->Clicked("arrowLeft") && startIndex > 0) {
            startIndex = std::max(0, startIndex - kSlots);
            currentSelected = -1;
        }
        if (Total() >= kSlots && NavMenu->Clicked("arrowRight")) PushedArrowRight();
        // The type's button already on also goes back to the first page.
        if (BoardTypeMenu->Clicked("boardtype1")) ShowBoardType(1);
        if (BoardTypeMenu->Clicked("boardtype2")) ShowBoardType(2);
    }

    // Holding the button and moving over the page moves the selection with
    // the pointer. Under the overlay the page keeps the board being dealt.
    // A press read this tick counts though the button is up again: quick
    // clicks and touchpad taps are released before the tick sees them held.
    const bool pressed = Game->Mouse.b1 != 0 || Game->Mouse.h1 > 0;
    if (pressed && !SaveGameManager && !overlayShown()) {
        const int mx = Game->Mouse.x, my = Game->Mouse.y;
        for (int slot = 0; slot < kSlots; ++slot) {
            if (IndexOfSlot(slot) < 0) continue;
            const int ax = SlotX(slot), ay = SlotY(slot);
            if (mx > ax && mx < ax + kThumbWidth && my > ay && my < ay + kThumbHeight) {
                currentSelected = slot;
                if (MouseClicks && MouseClicks->DoubleClick() == 1) StartLevel();
            }
        }
    }
    if (!overlayShown()) SettlePage();
    return 0;
}

void TPlayScreen::MoveSelection(KeyDirection direction)
{
    if (currentSelected < 0) {
        if (IndexOfSlot(0) >= 0) currentSelected = 0;
        return;
    }
    int slot = currentSelected;
    const int column = slot % 4;
    switch (direction) {
    case KeyDirection::Left:
        if (column > 0) {
            --slot;
        } else if (startIndex > 0) {
            startIndex = std::max(0, startIndex - kSlots);
            slot += 3;
        }
        break;
    case KeyDirection::Right:
        if (column < 3) {
            ++slot;
        } else if (Total() >= kSlots) {
            const int before = startIndex;
            PushedArrowRight();
            if (startIndex != before) slot -= 3;
        }
        break;
    case KeyDirection::Up:
        if (slot >= 4) slot -= 4;
        break;
    case KeyDirection::Down:
        if (slot < 4) slot += 4;
        break;
    }
    if (IndexOfSlot(slot) >= 0) currentSelected = slot;
}

int TPlayScreen::PushedArrowRight()
{
    const int total = Total();
    startIndex += kSlots;
    if (startIndex == total) {
        startIndex -= kSlots;
        return 0;
    }
    // The last page always shows the last eight boards, overlapping the
    // page before when the count is no multiple of eight.
    if (startIndex > total - kSlots) startIndex = total - kSlots;
    currentSelected = -1;
    return 0;
}

int TPlayScreen::StartLevel()
{
    // Only a board on show is started: with none selected (an empty list)
    // Play does nothing.
    const int index = IndexOfSlot(currentSelected);
    if (index < 0) return 0;
    Mahjong->filename = Shelf().paths[static_cast<size_t>(index)];
    // A board file that could not be read is never dealt: it would make an
    // empty board, cleared before it is played.
    if (!Shelf().faults[static_cast<size_t>(index)].empty()) {
        ShowFault(Shelf().faults[static_cast<size_t>(index)]);
        return 0;
    }
    State->isSaveGame = 0;
    Mahjong->boardType = currentBoardType;
    // Play deals a new number; N the number typed.
    Mahjong->chosenDealNumber = chosenDealNumber_;
    Game->Mouse.Off();
    if (TGenerateScreen* overlay = Overlay()) overlay->Show(1);
    lastBoardType = currentBoardType;
    lastStartIndex = startIndex;
    lastSelected = currentSelected;
    return 0;
}

int TPlayScreen::ShowSaveGameManager()
{
    SaveGameManager = OpenSaveGameManager(TFileChoice::SavedGames);
    return 0;
}

void TPlayScreen::LoadChosenSavedGame(const std::string& chosen)
{
    // A saved game that cannot be read leaves the board model and the file
    // as they were; the player is told which file and why, and stays here.
    try {
        TSaveGame::Create(chosen)->Load(0);
    } catch (const TFileError& fault) {
        ShowFault(fault.what());
        return;
    }
    Mahjong->filename = chosen;
    State->isSaveGame = 1;
    savedGameLoaded_ = true;
    if (GameScreen != nullptr) {
        Game->DestinationTScreen = GameScreen;
        Game->GameFade.Init(static_cast<float>(DefaultFadeLength), 1, nullptr, 1);
    }
    Game->Mouse.On();
    ResetPlayTime();
}

void TPlayScreen::ShowFault(const std::string& text)
{
    OKInput = FileFaultDialog(text);
}
