#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/dialog.h"
#include "ui/dialog_buttons.h"
#include "ui/list_box.h"

// The chooser of the player's own files: every file of one extension in one
// folder, listed by name without the extension, eight lines at a time with
// "Up" and "Down" to scroll, and the buttons "Cancel", "Delete" (after a
// yes/no question) and "Load". It never reads the files; the opener takes
// the chosen name and hands it to the file's reader. By key: Up and Down
// move the selection (the list scrolls along), Enter loads, Delete asks to
// delete, Escape cancels, Tab walks the buttons.
//
// Opener's contract: OpenSaveGameManager (or Create, style, Start), then
// Manage once per logic tick and Draw once per frame until Manage answers
// non-zero: 1 with the chosen name in ListBox->Value (no folder, no
// extension), -1 when cancelled. Then Kill and drop it.
class TSaveGameManager : public TDialog {
public:
    int ButtonGap = 10;
    int BoxBorderH = 20;
    int BoxBorderV = 20;
    int BoxY = 0;  // fixed y of the list, 0: centred between caption and buttons
    int DimWhenActive = 0;
    int DimWhenShowingDialogs = 0;
    std::string Extension = "dat";
    std::string Directory;  // ends in "/"
    std::string DeleteMessage = "Do you want to delete this file?";
    std::unique_ptr<PTListBox> ListBox;
    std::function<std::unique_ptr<TDialogYesNo>(const std::string&)> DialogYesNoFunc;
    std::unique_ptr<TDialogYesNo> DialogYesNo;
    std::unique_ptr<TMenu> MenuArrowUp;
    std::unique_ptr<TMenu> MenuArrowDown;
    int NavButtonsXPosition = -1;

    static std::unique_ptr<TSaveGameManager> Create(const std::string& caption,
                                                    std::shared_ptr<platform::Image> background, int w, int x, int y,
                                                    const std::string& extension, const std::string& directory,
                                                    const std::string& deleteMessage);
    virtual int MenuArrowCreate();
    virtual int BoxSize();
    virtual int MenuCreate(int gap);
    // Rereads the folder: the names sorted, whatever order the folder gives.
    virtual int FillList();
    virtual int DeleteSaveGameCheck();
    virtual int OKClick();
    virtual int CancelClick();
    virtual int ClickSound();

    void Start() override;
    void MenuPosition() override;
    int Manage() override;
    int Draw() override;
    int RedrawDueIn(int sinceFrameMs) const override;
    void Kill() override;

    // Up, Down, Page Up, Page Down, Home and End move the selection.
    void ManageListKeys();

    // The file of the selected line: Directory + Value + "." + Extension.
    std::string SelectedPath() const;
};

// What a chooser lists: the saved games ("dat") or the custom boards
// ("board") of the player's folder.
enum class TFileChoice { SavedGames, CustomBoards };

// A chooser over the player's folder in the game's look (dimmed screen,
// 20-pixel white captions and lines, the yes/no question of the standard
// dialogs), started and ready to be managed.
std::unique_ptr<TSaveGameManager> OpenSaveGameManager(TFileChoice choice);

// A message about one of the player's files that could not be read or
// written (the text names the file and the fault), with OK, started. The
// text is wrapped to the long panel, since it holds a whole path.
std::unique_ptr<TDialogOK> FileFaultDialog(const std::string& text);
