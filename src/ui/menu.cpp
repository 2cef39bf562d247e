/*
 * Builds and runs a stack of buttons. Init resets the layout and loads the hover and click sounds
 * that every button added afterwards shares. The Add methods load a button at NextY, give it the
 * menu's sounds and shadow settings, and grow NextY and h. Each Manage refills MouseOverName and
 * ClickedName from the buttons, and Clicked and MouseOver compare those against an upper-cased
 * name. The layout methods take their bounds from the buttons' positions and move all the buttons
 * together. ScaleMenu places buttons from the coordinates saved by StoreOriginalCoords, so that
 * call must come first.
 */
#include "ui/menu.h"

#include <algorithm>
#include <cctype>

#include "base/globals.h"
#include "core/game.h"
#include "platform/files.h"
#include "resources/game_sound.h"
#include "ui/redraw_due.h"

// The cast to unsigned char keeps toupper defined for bytes above 127.
std::string UpperName(const std::string& name)
{
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::unique_ptr<TMenu> TMenu::Create(const std::string& mouseOverSound, const std::string& clickSound, float nx,
                                     float ny, int gap)
{
    auto menu = std::make_unique<TMenu>();
    menu->Init(mouseOverSound, clickSound, nx, ny, gap);
    return menu;
}

void TMenu::Init(const std::string& mouseOverSound, const std::string& clickSound, float nx, float ny, int gap)
{
    Items.clear();
    x = nx;
    y = ny;
    Gap = gap;
    AddGap = 0;
    h = 0;
    // Each button added is placed at NextY, which starts at the menu's top.
    NextY = static_cast<int>(ny);
    MouseOverName.clear();
    ClickedName.clear();
    SoundMouseOver.reset();
    SoundClick.reset();
    // An empty name means no sound. A given name is loaded as a .wav file under Game->SoundPath.
    if (!mouseOverSound.empty()) SoundMouseOver = TGameSound::Create(Game->SoundPath + mouseOverSound + ".wav", 0, Game);
    if (!clickSound.empty()) SoundClick = TGameSound::Create(Game->SoundPath + clickSound + ".wav", 0, Game);
}

// --- adding ------------------------------------------------------------------

std::shared_ptr<TButton> TMenu::DoAddNew(const std::string& image, const std::string& mouseOver,
                                         const std::string& name, int cellWidth, int cellHeight, int cellCount)
{
    auto button = std::make_shared<TButton>();
    button->UseMenuPath = 1;
    button->Load(image, mouseOver, "", "", cellWidth, cellHeight, cellCount);
    button->CentreX(NextY);
    // The same sound objects go to every button, so one load serves the whole menu.
    button->SoundMouseOver = SoundMouseOver;
    button->SoundClick = SoundClick;
    // The shadow settings are copied as they stand now. A later SetShadow on the menu does not
    // reach this button.
    button->SetShadow(Shadow, ShadowX, ShadowY, ShadowAlpha);
    if (!name.empty()) button->SetName(name);
    Items.push_back(button);
    return button;
}

void TMenu::IncreaseHeight(const TButton& button)
{
    // For two buttons 40 high with Gap 10, h becomes 40 and then 90, and NextY ends 100 below the
    // top.
    NextY += button.h + Gap;
    h += button.h;
    // Gaps lie between buttons only.
    if (AddGap == 1) h += Gap;
    AddGap = 1;
}

std::shared_ptr<TButton> TMenu::AddNew(const std::string& image, const std::string& mouseOver,
                                       const std::string& name, int cellWidth, int cellHeight, int cellCount)
{
    auto button = DoAddNew(image, mouseOver, name, cellWidth, cellHeight, cellCount);
    IncreaseHeight(*button);
    return button;
}

std::shared_ptr<TButton> TMenu::AddQuick(const std::string& image, const std::string& name)
{
    // The hover image is the image name with "MO" added.
    return AddNew(image, image + "MO", name, 0, 0, 1);
}

std::shared_ptr<TButton> TMenu::AddQuickAuto(const std::string& image, const std::string& name)
{
    auto button = AddQuick(image, name);
    const std::string base = button->GetPath() + image;
    // The disabled and down pictures load only when both files exist; either one alone is ignored.
    if (platform::FileType(base + "_disabled.png") == platform::FileKind::File &&
        platform::FileType(base + "_down.png") == platform::FileKind::File) {
        button->LoadDisabled(image + "_disabled");
        button->LoadMouseClick(image + "_down", 200);
    }
    return button;
}

void TMenu::AddPair(const std::string& first, const std::string& second, int gap, const std::string& prefix)
{
    // DoAddNew is used so that the pair adds to the height once, not twice.
    auto one = DoAddNew(first, first + "MO", "", 0, 0, 1);
    auto two = DoAddNew(second, second + "MO", "", 0, 0, 1);
    if (!prefix.empty()) {
        one->SetName(prefix + one->name);
        two->SetName(prefix + two->name);
    }
    // The second button goes gap pixels to the right of the first and keeps the y that DoAddNew
    // gave it.
    two->MoveTo(one->x + static_cast<float>(one->w + gap), two->y);
    // The taller of the two decides how far NextY moves.
    IncreaseHeight(one->h > two->h ? *one : *two);
}

std::shared_ptr<TButton> TMenu::FindButton(const std::string& name) const
{
    const std::string wanted = UpperName(name);
    for (const auto& button : Items)
        if (button->name == wanted) return button;
    return nullptr;
}

// --- logic -------------------------------------------------------------------

int TMenu::Manage()
{
    // During a fade, or with input off, only fixed-glow buttons animate, and the names from the
    // last tick are kept.
    if (Game->GameFade.Active == 1 || AcceptInput == 0) {
        ManageFixedGlowOnly();
        return 0;
    }
    if (Game->Mouse.Active == 0) return 0;
    // The names are cleared every tick, so a click is reported only in the Manage that saw it.
    // When several buttons match, the last one in Items wins.
    MouseOverName.clear();
    ClickedName.clear();
    for (const auto& button : Items) {
        if (NoSound == 1)
            button->ManageNoSound();
        else
            button->Manage();
        if (button->MouseOver == 1) MouseOverName = button->name;
        if (button->Clicked == 1) ClickedName = button->name;
    }
    return 1;
}

int TMenu::ManageNoSound()
{
    // NoSound is restored afterwards, so the silent pass affects only this call.
    const int saved = NoSound;
    NoSound = 1;
    const int result = Manage();
    NoSound = saved;
    return result;
}

int TMenu::ManageFixedGlowOnly()
{
    for (const auto& button : Items)
        if (button->FixedGlowOnMO == 1) button->ManageGlow();
    return 0;
}

int TMenu::ManageScaleOnMO()
{
    for (const auto& button : Items) button->ManageScaleOnMO();
    return 0;
}

int TMenu::Clicked(const std::string& name)
{
    if (ClickedName.empty() || UpperName(name) != ClickedName) return 0;
    // With ClearClickedName set, only the first Clicked test after a Manage succeeds.
    if (ClearClickedName == 1) ClickedName.clear();
    return 1;
}

int TMenu::MouseOver(const std::string& name)
{
    if (MouseOverName.empty() || UpperName(name) != MouseOverName) return 0;
    if (ClearMouseOverName == 1) MouseOverName.clear();
    return 1;
}

int TMenu::RedrawDueIn(int sinceFrameMs) const
{
    int due = redraw::kStill;
    // The result is the soonest redraw any button needs; an empty menu gives kStill.
    for (const auto& button : Items) due = redraw::Sooner(due, button->RedrawDueIn(sinceFrameMs));
    return due;
}

void TMenu::Draw(float offsetX, float offsetY)
{
    for (const auto& button : Items) {
        // The offsets stay on the buttons after drawing.
        button->offx = offsetX;
        button->offy = offsetY;
        button->Draw();
    }
}

// --- layout ------------------------------------------------------------------

void TMenu::CalcLeft()
{
    // 10000 is a starting bound only. An empty menu keeps its x.
    float left = 10000;
    for (const auto& button : Items) left = std::min(left, button->x);
    if (!Items.empty()) x = left;
}

void TMenu::CalcTop()
{
    float top = 10000;
    for (const auto& button : Items) top = std::min(top, button->y);
    if (!Items.empty()) y = top;
}

void TMenu::CalcCoords()
{
    CalcLeft();
    CalcTop();
}

int TMenu::CalcWidth()
{
    int left = 10000, right = -10000;
    for (const auto& button : Items) {
        left = std::min(left, static_cast<int>(button->x));
        right = std::max(right, static_cast<int>(button->x + static_cast<float>(button->w)));
    }
    // For buttons spanning 50 to 250, w is 200; with no buttons it is 0.
    w = Items.empty() ? 0 : right - left;
    return w;
}

int TMenu::CalcHeight()
{
    int top = 10000, bottom = -10000;
    for (const auto& button : Items) {
        top = std::min(top, static_cast<int>(button->y));
        bottom = std::max(bottom, static_cast<int>(button->y + static_cast<float>(button->h)));
    }
    h = Items.empty() ? 0 : bottom - top;
    return h;
}

void TMenu::SetX(float nx)
{
    // The left edge is measured afresh first, so every button moves by the same dx: left 50 to nx
    // 100 moves each by 50.
    CalcLeft();
    const float dx = nx - x;
    for (const auto& button : Items) button->MoveBy(dx, 0);
    x = nx;
}

void TMenu::SetY(float ny)
{
    CalcTop();
    const float dy = ny - y;
    for (const auto& button : Items) button->MoveBy(0, dy);
    y = ny;
}

void TMenu::CentreHoriz()
{
    // The division is done on integers, so half a pixel is dropped.
    SetX(static_cast<float>((ScreenWidth - CalcWidth()) / 2));
}

void TMenu::CentreVert()
{
    SetY(static_cast<float>((ScreenHeight - CalcHeight()) / 2));
}

void TMenu::Centre()
{
    CentreHoriz();
    CentreVert();
}

void TMenu::MakeRow(int gap)
{
    int runningX = 0;
    for (const auto& button : Items) {
        // The row is built from 0,0 and then centred on the screen as a whole.
        button->MoveTo(static_cast<float>(runningX), 0);
        runningX += button->w + gap;
    }
    Centre();
}

void TMenu::SetPairX(const std::string& first, const std::string& second, float nx)
{
    auto one = FindButton(first);
    auto two = FindButton(second);
    // With the first button missing nothing moves. With the second missing, only the first moves.
    if (!one) return;
    // The distance is truncated to whole pixels before it is applied to the second button.
    const int distance = static_cast<int>(nx - one->x);
    one->MoveTo(nx, one->y);
    if (two) two->MoveBy(static_cast<float>(distance), 0);
}

void TMenu::StoreOriginalCoords()
{
    for (const auto& button : Items) button->StoreOriginalCoords();
    OX = x;
    OY = y;
}

void TMenu::ScaleMenu(float sx, float sy)
{
    for (const auto& button : Items) {
        button->BaseScaleX = sx;
        button->BaseScaleY = sy;
        // Positions scale around the menu's x and y: with sx 2, ox 150 and x 100, the button goes
        // to 200.
        button->x = sx * (button->ox - x) + x;
        button->y = sy * (button->oy - y) + y;
    }
}

// This affects only buttons added later; ChangeShadow also updates the existing ones.
void TMenu::SetShadow(int on, float sx, float sy, float alpha)
{
    Shadow = on;
    ShadowX = sx;
    ShadowY = sy;
    ShadowAlpha = alpha;
}

void TMenu::ResetShadow(int on, float sx, float sy, float alpha)
{
    // This updates only the existing buttons, not the settings used for later adds.
    for (const auto& button : Items) button->SetShadow(on, sx, sy, alpha);
}

void TMenu::ChangeShadow(int on, float sx, float sy, float alpha)
{
    SetShadow(on, sx, sy, alpha);
    ResetShadow(on, sx, sy, alpha);
}

void TMenu::SetAlpha(float alpha)
{
    for (const auto& button : Items) button->Alpha = alpha;
}

void TMenu::ClearStates()
{
    for (const auto& button : Items) {
        button->Glow = 0;
        button->Clicked = 0;
        button->MouseClickCounter = 0;
        button->MouseOver = 0;
        // Each button goes back to unhovered, unclicked and unscaled, for example when a screen
        // starts again.
        button->ScaleOnMO = 1.0f;
    }
}

void TMenu::Precache()
{
    for (const auto& button : Items) button->Precache();
}

void TMenu::Kill()
{
    // Each button is killed before the list is emptied.
    for (const auto& button : Items) button->Kill();
    Items.clear();
}
