"""The game's sound effects: soft wooden and porcelain clicks, a bell chime for
a matched pair, warm applause with a chime flourish, and the looping splash.

Every effect is built from sines and filtered noise with fixed seeds.
"""
import numpy as np

import dsp
from dsp import RATE, seconds, timeline, midi_hz

# Loudness targets (loudest 100 ms, A-weighted, dBFS). Clicks share one level;
# the hover tick sits well under them so that moving across a menu stays quiet;
# the chime and the applause are rewards and stand a little above.
TARGETS = {
    "buttonclick": -21.0,
    "buttonMO": -29.0,
    "buttonclick2": -21.0,
    "buttonclick3": -19.0,
    "applause": -19.0,
    "splash": -22.0,
}


def _bend(n, start_ratio, time):
    """Pitch that starts start_ratio off and settles within `time` seconds."""
    t = timeline(n)
    return 1.0 + (start_ratio - 1.0) * np.exp(-t / time)


def _transient(n_total, rng, length, centre, q, level):
    n = seconds(length)
    burst = dsp.noise(n, rng) * np.exp(-timeline(n) / (length / 4))
    burst = dsp.bandpass(burst, centre, q)
    out = np.zeros(n_total)
    out[:n] = burst * level / (np.max(np.abs(burst)) + 1e-12)
    return out


def wood_click(rng):
    """Menu click: a small hardwood block tapped with a felt-tipped stick."""
    n = seconds(0.26)
    bend = _bend(n, 1.025, 0.012)
    body = dsp.partials(n, [430, 1160, 1880, 2960, 4420],
                        [0.45, 1.0, 0.5, 0.28, 0.1],
                        [0.05, 0.042, 0.028, 0.018, 0.01], bend=bend)
    x = body + _transient(n, rng, 0.004, 2600, 0.9, 0.35)
    x = dsp.lowpass(x, 6500)
    x *= dsp.env_adsr(n, 0.0012, 1.0, 1.0, 0.0)
    return dsp.fade_edges(x, 0.0005, 0.06)


def hover_tick(rng):
    """Pointer over a button: a faint glassy tick, rounded at the front."""
    n = seconds(0.14)
    body = dsp.partials(n, [2350, 3520, 5480], [1.0, 0.45, 0.15], [0.03, 0.018, 0.01])
    x = body + _transient(n, rng, 0.003, 4200, 1.2, 0.12)
    x = dsp.lowpass(x, 7000)
    x *= dsp.env_adsr(n, 0.004, 1.0, 1.0, 0.0)
    return dsp.fade_edges(x, 0.001, 0.04)


def tile_clack(rng, scale=1.0):
    """An ivory tile set down on another: a bright clack with a short settle."""
    n = seconds(0.3)
    f = np.array([790, 2180, 3430, 5090, 6870]) * scale
    body = dsp.partials(n, f, [0.5, 1.0, 0.62, 0.34, 0.16],
                        [0.05, 0.034, 0.024, 0.016, 0.009],
                        phases=rng.uniform(0, 2 * np.pi, 5))
    x = body + _transient(n, rng, 0.003, 3800, 0.8, 0.5)
    # the tile rocks once and settles: a second, quieter touch 14 ms later
    settle = np.zeros(n)
    d = seconds(0.014)
    second = dsp.partials(n - d, f * 1.004, [0.3, 0.5, 0.3, 0.15, 0.07],
                          [0.03, 0.02, 0.015, 0.01, 0.006])
    settle[d:] = second * 0.28
    x = dsp.lowpass(x + settle, 9000)
    x *= dsp.env_adsr(n, 0.0008, 1.0, 1.0, 0.0)
    return dsp.fade_edges(x, 0.0004, 0.08)


def celesta(n, hz, rng, level=1.0, decay=0.9):
    """A soft celesta-like bell: a pure fundamental, a faint octave and two
    quick inharmonic partials that give the strike its sparkle."""
    bend = _bend(n, 1.004, 0.02)
    x = dsp.partials(n, [hz, 2 * hz, 3.0 * hz, 4.17 * hz, 5.43 * hz],
                     [1.0, 0.22, 0.06, 0.1, 0.04],
                     [decay, decay * 0.45, decay * 0.25, decay * 0.12, decay * 0.08],
                     phases=rng.uniform(0, 2 * np.pi, 5), bend=bend)
    x *= dsp.env_adsr(n, 0.002, 1.0, 1.0, 0.0)
    return x * level


def match_chime(rng):
    """A pair is taken: the two tiles touch, then two bell notes rise a fourth
    (A5 to D6, both in the music's D pentatonic)."""
    n = seconds(1.35)
    x = np.zeros(n)
    clack = tile_clack(rng, scale=1.05)
    x[:len(clack)] += clack * 0.35
    dsp.add_at(x, seconds(0.01), celesta(n - seconds(0.01), midi_hz(81), rng, 0.8, 0.7))
    dsp.add_at(x, seconds(0.085), celesta(n - seconds(0.085), midi_hz(86), rng, 0.95, 0.85))
    ir_l, _ = dsp.reverb_ir(np.random.default_rng(31), length=1.2, rt60_low=1.0, rt60_high=0.5)
    wet = np.convolve(x, ir_l)[:n]
    x = x + 0.18 * wet / (np.max(np.abs(wet)) + 1e-12) * np.max(np.abs(x))
    return dsp.fade_edges(x, 0.0005, 0.35)


def applause(rng):
    """The board is cleared: a small, warm audience clapping under a rising
    pentatonic flourish of bells. Stereo."""
    length = 4.6
    n = seconds(length)
    out = np.zeros((n, 2))
    # claps: a Poisson stream whose density swells and fades
    t_now = 0.02
    while t_now < length - 0.3:
        if t_now < 0.35:
            density = 8 + 80 * t_now
        elif t_now < 2.4:
            density = 36
        else:
            density = 36 * np.exp(-(t_now - 2.4) / 0.55)
        t_now += rng.exponential(1.0 / max(density, 0.5))
        if density < 1.0 or t_now >= length - 0.3:
            break
        clen = rng.uniform(0.014, 0.026)
        m = seconds(clen)
        clap = dsp.noise(m, rng) * np.exp(-timeline(m) / rng.uniform(0.004, 0.008))
        clap = dsp.bandpass(clap, rng.uniform(850, 2100), rng.uniform(0.9, 1.6))
        amp = np.exp(rng.normal(0, 0.35)) * (0.6 if t_now > 2.4 else 1.0)
        gl, gr = dsp.pan_gains(rng.uniform(-0.8, 0.8))
        start = seconds(t_now)
        dsp.add_at(out[:, 0], start, clap * amp * gl)
        dsp.add_at(out[:, 1], start, clap * amp * gr)
    # warm the claps: soften the top, keep some low body
    for c in range(2):
        out[:, c] = dsp.lowpass(out[:, c], 5200)
    claps_peak = np.max(np.abs(out))
    out *= 0.55 / claps_peak
    # bell flourish: D pentatonic from D5 upwards, then a held D-major chord
    bells = np.zeros((n, 2))
    run = [74, 76, 78, 81, 83, 86, 88, 90, 93]
    for i, m in enumerate(run):
        start = seconds(0.04 + i * 0.075)
        gl, gr = dsp.pan_gains(-0.5 + i / (len(run) - 1))
        note = celesta(n - start, midi_hz(m), rng, 0.55, 1.1)
        dsp.add_at(bells[:, 0], start, note * gl)
        dsp.add_at(bells[:, 1], start, note * gr)
    for m, p in ((86, -0.3), (90, 0.3), (93, 0.0)):
        start = seconds(0.04 + len(run) * 0.075 + 0.05)
        note = celesta(n - start, midi_hz(m), rng, 0.5, 2.0)
        gl, gr = dsp.pan_gains(p)
        dsp.add_at(bells[:, 0], start, note * gl)
        dsp.add_at(bells[:, 1], start, note * gr)
    out += bells * 0.9
    # a little room around everything
    ir_l, ir_r = dsp.reverb_ir(np.random.default_rng(47), length=1.6, rt60_low=1.4, rt60_high=0.6)
    wet_l = np.convolve(out[:, 0], ir_l)[:n]
    wet_r = np.convolve(out[:, 1], ir_r)[:n]
    out[:, 0] += 0.35 * wet_l
    out[:, 1] += 0.35 * wet_r
    for c in range(2):
        out[:, c] = dsp.fade_edges(out[:, c], 0.002, 0.6)
    return out


def splash_loop(rng):
    """The start-up logo: a shimmering D-major chord with one bell, built as a
    loop (every partial completes whole cycles in the loop's length, the bell's
    tail and the reverb wrap around) so the looped playback has no seam. Stereo."""
    length = 4.0
    n = seconds(length)
    t = timeline(n)
    step = 1.0 / length  # frequencies on this grid repeat exactly every loop

    def on_grid(hz):
        return round(hz / step) * step

    out = np.zeros((n, 2))
    chord = [(62, -0.4), (69, 0.35), (76, -0.15), (78, 0.25), (81, -0.3), (86, 0.1)]
    for i, (m, pan) in enumerate(chord):
        f0 = midi_hz(m)
        voice = np.zeros(n)
        for k, a in ((1, 1.0), (2, 0.35), (3, 0.12), (4, 0.06)):
            for detune in (-1, 0, 1):
                f = on_grid(f0 * k + detune * 0.5 * k)
                voice += a / 3 * np.sin(2 * np.pi * f * t + rng.uniform(0, 2 * np.pi))
        # slow swell, two whole cycles per loop, each note at its own phase
        swell = 0.75 + 0.25 * np.sin(2 * np.pi * 2 * step * t + i * 1.1)
        voice *= swell * (0.9 ** i)
        gl, gr = dsp.pan_gains(pan)
        out[:, 0] += voice * gl
        out[:, 1] += voice * gr
    for c in range(2):
        out[:, c] = dsp.lowpass(out[:, c], 3200, circular=True)
    out *= 0.25 / np.max(np.abs(out))
    bell = celesta(n, midi_hz(86), rng, 0.5, 1.4) + celesta(n, midi_hz(93), rng, 0.25, 1.0)
    dsp.add_at(out[:, 0], seconds(0.12), bell[:n - seconds(0.12)] * 0.8, wrap=True)
    dsp.add_at(out[:, 1], seconds(0.12), bell[:n - seconds(0.12)] * 0.9, wrap=True)
    ir_l, ir_r = dsp.reverb_ir(np.random.default_rng(53), length=2.4)
    out[:, 0] += 0.5 * dsp.circular_convolve(out[:, 0], ir_l)
    out[:, 1] += 0.5 * dsp.circular_convolve(out[:, 1], ir_r)
    return out


EFFECTS = [
    # name, file, builder, seed
    ("buttonclick", "buttonclick.wav", wood_click, 101),
    ("buttonMO", "buttonMO.wav", hover_tick, 102),
    ("buttonclick2", "buttonclick2.wav", tile_clack, 103),
    ("buttonclick3", "buttonclick3.ogg", match_chime, 104),
    ("applause", "applause.ogg", applause, 105),
    ("splash", "splash.wav", splash_loop, 106),
]
