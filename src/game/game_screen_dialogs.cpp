// The game screen's modal dialogs: one way to step them and what each
// answer does.
#include "core/game.h"
#include "files/file_error.h"
#include "files/high_score_list.h"
#include "files/save_game.h"
#include "game/dead_end_watch.h"
#include "game/end_level_menu.h"
#include "game/file_manager_dialog.h"
#include "game/game_screen.h"
#include "game/game_statistics.h"
#include "game/play_time.h"
#include "game/screens.h"
#include "model/mahjong.h"
#include "model/solution.h"
#include "model/state.h"
#include "resources/game_text.h"
#include "ui/dialog_buttons.h"
#include "ui/dialog_functions.h"
#include "ui/dialog_text_input.h"

namespace {
}  // namespace

// While a dialog is open the buttons and the board are blocked. Its first
// non-zero result closes it: the screen hears the answer, the dialog is
// dropped and the buttons come back.
template <class D>
void TGameScreen::StepDialog(std::unique_ptr<D>& dialog, const std::function<void(int result, D& closed)>& onClose)
{
    if (!dialog) return;
    State->disableButtons = 1;
    const int result = dialog->Manage();
    if (result == 0) return;
    std::unique_ptr<D> closed = std::move(dialog);
    GiveButtonsBack();
    onClose(result, *closed);
    closed->Kill();
}

void TGameScreen::GiveButtonsBack()
{
    State->disableButtons = 0;
    Game->IgnoreEscapeKey = 1;
    // The press that closed the dialog places no tile in the editor; placing
    // resumes once the button is released.
    if (Editing()) Mahjong->currentCustomDepth = 10;
}

bool TGameScreen::ManageDialogs()
{
    StepDialog<TDialogYesNo>(RestartInput, [this](int result, TDialogYesNo&) {
        if (result == 1) OnRestartAnswered();
    });
    StepDialog<TSaveGameManager>(SaveGameManager, [this](int result, TSaveGameManager& chooser) {
        if (result == 1 && Editing()) OnBoardChosen(chooser.ListBox->Value);
    });
    if (SaveGameManager && SaveGameManager->Active != 0) return false;
    StepDialog<TDialogYesNo>(QuitInput, [this](int result, TDialogYesNo&) {
        if (result == 1) FadeTo(PlayScreen);
    });
    StepDialog<TDialogYesNo>(SolutionInput, [this](int result, TDialogYesNo&) {
        if (result == 1) StartShowingSolution();
    });
    StepDialog<TDialogTextInput>(NameInput, [this](int result, TDialogTextInput& dialog) {
        if (result == 1) {
            HighScoreList->Insert(dialog.Typed(), Mahjong->score);
            HighScoreList->Save();
        }
        endLevelMenu->Init(-1, -1);
    });
    StepDialog<TDialogTextInput>(SaveGameNameInput, [this](int result, TDialogTextInput& dialog) {
        if (result == 1) OnSaveNameEntered(dialog.Typed());
    });
    StepDialog<TDialogOK>(OKInput, [](int, TDialogOK&) {});
    return true;
}

std::array<TDialog*, 7> TGameScreen::Dialogs() const
{
    return {RestartInput.get(), QuitInput.get(),  SolutionInput.get(),  NameInput.get(),
            SaveGameNameInput.get(), OKInput.get(), SaveGameManager.get()};
}

void TGameScreen::DrawDialogs() const
{
    for (TDialog* dialog : Dialogs())
        if (dialog != nullptr) dialog->Draw();
}

void TGameScreen::DropDialogs()
{
    for (TDialog* dialog : Dialogs())
        if (dialog != nullptr) dialog->Kill();
    RestartInput.reset();
    QuitInput.reset();
    SolutionInput.reset();
    NameInput.reset();
    SaveGameNameInput.reset();
    OKInput.reset();
    SaveGameManager.reset();
}

void TGameScreen::AskYesNo(std::unique_ptr<TDialogYesNo>& slot, const std::string& textKey)
{
    slot = YesNoDialog(GameString(textKey));
}

void TGameScreen::ShowTextMessage(const std::string& text)
{
    // The first message stays until it is read.
    if (!OKInput) OKInput = MessageDialog(text);
}

void TGameScreen::OnRestartAnswered()
{
    TMahjong& m = *Mahjong;
    if (State->isReShuffling != 0) {
        DealAgain();
        return;
    }
    if (Editing()) {
        m.ClearPuzzle();
        m.numActiveTiles = 0;
    } else {
        m.ResetBoard();
        ResetPlayTime();
        CountGameStarted();
        if (DeadEnds) DeadEnds->Reset();
    }
    SetSolutionButtonsActive(false);
}

void TGameScreen::SaveCustomBoard()
{
    switch (Mahjong->CheckIfValidBoardTemplate()) {
    case 0:
        SaveGameNameInput = FileNameInputDialog(1, GameString("Enter Boardname"));
        if (!Mahjong->filename.empty()) SaveGameNameInput->PresetText(Mahjong->filename);
        SaveGameNameInput->Start();
        break;
    case -2: ShowTextMessage(GameString("Editor Error Equal")); break;
    case -3: ShowTextMessage(GameString("Editor Error Only One")); break;
    default: break;  // nothing placed: nothing to save
    }
}

// A file the system refuses to write is reported; the game goes on.
void TGameScreen::OnSaveNameEntered(const std::string& fileName)
{
    try {
        TSaveGame::Create(fileName)->Save();
    } catch (const TFileError& error) {
        ShowTextMessage(error.what());
    }
}

int TGameScreen::ShowSaveGameManager()
{
    SaveGameManager = OpenSaveGameManager(Editing() ? TFileChoice::CustomBoards : TFileChoice::SavedGames);
    return 0;
}

// The editor opens a board of the player's own. A file that cannot be read
// leaves the board being edited as it was.
void TGameScreen::OnBoardChosen(const std::string& boardName)
{
    try {
        TSaveGame::Create(boardName)->LoadCustom(0);
        Mahjong->filename = boardName;
    } catch (const TFileError& error) {
        ShowTextMessage(error.what());
    }
}
