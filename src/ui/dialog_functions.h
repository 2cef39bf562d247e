#pragma once
#include <memory>
#include <string>

#include "ui/dialog_buttons.h"
#include "ui/dialog_text_input.h"

// The game's standard dialogs: the "input" (or "inputlong") panel of
// ImageBank1, caption in the 20-pixel font, white with a small shadow, the
// panel's shadow offset (3, 3) at alpha 0.4. Each restarts the logic timing,
// since building a dialog can take longer than a frame.

// A message with OK, started.
std::unique_ptr<TDialogOK> MessageDialog(const std::string& text);
// The same on the long panel.
std::unique_ptr<TDialogOK> MessageDialogLong(const std::string& text);
// A question with Yes and No, started; key presses waiting from before are
// dropped so that none answers it.
std::unique_ptr<TDialogYesNo> YesNoDialog(const std::string& text);
// A file name of at most 14 characters, none of them one that file names
// cannot hold. Not started: the caller may preset the text and then starts
// it.
std::unique_ptr<TDialogTextInput> FileNameInputDialog(int withCancel, const std::string& caption);
// The player's name after a high score: caption text + place + "!", at most
// 13 characters, on the long panel. Not started.
std::unique_ptr<TDialogTextInput> NumberInputDialog(int withCancel, int number, const std::string& text);

// A number of at most `digits` digits, with Cancel; only digits can be
// typed. Not started.
std::unique_ptr<TDialogTextInput> DigitsInputDialog(const std::string& caption, int digits);

// The characters a file name typed by the player may not contain.
inline constexpr const char* kFileNameBannedChars = "\"|*\\/:;~?<>";
