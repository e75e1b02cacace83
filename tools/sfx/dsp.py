"""Signal building blocks of the sound generator: noise, filters, envelopes, voices, reverb.

Everything works on float64 numpy arrays at RATE samples a second; nothing reads the clock or
a global random state, so a sound made from the same seed is the same array on every run.
Filters work in the frequency domain: `circular=True` keeps a loop seamless (the filter wraps
around the end), otherwise the signal is padded so nothing spills from its end to its start.
"""
import zlib

import numpy as np

RATE = 44100


def rng(name):
    """A random generator seeded by a sound's name, so sounds do not depend on each other."""
    return np.random.default_rng(zlib.crc32(name.encode("utf-8")))


def n_of(seconds, rate=RATE):
    return int(round(seconds * rate))


def times(n, rate=RATE):
    return np.arange(n) / rate


# ---------------------------------------------------------------------------------------
# Frequency-domain filtering

def shape(x, gain, circular=False, rate=RATE):
    """Filters x by a magnitude response gain(freqs) (zero phase)."""
    n = len(x)
    size = n if circular else _fftsize(n + n_of(0.05, rate))
    spectrum = np.fft.rfft(x, size)
    freqs = np.fft.rfftfreq(size, 1.0 / rate)
    out = np.fft.irfft(spectrum * gain(freqs), size)
    return out[:n]


def _fftsize(n):
    size = 1
    while size < n:
        size *= 2
    return size


def lowpass(x, fc, order=2, circular=False):
    return shape(x, lambda f: 1.0 / np.sqrt(1.0 + (f / fc) ** (2 * order)), circular)


def highpass(x, fc, order=2, circular=False):
    def g(f):
        r = np.maximum(f, 1e-3) / fc
        return 1.0 / np.sqrt(1.0 + r ** (-2 * order))
    return shape(x, g, circular)


def bandpass(x, f0, q, circular=False):
    """A resonance of quality q around f0, unit gain at f0."""
    def g(f):
        r = np.maximum(f, 1e-3) / f0
        return 1.0 / np.sqrt(1.0 + (q * (r - 1.0 / r)) ** 2)
    return shape(x, g, circular)


def tilt(x, db_per_octave, ref=1000.0, circular=False):
    """Slopes the spectrum: -3 makes white noise pink, -6 brown-ish."""
    def g(f):
        r = np.maximum(f, 20.0) / ref
        return r ** (db_per_octave / 6.0206)
    return shape(x, g, circular)


def convolve(x, h, circular=False):
    """Causal convolution (used for resonators and reverb, where the tail must follow)."""
    if circular:
        n = len(x)
        hh = np.zeros(n)
        m = min(n, len(h))
        hh[:m] = h[:m]
        if len(h) > n:  # a tail longer than the loop folds onto it
            for i in range(n, len(h), n):
                part = h[i:i + n]
                hh[:len(part)] += part
        return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(hh), n)
    size = _fftsize(len(x) + len(h))
    return np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(h, size), size)[:len(x) + len(h) - 1]


def modes(x, freqs, decays, amps=None, circular=False):
    """Struck-body resonances: x excites damped sines (frequency, decay time to -60 dB)."""
    amps = np.ones(len(freqs)) if amps is None else amps
    longest = max(decays)
    t = times(n_of(longest))
    h = np.zeros(len(t))
    for f, d, a in zip(freqs, decays, amps):
        h += a * np.exp(-6.9 * t / d) * np.sin(2 * np.pi * f * t)
    out = convolve(x, h, circular)
    return out if circular else out[:len(x)]


# ---------------------------------------------------------------------------------------
# Noise and control signals

def white(r, n):
    return r.standard_normal(n)


def pink(r, n, circular=False):
    return norm(tilt(white(r, n), -3.0, circular=circular))


def brown(r, n, circular=False):
    return norm(tilt(white(r, n), -6.0, circular=circular))


def drift(r, n, rate_hz, circular=True):
    """A smooth random control curve in [0, 1] that changes about rate_hz times a second.

    Made circular by default so it also suits loops."""
    k = max(4, int(n / RATE * rate_hz * 4))
    coarse = r.standard_normal(k)
    spectrum = np.fft.rfft(coarse)
    spectrum[max(2, int(n / RATE * rate_hz)) + 1:] = 0
    smooth = np.fft.irfft(spectrum, k)
    idx = np.arange(n) * k / n
    if circular:
        ext = np.append(smooth, smooth[0])
    else:
        ext = np.append(smooth, smooth[-1])
    out = np.interp(idx, np.arange(k + 1), ext)
    lo, hi = out.min(), out.max()
    return (out - lo) / (hi - lo + 1e-12)


def norm(x):
    """Scales x to a root-mean-square of 1."""
    rms = np.sqrt(np.mean(x ** 2))
    return x / rms if rms > 0 else x


# ---------------------------------------------------------------------------------------
# Envelopes and tones

def env(n, points, rate=RATE, curve=None):
    """Piecewise-linear envelope through (seconds, level) points; held past the last one."""
    ts = np.array([p[0] for p in points]) * rate
    vs = np.array([p[1] for p in points], dtype=float)
    out = np.interp(np.arange(n), ts, vs)
    return out ** curve if curve else out


def decay(n, seconds, attack=0.002, rate=RATE):
    """A quick attack and an exponential fall to -60 dB after `seconds`."""
    t = np.arange(n) / rate
    a = np.minimum(1.0, t / attack) if attack > 0 else 1.0
    return a * np.exp(-6.9 * t / seconds)


def phase(freq, n, rate=RATE):
    """Running phase (radians) of a frequency that may vary per sample."""
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return 2 * np.pi * np.cumsum(f) / rate


def sine(freq, n, rate=RATE):
    return np.sin(phase(freq, n, rate))


def harmonics(freq, n, amps, rate=RATE):
    """A tone of harmonics with the given amplitudes, silent above 90 % of the Nyquist rate."""
    ph = phase(freq, n, rate)
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    out = np.zeros(n)
    for k, a in enumerate(amps, start=1):
        if a == 0:
            continue
        guard = np.clip((0.45 * rate - k * f) / (0.05 * rate), 0.0, 1.0)
        out += a * guard * np.sin(k * ph)
    return out


def glide(n, start, end, curve=1.0):
    """A frequency moving from start to end along a power curve (exponential in pitch)."""
    u = np.linspace(0.0, 1.0, n) ** curve
    return start * (end / start) ** u


# ---------------------------------------------------------------------------------------
# Voices: a glottal-like pulse through moving formants (animals, the castaway)

VOWELS = {  # formant frequencies of a few vowels, for an adult voice
    "a": (800, 1200, 2600), "e": (500, 1800, 2500), "i": (300, 2200, 3000),
    "o": (500, 850, 2500), "u": (330, 750, 2400), "ae": (700, 1700, 2500),
    "er": (500, 1350, 1700), "m": (250, 1000, 2200),
}


def voice(f0, formants, n, bandwidth=(90, 110, 170), tilt_pow=1.2, breath=0.0, r=None,
          scale=1.0):
    """Additive source-filter voice.

    f0: pitch per sample; formants: list of three arrays (per sample) or a vowel name;
    scale shifts every formant (small animals > 1)."""
    if isinstance(formants, str):
        formants = [np.full(n, float(v)) for v in VOWELS[formants]]
    formants = [np.broadcast_to(np.asarray(fm, dtype=float), (n,)) * scale for fm in formants]
    f = np.broadcast_to(np.asarray(f0, dtype=float), (n,))
    ph = phase(f, n)
    out = np.zeros(n)
    kmax = int(0.45 * RATE / max(f.min(), 30.0))
    for k in range(1, min(kmax, 120) + 1):
        fk = k * f
        g = np.zeros(n)
        for fm, bw, lvl in zip(formants, bandwidth, (1.0, 0.6, 0.25)):
            g += lvl / (1.0 + ((fk - fm) / (bw * scale)) ** 2)
        guard = np.clip((0.45 * RATE - fk) / 2000.0, 0.0, 1.0)
        out += g * guard * np.sin(k * ph) / k ** (tilt_pow - 1.0)
    out = norm(out)
    if breath > 0 and r is not None:
        hiss = white(r, n)
        hiss = sum(bandpass(hiss, fm.mean(), 4.0) * lvl
                   for fm, lvl in zip(formants, (1.0, 0.7, 0.4)))
        hiss = lowpass(hiss, 4500.0 * scale, 2)  # breath, not a hiss across the whole band
        out = out + breath * norm(hiss)
    return out


def vibrato(n, rate_hz, depth, r=None, jitter=0.0):
    """A pitch multiplier around 1 with regular vibrato and optional random jitter."""
    t = times(n)
    v = 1.0 + depth * np.sin(2 * np.pi * rate_hz * t)
    if jitter > 0 and r is not None:
        v *= 1.0 + jitter * (drift(r, n, 30.0, circular=False) - 0.5)
    return v


# ---------------------------------------------------------------------------------------
# Space and mixing

def room(seconds, r, bright=4000.0, rate=RATE):
    """An impulse response: decaying noise that darkens as it fades."""
    n = n_of(seconds, rate)
    t = np.arange(n) / rate
    early = white(r, n) * np.exp(-6.9 * t / seconds)
    dark = lowpass(early, bright * 0.3)
    mix = np.exp(-3.0 * t / seconds)
    h = lowpass(early, bright) * mix + dark * (1.0 - mix)
    h[0] = 0.0
    return h / np.sqrt(np.sum(h ** 2))


def reverb(x, r, seconds=1.2, wet=0.25, bright=4000.0, circular=False):
    """Adds a tail; one-shots grow by the tail's length, loops stay the same length."""
    h = room(seconds, r, bright)
    tail = convolve(x, h, circular)
    if circular:
        return x * (1.0 - wet) + tail * wet
    out = np.zeros(len(tail))
    out[:len(x)] = x * (1.0 - wet)
    return out + tail * wet


def place(buf, x, at, loop=False):
    """Adds x into buf starting at sample `at`; in a loop the overhang wraps to the start."""
    at = int(at)
    n = len(buf)
    if loop:
        at %= n
        i = 0
        while i < len(x):
            take = min(len(x) - i, n - at)
            buf[at:at + take] += x[i:i + take]
            i += take
            at = 0
        return buf
    if at >= n:
        return buf
    take = min(len(x), n - at)
    if take > 0:
        buf[at:at + take] += x[:take]
    return buf


def fade(x, inn=0.003, out=0.01):
    """Short fades so a one-shot starts and ends on silence (no clicks)."""
    x = x.copy()
    a, b = n_of(inn), n_of(out)
    if a:
        x[:a] *= np.linspace(0.0, 1.0, a)
    if b:
        x[-b:] *= np.linspace(1.0, 0.0, b)
    return x


def trim(x, floor_db=-70.0, keep=0.02):
    """Drops the silent end of a one-shot (reverb tails below the floor)."""
    level = 10 ** (floor_db / 20) * np.max(np.abs(x))
    loud = np.nonzero(np.abs(x) > level)[0]
    if len(loud) == 0:
        return x
    return x[:min(len(x), loud[-1] + n_of(keep))]


def peak_db(x):
    return 20 * np.log10(np.max(np.abs(x)) + 1e-12)


def rms_db(x):
    return 20 * np.log10(np.sqrt(np.mean(x ** 2)) + 1e-12)


def level(x, peak=-3.0, rms=None):
    """Scales to a peak (dBFS); with `rms`, to that loudness unless the peak would pass `peak`."""
    p = np.max(np.abs(x))
    if p == 0:
        return x
    g = 10 ** (peak / 20) / p
    if rms is not None:
        g = min(g, 10 ** (rms / 20) / np.sqrt(np.mean(x ** 2)))
    return x * g


def soft_clip(x, knee=0.8):
    """Rounds off the rare peaks above the knee instead of clipping them."""
    y = x.copy()
    over = np.abs(y) > knee
    s = np.sign(y[over])
    a = np.abs(y[over]) - knee
    y[over] = s * (knee + (1 - knee) * np.tanh(a / (1 - knee)))
    return y


def stereo(left, right):
    return np.stack([left, right], axis=1)


def pan(x, p):
    """Equal-power placement of a mono signal, p from -1 (left) to 1 (right)."""
    a = (p + 1) * np.pi / 4
    return stereo(x * np.cos(a), x * np.sin(a))


def mix(*parts):
    """Sums signals of different lengths (the shorter ones end in silence)."""
    n = max(len(p) for p in parts)
    out = np.zeros((n,) + parts[0].shape[1:])
    for p in parts:
        out[:len(p)] += p
    return out


def punch(x, drive=2.5):
    """Saturates the loudest instants so short knocks and clicks sound as loud as voices."""
    p = np.max(np.abs(x))
    if p == 0:
        return x
    return np.tanh(drive * x / p) / np.tanh(drive)
