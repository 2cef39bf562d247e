// Playing with the keyboard: the board cursor, taking tiles with Space or
// Enter, undo and redo, a hint on demand.
#include <cmath>

#include "core/game.h"
#include "core/input.h"
#include "core/key_codes.h"
#include "files/game_options.h"
#include "game/game_screen.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "ui/key_navigation.h"

namespace {
// A hint asked for by key stays marked as long as a timed one.
constexpr int32_t kKeyHintMs = 5000;
constexpr int kCursorPulseMs = 1200;

// The keys of the board; a press made while the board may not hear it is
// dropped, so it does not act once a dialog has closed.
constexpr int kBoardKeys[] = {keys::kLeft, keys::kUp, keys::kRight, keys::kDown, keys::kTab, keys::kSpace,
                              keys::kEnter, keys::kH, keys::kY, keys::kZ};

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
    if (mouse.x != mouseSeenX_ || mouse.y != mouseSeenY_ || mouse.h1 > 0 || mouse.h2 > 0 || mouse.h3 > 0)
        KeyCursor.Hide();
    mouseSeenX_ = mouse.x;
    mouseSeenY_ = mouse.y;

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

    KeyDirection direction = KeyDirection::Left;
    const bool arrow = ArrowKeyHit(direction);
    const bool tab = KeyHit(keys::kTab) != 0;
    const bool take = (KeyHit(keys::kSpace) | KeyHit(keys::kEnter)) != 0 && !control;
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
    if (!KeyCursor.Shown() || Finished() || Editing() || IsPaused()) return;
    const double phase = static_cast<double>(BoardNow() % kCursorPulseMs) / kCursorPulseMs;
    KeyCursor.Draw(static_cast<float>(0.5 + 0.5 * std::sin(phase * 2.0 * 3.14159265358979)));
}
