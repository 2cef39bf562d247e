// The board in the editor: the placed tiles in their layer colours, the
// ghost tile where the next one would go, the tile count and the help line.
#include <string>

#include "model/game_state.h"
#include "model/mahjong.h"
#include "model/view/board_drawing.h"
#include "platform/graphics.h"
#include "resources/fonts.h"
#include "resources/font_text.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"
#include "resources/text_fit.h"
#include "resources/text_places.h"

namespace {
// The ghost tile shows through, so the tiles under it stay visible.
constexpr float GhostAlpha = 0.5f;
}  // namespace

int TMahjong::DrawCustom()
{
    DrawTiles();

    if (IsACellHighlighted() == 1) {
        platform::Graphics& g = boardview::Graphics();
        const platform::BlendMode blend = g.GetBlend();
        const float alpha = g.GetAlpha();
        g.SetBlend(platform::BlendMode::Alpha);
        g.SetAlpha(GhostAlpha);
        // With no room left the layer is -1: the ghost then sits one layer
        // step below layer 0's place, which shows that nothing fits there.
        const int e = GetLowestFreeDepth(mxc, myc);
        boardview::DrawBankImage(ImageBank4, "empty1", static_cast<float>(GetScreenX(mxc, e)),
                                 static_cast<float>(GetScreenY(myc, e)));
        g.SetAlpha(alpha);
        g.SetBlend(blend);
    }

    const TextPlace& placed = textplaces::kTilesPlaced;
    boardview::Graphics().SetColor(255, 255, 255);
    DrawTextBlockFitted(GameText->FindString(placed.key) + std::to_string(numActiveTiles), placed.x, placed.y, Font25, 1,
                        placed.alignment, placed.width);
    boardview::DrawGameText(textplaces::kEditorMessage);
    return 0;
}
