"""Small signal toolkit for the game's sound effects and music (numpy only).

Everything here is deterministic: every random source takes an explicit
numpy Generator made from a fixed seed by the caller.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100


def seconds(n):
    return int(round(n * RATE))


def timeline(n_samples):
    return np.arange(n_samples) / RATE


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


# --- envelopes ---------------------------------------------------------------

def env_adsr(n, attack, decay, sustain, release, hold=None):
    """Linear-in-dB attack/decay/sustain/release over n samples (times in s)."""
    t = timeline(n)
    a = max(attack, 1e-4)
    e = np.ones(n)
    e[t < a] = (t[t < a] / a) ** 1.5
    d_mask = (t >= a)
    e[d_mask] = sustain + (1 - sustain) * np.exp(-(t[d_mask] - a) / max(decay, 1e-4))
    if hold is not None:
        r_mask = t >= hold
        e[r_mask] *= np.exp(-(t[r_mask] - hold) / max(release, 1e-4))
    return e


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    """Short raised-cosine ramps so a sound starts and stops without a click."""
    y = x.copy()
    ni, no = seconds(fade_in), seconds(fade_out)
    if ni > 0:
        y[:ni] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, ni))
    if no > 0:
        y[-no:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, no))
    return y


# --- filters (zero phase, in the frequency domain) ---------------------------

def _freqs(n):
    return np.fft.rfftfreq(n, 1.0 / RATE)


def spectral_filter(x, gain_of_freq, circular=False):
    """Filters x by a real gain curve. Non-circular signals are padded so the
    filter's ringing does not wrap around."""
    n = len(x)
    pad = 0 if circular else min(n, seconds(0.05))
    m = n + pad
    X = np.fft.rfft(x, m)
    X *= gain_of_freq(_freqs(m))
    return np.fft.irfft(X, m)[:n]


def lowpass(x, cutoff, order=2, circular=False):
    return spectral_filter(x, lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order)), circular)


def highpass(x, cutoff, order=2, circular=False):
    def g(f):
        r = np.where(f > 0, cutoff / np.maximum(f, 1e-9), 1e9)
        return 1.0 / np.sqrt(1.0 + r ** (2 * order))
    return spectral_filter(x, g, circular)


def bandpass(x, centre, q, circular=False):
    def g(f):
        f = np.maximum(f, 1e-9)
        return 1.0 / np.sqrt(1.0 + q * q * (f / centre - centre / f) ** 2)
    return spectral_filter(x, g, circular)


def a_weight(f):
    f2 = np.asarray(f, dtype=float) ** 2
    num = 12194.0 ** 2 * f2 ** 2
    den = (f2 + 20.6 ** 2) * np.sqrt((f2 + 107.7 ** 2) * (f2 + 737.9 ** 2)) * (f2 + 12194.0 ** 2)
    with np.errstate(divide="ignore", invalid="ignore"):
        g = np.where(den > 0, num / den, 0.0)
    return g * 10 ** (2.0 / 20)


# --- voices --------------------------------------------------------------------

def partials(n, freqs, amps, decays, phases=None, bend=None):
    """Sum of sines; each partial decays exponentially (decay time in s).
    bend, when given, is a per-sample pitch factor applied to every partial."""
    t = timeline(n)
    out = np.zeros(n)
    if bend is None:
        phase_base = 2 * np.pi * t
    else:
        phase_base = 2 * np.pi * np.cumsum(bend) / RATE
    for i, (f, a, d) in enumerate(zip(freqs, amps, decays)):
        if f >= RATE * 0.45 or a == 0:
            continue
        p0 = 0.0 if phases is None else phases[i]
        out += a * np.sin(f * phase_base + p0) * np.exp(-t / d)
    return out


def noise(n, rng):
    return rng.standard_normal(n)


# --- mixing helpers ------------------------------------------------------------

def add_at(buf, start, sig, wrap=False):
    """Adds sig into buf from sample start. With wrap the buffer is a loop:
    whatever runs past its end continues at its beginning."""
    n = len(buf)
    if wrap:
        start %= n
        first = min(len(sig), n - start)
        buf[start:start + first] += sig[:first]
        rest = sig[first:]
        while len(rest) > 0:
            k = min(len(rest), n)
            buf[:k] += rest[:k]
            rest = rest[k:]
    else:
        if start >= n:
            return
        k = min(len(sig), n - start)
        buf[start:start + k] += sig[:k]


def pan_gains(pan):
    """Constant-power pan, -1 left ... +1 right."""
    a = (pan + 1) * np.pi / 4
    return np.cos(a), np.sin(a)


def circular_convolve(x, h):
    """Convolution of a loop with an impulse response: the tail that runs past
    the end of the loop lands on its start, so the loop stays seamless."""
    n = len(x)
    hp = np.zeros(n)
    k = min(len(h), n)
    hp[:k] = h[:k]
    return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(hp), n)


def reverb_ir(rng, length=2.6, rt60_low=2.4, rt60_high=0.9, predelay=0.018, density_early=8):
    """Stereo impulse response of a soft hall: decorrelated noise that decays
    faster in its high bands, plus a few early reflections."""
    n = seconds(length)
    t = timeline(n)
    irs = []
    for ch in range(2):
        total = np.zeros(n)
        bands = [(0, 400, rt60_low), (400, 1800, (rt60_low * 2 + rt60_high) / 3),
                 (1800, 6000, (rt60_low + rt60_high * 2) / 3), (6000, 22050, rt60_high)]
        base = rng.standard_normal(n)
        spectrum = np.fft.rfft(base)
        f = _freqs(n)
        for lo, hi, rt in bands:
            band = np.fft.irfft(spectrum * ((f >= lo) & (f < hi)), n)
            total += band * np.exp(-6.91 * t / rt)
        pre = seconds(predelay)
        total = np.concatenate([np.zeros(pre), total[:n - pre]])
        total[:pre + seconds(0.01)] *= np.linspace(0, 1, pre + seconds(0.01)) ** 2
        for _ in range(density_early):
            d = seconds(rng.uniform(0.008, 0.06))
            total[d] += rng.uniform(-1, 1) * 4.0
        total /= np.sqrt(np.sum(total ** 2))
        irs.append(total)
    return irs[0], irs[1]


# --- measurement -----------------------------------------------------------------

def loudness_db(x, window=0.1):
    """Loudest short-term A-weighted RMS (dBFS): windows of 100 ms, 50 % overlap.
    For a stereo (n, 2) array the channels are averaged in power."""
    if x.ndim == 2:
        chans = [x[:, 0], x[:, 1]]
    else:
        chans = [x]
    powers = None
    for c in chans:
        w = spectral_filter(c, a_weight)
        win = max(seconds(window), 1)
        hop = win // 2
        if len(w) < win:
            w = np.concatenate([w, np.zeros(win - len(w))])
        frames = np.lib.stride_tricks.sliding_window_view(w, win)[::hop]
        p = np.mean(frames ** 2, axis=1)
        powers = p if powers is None else powers + p
    powers /= len(chans)
    return 10 * np.log10(np.max(powers) + 1e-20)


def rms_db(x):
    return 20 * np.log10(np.sqrt(np.mean(np.asarray(x, dtype=float) ** 2)) + 1e-20)


def peak_db(x):
    return 20 * np.log10(np.max(np.abs(x)) + 1e-20)


def normalise(x, target_loudness, peak_ceiling=-1.0):
    """Scales to the target loudness; lowers it further when the peak would
    pass the ceiling. Returns the scaled signal and the gain used (dB)."""
    gain = target_loudness - loudness_db(x)
    over = peak_db(x) + gain - peak_ceiling
    if over > 0:
        gain -= over
    return x * 10 ** (gain / 20), gain


# --- files -------------------------------------------------------------------------

def to_pcm16(x, rng):
    """Float in -1..1 to 16-bit with TPDF dither (seeded, so files are reproducible)."""
    d = (rng.uniform(-0.5, 0.5, x.shape) + rng.uniform(-0.5, 0.5, x.shape))
    y = np.round(x * 32767.0 + d)
    return np.clip(y, -32767, 32767).astype("<i2")


def write_wav(path, x, rng):
    """Writes a mono (n,) or stereo (n, 2) float signal as 16-bit PCM WAV."""
    pcm = to_pcm16(x, rng)
    channels = 1 if pcm.ndim == 1 else pcm.shape[1]
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def write_ogg(path, x, rng, quality=5, serial=20261212):
    """Encodes with oggenc; a fixed serial number keeps the file reproducible."""
    fd, tmp = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    try:
        write_wav(tmp, x, rng)
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial),
                        "--discard-comments", "-o", path, tmp], check=True)
    finally:
        os.unlink(tmp)


def read_audio(path):
    """Reads a WAV, or an Ogg through oggdec, into floats (n,) or (n, 2)."""
    if path.endswith(".ogg"):
        fd, tmp = tempfile.mkstemp(suffix=".wav")
        os.close(fd)
        try:
            subprocess.run(["oggdec", "-Q", "-o", tmp, path], check=True)
            return read_audio(tmp)
        finally:
            os.unlink(tmp)
    with wave.open(path, "rb") as w:
        ch = w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768.0
    return data.reshape(-1, ch) if ch > 1 else data
