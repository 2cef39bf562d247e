"""The game's music: a calm piece in D major pentatonic for a plucked zither
(guzheng-like), a bamboo flute, a soft pad, a sine bass and light hand
percussion, 72 beats a minute, 52 bars (about 2 min 53 s).

The whole piece is rendered into one loop buffer: notes that ring past the
end, the echoes and the reverb tail continue at the start, so the file loops
without a seam.

Sections (bars):  0 intro · 4 A (zither tune) · 12 B (flute tune over zither
arpeggios) · 20 C (zither and flute answer each other) · 28 D (zither solo,
no drums) · 36 E (low flute song over sparse zither) · 44 F (bells and high
zither, no drums) · 52 A' (tune again with a flute counter-line) · 60 outro,
which leads back into the intro.
"""
import numpy as np

import dsp
from dsp import RATE, timeline, midi_hz

BEAT = 36750            # samples per beat at 72 bpm (44100 * 60 / 72)
EIGHTH = BEAT // 2
BAR = BEAT * 4
BARS = 68
LENGTH = BAR * BARS

SCALE = [0, 2, 4, 7, 9]  # D major pentatonic: D E F# A B


def deg(d, base=62):
    """Scale degree to MIDI note: 0 = D4, 5 = D5, -1 = B3."""
    return base + SCALE[d % 5] + 12 * (d // 5)


# Pad voicings and bass roots.
CHORDS = {
    "D": ([50, 57, 62, 64, 69], 38, [0, 2, 3]),
    "Bm": ([47, 54, 59, 62, 66], 35, [4, 0, 2]),
    "G": ([43, 50, 57, 59, 62], 43, [4, 0]),
    "A": ([45, 52, 57, 59, 64], 45, [3, 1]),
    "Em": ([52, 59, 64, 66, 71], 40, [1, 4]),
}

PROGRESSION = (
    ["D", "D", "Bm", "Bm"]                                # intro
    + ["D", "D", "Bm", "Bm", "G", "G", "A", "A"]          # A
    + ["D", "Bm", "G", "A", "D", "Bm", "G", "A"]          # B
    + ["Em", "Em", "G", "G", "Bm", "Bm", "A", "A"]        # C
    + ["G", "A", "Bm", "D", "G", "A", "D", "D"]           # D
    + ["Em", "G", "D", "A", "Em", "G", "Bm", "A"]         # E
    + ["D", "Bm", "G", "A", "D", "Bm", "G", "A"]          # F
    + ["D", "D", "Bm", "Bm", "G", "G", "A", "A"]          # A'
    + ["G", "G", "D", "D", "Bm", "Bm", "A", "A"]          # outro
)
assert len(PROGRESSION) == BARS

# The zither tune: (degree, start, length) in eighths within a two-bar phrase.
TUNE_A = [
    [(3, 0, 2), (4, 2, 1), (5, 3, 3), (4, 6, 1), (3, 7, 1), (2, 8, 3), (1, 11, 1), (2, 12, 4)],
    [(4, 0, 2), (5, 2, 1), (6, 3, 3), (5, 6, 2), (4, 8, 2), (3, 10, 2), (4, 12, 4)],
    [(5, 0, 2), (6, 2, 1), (8, 3, 3), (7, 6, 1), (6, 7, 1), (5, 8, 3), (3, 11, 1), (4, 12, 4)],
    [(6, 0, 3), (5, 3, 1), (3, 4, 2), (4, 6, 2), (3, 8, 2), (1, 10, 2), (3, 12, 4)],
]
# The flute tune, degrees from D5.
TUNE_B = [
    [(2, 0, 4), (3, 4, 2), (2, 6, 2), (1, 8, 6), (0, 14, 2)],
    [(-1, 0, 3), (0, 3, 1), (1, 4, 4), (3, 8, 6), (1, 14, 2)],
    [(3, 0, 4), (4, 4, 2), (5, 6, 2), (4, 8, 4), (3, 12, 2), (2, 14, 2)],
    [(1, 0, 4), (2, 4, 2), (1, 6, 2), (-2, 8, 8)],
]
# Section C: a zither call (one bar) and a flute answer (the next bar).
CALLS = [
    [(6, 0, 1), (7, 1, 1), (9, 2, 2), (8, 4, 1), (6, 5, 1), (4, 6, 2)],
    [(5, 0, 1), (6, 1, 1), (8, 2, 2), (9, 4, 1), (8, 5, 1), (6, 6, 2)],
    [(4, 0, 1), (5, 1, 1), (7, 2, 2), (9, 4, 2), (7, 6, 2)],
    [(3, 0, 2), (6, 2, 2), (8, 4, 2), (6, 6, 1), (5, 7, 1)],
]
ANSWERS = [
    [(1, 0, 3), (0, 3, 1), (-1, 4, 4)],
    [(3, 0, 3), (1, 3, 1), (0, 4, 4)],
    [(4, 0, 2), (3, 2, 2), (2, 4, 4)],
    [(1, 0, 6), (0, 6, 2)],
]
# Section E: a low, legato flute song (degrees from D5), one list per bar.
SONG_E = [
    [(1, 0, 6), (2, 6, 2)], [(0, 0, 4), (-1, 4, 4)], [(0, 0, 3), (2, 3, 1), (3, 4, 4)], [(1, 0, 8)],
    [(4, 0, 6), (3, 6, 2)], [(2, 0, 4), (0, 4, 4)], [(-1, 0, 3), (0, 3, 1), (2, 4, 4)], [(1, 0, 6), (-2, 6, 2)],
]
# Section A': long flute tones under the returning tune (degrees from D5).
COUNTER = [
    [(2, 0, 16)],
    [(1, 0, 8), (-1, 8, 8)],
    [(0, 0, 16)],
    [(1, 0, 8), (-2, 8, 8)],
]
OUTRO = [
    [(5, 0, 4), (3, 4, 4)], [(4, 0, 8)], [(2, 0, 4), (0, 4, 4)], [(1, 0, 8)],
    [(4, 0, 4), (2, 4, 4)], [(3, 0, 8)], [(1, 0, 4), (3, 4, 4)],
    # the last bar climbs into the intro's bell
    [(-2, 0, 4)] + [(d, 4 + i * 0.5, 0.5) for i, d in enumerate([-1, 0, 1, 2, 3, 4, 5, 6])],
]


class Mix:
    """Loop-shaped stereo buses; everything added wraps around the end."""

    def __init__(self):
        self.buses = {}

    def bus(self, name):
        if name not in self.buses:
            self.buses[name] = np.zeros((LENGTH, 2))
        return self.buses[name]

    def add(self, name, start, mono, pan):
        gl, gr = dsp.pan_gains(pan)
        b = self.bus(name)
        dsp.add_at(b[:, 0], start, mono * gl, wrap=True)
        dsp.add_at(b[:, 1], start, mono * gr, wrap=True)


# --- instruments -------------------------------------------------------------------

def zither(midi, length_s, velocity, rng, slide_from=None, vibrato=False):
    """A plucked silk-and-steel string: slightly stretched partials, bright at
    the pluck and mellow as it rings, an optional slide up into the note (the
    left hand pressing the string) and a gentle vibrato on long notes."""
    f0 = midi_hz(midi)
    ring = min(length_s + 2.2, 4.5)
    n = int(ring * RATE)
    t = timeline(n)
    bend = np.ones(n)
    if slide_from is not None:
        ratio = midi_hz(slide_from) / f0
        bend *= 1 + (ratio - 1) * np.exp(-t / 0.045)
    if vibrato:
        depth = 0.006 * np.clip((t - 0.45) / 0.4, 0, 1)
        bend *= 1 + depth * np.sin(2 * np.pi * rng.uniform(4.6, 5.4) * t)
    tau1 = 2.6 * (220.0 / f0) ** 0.35
    freqs, amps, decays = [], [], []
    pos = 0.18  # plucked near the bridge
    for k in range(1, 14):
        fk = k * f0 * np.sqrt(1 + 0.00035 * k * k)
        freqs.append(fk)
        amps.append(abs(np.sin(np.pi * k * pos)) / k ** 1.15)
        decays.append(tau1 / (1 + 0.45 * (k - 1)))
    x = dsp.partials(n, freqs, amps, decays, phases=rng.uniform(0, 2 * np.pi, len(freqs)), bend=bend)
    pick = dsp.bandpass(rng.standard_normal(int(0.006 * RATE)), 3200, 1.0)
    pick *= np.exp(-timeline(len(pick)) / 0.0015)
    x[:len(pick)] += 0.25 * pick / (np.max(np.abs(pick)) + 1e-12) * np.max(np.abs(x[:2000]) + 1e-12)
    x *= np.clip(t / 0.0025, 0, 1)
    # damped by the hand a while after its written length
    damp_at = length_s + 1.6
    x *= np.where(t > damp_at, np.exp(-(t - damp_at) / 0.25), 1.0)
    x = dsp.fade_edges(x, 0.0, 0.05)
    return x * velocity


def flute(midi, length_s, velocity, rng):
    """A bamboo flute: a round tone with a little breath, a soft tongued start,
    and a vibrato that arrives after the note has settled."""
    f0 = midi_hz(midi)
    release = 0.18
    n = int((length_s + release) * RATE)
    t = timeline(n)
    vib_depth = 0.005 * np.clip((t - 0.28) / 0.35, 0, 1)
    bend = 1 + vib_depth * np.sin(2 * np.pi * rng.uniform(4.8, 5.6) * t + rng.uniform(0, 6.28))
    bend *= 1 - 0.008 * np.exp(-t / 0.05)  # a small scoop into the pitch
    amps = [1.0, 0.42, 0.2, 0.1, 0.05, 0.025]
    x = dsp.partials(n, [k * f0 for k in range(1, 7)], amps, [1e9] * 6,
                     phases=rng.uniform(0, 2 * np.pi, 6), bend=bend)
    breath = dsp.bandpass(rng.standard_normal(n), 2 * f0, 3.0) * 0.08
    breath += dsp.lowpass(dsp.highpass(rng.standard_normal(n), 1500), 6000) * 0.015
    x += breath * (0.6 + 0.4 * np.exp(-t / 0.15))
    env = np.clip(t / 0.07, 0, 1) ** 1.3
    env *= np.where(t > length_s, np.exp(-(t - length_s) / (release / 3)), 1.0)
    env *= 1 - 0.12 * np.clip((t - 0.1) / max(length_s, 0.2), 0, 1)  # a breath that eases off
    x = dsp.lowpass(x * env, 5200)
    return dsp.fade_edges(x, 0.0, 0.02) * velocity


def pad_voice(midi, length_s, rng):
    """One note of the pad: three slightly detuned voices of a soft, filtered
    sawtooth-like tone, slow to swell and slow to fade."""
    f0 = midi_hz(midi)
    attack, release = 1.4, 1.8
    n = int((length_s + release) * RATE)
    t = timeline(n)
    x = np.zeros(n)
    for cents in (-5, 0, 5):
        f = f0 * 2 ** (cents / 1200)
        for k in range(1, 9):
            fk = f * k
            if fk > 4000:
                break
            a = 1.0 / k ** 1.7
            x += a * np.sin(2 * np.pi * fk * t + rng.uniform(0, 2 * np.pi))
    env = np.clip(t / attack, 0, 1) ** 2
    env *= np.where(t > length_s, np.exp(-(t - length_s) / (release / 3)), 1.0)
    return x * env / 3


def bass(midi, length_s):
    f0 = midi_hz(midi)
    release = 0.8
    n = int((length_s + release) * RATE)
    t = timeline(n)
    x = np.sin(2 * np.pi * f0 * t) + 0.18 * np.sin(4 * np.pi * f0 * t) + 0.05 * np.sin(6 * np.pi * f0 * t)
    env = np.clip(t / 0.25, 0, 1) * np.where(t > length_s, np.exp(-(t - length_s) / 0.25), 1.0)
    return x * env


def frame_drum(velocity, rng):
    """A soft low hand drum: a thump whose pitch sinks, with a brush of skin."""
    n = int(0.7 * RATE)
    t = timeline(n)
    f = 62 + 28 * np.exp(-t / 0.035)
    body = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t / 0.22)
    body += 0.3 * np.sin(2 * np.pi * 143 * t) * np.exp(-t / 0.08)
    skin = dsp.lowpass(rng.standard_normal(n), 900) * np.exp(-t / 0.02) * 0.25
    x = (body + skin) * np.clip(t / 0.003, 0, 1)
    return dsp.fade_edges(x, 0, 0.05) * velocity


def wood_block(velocity, rng, pitch=1.0):
    n = int(0.2 * RATE)
    x = dsp.partials(n, [720 * pitch, 1640 * pitch, 2580 * pitch], [1.0, 0.45, 0.2], [0.04, 0.025, 0.014],
                     phases=rng.uniform(0, 6.28, 3))
    x *= np.clip(timeline(n) / 0.001, 0, 1)
    return dsp.fade_edges(dsp.lowpass(x, 4000), 0, 0.03) * velocity


def shaker(velocity, rng):
    n = int(0.09 * RATE)
    t = timeline(n)
    x = dsp.bandpass(rng.standard_normal(n), 6500, 0.8)
    x *= (t / 0.025) * np.exp(1 - t / 0.025)
    return dsp.fade_edges(x, 0, 0.01) * velocity * 0.4


def bowl_bell(velocity, rng):
    """A small temple bell (qing) that marks the start of a section."""
    n = int(5.5 * RATE)
    f0 = midi_hz(86)
    ratios = [1.0, 2.71, 5.12, 8.3]
    x = dsp.partials(n, [f0 * r for r in ratios] + [f0 * 1.003], [1.0, 0.4, 0.15, 0.05, 0.6],
                     [3.2, 1.6, 0.7, 0.35, 2.8], phases=rng.uniform(0, 6.28, 5))
    x *= np.clip(timeline(n) / 0.002, 0, 1)
    return dsp.fade_edges(x, 0, 0.2) * velocity


# --- composition -------------------------------------------------------------------

def _at(bar, eighth):
    return int(round(bar * BAR + eighth * EIGHTH))


def _play_zither_line(mix, rng, notes, bar, velocity=0.55, base=62, pan=-0.2, ornament=0.25,
                      octave_shift=0):
    prev = None
    for d, start, length in notes:
        m = deg(d, base) + 12 * octave_shift
        slide = None
        if prev is not None and m > prev and rng.random() < ornament:
            # slide up from the scale note below
            slide = deg(d - 1, base) + 12 * octave_shift
        jitter = int(rng.normal(0, 0.004) * RATE)
        v = velocity * rng.uniform(0.85, 1.05) * (1.1 if start % 4 == 0 else 1.0)
        note = zither(m, length * EIGHTH / RATE, v, rng, slide_from=slide, vibrato=length >= 4)
        mix.add("zither", max(_at(bar, start) + jitter, 0), note, pan)
        prev = m


def _play_flute_line(mix, rng, notes, bar, velocity=0.32, pan=0.25):
    for d, start, length in notes:
        m = deg(d, 74)
        jitter = int(rng.normal(0, 0.006) * RATE)
        note = flute(m, length * EIGHTH / RATE * 0.97, velocity * rng.uniform(0.9, 1.05), rng)
        mix.add("flute", max(_at(bar, start) + jitter, 0), note, pan)


def _arpeggio(mix, rng, bar, chord, velocity=0.3):
    voicing = CHORDS[chord][0]
    order = [0, 1, 2, 3, 2, 1, 4, 1]
    for i, idx in enumerate(order):
        m = voicing[idx] + 12
        v = velocity * (1.0 if i == 0 else 0.75) * rng.uniform(0.85, 1.05)
        note = zither(m, 1.2, v, rng)
        mix.add("zither", _at(bar, i) + int(rng.normal(0, 0.003) * RATE), note, -0.45 + 0.1 * (i % 3))


def _solo(rng, chord_names):
    """A free zither line for the interlude: a walk on the scale that lands on
    a chord tone at each bar's start and breathes at each bar's end."""
    rhythms = [
        [(0, 2), (2, 1), (3, 1), (4, 3), (7, 1)],
        [(0, 3), (3, 1), (4, 2), (6, 2)],
        [(0, 1), (1, 1), (2, 2), (4, 4)],
        [(0, 4), (4, 2), (6, 2)],
    ]
    lines = []
    d = 5
    for chord in chord_names:
        tones = CHORDS[chord][2]
        rhythm = rhythms[rng.integers(len(rhythms))]
        bar_notes = []
        for j, (start, length) in enumerate(rhythm):
            if j == 0:
                # nearest chord tone in the middle register
                options = [t + 5 * o for t in tones for o in (0, 1, 2) if 3 <= t + 5 * o <= 10]
                d = min(options, key=lambda c: abs(c - d) + rng.random() * 0.5)
            else:
                d = int(np.clip(d + rng.choice([-2, -1, -1, 1, 1, 2]), 3, 10))
            bar_notes.append((d, start, length))
        lines.append(bar_notes)
    return lines


def _section(bar):
    for start, name in ((60, "outro"), (52, "A2"), (44, "F"), (36, "E"), (28, "D"), (20, "C"), (12, "B"),
                        (4, "A"), (0, "intro")):
        if bar >= start:
            return name
    return "intro"


def _sparse_chord(mix, rng, bar, chord, velocity):
    """Three notes of the chord, low to high, at the bar's first, fourth and
    seventh eighth."""
    voicing = CHORDS[chord][0]
    for e, idx in ((0, 0), (3, 2), (6, 4)):
        note = zither(voicing[idx] + 12, 2.0, velocity * rng.uniform(0.85, 1.05), rng, vibrato=e == 6)
        mix.add("zither", _at(bar, e) + int(rng.normal(0, 0.004) * RATE), note, -0.35)


def _rain(mix, rng, bar, chord):
    """High zither notes on the chord, four to a bar, softly and a little
    uneven, with a bell-like ring."""
    tones = CHORDS[chord][2]
    for e in (0, 2, 4, 6):
        d = int(rng.choice(tones)) + 5 * int(rng.choice([2, 2, 3]))
        if d > 13:
            d -= 5
        v = 0.26 * rng.uniform(0.7, 1.05) * (1.0 if e == 0 else 0.85)
        note = zither(deg(d), 1.6, v, rng)
        mix.add("zither", _at(bar, e) + int(rng.normal(0, 0.012) * RATE), note, float(rng.uniform(-0.6, 0.6)))


def compose(rng):
    mix = Mix()

    # pad and bass: one note per chord span, each span held as one sound
    bar = 0
    while bar < BARS:
        chord = PROGRESSION[bar]
        span = 1
        while bar + span < BARS and PROGRESSION[bar + span] == chord and span < 2:
            span += 1
        voicing, root, _ = CHORDS[chord]
        length_s = span * BAR / RATE
        for i, m in enumerate(voicing):
            v = pad_voice(m, length_s + 0.3, rng) * 0.075
            mix.add("pad", _at(bar, 0) - int(0.25 * RATE), v, -0.6 + 1.2 * i / (len(voicing) - 1))
        mix.add("bass", _at(bar, 0), bass(root, length_s - 0.1) * 0.09, 0.0)
        bar += span

    # intro: bell, high harmonics of the zither, a low note
    mix.add("bell", _at(0, 0), bowl_bell(0.22, rng), 0.1)
    for b, d, s in ((0, 10, 2), (1, 7, 4), (2, 9, 2), (3, 8, 4)):
        _play_zither_line(mix, rng, [(d, s, 4)], b, velocity=0.32, pan=0.3, ornament=0)
    for b, m in ((0, 50), (2, 47)):
        mix.add("zither", _at(b, 0), zither(m, 3.0, 0.4, rng, vibrato=True), -0.3)

    # A: the tune
    for i, phrase in enumerate(TUNE_A):
        _play_zither_line(mix, rng, phrase, 4 + 2 * i, velocity=0.55)
    mix.add("bell", _at(12, 0), bowl_bell(0.16, rng), -0.2)

    # B: flute tune over zither arpeggios
    for i, phrase in enumerate(TUNE_B):
        _play_flute_line(mix, rng, phrase, 12 + 2 * i)
    for b in range(12, 20):
        _arpeggio(mix, rng, b, PROGRESSION[b], velocity=0.24)

    # C: call and answer, higher
    mix.add("bell", _at(20, 0), bowl_bell(0.16, rng), 0.25)
    for i in range(4):
        _play_zither_line(mix, rng, CALLS[i], 20 + 2 * i, velocity=0.5, pan=-0.3, ornament=0.35)
        _play_flute_line(mix, rng, ANSWERS[i], 21 + 2 * i, velocity=0.3, pan=0.35)

    # D: zither alone, free
    mix.add("bell", _at(28, 0), bowl_bell(0.2, rng), 0.0)
    for i, notes in enumerate(_solo(rng, PROGRESSION[28:36])):
        _play_zither_line(mix, rng, notes, 28 + i, velocity=0.48, pan=-0.1, ornament=0.3)

    # E: the flute sings low over a sparse zither
    mix.add("bell", _at(36, 0), bowl_bell(0.14, rng), 0.2)
    for i, notes in enumerate(SONG_E):
        _play_flute_line(mix, rng, notes, 36 + i, velocity=0.3, pan=0.2)
        _sparse_chord(mix, rng, 36 + i, PROGRESSION[36 + i], velocity=0.26)

    # F: bells and high zither notes like rain on a roof, the pad beneath
    mix.add("bell", _at(44, 0), bowl_bell(0.2, rng), -0.25)
    for i in range(8):
        _rain(mix, rng, 44 + i, PROGRESSION[44 + i])
        if i % 2 == 0:
            # a long, low flute tone on the chord's first tone (D5 to F#5, or A4, B4)
            root = CHORDS[PROGRESSION[44 + i]][2][0]
            _play_flute_line(mix, rng, [(root if root <= 2 else root - 5, 0, 14)], 44 + i, velocity=0.14, pan=0.45)
    mix.add("bell", _at(48, 0), bowl_bell(0.12, rng), 0.3)

    # A': the tune an octave up in its second half, flute holding long tones
    mix.add("bell", _at(52, 0), bowl_bell(0.16, rng), -0.15)
    for i, phrase in enumerate(TUNE_A):
        _play_zither_line(mix, rng, phrase, 52 + 2 * i, velocity=0.5, octave_shift=1 if i >= 2 else 0)
        _play_flute_line(mix, rng, COUNTER[i], 52 + 2 * i, velocity=0.2, pan=0.4)

    # outro: sparse notes that settle and climb back into the intro
    for i, notes in enumerate(OUTRO):
        _play_zither_line(mix, rng, notes, 60 + i, velocity=0.42 if i < 7 else 0.36, pan=0.05, ornament=0.2)

    # percussion
    for bar in range(BARS):
        section = _section(bar)
        drum = {"A": {0: 1.0, 4: 0.6}, "B": {0: 1.0, 3: 0.4, 4: 0.7}, "C": {0: 1.0, 4: 0.7, 6: 0.4},
                "E": {0: 0.55}, "A2": {0: 1.0, 4: 0.6},
                "outro": {0: 0.6} if bar % 2 == 0 else {}}.get(section, {})
        for e, v in drum.items():
            mix.add("drums", _at(bar, e) + int(rng.normal(0, 0.003) * RATE),
                    frame_drum(0.5 * v * rng.uniform(0.9, 1.05), rng), 0.0)
        block = {"A": {3: 0.5, 7: 0.7}, "B": {1: 0.5, 3: 0.6, 5: 0.5, 7: 0.8},
                 "C": {1: 0.5, 3: 0.6, 5: 0.5, 7: 0.8}, "E": {7: 0.45}, "A2": {7: 0.6}}.get(section, {})
        for e, v in block.items():
            mix.add("drums", _at(bar, e) + int(rng.normal(0, 0.003) * RATE),
                    wood_block(0.09 * v * rng.uniform(0.85, 1.1), rng, pitch=1.0 if e != 7 else 0.84), 0.35)
        if section in ("C", "E"):
            level = 0.05 if section == "C" else 0.03
            for e in range(8):
                mix.add("drums", _at(bar, e) + int(rng.normal(0, 0.004) * RATE),
                        shaker(level * (1.0 if e % 2 else 0.6) * rng.uniform(0.8, 1.1), rng), -0.4)
    return mix


def echo(bus, delay, feedback, repeats, tone):
    """Ping-pong echo on a loop bus: each repeat is the previous one shifted
    (around the loop), darker, and swapped between the sides."""
    out = bus.copy()
    tap = bus.copy()
    for _ in range(repeats):
        tap = np.roll(tap, delay, axis=0)[:, ::-1] * feedback
        tap = np.stack([dsp.lowpass(tap[:, c], tone, circular=True) for c in range(2)], axis=1)
        out += tap
    return out


def render(seed=2026):
    rng = np.random.default_rng(seed)
    mix = compose(rng)
    b = mix.buses
    zither_bus = echo(b["zither"], int(EIGHTH * 1.5), 0.28, 3, 3500)
    dry = (zither_bus * 1.0 + b["flute"] * 1.0 + b["pad"] * 1.0 + b["bass"] * 1.0
           + b["drums"] * 1.0 + b["bell"] * 1.0)
    send = (zither_bus * 0.32 + b["flute"] * 0.45 + b["pad"] * 0.35 + b["drums"] * 0.2 + b["bell"] * 0.55)
    ir_l, ir_r = dsp.reverb_ir(np.random.default_rng(seed + 1), length=3.0, rt60_low=2.6, rt60_high=1.0)
    wet = np.stack([dsp.circular_convolve(send[:, 0], ir_l), dsp.circular_convolve(send[:, 1], ir_r)], axis=1)
    out = dry + wet * 0.9
    # clear the sub-bass rumble, soften the very top
    def master_eq(f):
        f = np.maximum(f, 1e-9)
        return 1 / np.sqrt(1 + (35 / f) ** 4) / np.sqrt(1 + (f / 14000) ** 4)

    out = np.stack([dsp.spectral_filter(out[:, c], master_eq, circular=True) for c in range(2)], axis=1)
    return out
