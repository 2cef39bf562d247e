// Draws every board file of a folder as the game places its tiles (layer
// shift included) onto one contact sheet, so the designs can be looked at
// as pictures.
//
//   preview_boards <boards folder> <sheet.png>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "files/board_file.h"
#include "platform/files.h"
#include "platform/image_decoder.h"
#include "platform/pixmap.h"

namespace {

// Each board is drawn at CellW x CellH pixels, then shrunk by Scale onto the sheet, Columns boards
// per row.
constexpr int CellW = 600, CellH = 470, Columns = 6, Scale = 2;

// Drawing is clipped to the pixmap, so tiles partly off the edge are safe to fill. rgb is packed
// 0xRRGGBB and alpha is always opaque.
void Fill(platform::Pixmap& p, int x0, int y0, int w, int h, uint32_t rgb)
{
    for (int y = std::max(0, y0); y < std::min(p.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x0 + w); ++x) {
            uint8_t* px = p.At(x, y);
            px[0] = static_cast<uint8_t>(rgb >> 16);
            px[1] = static_cast<uint8_t>(rgb >> 8);
            px[2] = static_cast<uint8_t>(rgb);
            px[3] = 255;
        }
}

// One board at full size, the area the board occupies on the game screen.
platform::Pixmap Draw(const BoardLayout& layout)
{
    platform::Pixmap p(CellW, CellH);
    Fill(p, 0, 0, CellW, CellH, 0x20402a);
    static const uint32_t faces[] = {0xf2ead8, 0xe8dcc0, 0xddd0ae, 0xd2c49c, 0xc8b88c,
                                     0xbead7e, 0xb4a270, 0xaa9864, 0xa08e58};
    // Layers go bottom up, columns right to left and rows top down. Later tiles paint over their
    // left, upper and lower neighbours, giving the stacked look.
    for (int d = 0; d < BoardLayout::Depth; ++d)
        for (int x = BoardLayout::Width - 1; x >= 0; --x)
            for (int y = 0; y < BoardLayout::Height; ++y) {
                if (!layout.At(x, y, d)) continue;
                // A cell is 16 px across and 24 down, and each layer moves 6 px right and 6 up.
                // For example, x=2, y=1, d=1 gives sx = 32+6-6+20 = 52, sy = 24-6+60 = 78.
                const int sx = 16 * x + 6 * d - 6 + 20, sy = 24 * y - 6 * d + 60;
                // Three fills make each tile: the body offset 4 px left and down, the dark outline
                // at the face's place, then the face inset by 1 px. The face colour is picked by
                // layer.
                Fill(p, sx - 4, sy + 4, 32, 48, 0x6b5a3a);  // the tile's body below its face
                Fill(p, sx, sy, 32, 48, 0x302818);
                Fill(p, sx + 1, sy + 1, 30, 46, faces[d]);
            }
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: preview_boards <boards folder> <sheet.png>\n");
        return 2;
    }
    auto names = platform::ReadDir(argv[1]);
    if (!names) return 1;
    std::sort(names->begin(), names->end());
    std::vector<platform::Pixmap> boards;
    for (const std::string& name : *names) {
        if (name.size() < 6 || name.substr(name.size() - 6) != ".board") continue;
        const auto bytes = platform::ReadWholeFile(std::string(argv[1]) + "/" + name);
        BoardLayout layout;
        std::string error;
        if (!bytes || !ReadBoardFile(std::string(bytes->begin(), bytes->end()), layout, error)) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
            // One unreadable board stops the whole run with exit code 1, and no sheet is written.
            return 1;
        }
        boards.push_back(Draw(layout));
    }
    // Rounds up, so for example 13 boards with 6 columns make 3 rows.
    const int rows = (static_cast<int>(boards.size()) + Columns - 1) / Columns;
    platform::Pixmap sheet(Columns * CellW / Scale, rows * CellH / Scale);
    for (size_t i = 0; i < boards.size(); ++i) {
        const int ox = static_cast<int>(i % Columns) * CellW / Scale, oy = static_cast<int>(i / Columns) * CellH / Scale;
        for (int y = 0; y < CellH / Scale; ++y)
            for (int x = 0; x < CellW / Scale; ++x) {
                // Shrinking keeps every Scale-th pixel of each row and column, without averaging.
                // It copies the four bytes of that pixel.
                const uint8_t* from = boards[i].At(x * Scale, y * Scale);
                std::copy(from, from + 4, sheet.At(ox + x, oy + y));
            }
    }
    const auto png = platform::EncodePng(sheet);
    // The exit code is 0 only if both PNG encoding and writing succeed.
    return png && platform::WriteFileSafely(argv[2], *png) ? 0 : 1;
}
