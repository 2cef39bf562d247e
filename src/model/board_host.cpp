/*
 * Answers the default hint check from the ShowHint option.
 */
#include "model/board_host.h"

#include "files/game_options.h"

bool TBoardHost::HintOptionOn() { return ShowHint != 0; }
