#pragma once

// Process priority class (1 above normal, 2 high, anything else normal) and
// main-thread priority for the current display mode. On Linux raising either
// needs privileges the game should not ask for, and the scheduler already
// favours the window with the focus, so the settings are kept and passed
// through here but change nothing.
void SetProcessPriority(int processClass, int threadPriority);
