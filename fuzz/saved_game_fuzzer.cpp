// Feeds arbitrary bytes to the saved-game reader. A file it refuses has a
// reason and leaves the game it was to fill alone; a file it accepts is
// written back byte for byte and gives a board model that plays, steps its
// solution, reshuffles and saves again without fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/save_game.h"
#include "files/saved_game_file.h"
#include "fuzz_board_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzBoardModel world;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    auto game = std::make_unique<SavedGame>();
    game->score = 4242;  // something the reader must not disturb when it refuses
    static const std::string before = WriteSavedGame(*game);
    std::string error;
    if (!ReadSavedGame(bytes, *game, error)) {
        if (error.empty() || WriteSavedGame(*game) != before) __builtin_trap();
        return 0;
    }
    const std::string written = WriteSavedGame(*game);
    auto again = std::make_unique<SavedGame>();
    if (!ReadSavedGame(written, *again, error) || WriteSavedGame(*again) != written) __builtin_trap();

    TMahjong& m = *world.model;
    world.clock.Set(static_cast<int32_t>(size * 7919));
    world.state.Clear();
    PutSavedGame(m, *game);
    if (WriteSavedGame(*TakeSavedGame(m)) != written) __builtin_trap();
    world.Play(6);
    const std::string resaved = WriteSavedGame(*TakeSavedGame(m));
    if (!ReadSavedGame(resaved, *again, error) || WriteSavedGame(*again) != resaved) __builtin_trap();
    return 0;
}
