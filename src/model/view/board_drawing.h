#pragma once
#include <string>

struct TextPlace;

class TImageBank;
namespace platform {
class Graphics;
}

// Small helpers the board's drawing files share.
namespace boardview {

// The drawing layer the board draws with.
platform::Graphics& Graphics();
// Frame `frame` (frame 0 when the picture has fewer) of the bank picture
// `name` with its handle at (x, y); a missing name is fatal, as every bank
// lookup is.
void DrawBankImage(const TImageBank* bank, const std::string& name, float x, float y, int frame = 0);
// The game text under `key` in white, shadowed, in Font25, left-aligned at
// x (-1 centres every line on the screen), its lines 25 pixels apart, the
// last line at y.
void DrawGameText(const TextPlace& place);

}  // namespace boardview
