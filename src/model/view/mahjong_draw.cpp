// Board drawing: the grid, the tiles in painter's order with their marks,
// the flying tiles, the last pair, the texts under the board and the score
// sign. Run once per drawn frame by the game screen.
#include <string>

#include "files/game_options.h"
#include "model/board_host.h"
#include "model/game_state.h"
#include "model/mahjong.h"
#include "model/view/board_drawing.h"
#include "model/view/painter_order.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/fonts.h"
#include "resources/font_text.h"
#include "resources/game_image.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"
#include "resources/text_fit.h"
#include "resources/text_places.h"

namespace boardview {

platform::Graphics& Graphics() { return *platform::Get().graphics; }

void DrawBankImage(const TImageBank* bank, const std::string& name, float x, float y, int frame)
{
    const std::shared_ptr<TGameImage> record = bank->Find(name);
    if (record == nullptr || record->image == nullptr) return;
    const platform::Image& image = *record->image;
    Graphics().DrawImage(image, x, y, frame < image.Frames() ? frame : 0);
}

void DrawGameText(const TextPlace& place)
{
    Graphics().SetColor(255, 255, 255);
    DrawTextBlockFitted(GameText->FindString(place.key), place.x, place.y, Font25, 1, place.alignment, place.width);
}

}  // namespace boardview

using boardview::DrawBankImage;
using boardview::Graphics;

namespace {

// The resting place of the last matched pair under the board, and the ends
// of the tiles' flights.
constexpr int PairLeftX = 450;
constexpr int PairRightX = 500;
constexpr int PairY = 520;
// The score sign rises for a second, then fades out over this while it rises on.
constexpr int kScoreSignFadeMs = 500;

// One square per tile of layer 0: 18 columns by 8 rows from (200, 100).
void DrawGrid()
{
    platform::Graphics& g = Graphics();
    g.DrawLine(200, 100, 776, 100);
    g.DrawLine(200, 100, 200, 484);
    for (int i = 1; i <= 18; ++i) g.DrawLine(200.0f + 32 * i, 100, 200.0f + 32 * i, 484);
    for (int i = 1; i <= 8; ++i) g.DrawLine(200, 100.0f + 48 * i, 776, 100.0f + 48 * i);
}

// The tile value to draw at a cell: the one resting there, else the one
// flying from it; -1 when neither is a face of the tile set. In the editor
// any marker counts.
int CellTileValue(const TCell& cell, bool editor)
{
    const int value = cell.tile != -1 ? cell.tile : cell.tileInBezier;
    if (value < 0) return -1;
    if (!editor && value >= NumTiles) return -1;
    return value;
}

}  // namespace

int TMahjong::Draw()
{
    if (ShowGrid != 0 || GameState().stateCustomMode != 0) DrawGrid();
    if (GameState().stateCustomMode != 0)
        DrawCustom();
    else
        DrawNormal();
    return 0;
}

int TMahjong::DrawTiles()
{
    const bool building = GameState().stateBuildingLevel != 0;
    for (int d = 0; d < BoardDepth; ++d)
        for (const PainterCell& c : PainterOrder()) {
            if (building)
                DrawTileWhileBuilding(c.x, c.y, d);
            else if (board[c.x][c.y][d].state != 1)  // a flying tile is drawn after the board
                DrawTile(c.x, c.y, d, 0);
        }
    return 0;
}

int TMahjong::DrawTile(int x, int y, int d, int moving)
{
    if (x < 0 || y < 0 || d < 0 || x >= BoardWidth || y >= BoardHeight || d >= BoardDepth) return 0;
    const bool editor = GameState().stateCustomMode != 0;
    const TCell& cell = board[x][y][d];
    const int value = CellTileValue(cell, editor);
    if (value < 0) return 0;
    const std::string name = editor ? "empty" + std::to_string(d + 1) : tileSet[value].imageName;

    if (moving == 1) {
        DrawBankImage(ImageBank4, name, cell.bezier.x, cell.bezier.y);
        return 0;
    }

    const float px = static_cast<float>(cell.x);
    const float py = static_cast<float>(cell.y);
    if (!editor && CanTileBeMoved(x, y, d, 0) == 0) {
        // A blocked tile is never highlighted under the pointer.
        if (DarkenLocked != 0)
            DrawBankImage(ImageBank2, "s_" + name, px, py);
        else
            DrawBankImage(ImageBank4, name, px, py);
    } else if (!editor && x == movx && y == movy && d == movd) {
        DrawBankImage(ImageBank3, "h_" + name, px, py);
    } else {
        DrawBankImage(ImageBank4, name, px, py);
    }

    if (x == selectedX && y == selectedY && d == selectedD)
        DrawBankImage(ImageBank1, "selected", static_cast<float>(GetScreenX(selectedX, selectedD)),
                      static_cast<float>(GetScreenY(selectedY, selectedD)));

    // The hint pair is kept as its cells' screen positions.
    if (GameState().hintCounter > -1 && identical1x > -1) {
        if (cell.x == identical1x && cell.y == identical1y && cell.d == identical1d)
            DrawBankImage(ImageBank1, "identical", static_cast<float>(identical1x), static_cast<float>(identical1y),
                          identical1d);
        if (cell.x == identical2x && cell.y == identical2y && cell.d == identical2d)
            DrawBankImage(ImageBank1, "identical", static_cast<float>(identical2x), static_cast<float>(identical2y),
                          identical2d);
    }
    Graphics().SetBlend(platform::BlendMode::Alpha);
    return 0;
}

int TMahjong::DrawTileWhileBuilding(int x, int y, int d)
{
    if (x < 0 || y < 0 || d < 0 || x >= BoardWidth || y >= BoardHeight || d >= BoardDepth) return 0;
    const int value = board[x][y][d].tile;
    if (value < 0 || value >= NumTiles) return 0;
    const TBuildBoard& fall = buildBoard[x][y][d];
    const std::string& name = tileSet[value].imageName;
    if (DarkenLocked != 0 && CanTileBeMoved(x, y, d, 0) == 0)
        DrawBankImage(ImageBank2, "s_" + name, fall.x, fall.y);
    else
        DrawBankImage(ImageBank4, name, fall.x, fall.y);
    return 0;
}

bool TMahjong::ScoreSignMoving() const
{
    const TState& state = GameState();
    return state.scoreCounter > 0 && BoardNow() < state.scoreCounter + kScoreSignFadeMs;
}

int TMahjong::DrawNormal()
{
    TState& state = GameState();
    TBoardHost& host = Host();
    if (!host.IsPaused()) DrawTiles();

    if (previous1 > -1 && previous1 < NumTiles)
        DrawBankImage(ImageBank4, tileSet[previous1].imageName, PairLeftX, PairY);
    if (previous2 > -1 && previous2 < NumTiles)
        DrawBankImage(ImageBank4, tileSet[previous2].imageName, PairRightX, PairY);

    // Matched tiles fly over everything on the board.
    if (state.stateBuildingLevel == 0 && state.isMakingLevel == 0) {
        for (int d = 0; d < BoardDepth; ++d)
            for (const PainterCell& c : PainterOrder())
                if (InFlight(board[c.x][c.y][d])) DrawTile(c.x, c.y, d, 1);
    }

    if (NoMovesLeft()) boardview::DrawGameText(textplaces::kNoMatchesLeft);
    if (ShowHelpMessage == 1) boardview::DrawGameText(textplaces::kGameMessage);

    if (ScoreSignMoving()) {
        const int32_t now = BoardNow();
        const char* sign = state.scoreMinus == 1 ? "scoreminus" : "scoreplus";
        const float x = static_cast<float>(scoreSignX);
        if (now < state.scoreCounter) {
            // The first second: the sign rises 50 pixels.
            const float r = static_cast<float>(state.scoreCounter - now);
            DrawBankImage(ImageBank1, sign, x, static_cast<float>(scoreSignY) - 50 + r / 20);
        } else {
            // Then half a second more, rising on while it fades out.
            const float e = static_cast<float>(now - state.scoreCounter);
            platform::Graphics& g = Graphics();
            g.SetAlpha((kScoreSignFadeMs - e) / kScoreSignFadeMs);
            DrawBankImage(ImageBank1, sign, x, static_cast<float>(scoreSignY) - 50 - e / 20);
            g.SetAlpha(1);
        }
    }
    return 0;
}
