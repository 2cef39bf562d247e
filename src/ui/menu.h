#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/button.h"

class TGameSound;

// An ordered list of buttons with a shared layout, shared sounds and one
// place where its owner asks which button was clicked in this tick. The
// insertion order is the order of managing and drawing.
//
// Owner's contract: add the buttons, then position the menu (Centre, SetY,
// MakeRow or SetX); each logic tick Manage once, then Clicked(name) for each
// button of interest (a click is reported once); each frame Draw(0, 0), or
// with an offset while the owner slides.
class TMenu {
public:
    std::vector<std::shared_ptr<TButton>> Items;
    float x = 0, y = 0;
    float OX = 0, OY = 0;
    int w = 0, h = 0;
    std::string MouseOverName;  // button under the pointer in the last Manage
    std::string ClickedName;    // button clicked in the last Manage
    std::shared_ptr<TGameSound> SoundMouseOver, SoundClick;  // given to every button added
    int NextY = 0;
    int Gap = 0;
    int AddGap = 0;
    int NoSound = 0;
    int Shadow = 0;
    float ShadowX = 3.0f, ShadowY = 3.0f, ShadowAlpha = 0.5f;
    int ClearClickedName = 1;    // 1: Clicked consumes what it reports
    int ClearMouseOverName = 0;  // 1: MouseOver consumes what it reports
    int AcceptInput = 1;         // 0: the pointer is ignored

    // Sound names are files of the sound folder without ".wav"; empty means
    // none.
    static std::unique_ptr<TMenu> Create(const std::string& mouseOverSound, const std::string& clickSound, float x,
                                         float y, int gap);
    void Init(const std::string& mouseOverSound, const std::string& clickSound, float x, float y, int gap);

    // A button of the menu folder's pictures, placed centred at NextY below
    // the buttons before it. An empty name keeps the picture's name.
    std::shared_ptr<TButton> AddNew(const std::string& image, const std::string& mouseOver, const std::string& name,
                                    int cellWidth, int cellHeight, int cellCount);
    std::shared_ptr<TButton> DoAddNew(const std::string& image, const std::string& mouseOver, const std::string& name,
                                      int cellWidth, int cellHeight, int cellCount);
    void IncreaseHeight(const TButton& button);
    // The picture and its image + "MO" hover picture.
    std::shared_ptr<TButton> AddQuick(const std::string& image, const std::string& name);
    // AddQuick, plus image + "_disabled" and image + "_down" where they exist.
    std::shared_ptr<TButton> AddQuickAuto(const std::string& image, const std::string& name);
    // Two buttons side by side on one line, `gap` pixels apart; a prefix is
    // put in front of both names.
    void AddPair(const std::string& first, const std::string& second, int gap, const std::string& prefix);
    // The first button of that name (any case), or null.
    std::shared_ptr<TButton> FindButton(const std::string& name) const;

    // One call per logic tick; 1 when the pointer was processed. Nothing
    // reacts while a screen fade runs or input is off (fixed glows still
    // fade), nor while the pointer is hidden.
    int Manage();
    int ManageNoSound();
    int ManageFixedGlowOnly();
    int ManageScaleOnMO();
    // 1 when the named button was clicked in the last Manage.
    int Clicked(const std::string& name);
    int MouseOver(const std::string& name);
    void Draw(float offsetX, float offsetY);
    // The soonest any button's look changes by itself (redraw_due.h).
    int RedrawDueIn(int sinceFrameMs) const;

    void CalcLeft();
    void CalcTop();
    void CalcCoords();
    int CalcWidth();
    int CalcHeight();
    void SetX(float nx);
    void SetY(float ny);
    void CentreHoriz();
    void CentreVert();
    void Centre();
    void MakeRow(int gap);
    void SetPairX(const std::string& first, const std::string& second, float nx);
    void StoreOriginalCoords();
    void ScaleMenu(float sx, float sy);
    void SetShadow(int on, float sx, float sy, float alpha);
    void ResetShadow(int on, float sx, float sy, float alpha);
    void ChangeShadow(int on, float sx, float sy, float alpha);
    void SetAlpha(float alpha);
    void ClearStates();
    void Precache();
    void Kill();
};

// Upper-cases ASCII letters, as names of buttons are kept.
std::string UpperName(const std::string& name);
