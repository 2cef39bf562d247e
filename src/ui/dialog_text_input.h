#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/dialog.h"
#include "ui/dialog_buttons.h"
#include "ui/text_input.h"

class TScreen;

// A dialog asking for a line of text, with "OK" and optionally "Cancel".
// Enter or OK confirm (1), Escape or Cancel abort (-1) when there is a
// Cancel button. While the line has the keyboard the game's own keys are
// blocked; Space types a space instead of pressing OK.
class TDialogTextInput : public TDialog {
public:
    std::shared_ptr<TLabel> Text;  // initial text, font, colour and place of the line
    int CharWidth = 0;
    int Gap = 30;  // between caption and input line
    std::shared_ptr<TColor> BoxColor;
    int DrawBox = 1;
    int BoxBorderH = 10, BoxBorderV = 5;
    int TextBorder = 10;
    std::unique_ptr<TTextInput> TextInput;
    int TextYOffset = 0;
    int AllowNull = 0;  // 1: an empty text may be confirmed
    // Checks the text on OK: -1 rejects it, with `message` saying why.
    std::function<int(const std::string& text, std::string& message)> ErrorCheckFunc;
    // Builds the message box shown for a rejected text.
    std::function<std::unique_ptr<TDialogOK>(const std::string& message)> ErrorDialogFunc;
    std::unique_ptr<TDialogOK> DialogOK;  // the open rejection message
    int TextOX = 0, TextOY = 0;  // both 0: automatic
    // Called after OK; a result of 0 or less keeps the dialog open.
    std::function<int(TDialogTextInput&)> OKClickedFunc;
    // A screen run inside the dialog after OK, until its logic reports 1.
    TScreen* OKClickedScreen = nullptr;
    int DrawDisabled = 0;
    int UppercaseFirstChar = 1;

    static std::unique_ptr<TDialogTextInput> Create(const std::string& caption, const std::string& text, int maxLength,
                                                    std::shared_ptr<platform::Image> background, int width, int left,
                                                    int top, int maxPixelWidth);
    virtual void SetupText(std::shared_ptr<ImageFont> font, std::shared_ptr<TColor> colour,
                           std::shared_ptr<TShadow> shadow, int fixedWidth);
    virtual void MenuCreate(int withCancel, int gap);
    virtual int ProcessOKClickedFunc();
    // Checks and takes the text: 1 when the dialog closes with it.
    virtual int OKClick(int fromKey);
    virtual int CancelClick();
    virtual void ClickSound();
    // Puts `text` on the line, ready to be edited further.
    virtual void PresetText(const std::string& text);
    // The text typed so far.
    const std::string& Typed() const { return TextInput->Text; }

    void Start() override;
    int RedrawDueIn(int sinceFrameMs) const override;
    void CalcSize() override;
    void SetLabelsXY() override;
    void MenuPosition() override;
    int Manage() override;
    int Draw() override;
    void Kill() override;

private:
    bool HasCancel() const;
    void PlayOKClick();
};
