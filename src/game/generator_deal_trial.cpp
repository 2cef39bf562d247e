#include "game/generator_deal_trial.h"

#include <memory>
#include <utility>

#include "base/globals.h"
#include "files/save_game.h"
#include "model/board_host.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/services.h"

namespace {

// Gives a variable back its value at the end of the scope.
template <class T>
class Kept {
public:
    Kept(T& variable, T value) : variable_(variable), old_(std::move(variable)) { variable_ = std::move(value); }
    ~Kept() { variable_ = std::move(old_); }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;

private:
    T& variable_;
    T old_;
};

}  // namespace

bool GeneratorDealTrial::Deals(const BoardLayout& layout)
{
    platform::ManualClock clock;
    TState state;
    state.Clear();
    TBoardHost host;
    const auto board = std::make_unique<TMahjong>();
    const Kept keptClock(platform::Get().clock, static_cast<platform::Clock*>(&clock));
    const Kept keptState(State, &state);
    const Kept keptBoard(Mahjong, board.get());
    const Kept keptRandom(platform::Rng(), platform::Rng());

    board->Init();
    board->SetHost(&host);
    board->filename = "imported board";
    board->layoutReader = [&layout](TMahjong& model, const std::string&) { PutLayout(model, layout); };
    for (int i = 0; i < kTries; ++i) {
        // The generator seeds itself from the clock: fixed times, so a
        // board is judged the same on every run.
        clock.Set(1 + i * 7919);
        state.isReShuffling = 0;
        if (board->MakeBoard() == 1) return true;
    }
    return false;
}
