"""Sounds of the world: menu blips, rain and thunder, biome ambiences, water, fire, drum, chest."""
import numpy as np

from dsp import (RATE, bandpass, brown, convolve, decay, drift, env, fade, glide, harmonics,
                 highpass, level, lowpass, modes, n_of, norm, pan, pink, place, punch, reverb,
                 sine, soft_clip, stereo, times, white)
from registry import sound


# ---------------------------------------------------------------------------------------
# Shared pieces

def poisson_times(r, seconds, per_second):
    """Event times of a random process with the given mean rate."""
    count = r.poisson(seconds * per_second)
    return np.sort(r.uniform(0.0, seconds, count))


def bubble(f0, seconds, rise=0.6, tau=None):
    """An air bubble in water: a sine whose pitch climbs as it nears the surface."""
    n = n_of(seconds)
    f = f0 * (1.0 + rise * np.linspace(0.0, 1.0, n) ** 1.5)
    tau = tau or seconds / 3
    return sine(f, n) * decay(n, tau * 6.9, attack=0.001)


def bubbles(r, n, per_second, lo, hi, loud, loop=True, short=(0.015, 0.05)):
    out = np.zeros(n)
    for at in poisson_times(r, n / RATE, per_second):
        f0 = np.exp(r.uniform(np.log(lo), np.log(hi)))
        b = bubble(f0, r.uniform(*short), rise=r.uniform(0.3, 1.2))
        place(out, b * loud * r.uniform(0.2, 1.0) ** 2, n_of(at), loop)
    return out


def clicks(r, n, per_second, loop=True, freqs=(2500, 4000, 6200), sharp=0.004, power=3.0):
    """Crackles: random impulses ringing a few bright resonances."""
    pulses = np.zeros(n)
    for at in poisson_times(r, n / RATE, per_second):
        pulses[n_of(at) % n] += r.uniform(0.0, 1.0) ** power * r.choice((-1.0, 1.0))
    t = times(n_of(sharp * 8))
    h = sum(np.exp(-t / (sharp * r.uniform(0.5, 1.5))) * np.sin(2 * np.pi * f * t)
            for f in freqs)
    h += white(r, len(t)) * np.exp(-t / (sharp * 0.5)) * 0.8
    out = convolve(pulses, h, circular=loop)
    return out if loop else out[:n]


def bands(r, n, centres, weights, q=1.2, circular=True):
    """Noise through several fixed resonances, each faded by its own weight curve.

    A cheap stand-in for a filter whose centre moves: shifting weight between bands moves
    the colour of the sound."""
    src = white(r, n)
    out = np.zeros(n)
    for c, w in zip(centres, weights):
        out += norm(bandpass(src, c, q, circular)) * w
    return out


def sweep_weights(n, centres, path):
    """Weights for `bands` that follow a centre frequency path (Hz per sample)."""
    lc = np.log(np.asarray(centres, dtype=float))
    lp = np.log(path)
    width = (lc[-1] - lc[0]) / max(1, len(lc) - 1)
    return [np.exp(-((lp - c) / width) ** 2) for c in lc]


def loop_stereo(make, r):
    """Builds a loop twice from independent noise for a wide, decorrelated stereo image."""
    return stereo(make(r), make(r))


# ---------------------------------------------------------------------------------------
# Menu

@sound("msg_fail")
def msg_fail(r):
    n = n_of(0.32)
    f = glide(n, 330.0, 235.0, 0.6)
    x = harmonics(f, n, (1.0, 0.3, 0.1)) * env(n, [(0, 0), (0.008, 1), (0.08, 0.7), (0.32, 0)],
                                                  curve=2.0)
    return level(fade(x), peak=-6.0)


def chime(freq, n, ring=0.45):
    t = times(n)
    out = np.zeros(n)
    for ratio, amp, d in ((1.0, 1.0, ring), (2.0, 0.35, ring * 0.5), (3.0, 0.12, ring * 0.3),
                          (4.16, 0.05, ring * 0.2)):
        out += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-6.9 * t / d)
    return out * np.minimum(1.0, t / 0.002)


@sound("msg_ok")
def msg_ok(r):
    n = n_of(0.48)
    x = np.zeros(n)
    place(x, chime(1046.5, n) * 0.8, 0)
    place(x, chime(1568.0, n), n_of(0.085))
    x = reverb(x, r, 0.6, wet=0.18, bright=7000)[:n]
    return level(fade(x, out=0.04), peak=-5.0)


# ---------------------------------------------------------------------------------------
# Rain and thunder

@sound("rain", loop=True, quality=3)
def rain(r):
    n = n_of(6.0)

    def side(r):
        hiss = highpass(lowpass(pink(r, n, True), 9000, 2, True), 600, 2, True)
        hiss *= 0.75 + 0.25 * drift(r, n, 0.4)
        patter = bandpass(white(r, n), 1200, 0.8, True) * (0.6 + 0.4 * drift(r, n, 3.0))
        drops = clicks(r, n, 900, True, freqs=(2800, 4300, 6100), sharp=0.0015, power=2.0)
        splats = clicks(r, n, 60, True, freqs=(900, 1700), sharp=0.006, power=2.0)
        return (norm(hiss) * 0.5 + norm(patter) * 0.25 + norm(drops) * 0.3
                + norm(splats) * 0.15)
    return level(loop_stereo(side, r), peak=-4.0, rms=-19.0)


def thunder(r, seconds, cutoff, attack, rolls, crack=0.0):
    n = n_of(seconds)
    t = times(n)
    body = lowpass(brown(r, n), cutoff, 2) + 0.3 * bandpass(white(r, n), cutoff * 0.7, 1.0)
    shape_ = np.zeros(n)
    for i in range(rolls):
        at = attack + (i / max(1, rolls)) * seconds * 0.45 + r.uniform(0.0, 0.25)
        width = r.uniform(0.25, 0.6)
        strength = r.uniform(0.5, 1.0) * (0.8 ** i)
        rise = np.clip((t - at + 0.12) / 0.12, 0.0, 1.0)
        shape_ += strength * rise * np.exp(-np.maximum(0.0, t - at) / width)
    flutter = 0.6 + 0.4 * drift(r, n, 7.0, circular=False)
    tail = np.exp(-np.maximum(0.0, t - attack) / (seconds * 0.35)) * 0.35
    x = norm(body) * (shape_ * flutter + tail * np.clip(t / attack, 0, 1))
    if crack > 0:
        cn = n_of(0.6)
        c = highpass(white(r, cn), 1500, 2) * decay(cn, 0.45, attack=0.001)
        tear = clicks(r, cn, 120, False, freqs=(1800, 3500, 5000), sharp=0.003, power=1.0)
        c = norm(c) + norm(tear) * 0.8 * env(cn, [(0, 1), (0.35, 0.2), (0.6, 0)])
        place(x, c * crack, 0)
    x = reverb(x, r, 1.8, wet=0.3, bright=2500)[:n]
    return fade(x, inn=0.02, out=0.4)


@sound("thunder1", quality=3)
def thunder1(r):
    return level(thunder(r, 2.6, 180, 0.45, 2), peak=-10.0)


@sound("thunder2", quality=3)
def thunder2(r):
    return level(thunder(r, 3.0, 320, 0.25, 3), peak=-6.0)


@sound("thunder3", quality=3)
def thunder3(r):
    return level(thunder(r, 3.8, 600, 0.12, 5), peak=-3.0)


@sound("thunder4", quality=3)
def thunder4(r):
    # The crack is laid over a body as loud as the loudest rumble, then rounded off, so the
    # strike is the heaviest of the four and not just the sharpest.
    body = thunder(r, 3.8, 900, 0.05, 5)
    x = body / np.sqrt(np.mean(body ** 2)) * 0.2
    cn = n_of(0.6)
    crack = highpass(white(r, cn), 1200, 2) * decay(cn, 0.4, attack=0.001)
    tear = clicks(r, cn, 120, False, freqs=(1800, 3500, 5000), sharp=0.003, power=1.0)
    crack = norm(crack) * 0.25 + norm(tear) * 0.2 * env(cn, [(0, 1), (0.35, 0.2), (0.6, 0)])
    place(x, crack, 0)
    return level(soft_clip(x, 0.45), peak=-1.5)


# ---------------------------------------------------------------------------------------
# Biome ambiences: 8 s stereo loops, every part periodic so the seam cannot be heard

AMB = 8.0


def swell(n, periods, sharpness=2.0, offset=0.0):
    """Slow periodic rise and fall, `periods` times over the loop."""
    ph = np.arange(n) / n * periods + offset
    return (0.5 - 0.5 * np.cos(2 * np.pi * ph)) ** sharpness


def surf(r, n, waves, cutoff=1.0):
    """Waves breaking on sand: a low crash, then the hiss of water running back."""
    low = norm(lowpass(white(r, n), 350 * cutoff, 2, True))
    mid = norm(bandpass(white(r, n), 1100 * cutoff, 0.7, True))
    high = norm(highpass(lowpass(white(r, n), 8000 * cutoff, 2, True), 2500 * cutoff, 2, True))
    crash = swell(n, waves, 6.0)
    wash = swell(n, waves, 2.5, offset=-0.12)
    return low * (0.25 + 0.75 * crash) + mid * (0.15 + 0.6 * crash) + high * 0.5 * wash


def gull(r, seconds=0.55):
    """A gull's cry: a harsh falling 'kee-ow'."""
    n = n_of(seconds)
    f = glide(n, r.uniform(1300, 1500), r.uniform(750, 900), 0.7)
    f *= 1 + 0.03 * np.sin(2 * np.pi * 28 * times(n))
    x = harmonics(f, n, (0.6, 1.0, 0.7, 0.4, 0.25, 0.12))
    return x * env(n, [(0, 0), (0.03, 1), (seconds * 0.6, 0.8), (seconds, 0)])


def crickets(r, n, voices, loud=1.0):
    """Chirping crickets: a high carrier pulsed three or four times per chirp."""
    left, right = np.zeros(n), np.zeros(n)
    t = times(n)
    for i in range(voices):
        carrier = np.sin(2 * np.pi * r.uniform(4000, 5200) * t)
        per = int(r.choice((12, 16, 20)))  # chirps per loop: keeps the loop exact
        pulses = int(r.choice((3, 4)))
        chirp_ph = (t * per / (n / RATE) + r.uniform(0, 1)) % 1.0
        pulse_ph = chirp_ph * 14.0
        gate = (pulse_ph < pulses) * np.sin(np.pi * (pulse_ph % 1.0)) ** 2
        x = carrier * gate * loud * r.uniform(0.4, 1.0)
        p = r.uniform(-0.8, 0.8)
        s = pan(x, p)
        left += s[:, 0]
        right += s[:, 1]
    return stereo(left, right)


def birdsong(r, seconds):
    """One short phrase of a songbird: quick frequency-modulated whistles."""
    notes = r.integers(3, 7)
    base = r.uniform(2500, 4200)
    parts = []
    for _ in range(notes):
        d = r.uniform(0.05, 0.14)
        n = n_of(d)
        f = glide(n, base * r.uniform(0.8, 1.25), base * r.uniform(0.7, 1.4))
        f *= 1 + r.uniform(0, 0.08) * np.sin(2 * np.pi * r.uniform(20, 60) * times(n))
        parts.append(harmonics(f, n, (1.0, 0.12)) * np.sin(np.pi * np.linspace(0, 1, n)) ** 2)
        parts.append(np.zeros(n_of(r.uniform(0.02, 0.07))))
    x = np.concatenate(parts)
    return x[:n_of(seconds)]


def scatter(r, n, make, count, loud, spread=0.8, even=False):
    """Spreads `count` calls made by make(r) over a stereo loop at random places (`even`:
    one in each equal slice of the loop, so they never bunch up)."""
    out = np.zeros((n, 2))
    if even:
        size = n / RATE / count
        slots = np.arange(count) * size + r.uniform(0, size * 0.6, count)
    else:
        slots = np.sort(r.uniform(0, n / RATE, count))
    for at in slots:
        x = make(r) * loud * r.uniform(0.5, 1.0)
        s = pan(x, r.uniform(-spread, spread))
        place(out[:, 0], s[:, 0], n_of(at), True)
        place(out[:, 1], s[:, 1], n_of(at), True)
    return out


def wind(r, n, centre, q, gust_rate, floor=0.4):
    w = norm(bandpass(pink(r, n, True), centre, q, True))
    return w * (floor + (1 - floor) * drift(r, n, gust_rate))


@sound("amb_sea", loop=True, quality=3)
def amb_sea(r):
    n = n_of(AMB)
    sw = swell(n, 2, 1.5)

    def side(r):
        deep = norm(lowpass(brown(r, n, True), 280, 2, True)) * (0.35 + 0.65 * sw)
        slosh = norm(bandpass(white(r, n), 500, 1.0, True)) * 0.25 * swell(n, 2, 3.0, 0.1)
        return deep + slosh + wind(r, n, 700, 0.8, 0.4) * 0.3
    return level(loop_stereo(side, r), peak=-4.0, rms=-22.0)


@sound("amb_shallows", loop=True, quality=3)
def amb_shallows(r):
    n = n_of(AMB)

    def side(r):
        laps = np.zeros(n)
        gaps = r.uniform(0.7, 1.6, 7)
        for at in np.cumsum(gaps / gaps.sum() * AMB) + r.uniform(0, AMB):
            ln = n_of(r.uniform(0.4, 0.9))
            lap = lowpass(bandpass(white(r, ln), r.uniform(450, 950), 1.3), 2500) * env(
                ln, [(0, 0), (r.uniform(0.06, 0.18), 1), (ln / RATE, 0)], curve=2.0)
            place(laps, norm(lap) * r.uniform(0.4, 1.0), n_of(at), True)
        wash = norm(lowpass(pink(r, n, True), 700, 2, True)) * 0.35
        gurgle = bubbles(r, n, 10, 250, 900, 0.5)
        return norm(laps) * 0.8 + wash + gurgle
    return level(loop_stereo(side, r), peak=-4.0, rms=-22.0)


@sound("amb_beach", loop=True, quality=3)
def amb_beach(r):
    n = n_of(AMB)
    waves = np.zeros((n, 2))
    for ch in range(2):
        waves[:, ch] = surf(r, n, 2)
    waves = norm(waves)
    gulls = scatter(r, n, gull, 3, 0.18)
    return level(waves + gulls, peak=-4.0, rms=-21.0)


@sound("amb_dunes", loop=True, quality=3)
def amb_dunes(r):
    n = n_of(AMB)

    def side(r):
        far = norm(surf(r, n, 2, cutoff=0.45)) * 0.5
        sand = norm(highpass(white(r, n), 3500, 2, True)) * 0.18 * drift(r, n, 0.6) ** 2
        return far + wind(r, n, 450, 0.7, 0.3) * 0.55 + sand
    return level(loop_stereo(side, r), peak=-4.0, rms=-23.0)


@sound("amb_grass", loop=True, quality=3)
def amb_grass(r):
    n = n_of(AMB)
    breeze = loop_stereo(lambda r: wind(r, n, 900, 0.6, 0.35, floor=0.2)
                         + 0.3 * norm(highpass(white(r, n), 3000, 1, True))
                         * drift(r, n, 0.35) ** 2, r)
    bugs = crickets(r, n, 4, 0.35)
    return level(norm(breeze) * 0.35 + bugs, peak=-5.0, rms=-24.0)


def rustle(r, n):
    leaves = norm(bandpass(white(r, n), 3500, 0.7, True))
    flutter = 0.5 + 0.5 * drift(r, n, 9.0)
    gusts = drift(r, n, 0.3) ** 2
    return leaves * flutter * (0.15 + 0.85 * gusts)


@sound("amb_forest", loop=True, quality=3)
def amb_forest(r):
    n = n_of(AMB)
    leaves = loop_stereo(lambda r: rustle(r, n), r)
    birds = scatter(r, n, lambda r: birdsong(r, 1.2), 7, 0.5, even=True)
    return level(norm(leaves) * 0.12 + birds, peak=-4.0, rms=-24.0)


def exotic_call(r):
    """Jungle birds: a rising whoop, a hollow double hoot or a fast trill."""
    kind = r.integers(0, 3)
    if kind == 0:
        n = n_of(0.45)
        f = glide(n, r.uniform(500, 700), r.uniform(1100, 1500), 0.6)
        return harmonics(f, n, (1.0, 0.4, 0.15)) * env(n, [(0, 0), (0.05, 1), (0.3, 0.8),
                                                            (0.45, 0)])
    if kind == 1:
        n = n_of(0.18)
        hoot = harmonics(glide(n, 420, 380), n, (1.0, 0.2)) * np.sin(
            np.pi * np.linspace(0, 1, n))
        return np.concatenate([hoot, np.zeros(n_of(0.08)), hoot * 0.8])
    n = n_of(0.6)
    t = times(n)
    f = r.uniform(2200, 3000) * (1 + 0.15 * np.sin(2 * np.pi * 22 * t))
    return harmonics(f, n, (1.0, 0.2)) * env(n, [(0, 0), (0.05, 1), (0.6, 0)]) * (
        0.5 + 0.5 * np.sin(2 * np.pi * 22 * t))


def drip(r):
    return bubble(r.uniform(900, 1800), 0.12, rise=1.5, tau=0.02)


@sound("amb_jungle", loop=True, quality=3)
def amb_jungle(r):
    n = n_of(AMB)
    t = times(n)

    def insects(r):
        buzz = norm(bandpass(white(r, n), 5800, 3.0, True))
        am = (0.5 + 0.5 * np.sin(2 * np.pi * 200 * t)) ** 2  # 1600 cycles: exact in the loop
        hum = norm(bandpass(white(r, n), 3200, 5.0, True)) * (0.6 + 0.4 * swell(n, 4, 1.0))
        return buzz * am * (0.5 + 0.5 * swell(n, 2, 1.0, r.uniform(0, 1))) + hum * 0.4
    bugs = loop_stereo(insects, r)
    calls = scatter(r, n, exotic_call, 6, 0.5, even=True)
    drops = scatter(r, n, drip, 9, 0.3)
    leaves = loop_stereo(lambda r: rustle(r, n), r)
    return level(norm(bugs) * 0.22 + calls + drops + norm(leaves) * 0.1,
                 peak=-4.0, rms=-23.0)


@sound("amb_hills", loop=True, quality=3)
def amb_hills(r):
    n = n_of(AMB)

    def side(r):
        base = wind(r, n, 350, 0.6, 0.25, floor=0.3)
        howl = sum(norm(bandpass(white(r, n), c, 14.0, True)) * drift(r, n, 0.5) ** 3
                   for c in (310, 460, 690))
        return base * 0.7 + howl * 0.45
    return level(loop_stereo(side, r), peak=-4.0, rms=-23.0)


# ---------------------------------------------------------------------------------------
# Water and fire (mono: the game places them by distance)

@sound("river", loop=True, quality=3)
def river(r):
    n = n_of(6.0)
    flow = norm(bandpass(white(r, n), 900, 0.5, True)) * (0.6 + 0.4 * drift(r, n, 2.0))
    babble = bubbles(r, n, 70, 280, 1300, 1.0, short=(0.02, 0.07))
    return level(flow * 0.35 + norm(babble) * 0.6, peak=-3.0, rms=-18.0)


@sound("channel", loop=True, quality=3)
def channel(r):
    n = n_of(5.0)
    flow = norm(highpass(bandpass(white(r, n), 1800, 0.7, True), 500, 2, True))
    trickle = bubbles(r, n, 30, 700, 2400, 1.0, short=(0.012, 0.04))
    return level(flow * 0.25 * (0.7 + 0.3 * drift(r, n, 1.5)) + norm(trickle) * 0.6,
                 peak=-4.0, rms=-21.0)


def crackling(r, n, loop, pops=12.0):
    roar = norm(lowpass(brown(r, n, loop), 260, 2, loop)) * (0.6 + 0.4 * drift(r, n, 2.0, loop))
    hiss = norm(highpass(white(r, n), 5000, 2, loop)) * 0.08 * drift(r, n, 4.0, loop)
    crack = clicks(r, n, pops * 6, loop, sharp=0.002, power=4.0)
    pop = clicks(r, n, pops * 0.3, loop, freqs=(700, 1500, 3000), sharp=0.008, power=1.0)
    # crackles are rounded off: single loud clicks would otherwise set the level of the loop
    return (roar * 0.45 + hiss + soft_clip(norm(crack) * 0.12, 0.5)
            + soft_clip(norm(pop) * 0.05, 0.5))


@sound("fire", loop=True, quality=3)
def fire(r):
    return level(crackling(r, n_of(6.0), True), peak=-3.0, rms=-19.0)


def whoosh(r, seconds, lo, hi, peak_at=0.4, q=1.5):
    n = n_of(seconds)
    centres = (200, 350, 600, 1000, 1700, 2900, 5000)
    u = np.linspace(0, 1, n)
    path = lo * (hi / lo) ** np.clip(u / peak_at, 0, 1)
    x = bands(r, n, centres, sweep_weights(n, centres, path), q=q, circular=False)
    return x * env(n, [(0, 0), (seconds * peak_at, 1), (seconds, 0)], curve=1.6)


@sound("fire_light")
def fire_light(r):
    n = n_of(1.0)
    x = norm(whoosh(r, 1.0, 200, 1400, 0.35))
    catch = crackling(r, n, False, pops=20) * env(n, [(0, 0), (0.3, 0), (0.6, 1), (1.0, 0.3)])
    return level(fade(x + catch * 0.6, out=0.2), peak=-3.0)


@sound("fire_out")
def fire_out(r):
    n = n_of(1.0)
    hiss = norm(highpass(white(r, n), 2500, 2)) * env(n, [(0, 0), (0.03, 1), (0.5, 0.45),
                                                            (1.0, 0)])
    sizzle = clicks(r, n, 150, False, freqs=(3500, 6000), sharp=0.001) * env(
        n, [(0, 1), (0.6, 0)])
    puff = norm(lowpass(white(r, n), 400)) * env(n, [(0, 0), (0.01, 1), (0.2, 0)])
    x = hiss * 0.5 + punch(sizzle, 4.0) * 0.12 + puff * 0.2
    return level(fade(x, out=0.1), peak=-4.0)


# ---------------------------------------------------------------------------------------
# Drum and chest

def drum_hit(r, f0, ring, loud=1.0):
    n = n_of(ring * 1.2)
    t = times(n)
    f = f0 * (1 + 0.9 * np.exp(-t / 0.025))
    body = np.sin(phase_of(f)) + 0.3 * np.sin(phase_of(f * 1.59)) * np.exp(-t / (ring * 0.2))
    thump = norm(lowpass(white(r, n), 1200)) * np.exp(-t / 0.012) * 0.5
    return (body * decay(n, ring, 0.002) + thump) * loud


def phase_of(f):
    return 2 * np.pi * np.cumsum(f) / RATE


@sound("drum")
def drum(r):
    n = n_of(5.0)
    x = np.zeros(n)
    beat = 0.5  # 120 beats a minute
    pattern = [(0, 62, 1.0), (1, 62, 0.7), (1.5, 95, 0.5), (2, 62, 0.9), (3, 95, 0.6),
               (3.5, 95, 0.45), (4, 62, 1.0), (5, 62, 0.7), (5.5, 95, 0.5), (6, 62, 0.9),
               (6.5, 95, 0.5), (7, 62, 0.8), (7.25, 95, 0.4), (7.5, 95, 0.55), (8, 58, 1.0)]
    for b, f0, loud in pattern:
        hit = drum_hit(r, f0 * r.uniform(0.98, 1.02), 0.9 if f0 < 80 else 0.45, loud)
        place(x, hit, n_of(b * beat + r.uniform(-0.006, 0.006)))
    x = reverb(x, r, 1.0, wet=0.15, bright=2000)[:n]
    return level(fade(x, out=0.5), peak=-1.5)


def creak(r, seconds, lo, hi, body=(420, 980, 1750)):
    """Wood rubbing on wood: a jittery stick-slip buzz through the box's resonances."""
    n = n_of(seconds)
    f = glide(n, lo, hi, 0.8) * (1 + 0.25 * (drift(r, n, 25.0, circular=False) - 0.5))
    buzz = harmonics(f, n, [1.0 / k for k in range(1, 25)])
    shaped = modes(buzz, body, (0.03, 0.025, 0.02), (1.0, 0.7, 0.4))
    return norm(shaped) * env(n, [(0, 0), (0.05, 1), (seconds * 0.7, 0.8), (seconds, 0)])


def knock(r, freqs=(110, 230, 410, 780), ring=0.15, bright=1500):
    n = n_of(0.012)
    burst = lowpass(white(r, n), bright) * np.linspace(1, 0, n)
    hit = np.concatenate([burst, np.zeros(n_of(ring * 1.5))])
    return norm(modes(hit, freqs, [ring * (1 - 0.15 * i) for i in range(len(freqs))]))


@sound("chest_open")
def chest_open(r):
    n = n_of(0.75)
    x = np.zeros(n)
    place(x, knock(r, (180, 420, 900), 0.08, 3000) * 0.4, 0)
    place(x, creak(r, 0.6, 140, 260) * 0.7, n_of(0.06))
    return level(fade(x, out=0.05), peak=-3.0)


@sound("chest_close")
def chest_close(r):
    n = n_of(0.55)
    x = np.zeros(n)
    place(x, knock(r) * 1.0, 0)
    place(x, knock(r, (160, 330, 620, 1100), 0.08, 2500) * 0.35, n_of(0.07))
    x = reverb(x, r, 0.4, wet=0.12, bright=3000)[:n]
    return level(fade(x, out=0.05), peak=-2.0)
