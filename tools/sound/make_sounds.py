#!/usr/bin/python3
"""Makes every sound of the game: the effects in data/sound and the music in
data/music. Deterministic: the same sources give the same files.

    tools/sound/make_sounds.py [--effects-only | --music-only]

Needs Debian's python3-numpy and vorbis-tools (oggenc, oggdec).
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dsp  # noqa: E402
import effects  # noqa: E402
import music  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SOUND = os.path.join(ROOT, "data", "sound")
MUSIC = os.path.join(ROOT, "data", "music")

# Loudest 100 ms of the music, A-weighted: calm, under the effects.
MUSIC_TARGET = -23.0


def make_effects():
    os.makedirs(SOUND, exist_ok=True)
    for name, file_name, build, seed in effects.EFFECTS:
        rng = np.random.default_rng(seed)
        x = build(rng)
        x, gain = dsp.normalise(x, effects.TARGETS[name], peak_ceiling=-1.0)
        path = os.path.join(SOUND, file_name)
        out_rng = np.random.default_rng(seed + 1000)
        if file_name.endswith(".ogg"):
            dsp.write_ogg(path, x, out_rng, quality=6, serial=seed)
        else:
            dsp.write_wav(path, x, out_rng)
        print(f"{file_name}: {len(x) / dsp.RATE:.2f} s, gain {gain:+.1f} dB")


def make_music():
    os.makedirs(MUSIC, exist_ok=True)
    x = music.render()
    x, gain = dsp.normalise(x, MUSIC_TARGET, peak_ceiling=-1.5)
    dsp.write_ogg(os.path.join(MUSIC, "music.ogg"), x, np.random.default_rng(7), quality=4, serial=2026)
    print(f"music.ogg: {len(x) / dsp.RATE:.2f} s, gain {gain:+.1f} dB")


if __name__ == "__main__":
    args = set(sys.argv[1:])
    if "--music-only" not in args:
        make_effects()
    if "--effects-only" not in args:
        make_music()
