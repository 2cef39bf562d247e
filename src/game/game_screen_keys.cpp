// Playing with the keyboard: the board cursor, taking tiles with Space or
// Enter, undo and redo, a hint on demand; the menus' keys; the editor's
// cursor.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/game.h"
#include "core/input.h"
#include "core/key_codes.h"
#include "files/game_options.h"
#include "game/game_screen.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "ui/key_navigation.h"
#include "ui/menu.h"

namespace {
// A hint asked for by key stays marked as long as a timed one.
constexpr int32_t kKeyHintMs = 5000;

// The keys of the board; a press made while the board may not hear it is
// dropped, so it does not act once a dialog has closed.
constexpr int kBoardKeys[] = {keys::kLeft, keys::kUp,     keys::kRight,     keys::kDown, keys::kTab, keys::kSpace,
                              keys::kEnter, keys::kDelete, keys::kBackspace, keys::kH,    keys::kY,   keys::kZ,
                              keys::kU,     keys::kD};

// The letters that press a menu button; a button the screen lacks (no saved
// game in the editor, no board to load in play) leaves its letter unheard.
const struct {
    int key;
    const char* button;
} kButtonKeys[] = {{keys::kS, "savegame"},     {keys::kS, "savecustom"},    {keys::kL, "loadcustom"},
                   {keys::kF, "shuffleboard"}, {keys::kR, "restartpuzzle"}, {keys::kO, "showSolution"}};
constexpr int kMenuKeys[] = {keys::kM, keys::kS, keys::kL, keys::kF, keys::kR, keys::kO};

// A cursor hidden since the pointer last moved comes back with these.
bool CursorKeyHit(KeyDirection& direction, bool& take)
{
    const bool arrow = ArrowKeyHit(direction);
    take = (KeyHit(keys::kSpace) | KeyHit(keys::kEnter)) != 0 && !ControlHeld();
    return arrow;
}

float Pulse(int32_t now)
{
    constexpr int kCursorPulseMs = 1200;
    const double phase = static_cast<double>(now % kCursorPulseMs) / kCursorPulseMs;
    return static_cast<float>(0.5 + 0.5 * std::sin(phase * 2.0 * 3.14159265358979));
}

}  // namespace

bool TGameScreen::AnyDialogOpen() const
{
    return RestartInput || QuitInput || SolutionInput || NameInput || SaveGameNameInput || OKInput || SaveGameManager;
}

void TGameScreen::ManageBoardKeys()
{
    keyClick_ = false;
    TMousePointer& mouse = Game->Mouse;
    // The pointer moved or clicked: it has the board again.
    if (mouse.x != mouseSeenX_ || mouse.y != mouseSeenY_ || mouse.h1 > 0 || mouse.h2 > 0 || mouse.h3 > 0) {
        KeyCursor.Hide();
        EditCursor.Hide();
    }
    mouseSeenX_ = mouse.x;
    mouseSeenY_ = mouse.y;
    if (Editing()) {
        ManageEditorKeys();
        return;
    }

    TMahjong& m = *Mahjong;
    if (keyHintUntil_ != 0 && BoardNow() > keyHintUntil_) {
        keyHintUntil_ = 0;
        // With the timed hints on, their own timing takes the mark away.
        if (ShowHint == 0) m.identical1x = m.identical2x = -1;
    }

    // Building, playing the solution, a dialog: the board hears no keys and
    // the cursor waits out of sight.
    const bool hears = !Editing() && !Finished() && ButtonsEnabled() && !AnyDialogOpen();
    if (!hears) {
        for (const int key : kBoardKeys) KeyHit(key);
        KeyCursor.Hide();
        return;
    }
    if (KeyCursor.Shown()) KeyCursor.Keep(m);

    const bool control = ControlHeld();
    const bool flying = TileFlying();
    // Undo and redo keep the puzzle menu's conditions.
    if (KeyHit(keys::kZ) && control && !flying) m.Undo();
    if (KeyHit(keys::kY) && control && !flying) m.Redo();
    if (KeyHit(keys::kH) && !control) ShowHintNow();
    if (KeyHit(keys::kU) && !control && !flying) UndoToClearable();
    if (KeyHit(keys::kD) && !control) ToggleDeadEndNotice();

    KeyDirection direction = KeyDirection::Left;
    bool take = false;
    const bool arrow = CursorKeyHit(direction, take);
    const bool tab = KeyHit(keys::kTab) != 0;
    if (!arrow && !tab && !take) return;
    if (!KeyCursor.Shown()) {
        // The cursor appears where the player looks: on the tile under the
        // pointer, else where it was last, else on the selected tile, else
        // on the first free tile; Tab goes on from there to the next free
        // tile.
        int sx = m.movx, sy = m.movy, sd = m.movd;
        if (m.IsATileHighlighted() == 0) {
            const bool last = KeyCursor.OnReachableTile(m);
            sx = last ? KeyCursor.x : m.selectedX;
            sy = last ? KeyCursor.y : m.selectedY;
            sd = last ? KeyCursor.d : m.selectedD;
        }
        if (!KeyCursor.ShowAt(m, sx, sy, sd)) return;
        if (tab && sx >= 0) KeyCursor.CycleFree(m, ShiftHeld());
        return;
    }
    if (arrow) KeyCursor.Move(m, direction);
    if (tab) KeyCursor.CycleFree(m, ShiftHeld());
    // The board's own click handling takes it from here, at the cursor.
    if (take) keyClick_ = true;
}

void TGameScreen::ShowHintNow()
{
    TMahjong& m = *Mahjong;
    m.identical1x = -1;
    m.FindTwoIdentical();
    if (m.identical1x == -1) return;
    const int32_t now = BoardNow();
    // Marked from now on; with the timed hints on, they take it away after
    // their usual spell and come again later.
    State->hintCounter = now;
    keyHintUntil_ = now + kKeyHintMs;
}

void TGameScreen::DrawKeyCursor()
{
    // Over a paused board the tiles are not drawn, nor is the cursor.
    if (IsPaused()) return;
    if (Editing()) {
        EditCursor.Draw(*Mahjong, Pulse(BoardNow()));
        return;
    }
    if (!KeyCursor.Shown() || Finished()) return;
    KeyCursor.Draw(Pulse(BoardNow()));
}

std::vector<TMenu*> TGameScreen::KeyMenus() const
{
    // The puzzle menu goes with the finished board, as it does for the pointer.
    if (Finished()) return {MainMenu.get()};
    return {MainMenu.get(), PuzzleMenu.get()};
}

void TGameScreen::ManageMenuKeys()
{
    if (!ButtonsEnabled()) {
        for (const int key : kMenuKeys) KeyHit(key);
        KeyFocus.Hide();
        return;
    }
    const std::vector<TMenu*> menus = KeyMenus();
    const bool control = ControlHeld();
    if (KeyHit(keys::kM) && !control) {
        if (KeyFocus.Shown()) {
            KeyFocus.Hide();
        } else {
            KeyCursor.Hide();
            EditCursor.Hide();
            KeyFocus.Show(menus);
        }
    }
    // While the focus is in the menus, the arrows, Tab, Space and Enter are
    // theirs; the board hears none of them.
    if (KeyFocus.Shown()) KeyFocus.Manage(menus);

    // After the focus's step, which forgets presses no menu managed.
    bool hit[std::size(kMenuKeys)] = {};
    for (size_t i = 0; i < std::size(kMenuKeys); ++i) hit[i] = KeyHit(kMenuKeys[i]) != 0 && !control;
    for (const auto& shortcut : kButtonKeys) {
        const size_t at = std::find(std::begin(kMenuKeys), std::end(kMenuKeys), shortcut.key) - std::begin(kMenuKeys);
        if (!hit[at]) continue;
        for (TMenu* menu : menus)
            if (const auto button = menu->FindButton(shortcut.button); button && button->Active == 1 && button->Disabled == 0)
                button->KeyPressed = 1;
    }
}

void TGameScreen::ManageEditorKeys()
{
    if (keyHoldTicks_ > 0) --keyHoldTicks_;
    if (!ButtonsEnabled() || AnyDialogOpen()) {
        for (const int key : kBoardKeys) KeyHit(key);
        EditCursor.Hide();
        keyHoldTicks_ = 0;
        return;
    }
    KeyDirection direction = KeyDirection::Left;
    bool place = false;
    const bool arrow = CursorKeyHit(direction, place);
    const bool remove = (KeyHit(keys::kDelete) | KeyHit(keys::kBackspace)) != 0;
    // Nothing on the grid to walk through, and the editor has no hints,
    // undo or redo.
    for (const int key : {keys::kTab, keys::kH, keys::kY, keys::kZ, keys::kU, keys::kD}) KeyHit(key);
    if (!arrow && !place && !remove) return;
    if (!EditCursor.Shown()) {
        // It comes back on the cell under the pointer, else where it was.
        EditCursor.ShowAt(Mahjong->mxc, Mahjong->myc);
        return;
    }
    if (arrow) EditCursor.Move(direction, ShiftHeld() ? 2 : 1);
    if (place) {
        // A fresh press: its first tick locks the layer, the next places
        // the tile, then the button counts as released.
        Mahjong->currentCustomDepth = -1;
        keyHoldTicks_ = 2;
    }
    if (remove) EditCursor.RemoveTopTile(*Mahjong);
}
