#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/own_settings.h"
#include "screens/screen.h"
#include "ui/key_navigation.h"
#include "ui/dialog_buttons.h"

namespace platform {
class Image;
}
class TBoardThumbnailPainter;
class TDialogTextInput;
class TSaveGameManager;

// The boards of one kind, built-in or custom, by list position: the files
// sorted by name, and what was learnt when each was first read for its
// thumbnail. A board is read once per scan of its folder; paging through the
// list draws what is kept.
struct TBoardShelf {
    std::vector<std::string> paths;
    std::vector<std::string> tileCounts;  // decimal text, "" until read
    std::vector<std::shared_ptr<platform::Image>> thumbnails;
    std::vector<std::string> faults;  // why a file could not be read, "" when sound
    std::vector<bool> read;

    int Count() const { return static_cast<int>(paths.size()); }
    // New paths; everything learnt about the old ones is dropped.
    void Fill(std::vector<std::string> sortedPaths);
};

// The board selection: the built-in ("boardtype1") or custom ("boardtype2",
// "My Boards")
// boards as pages of eight thumbnails, selected by a click (or by sliding
// the pressed pointer over them, or with the arrow keys) and started by
// "play", a double click or Enter,
// through the deal overlay, on to the game screen; N starts it with a deal
// number the player types, to play a deal again or one a friend played. "custom" opens the editor
// on an empty board, "LoadGame" the saved-file manager, "back" (or Escape)
// returns to the title.
//
// Each visit opens on the first page of the board type shown last, the
// first board selected; coming back from a built-in board started here, or
// from any board whose deal failed, it shows that board's page and slot
// again. The built-in list is scanned on the first visit and after Back;
// the custom list on every visit.
//
// Files dropped on the window are imported as the player's boards here (a
// drop elsewhere waits until the board selection is shown; the title
// screen comes here for it). While a message or the saved-game manager is
// open, a drop waits for it to close.
//
// When boards of other Mahjong games are installed on this computer (in
// `layoutFolders`), the first visit offers to import them, once for good
// (the game's own settings remember it); under My Boards the I key imports
// them at any time.
class TPlayScreen : public TScreen {
public:
    // Slot i of a page has its top-left at (27 + 200 (i mod 4), 167 or 310).
    static constexpr int kSlots = 8;
    static int SlotX(int slot) { return 27 + 200 * (slot % 4); }
    static int SlotY(int slot) { return slot < 4 ? 167 : 310; }

    TPlayScreen();
    ~TPlayScreen() override;

    float x = 0, y = 0;  // offset of the background
    std::unique_ptr<TMenu> MainMenu;
    std::unique_ptr<TMenu> NavMenu;
    std::unique_ptr<TMenu> BoardTypeMenu;
    std::unique_ptr<TSaveGameManager> SaveGameManager;
    // Why a saved game or a board could not be read, while it is shown.
    std::unique_ptr<TDialogOK> OKInput;
    // The offer to import the boards found on this computer, while shown.
    std::unique_ptr<TDialogYesNo> ImportOffer;
    // The number of the deal to start the selected board with, while asked
    // for (the N key).
    std::unique_ptr<TDialogTextInput> DealNumberInput;
    // Where other Mahjong games keep their boards (tests point it elsewhere).
    std::vector<std::string> layoutFolders;
    TBoardShelf builtInBoards;
    TBoardShelf customBoards;
    int totalNumBuiltInBoardIndexes = 0;
    int totalNumCustomBoardIndexes = 0;
    int currentBoardType = 1;  // 1 built-in, 2 custom
    int startIndex = 0;        // list position of slot 0
    int currentSelected = -1;  // selected slot, -1 none
    std::string radioCurrent;

    int Load() override;
    int Start() override;
    int Logic() override;
    int Draw() override;
    int Kill() override;
    int SetEscDestination() override;
    // The header's pulse is ambient, the buttons move while they grow or
    // glow; the saved-game manager, a message and the deal overlay are
    // drawn every frame.
    int RedrawDueIn(int sinceFrameMs) const override;

    virtual int PushedArrowRight();
    virtual int StartLevel();
    virtual int ClearPlayScreenInfo();
    virtual int DrawBoardList();
    // Scans both board folders.
    virtual int BuildBoardList();
    // Reads the board at list position first + slot and makes its
    // thumbnail: 1, or 0 when the file cannot be read (it then shows no
    // tiles and starting it shows why).
    virtual int LoadBoard(int first, int slot);
    virtual int ShowSaveGameManager();

    // The boards of the type on show.
    const TBoardShelf& Shelf() const { return currentBoardType == 2 ? customBoards : builtInBoards; }
    int Total() const { return Shelf().Count(); }
    // The list position of a slot, or -1 when the slot holds no board.
    int IndexOfSlot(int slot) const;
    // The statistics of the selected board, shown under its tile count;
    // "" when no board is selected.
    std::string StatisticsLine() const;

private:
    TBoardShelf& CurrentShelf() { return currentBoardType == 2 ? customBoards : builtInBoards; }
    void ScanCustomBoards();
    // What the page needs before it is shown: its thumbnails, the first
    // board selected when none is, the chosen board in the model.
    void SettlePage();
    void RestoreRememberedBoard(bool afterFailedDeal);
    void ShowBoardType(int type);
    void LoadChosenSavedGame(const std::string& name);
    void ShowFault(const std::string& text);
    // Imports files and folders as the player's boards and shows the result:
    // My Boards with the first board imported selected, under a message of
    // how many were imported and what was refused and why.
    void ImportBoards(const std::vector<std::string>& paths);
    // The I key under My Boards: imports the boards found on this computer,
    // or says there are none.
    void ImportFoundBoards();
    // The first time boards are found on this computer, asks whether to
    // import them.
    void OfferFoundBoards();
    void DrawSlots();
    // play_screen_deal_number.cpp: the N key asks for a deal number and
    // starts the selected board with it.
    void AskDealNumber();
    // Steps the open question; the board is started when a number is given.
    void ManageDealNumberInput();
    void DrawDealNumberHint() const;
    // The arrow keys move the selection over the page; past its left or
    // right edge they turn the page.
    void MoveSelection(KeyDirection direction);

    bool builtInScanned_ = false;
    bool savedGameLoaded_ = false;
    bool offerChecked_ = false;  // this visit has looked for boards to offer
    uint32_t chosenDealNumber_ = 0;  // the number typed for the board being started
    TOwnSettings ownSettings_;
    std::unique_ptr<TBoardThumbnailPainter> painter_;
};

// The board last started here, to show again when the player comes back
// from the game (a built-in board) or from a deal that failed (either kind);
// -1 when none is remembered. The title screen forgets it, so a visit
// through the title starts on the first page.
extern int lastBoardType;
extern int lastStartIndex;
extern int lastSelected;
void ForgetBoardSelection();

// The number of built-in boards the board selection lists (the game screen's
// "next board" wraps after the last).
int BuiltInBoardCount();
