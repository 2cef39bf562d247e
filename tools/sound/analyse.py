#!/usr/bin/python3
"""Measures the game's sounds as files on disk (after encoding):

  length, channels, peak, samples at full scale (clipping), loudest 100 ms
  (A-weighted), and for looping sounds how well the end joins the start.

The join figures: `jump` is the step from the last sample to the first,
divided by the typical (median) step between neighbouring samples; `edge`
compares the loudness of the last and first 100 ms (a fade would show as a
large difference); `spectrum` is the mean difference in dB between the
spectra of the last and first 4096 samples, next to the same figure for two
neighbouring windows inside the file.

    tools/sound/analyse.py [files...]     (default: every game sound)
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dsp  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DEFAULT = ["data/sound/buttonclick.wav", "data/sound/buttonMO.wav", "data/sound/buttonclick2.wav",
           "data/sound/buttonclick3.ogg", "data/sound/applause.ogg", "data/sound/splash.wav",
           "data/music/music.ogg"]
LOOPS = {"splash.wav", "music.ogg"}


def spectrum_db(x):
    w = np.hanning(len(x))
    return 20 * np.log10(np.abs(np.fft.rfft(x * w)) + 1e-9)


def join_figures(x):
    chans = [x] if x.ndim == 1 else [x[:, c] for c in range(x.shape[1])]
    jumps, spec_join, spec_inside = [], [], []
    for c in chans:
        steps = np.abs(np.diff(c))
        jumps.append(abs(c[0] - c[-1]) / (np.median(steps) + 1e-12))
        n = 4096
        band = slice(5, 900)  # about 50 Hz to 9.7 kHz
        spec_join.append(np.mean(np.abs(spectrum_db(c[-n:])[band] - spectrum_db(c[:n])[band])))
        mid = len(c) // 2
        spec_inside.append(np.mean(np.abs(spectrum_db(c[mid - n:mid])[band] - spectrum_db(c[mid:mid + n])[band])))
    tail = dsp.rms_db(x[-dsp.seconds(0.1):])
    head = dsp.rms_db(x[:dsp.seconds(0.1)])
    return max(jumps), tail - head, np.mean(spec_join), np.mean(spec_inside)


def main(paths):
    print(f"{'file':28s} {'len s':>7s} {'ch':>2s} {'peak dB':>8s} {'clip':>4s} {'loud dB(A)':>10s}")
    for rel in paths:
        path = os.path.join(ROOT, rel)
        x = dsp.read_audio(path)
        ch = 1 if x.ndim == 1 else x.shape[1]
        clip = int(np.sum(np.abs(x) >= 32767 / 32768))
        print(f"{rel:28s} {len(x) / dsp.RATE:7.2f} {ch:2d} {dsp.peak_db(x):8.2f} {clip:4d} {dsp.loudness_db(x):10.2f}")
        if os.path.basename(rel) in LOOPS:
            jump, edge, sj, si = join_figures(x)
            print(f"    loop join: jump {jump:.2f} x median step, edge {edge:+.2f} dB, "
                  f"spectrum {sj:.2f} dB (inside {si:.2f} dB)")


if __name__ == "__main__":
    main(sys.argv[1:] or DEFAULT[:-1] + ([DEFAULT[-1]] if os.path.exists(os.path.join(ROOT, DEFAULT[-1])) else []))
