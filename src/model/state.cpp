/*
 * Switches the screen's mode flags. Each Start first calls Clear, which drops all four modes, and
 * then raises its own; each Stop drops only its own flag. StartSolution, StartBuildingLevel and
 * StartFinished also disable the buttons, and their Stops enable them again. Clear and the custom
 * mode leave disableButtons as it is.
 */
#include "model/state.h"

TState* State = nullptr;

void TState::Clear()
{
    stateCustomMode = 0;
    stateShowSolution = 0;
    stateBuildingLevel = 0;
    stateFinished = 0;
}

void TState::StartCustom()
{
    Clear();
    stateCustomMode = 1;
}

void TState::StopCustom() { stateCustomMode = 0; }

void TState::StartSolution()
{
    Clear();
    stateShowSolution = 1;
    disableButtons = 1;
}

void TState::StopSolution()
{
    stateShowSolution = 0;
    disableButtons = 0;
}

void TState::StartBuildingLevel()
{
    Clear();
    stateBuildingLevel = 1;
    disableButtons = 1;
}

void TState::StopBuildingLevel()
{
    stateBuildingLevel = 0;
    disableButtons = 0;
}

void TState::StartFinished()
{
    Clear();
    stateFinished = 1;
    disableButtons = 1;
}

void TState::StopFinished()
{
    stateFinished = 0;
    disableButtons = 0;
}
