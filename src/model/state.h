#pragma once
#include <cstdint>

// The game screen's flags. The four modes (editor, solution playing,
// building, finished) exclude each other: starting one clears the others.
class TState {
public:
    int stateCustomMode = 0;
    int stateShowSolution = 0;
    int stateBuildingLevel = 0;
    int stateFinished = 0;
    int disableButtons = 0;
    int isMakingLevel = 0;    // a deal is being generated: removals are silent and immediate
    int hasShownSolution = 0; // the tile count stops at 1 so a played solution never counts as cleared
    int isReShuffling = 0;
    int isSaveGame = 0;
    int32_t scoreCounter = 0; // clock time at which the score sign stops rising; 0 = no sign
    int scoreMinus = 0;
    int32_t hintCounter = 0;  // clock time of the next hint; 0 none pending, -1 stopped until the next move

    void Clear();
    void StartCustom();
    void StopCustom();
    void StartSolution();
    void StopSolution();
    void StartBuildingLevel();
    void StopBuildingLevel();
    void StartFinished();
    void StopFinished();
};

extern TState* State;
