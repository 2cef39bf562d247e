#pragma once
#include <memory>
#include <string>

#include "ui/dialog.h"

// A message with one "OK" button. Enter, Space, Escape or a click on OK
// close it with 1.
class TDialogOK : public TDialog {
public:
    int Gap = 50;  // between caption and button, when there is no background

    static std::unique_ptr<TDialogOK> Create(const std::string& caption, std::shared_ptr<platform::Image> background,
                                             int width, int height, int left);
    virtual void MenuCreate();
    virtual int OKClick();

    void CalcSize() override;
    void MenuPosition() override;
    int Manage() override;
};

// A question with "Yes" and "No". Yes, the Y key or Enter answer 1; No, the
// N key or Escape answer -1.
class TDialogYesNo : public TDialog {
public:
    int Gap = 50;
    int ButtonGap = 50;  // between the two buttons

    static std::unique_ptr<TDialogYesNo> Create(const std::string& caption, std::shared_ptr<platform::Image> background,
                                                int width, int height, int left, int withMenu);
    virtual void MenuCreate(int gap);
    virtual int YesClick();
    virtual int NoClick();
    virtual void ClickSound();

    void CalcSize() override;
    void MenuPosition() override;
    int Manage() override;
};
