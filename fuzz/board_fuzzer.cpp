// Feeds arbitrary bytes to the board file reader. A file it refuses has a
// reason and leaves the layout alone; a file it accepts is written back as a
// file that reads the same, and the game deals and plays it without fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/board_file.h"
#include "files/save_game.h"
#include "files/saved_game_file.h"
#include "fuzz_board_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzBoardModel world;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    BoardLayout layout;
    layout.Set(7, 3, 2, true);  // something the reader must not disturb when it refuses
    const BoardLayout before = layout;
    std::string error;
    if (!ReadBoardFile(bytes, layout, error)) {
        if (error.empty() || !(layout == before)) __builtin_trap();
        return 0;
    }
    const std::string written = WriteBoardFile(layout);
    BoardLayout again;
    if (!ReadBoardFile(written, again, error) || !(again == layout) || WriteBoardFile(again) != written)
        __builtin_trap();

    // Dealing runs the generator over whatever layout was read; only
    // layouts the game can hold come this far (more than 288 tiles are
    // refused by the generator).
    TMahjong& m = *world.model;
    m.layoutReader = [&layout](TMahjong& model, const std::string&) {
        PutLayout(model, layout);
    };
    world.clock.Set(static_cast<int32_t>(size * 7919));
    world.state.Clear();
    if (m.MakeBoard() != 1) return 0;
    world.state.Clear();
    world.Play(4);
    const std::string saved = WriteSavedGame(*TakeSavedGame(m));
    SavedGame game;
    if (!ReadSavedGame(saved, game, error) || WriteSavedGame(game) != saved) __builtin_trap();
    return 0;
}
