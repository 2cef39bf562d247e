#pragma once

// The start-up logo: fades in over 1250 ms, holds for 1500 ms, fades out over
// 1250 ms, with its sound rising and falling along (scaled by the sound
// volume) when `soundOn` is set. Any key, click or close request ends it at
// once. Runs its own blocking loop before the main loop exists; a missing
// logo or sound is fatal.
int ShowSplash(int soundOn);
