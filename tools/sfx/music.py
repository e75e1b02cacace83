"""The three music pieces: composed from chord progressions and seeded motifs, played by soft
additive instruments (plucked strings, marimba, flute, pads, piano) in a shared room."""
import numpy as np

from dsp import RATE, bandpass, convolve, env, n_of, norm, room, times, white
from registry import sound

MAJOR = (0, 2, 4, 5, 7, 9, 11)

# Chords as semitones above the key's tonic.
CHORDS = {
    "I": (0, 4, 7), "Imaj7": (0, 4, 7, 11), "ii": (2, 5, 9), "ii7": (2, 5, 9, 12),
    "iii": (4, 7, 11), "III": (4, 8, 11), "IV": (5, 9, 12), "IVmaj7": (5, 9, 12, 16),
    "V": (7, 11, 14), "V7": (7, 11, 14, 17), "vi": (9, 12, 16), "vi7": (9, 12, 16, 19),
    "Vsus": (7, 12, 14),
}


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


# ---------------------------------------------------------------------------------------
# Instruments: each returns a mono note of `seconds` plus its natural ring

def pluck(freq, seconds, vel, r):
    """A nylon-string pluck: bright partials that die faster than the fundamental."""
    ring = min(2.5, 1.6 * (220.0 / freq) ** 0.4)
    n = n_of(min(seconds + 0.15, ring))
    t = times(n)
    out = np.zeros(n)
    for k in range(1, 16):
        fk = k * freq * (1 + 0.00015 * k * k)
        if fk > 12000:
            break
        a = abs(np.sin(k * np.pi * 0.27)) / k * (0.6 + 0.4 * vel)
        out += a * np.sin(2 * np.pi * fk * t) * np.exp(-6.9 * t / (ring / (1 + 0.35 * (k - 1))))
    out *= np.minimum(1.0, t / 0.003)
    return _release(out, seconds, 0.12) * vel


def marimba(freq, seconds, vel, r):
    ring = min(1.6, 0.9 * (440.0 / freq) ** 0.5)
    n = n_of(ring)
    t = times(n)
    out = np.zeros(n)
    for ratio, amp, d in ((1.0, 1.0, ring), (3.98, 0.28 * vel, ring * 0.22),
                          (9.2, 0.07 * vel, ring * 0.08)):
        if freq * ratio < 15000:
            out += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-6.9 * t / d)
    mallet = white(r, n_of(0.006)) * np.linspace(1, 0, n_of(0.006)) * 0.05
    out[:len(mallet)] += mallet
    out *= np.minimum(1.0, t / 0.002)
    return out * vel


def flute(freq, seconds, vel, r):
    n = n_of(seconds + 0.15)
    t = times(n)
    depth = 0.005 * np.clip((t - 0.3) / 0.4, 0, 1)  # vibrato grows in after the attack
    f = freq * (1 + depth * np.sin(2 * np.pi * 5.0 * t))
    ph = 2 * np.pi * np.cumsum(f) / RATE
    tone = np.sin(ph) + 0.3 * np.sin(2 * ph) + 0.1 * np.sin(3 * ph) + 0.04 * np.sin(4 * ph)
    breath = bandpass(white(r, n), freq * 2, 2.5)
    e = env(n, [(0, 0), (0.07, 1), (max(0.08, seconds), 0.85), (seconds + 0.15, 0)])
    return (tone + norm(breath) * 0.025) * e * vel * 0.6


def pad(freq, seconds, vel, r):
    """Soft strings: three detuned voices with a slow swell and a long release."""
    n = n_of(seconds + 1.2)
    t = times(n)
    out = np.zeros(n)
    for cents in (-6.0, 0.0, 6.5):
        f = freq * 2 ** (cents / 1200) * (1 + 0.002 * np.sin(2 * np.pi * 0.3 * t + cents))
        ph = 2 * np.pi * np.cumsum(f) / RATE
        for k in range(1, 24):
            if k * freq > 2400:
                break
            out += np.sin(k * ph + k * cents) / k / (1 + (k * freq / 900.0) ** 2)
    e = env(n, [(0, 0), (min(0.9, seconds * 0.5), 1), (seconds, 0.9), (seconds + 1.2, 0)])
    return out * e * vel * 0.25


def bass(freq, seconds, vel, r):
    n = n_of(seconds + 0.1)
    t = times(n)
    ph = 2 * np.pi * freq * t
    tone = np.sin(ph) + 0.25 * np.sin(2 * ph) + 0.08 * np.sin(3 * ph)
    tone *= np.exp(-t / 1.4) * np.minimum(1.0, t / 0.01)
    return _release(tone, seconds, 0.08) * vel * 0.8


def piano(freq, seconds, vel, r):
    """A soft felt piano: slightly stretched partials, two strings beating gently."""
    ring = min(6.0, 4.0 * (261.0 / freq) ** 0.7)
    n = n_of(min(seconds + 0.4, ring))
    t = times(n)
    out = np.zeros(n)
    bright = 1.6 - 0.6 * vel
    for k in range(1, 14):
        fk = k * freq * np.sqrt(1 + 0.0004 * k * k)
        if fk > 10000:
            break
        a = 1.0 / k ** bright
        d = ring / (1 + 0.3 * (k - 1))
        fast = 0.35 * np.exp(-t / 0.25) + 0.65 * np.exp(-6.9 * t / d)
        beat = 0.5 * (np.sin(2 * np.pi * fk * t) + np.sin(2 * np.pi * fk * 1.0007 * t + 0.3))
        out += a * beat * fast
    hammer = bandpass(white(r, n_of(0.01)), freq * 3, 1.0) * np.linspace(1, 0, n_of(0.01))
    out[:len(hammer)] += hammer * 0.04
    out *= np.minimum(1.0, t / 0.003)
    return _release(out, seconds, 0.25) * vel


def _release(x, seconds, rel):
    """Damps a ringing note after it is let go."""
    n = len(x)
    start = n_of(seconds)
    if start >= n:
        return x
    tail = np.exp(-np.arange(n - start) / (rel * RATE) * 3)
    x = x.copy()
    x[start:] *= tail
    return x


INSTRUMENTS = {"pluck": pluck, "marimba": marimba, "flute": flute, "pad": pad, "bass": bass,
               "piano": piano}


# ---------------------------------------------------------------------------------------
# Composition

class Score:
    def __init__(self, tempo, key, beats_per_bar=4):
        self.beat = 60.0 / tempo
        self.key = key
        self.bar = beats_per_bar
        self.notes = []  # (start beat, beats, midi, instrument, velocity, pan)

    def add(self, at, beats, midi, inst, vel, pan=0.0):
        self.notes.append((at, beats, midi, inst, vel, pan))


def chord_notes(key, name, low):
    """The chord's pitches, the lowest at or above `low`."""
    pcs = CHORDS[name]
    base = key + pcs[0]
    while base < low:
        base += 12
    while base - 12 >= low:
        base -= 12
    return [base + p - pcs[0] for p in pcs]


def scale_for(key, name):
    """The key's scale with its notes bent to the chord's own (e.g. G sharp over E major)."""
    tones = set(CHORDS[name])
    out = []
    for s in MAJOR:
        bent = [c % 12 for c in tones if abs((c - s) % 12) == 1 or abs((s - c) % 12) == 1]
        chord_has = any((c - s) % 12 == 0 for c in tones)
        out.append(s if chord_has or not bent or s in (0, 5) else bent[0])
    return sorted(set((key + s) % 12 for s in out))


def snap(midi, pcs):
    """The nearest pitch whose pitch class is in pcs."""
    for d in (0, 1, -1, 2, -2, 3, -3):
        if (midi + d) % 12 in pcs:
            return midi + d
    return midi


def step(midi, steps, pcs):
    """Moves `steps` scale steps (pitch classes pcs) from midi."""
    m = midi
    direction = 1 if steps > 0 else -1
    for _ in range(abs(steps)):
        m += direction
        while m % 12 not in pcs:
            m += direction
    return m


RHYTHMS = [(1, 1, 2), (0.5, 0.5, 1, 2), (1.5, 0.5, 2), (2, 1, 1), (1, 0.5, 0.5, 2), (3, 1),
           (1, 1, 1, 1), (0.5, 0.5, 0.5, 0.5, 2), (1.5, 0.5, 1, 1)]
SLOW_RHYTHMS = [(2, 2), (3, 1), (4,), (2, 1, 1), (1.5, 0.5, 2)]


CADENCES = [(2, 2), (3, 1), (4,), (1, 3)]


def motif(r, bars, rhythms):
    """A four-bar phrase: two different bars, the first one's rhythm again with a new contour,
    and a resting bar that closes it."""
    def contour(rh):
        return [(d, int(r.choice((-2, -1, -1, 1, 1, 2, 0, 3, -3)))) for d in rh]
    first = int(r.integers(len(rhythms)))
    second = (first + 1 + int(r.integers(len(rhythms) - 1))) % len(rhythms)
    close = CADENCES[int(r.integers(len(CADENCES)))]
    return [contour(rhythms[first]), contour(rhythms[second]), contour(rhythms[first]),
            contour(close)][:bars]


def melody(score, r, at, chords, idea, low, high, inst, vel, pan, start, end_on_root=False,
           vary=0.0):
    """Plays `idea` over `chords` (one per bar) from beat `at`; returns the last pitch."""
    pitch = start
    key = score.key
    for b, name in enumerate(chords):
        bar = idea[b % len(idea)]
        pcs = scale_for(key, name)
        tones = {(key + c) % 12 for c in CHORDS[name]}
        pos = 0.0
        for i, (d, mv) in enumerate(bar):
            if vary and r.uniform() < vary:
                mv = int(r.choice((-2, -1, 1, 2)))
            pitch = step(pitch, mv, pcs) if mv else pitch
            if pos in (0.0, score.bar / 2):  # strong beats sit on the chord
                pitch = snap(pitch, tones)
            while pitch > high:
                pitch -= 12
            while pitch < low:
                pitch += 12
            last_bar = b == len(chords) - 1
            if last_bar and i == len(bar) - 1:
                target = tones if not end_on_root else {(key + CHORDS[name][0]) % 12}
                pitch = snap(pitch, target)
            score.add(at + b * score.bar + pos, d, pitch, inst,
                      vel * (1.0 if pos == 0 else 0.85) * r.uniform(0.9, 1.05), pan)
            pos += d
    return pitch


def arpeggio(score, at, chords, low, inst, vel, pan, pattern, unit):
    """Broken chords: pattern indexes chord tones (index 3 = root an octave up)."""
    for b, name in enumerate(chords):
        ns = chord_notes(score.key, name, low)
        ns = ns + [ns[0] + 12, ns[1] + 12, ns[2] + 12]
        for i, idx in enumerate(pattern):
            score.add(at + b * score.bar + i * unit, unit * 1.8, ns[idx], inst,
                      vel * (1.0 if i == 0 else 0.8), pan)


def held(score, at, chords, low, inst, vel, pan, beats=None, spread=0.0):
    for b, name in enumerate(chords):
        for i, m in enumerate(chord_notes(score.key, name, low)):
            score.add(at + b * score.bar + i * spread, (beats or score.bar) - i * spread, m,
                      inst, vel, pan + (i - 1) * 0.25)


def bassline(score, at, chords, low, inst, vel, beats_on):
    for b, name in enumerate(chords):
        root = chord_notes(score.key, name, low)[0]
        fifth = root + 7
        for j, beat in enumerate(beats_on):
            dur = (beats_on[j + 1] if j + 1 < len(beats_on) else score.bar) - beat
            score.add(at + b * score.bar + beat, dur, root if j % 2 == 0 else fifth, inst,
                      vel, 0.0)


# ---------------------------------------------------------------------------------------
# Performance

def perform(score, r, tail=3.0, spread=0.05, wet=0.28, room_s=2.2, level_db=-16.0):
    """Renders the score to stereo with a little human timing and a shared room."""
    end = max(at + d for at, d, *_ in score.notes) * score.beat + tail
    n = n_of(end)
    out = np.zeros((n, 2))
    for at, beats, midi, inst, vel, pan in score.notes:
        x = INSTRUMENTS[inst](hz(midi), beats * score.beat, vel, r)
        start = n_of(at * score.beat + r.normal(0, 0.006)) if at > 0 else 0
        a = (np.clip(pan, -1, 1) + 1) * np.pi / 4
        take = min(len(x), n - start)
        out[start:start + take, 0] += x[:take] * np.cos(a)
        out[start:start + take, 1] += x[:take] * np.sin(a)
    wet_l = convolve(out[:, 0], room(room_s, r, 5000))[:n]
    wet_r = convolve(out[:, 1], room(room_s, r, 5000))[:n]
    mixed = out * (1 - wet) + np.stack([wet_l, wet_r], axis=1) * wet * 1.6
    # end where the last chord has all but died away, with a gentle fade, not on silence
    loud = np.nonzero(np.max(np.abs(mixed), axis=1) > np.max(np.abs(mixed)) * 10 ** (-50 / 20))
    n = min(n, int(loud[0][-1]) + n_of(0.3))
    end = n / RATE
    mixed = mixed[:n] * env(n, [(0, 1), (end - 2.0, 1), (end, 0)])[:, None]
    rms = np.sqrt(np.mean(mixed ** 2))
    mixed *= 10 ** (level_db / 20) / rms
    return mixed


# ---------------------------------------------------------------------------------------
# The pieces

@sound("island", quality=2, rate=32000)
def island(r):
    """Calm island theme: plucked strings in eighths, a marimba tune, soft bass."""
    s = Score(96, 55)  # G major
    a = ["I", "vi", "IV", "V", "I", "vi", "ii", "V"]
    a2 = ["I", "vi", "IV", "V", "IV", "V", "I", "I"]
    b = ["IV", "V", "iii", "vi", "ii", "V", "I", "Vsus"]
    idea_a = motif(r, 4, RHYTHMS)
    idea_b = motif(r, 4, RHYTHMS)
    form = [("intro", ["I", "vi", "IV", "V"]), ("a", a), ("a2", a2), ("b", b), ("a", a),
            ("a2", a2), ("outro", ["IV", "V", "I"])]
    at = 0.0
    pitch = 74
    for part, chords in form:
        arpeggio(s, at, chords, 50, "pluck", 0.32, -0.35, (0, 2, 3, 2, 1, 2, 3, 2), 0.5)
        bassline(s, at, chords, 40, "bass", 0.45, (0, 2))
        if part in ("a", "a2"):
            pitch = melody(s, r, at, chords, idea_a, 67, 86, "marimba", 0.95, 0.3, pitch,
                           end_on_root=part == "a2", vary=0.15 if part == "a2" else 0.0)
        elif part == "b":
            pitch = melody(s, r, at, chords, idea_b, 67, 86, "marimba", 0.9, 0.3, pitch)
            held(s, at, chords, 62, "pad", 0.18, 0.0)
        at += len(chords) * s.bar
    s.add(at, 4, 43, "bass", 0.6)
    for m in (55, 59, 62, 67):
        s.add(at, 6, m, "pluck", 0.4, -0.2)
    s.add(at, 4, 79, "marimba", 0.5, 0.3)
    return perform(s, r, tail=4.0)


@sound("lagoon", quality=2, rate=32000)
def lagoon(r):
    """Gentle flowing piece: warm pads, a flute-like lead, slow broken chords."""
    s = Score(72, 53)  # F major
    a = ["Imaj7", "vi7", "IVmaj7", "V", "Imaj7", "vi7", "ii7", "V"]
    b = ["ii7", "V", "iii", "vi", "IVmaj7", "V", "Imaj7", "Vsus"]
    idea_a = motif(r, 4, SLOW_RHYTHMS)
    idea_b = motif(r, 4, SLOW_RHYTHMS)
    form = [("intro", ["Imaj7", "IVmaj7"]), ("a", a), ("a2", a), ("b", b), ("a", a),
            ("outro", ["IVmaj7", "Imaj7"])]
    at = 0.0
    pitch = 72
    for part, chords in form:
        held(s, at, chords, 53, "pad", 0.35, 0.0)
        bassline(s, at, chords, 38, "bass", 0.45, (0,))
        arpeggio(s, at, chords, 65, "marimba", 0.22, 0.45, (0, 1, 2, 3), 1.0)
        if part.startswith("a"):
            pitch = melody(s, r, at, chords, idea_a, 65, 84, "flute", 0.55, -0.2, pitch,
                           end_on_root=part == "a2", vary=0.2 if part == "a2" else 0.0)
        elif part == "b":
            pitch = melody(s, r, at, chords, idea_b, 65, 84, "flute", 0.5, -0.2, pitch)
        at += len(chords) * s.bar
    for m in (53, 57, 60, 64):
        s.add(at, 6, m, "pad", 0.35, 0.0)
    s.add(at, 6, 41, "bass", 0.45)
    s.add(at, 3, 72, "flute", 0.45, -0.2)
    return perform(s, r, tail=5.0, wet=0.35, room_s=3.0)


@sound("evening", quality=2, rate=32000)
def evening(r):
    """Slow warm evening piece: soft piano chords with a sparse tune above them."""
    s = Score(63, 48)  # C major, leaning to A minor
    a = ["vi", "IV", "I", "V", "ii", "vi", "III", "vi"]
    b = ["IV", "V", "iii", "vi", "ii", "V", "I", "III"]
    idea_a = motif(r, 4, SLOW_RHYTHMS)
    idea_b = motif(r, 4, SLOW_RHYTHMS)
    form = [("intro", ["vi", "IV"]), ("a", a), ("b", b), ("a2", a), ("outro", ["IV", "vi"])]
    at = 0.0
    pitch = 76
    for part, chords in form:
        for bar, name in enumerate(chords):
            root = chord_notes(s.key, name, 36)[0]
            s.add(at + bar * s.bar, 2, root, "piano", 0.5, -0.3)
            s.add(at + bar * s.bar + 2, 2, root + 7, "piano", 0.35, -0.3)
        arpeggio(s, at, chords, 55, "piano", 0.3, -0.1, (0, 1, 2, 1), 1.0)
        if part in ("a", "a2"):
            pitch = melody(s, r, at, chords, idea_a, 67, 84, "piano", 0.55, 0.25, pitch,
                           end_on_root=True, vary=0.2 if part == "a2" else 0.0)
        elif part == "b":
            pitch = melody(s, r, at, chords, idea_b, 67, 84, "piano", 0.5, 0.25, pitch)
            held(s, at, chords, 57, "pad", 0.12, 0.0)
        at += len(chords) * s.bar
    for m in (45, 52, 57, 60, 64, 69):
        s.add(at + (m - 45) * 0.02, 6, m, "piano", 0.4, -0.1)
    return perform(s, r, tail=6.0, wet=0.3, room_s=2.6)
