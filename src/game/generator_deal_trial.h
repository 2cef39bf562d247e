#pragma once
#include "files/layout_importer.h"

// The game's own deal generator, asked whether it deals a layout: it deals
// the layout on a board model of its own, with seeds of its own, up to
// kTries times, as a player would press Play again after a deal that
// failed. A layout that no try deals is one the game cannot deal.
//
// The generator reads the game's clock, flags and board model through the
// program's globals; for the trial they are this object's, and the game's
// are put back afterwards, with the game's random generator as it was, so
// a trial made while the game runs changes nothing of it.
class GeneratorDealTrial final : public DealTrial {
public:
    static constexpr int kTries = 3;

    bool Deals(const BoardLayout& layout) override;
};
