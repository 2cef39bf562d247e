#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/own_settings.h"
#include "game/board_cursor.h"
#include "game/editor_cursor.h"
#include "model/board_host.h"
#include "screens/screen.h"

class PTEndLevelMenu;
class TCrossFade;
class TDialog;
class TDialogOK;
class TDialogTextInput;
class TDialogYesNo;
class TMenu;
class TDeadEndWatch;
class TSaveGameManager;

// Where a board is played and where the board editor runs (State's custom
// mode decides which, before the screen is entered). It shows the board on
// one of four backgrounds that cross-fade in turn, the score and the play
// time, a main menu and, while playing, a puzzle menu; it turns the player's
// clicks into board operations, asks its questions in modal dialogs, and
// celebrates a cleared board before offering the next one, a restart or the
// way back.
//
// It is the board model's host while it is current: the pointer, the
// Control keys, the sounds and the solution buttons the rules ask for.
class TGameScreen : public TScreen, public TBoardHost {
public:
    TGameScreen();
    ~TGameScreen() override;

    std::unique_ptr<TMenu> MainMenu;
    std::unique_ptr<TMenu> PuzzleMenu;  // empty in the editor
    // The open dialogs; null when closed. While any is open the buttons and
    // the board are blocked.
    std::unique_ptr<TDialogYesNo> RestartInput;  // restart, or reshuffle when State->isReShuffling
    std::unique_ptr<TDialogYesNo> QuitInput;
    std::unique_ptr<TDialogYesNo> SolutionInput;
    std::unique_ptr<TDialogTextInput> NameInput;  // the high-score name
    std::unique_ptr<TDialogTextInput> SaveGameNameInput;
    std::unique_ptr<TDialogOK> OKInput;
    std::unique_ptr<TSaveGameManager> SaveGameManager;  // the editor's board chooser
    std::unique_ptr<TCrossFade> CrossFade;
    int32_t LastFade = 0;  // clock time of the last background change
    int LastImage = 1;     // background 1 ... 4 shown
    std::unique_ptr<PTEndLevelMenu> endLevelMenu;
    // The keyboard's cursor on the board; shown once the keyboard is used,
    // hidden again when the pointer moves.
    TBoardCursor KeyCursor;
    // The keyboard's cursor on the editor's grid, shown the same way.
    TEditorCursor EditCursor;
    // Judges each position in play; made with the screen.
    std::unique_ptr<TDeadEndWatch> DeadEnds;
    // 1: a dead end is named on the board (D switches it, kept in the
    // game's own settings).
    int DeadEndNotice = 1;

    int Load() override;
    int Start() override;
    int Logic() override;
    int Draw() override;
    int Kill() override;
    // A board at rest is drawn again only when the play time's seconds
    // change, a hint comes or goes, or the background is due to change;
    // the logo's pulse is drawn at kLogoGlowFrameMs. Flights, the deal,
    // the score sign, stars, the cross-fade and the finished board are
    // drawn every frame; a dialog as it comes, goes, glows and blinks; the
    // editor as a board at rest, its tiles placed by the player.
    int RedrawDueIn(int sinceFrameMs) const override;
    static constexpr int kLogoGlowFrameMs = 100;
    // Frames owed once the dead-end notice comes or goes, for so long.
    static constexpr int kNoticeFrameMs = 100;
    // Opens the board chooser of the editor.
    int ShowSaveGameManager();

    // The board model's view of the game.
    int MouseX() override;
    int MouseY() override;
    bool MouseHit(int button) override;
    bool MouseDown(int button) override;
    bool ControlDown() override;
    void PlaySound(const std::string& name) override;
    void SetSolutionButtonsActive(bool active) override;
    bool IsSolutionStepping() override;
    bool IsPaused() override;
    void HideEndLevelMenu() override;
    void ShowMessage(const std::string& textKey) override;
    std::optional<SolverPair> PairKeepingClearable() override;

private:
    bool Editing() const;
    bool Finished() const;
    bool ButtonsEnabled() const;
    bool TileFlying() const;

    // game_screen_menus.cpp
    void CreateMenus();
    void ManageMainMenu();
    void ManagePuzzleMenu();
    void ToggleHint();
    void ManageBackground();
    // The board time at which the next background starts to cross over.
    int32_t NextBackgroundAt() const;
    void DrawScoreAndTime() const;

    // game_screen_dialogs.cpp
    // Steps the open dialogs in their order; false when the board chooser
    // is open and holds the rest of the tick.
    bool ManageDialogs();
    void DrawDialogs() const;
    // Every dialog slot, open or not, in drawing order.
    std::array<TDialog*, 7> Dialogs() const;
    // Kills the open dialogs and empties their slots.
    void DropDialogs();
    template <class D>
    void StepDialog(std::unique_ptr<D>& dialog, const std::function<void(int result, D& closed)>& onClose);
    void GiveButtonsBack();
    void AskYesNo(std::unique_ptr<TDialogYesNo>& slot, const std::string& textKey);
    void ShowTextMessage(const std::string& text);
    void OnRestartAnswered();
    void OnSaveNameEntered(const std::string& name);
    void OnBoardChosen(const std::string& name);
    void SaveCustomBoard();

    // game_screen_keys.cpp
    bool AnyDialogOpen() const;
    // The board's keys, each tick before the board's own step: the cursor,
    // Space or Enter on its tile (a click there), Ctrl+Z, Ctrl+Y, H. Heard
    // only while playing with the buttons free and no dialog open.
    void ManageBoardKeys();
    void ShowHintNow();
    void DrawKeyCursor();
    // The menus' keys, each tick before the menus' step: M takes the
    // keyboard's focus into the menus and back out, and a letter presses the
    // button it names, as a click would. Heard only while the buttons are free.
    void ManageMenuKeys();
    // The menus the keyboard's focus walks.
    std::vector<TMenu*> KeyMenus() const;
    // The editor's keys: the cursor on the grid, Space or Enter to place a
    // tile as a press there would, Delete or Backspace to remove the topmost
    // tile over it.
    void ManageEditorKeys();

    // game_screen_dead_ends.cpp
    // Each tick at the end of play's step: the position to the judge.
    void WatchDeadEnds();
    bool Playing() const;
    bool Judging() const;
    bool DeadEndNoticeShown() const;
    // Takes moves back to the last position that could be cleared (U, or a
    // click on the notice).
    void UndoToClearable();
    void ToggleDeadEndNotice();
    void DrawDeadEndNotice() const;
    // "Show Solution": the recorded solution from the deal, unless the
    // player's own moves have left it; then, when the judge has found a way,
    // the way from the position on the board.
    void StartShowingSolution();

    // game_screen_finish.cpp
    void CheckFinished();
    void ManageCelebration();
    void ManageEndLevelMenu();
    void NextBoard();
    // Deals Mahjong->filename anew (or reshuffles); on success fades to this
    // screen again. On failure the board is as before and the player is told.
    bool DealAgain();
    void FadeTo(TScreen* destination);
    void NotePauses();

    int32_t pausedSeen_ = 0;  // the game's paused milliseconds last seen
    bool keyClick_ = false;   // Space or Enter on the cursor's tile in this tick
    int mouseSeenX_ = -1, mouseSeenY_ = -1;
    int32_t keyHintUntil_ = 0;  // clock time at which a hint asked for by key goes; 0 none
    int keyHoldTicks_ = 0;      // ticks the editor still sees a key's press as a held button
    TOwnSettings ownSettings_;
    bool noticeShown_ = false;      // the dead-end notice, as the last tick left it
    int wayBackAsked_ = -1;         // the history's length when U came before the way back was known
    int32_t noticeChangedAt_ = 0;   // clock time it came or went; 0 never
};
