#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "files/board_file.h"
#include "platform/pixmap.h"

// Pictures of board layouts at a quarter of the board's size, 144 x 96
// pixels, for the board selection. Every tile is a random plain suit face
// ("a1" ... "d9") at a quarter scale; a tile at column c, row r of layer d
// has its top-left at (d + 4c, 6r - d), so each higher layer sits one pixel
// right and one up. Tiles are painted layer by layer, row by row, column by
// column, each over what is there; the rest of the picture is transparent.
//
// The faces are shrunk once, when the painter is made; painting a layout
// then blends small pictures in memory and draws nothing on the screen, so
// a page of thumbnails costs no screen frame.
class TBoardThumbnailPainter {
public:
    static constexpr int Width = 144;
    static constexpr int Height = 96;

    // Shrinks the faces the archive holds as "t_" + face + ".png"; a face
    // the archive lacks is left out of every thumbnail.
    TBoardThumbnailPainter();

    // The faces are chosen with the platform's random generator, letter
    // first, then digit, tile by tile in painting order.
    platform::Pixmap Paint(const BoardLayout& layout) const;

private:
    static constexpr int kFaces = 36;  // four suits of nine
    std::array<std::optional<platform::Pixmap>, kFaces> faces_;
};

// Shrinks a picture to a quarter in both directions: each pixel of the
// result averages (by coverage and alpha) the 4 x 4 block it covers; a block
// cut by the picture's edge gives a partly transparent pixel.
platform::Pixmap ShrinkToQuarter(const platform::Pixmap& picture);

// Paints `source` over `target` with its top-left at (left, top), blending
// by the source's alpha; what falls outside the target is cut off.
void BlendOver(platform::Pixmap& target, const platform::Pixmap& source, int left, int top);
