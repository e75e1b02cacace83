"""Voices: the animals' calls and deaths, the castaway's body sounds, rescue and death tunes."""
import numpy as np

from dsp import (RATE, VOWELS, bandpass, drift, env, fade, glide, harmonics, highpass,
                 level, lowpass, modes, n_of, norm, place, punch, reverb, times, voice, white)
from registry import sound
from world_sfx import bubbles, chime, clicks


def vowels(n, path):
    """Formant tracks moving through vowels: path is [(seconds, vowel name), ...]."""
    ts = [p[0] * RATE for p in path]
    return [np.interp(np.arange(n), ts, [VOWELS[v][i] for _, v in path]) for i in range(3)]


def jitter(r, n, amount, speed=30.0):
    return 1.0 + amount * (drift(r, n, speed, circular=False) - 0.5)


# ---------------------------------------------------------------------------------------
# Animals

@sound("goat")
def goat(r):
    n = n_of(0.95)
    t = times(n)
    quaver = 1 + 0.06 * np.sin(2 * np.pi * 19 * t)  # the bleat's fast wobble
    f0 = glide(n, 430, 380) * quaver * jitter(r, n, 0.03)
    x = voice(f0, vowels(n, [(0, "ae"), (0.5, "e"), (0.95, "e")]), n, scale=1.25,
              breath=0.25, r=r)
    x *= (0.75 + 0.25 * np.sin(2 * np.pi * 19 * t)) * env(
        n, [(0, 0), (0.06, 1), (0.7, 0.8), (0.95, 0)])
    return level(fade(x), peak=-3.0)


@sound("goat_death")
def goat_death(r):
    n = n_of(1.0)
    t = times(n)
    f0 = glide(n, 520, 230, 1.3) * (1 + 0.04 * np.sin(2 * np.pi * 12 * t)) * jitter(r, n, 0.06)
    x = voice(f0, vowels(n, [(0, "ae"), (1.0, "o")]), n, scale=1.2, breath=0.5, r=r)
    x *= env(n, [(0, 0), (0.05, 1), (0.5, 0.7), (1.0, 0)], curve=1.3)
    return level(fade(x), peak=-3.0)


@sound("monkey")
def monkey(r):
    n = n_of(1.0)
    x = np.zeros(n)
    at = 0.02
    while at < 0.85:
        d = r.uniform(0.06, 0.11)
        cn = n_of(d)
        f0 = glide(cn, r.uniform(550, 750), r.uniform(850, 1200))
        call = voice(f0, vowels(cn, [(0, "o"), (d, "a")]), cn, scale=1.7, breath=0.15, r=r)
        call *= np.sin(np.pi * np.linspace(0, 1, cn)) ** 1.5
        place(x, call * r.uniform(0.6, 1.0), n_of(at))
        at += d + r.uniform(0.02, 0.06)
    return level(fade(x), peak=-3.0)


@sound("monkey_death")
def monkey_death(r):
    n = n_of(0.9)
    f0 = env(n, [(0, 1200), (0.15, 1800), (0.9, 800)]) * jitter(r, n, 0.1, 50.0)
    x = voice(f0, vowels(n, [(0, "i"), (0.3, "a"), (0.9, "a")]), n, scale=1.6, breath=0.6, r=r)
    x *= env(n, [(0, 0), (0.03, 1), (0.4, 0.8), (0.9, 0)], curve=1.5)
    return level(fade(x), peak=-3.0)


def grunt(r, seconds, f0):
    n = n_of(seconds)
    f = glide(n, f0 * 1.15, f0 * 0.85) * jitter(r, n, 0.3, 60.0)
    x = voice(f, "o", n, scale=0.75, bandwidth=(140, 160, 220), tilt_pow=1.0, breath=0.7, r=r)
    return x * env(n, [(0, 0), (0.02, 1), (seconds * 0.5, 0.8), (seconds, 0)], curve=1.5)


@sound("boar")
def boar(r):
    n = n_of(1.0)
    x = np.zeros(n)
    for at, d, f0 in ((0.02, 0.22, 95), (0.32, 0.16, 110), (0.55, 0.3, 85)):
        place(x, grunt(r, d, f0), n_of(at))
    return level(fade(x), peak=-2.5)


@sound("boar_death")
def boar_death(r):
    n = n_of(1.0)
    f0 = env(n, [(0, 650), (0.12, 1150), (0.6, 900), (1.0, 500)]) * jitter(r, n, 0.12, 45.0)
    x = voice(f0, vowels(n, [(0, "i"), (0.6, "e"), (1.0, "a")]), n, scale=1.15,
              tilt_pow=0.9, breath=0.5, r=r)
    x *= env(n, [(0, 0), (0.03, 1), (0.55, 0.8), (1.0, 0)], curve=1.4)
    return level(fade(x), peak=-3.0)


@sound("crab")
def crab(r):
    n = n_of(0.4)
    pulses = np.zeros(n)
    for at in (0.01, 0.07, 0.11, 0.2, 0.24, 0.31):
        pulses[n_of(at + r.uniform(0, 0.01))] = r.uniform(0.5, 1.0)
    x = modes(pulses, (2900, 4700, 6900), (0.012, 0.008, 0.005), (1.0, 0.7, 0.4))
    return level(punch(fade(x), 2.0), peak=-4.0)


@sound("crab_death")
def crab_death(r):
    n = n_of(0.35)
    crunch = clicks(r, n, 600, False, freqs=(1500, 2800, 4500), sharp=0.002, power=1.0)
    crunch *= env(n, [(0, 0), (0.005, 1), (0.12, 0.5), (0.35, 0)])
    crack = modes(np.concatenate([white(r, 40), np.zeros(n - 40)]), (600, 1300), (0.05, 0.03))
    return level(fade(norm(crunch) + norm(crack) * 0.6), peak=-3.0)


# ---------------------------------------------------------------------------------------
# The castaway

@sound("yawn")
def yawn(r):
    n = n_of(1.5)
    f0 = env(n, [(0, 170), (0.5, 250), (0.9, 230), (1.5, 140)]) * jitter(r, n, 0.02)
    forms = vowels(n, [(0, "er"), (0.35, "a"), (0.9, "a"), (1.5, "o")])
    x = voice(f0, forms, n, breath=0.45, r=r)
    x *= env(n, [(0, 0), (0.25, 0.8), (0.7, 1), (1.1, 0.6), (1.5, 0)], curve=1.5)
    return level(fade(x), peak=-4.0)


@sound("ahh")
def ahh(r):
    n = n_of(0.8)
    f0 = glide(n, 215, 165) * jitter(r, n, 0.015)
    x = voice(f0, vowels(n, [(0, "a"), (0.8, "a")]), n, breath=0.4, r=r)
    x *= env(n, [(0, 0), (0.06, 1), (0.4, 0.7), (0.8, 0)], curve=1.5)
    return level(fade(x), peak=-4.0)


@sound("ouch")
def ouch(r):
    n = n_of(0.45)
    f0 = env(n, [(0, 300), (0.06, 340), (0.45, 210)]) * jitter(r, n, 0.03)
    x = voice(f0, vowels(n, [(0, "a"), (0.15, "a"), (0.4, "u")]), n, breath=0.2, r=r)
    x *= env(n, [(0, 0), (0.02, 1), (0.25, 0.7), (0.45, 0)])
    return level(fade(x), peak=-3.0)


@sound("sneeze")
def sneeze(r):
    n = n_of(0.9)
    x = np.zeros(n)
    an = n_of(0.32)
    inhale = voice(glide(an, 230, 320), "a", an, breath=0.8, r=r)
    place(x, inhale * env(an, [(0, 0), (0.25, 0.5), (0.32, 0)]), 0)
    chn = n_of(0.1)
    ch = norm(lowpass(highpass(white(r, chn), 2200), 7000)) * env(
        chn, [(0, 0), (0.005, 1), (0.1, 0.2)])
    place(x, ch * 1.2, n_of(0.4))
    un = n_of(0.35)
    oo = voice(glide(un, 300, 200), "u", un, breath=0.5, r=r)
    place(x, oo * env(un, [(0, 0), (0.02, 1), (0.35, 0)], curve=1.5) * 0.8, n_of(0.46))
    return level(fade(x), peak=-3.0)


@sound("vomit")
def vomit(r):
    n = n_of(1.1)
    x = np.zeros(n)
    for at, d in ((0.0, 0.35), (0.45, 0.5)):
        hn = n_of(d)
        f0 = glide(hn, 130, 90) * jitter(r, hn, 0.35, 40.0)
        heave = voice(f0, vowels(hn, [(0, "er"), (d, "a")]), hn, bandwidth=(150, 180, 250),
                      tilt_pow=1.0, breath=0.9, r=r)
        place(x, heave * env(hn, [(0, 0), (0.04, 1), (d, 0)], curve=1.3), n_of(at))
    spill = bubbles(r, n_of(0.4), 60, 250, 900, 1.0, loop=False)
    wet = norm(lowpass(white(r, n_of(0.4)), 1200)) * env(n_of(0.4), [(0, 0), (0.02, 1), (0.4, 0)])
    place(x, (norm(spill) * 0.3 + wet * 0.3), n_of(0.7))
    return level(fade(x), peak=-4.0)


@sound("stomach")
def stomach(r):
    n = n_of(1.0)
    t = times(n)
    f = 85 * (1 + 0.35 * drift(r, n, 5.0, circular=False)) * (1 + 0.05 * np.sin(2 * np.pi * 9 * t))
    growl = harmonics(f, n, (1.0, 0.6, 0.35, 0.2, 0.1))
    growl = lowpass(growl, 600) * (0.4 + 0.6 * drift(r, n, 12.0, circular=False))
    gurgle = bubbles(r, n, 25, 120, 420, 1.0, loop=False, short=(0.03, 0.09))
    x = (norm(growl) * 0.7 + norm(gurgle) * 0.5) * env(n, [(0, 0), (0.1, 1), (0.7, 0.8),
                                                            (1.0, 0)])
    return level(fade(x), peak=-4.0)


@sound("shiver")
def shiver(r):
    n = n_of(1.5)
    pulses = np.zeros(n)
    at = 0.05
    while at < 1.3:
        pulses[n_of(at)] = r.uniform(0.4, 1.0) * (0.7 + 0.3 * np.sin(at * 9))
        at += 1 / 17 * r.uniform(0.8, 1.2)
    teeth = modes(pulses, (2300, 3800, 5600), (0.01, 0.007, 0.005), (1.0, 0.6, 0.3))
    gust = drift(r, n, 1.0, circular=False)
    cold = norm(bandpass(white(r, n), 700, 5.0)) * gust + 0.5 * norm(
        bandpass(white(r, n), 1600, 2.0)) * gust ** 2
    x = punch(teeth, 3.0) * 0.6 + cold * 0.15
    return level(fade(x * env(n, [(0, 0), (0.1, 1), (1.2, 1), (1.5, 0)])), peak=-4.0)


@sound("dizzy")
def dizzy(r):
    n = n_of(1.6)
    t = times(n)
    x = np.zeros(n)
    for base, wob, ph in ((392, 2.3, 0.0), (466, 1.7, 1.0), (587, 2.9, 2.0)):
        f = base * (1 + 0.04 * np.sin(2 * np.pi * wob * t + ph)) * glide(n, 1.0, 0.85)
        x += harmonics(f, n, (1.0, 0.25, 0.08))
    x *= (0.7 + 0.3 * np.sin(2 * np.pi * 3.1 * t)) * env(n, [(0, 0), (0.25, 1), (1.2, 0.8),
                                                          (1.6, 0)])
    x = reverb(x, r, 1.2, wet=0.35)[:n]
    return level(fade(x, out=0.05), peak=-6.0)


@sound("sleep")
def sleep(r):
    n = n_of(1.8)
    x = np.zeros(n)
    bn = n_of(1.1)
    sigh = voice(glide(bn, 190, 140), vowels(bn, [(0, "a"), (1.1, "o")]), bn, breath=3.0, r=r)
    place(x, norm(sigh) * env(bn, [(0, 0), (0.2, 1), (1.1, 0)], curve=1.5) * 0.12, 0)
    for i, (at, f) in enumerate(((0.25, 783.99), (0.6, 659.26), (0.95, 523.25))):
        place(x, chime(f, n_of(0.8), ring=0.8) * (0.35 - 0.05 * i), n_of(at))
    x = reverb(x, r, 1.4, wet=0.3, bright=5000)[:n]
    return level(fade(x, out=0.1), peak=-5.0)


# ---------------------------------------------------------------------------------------
# Tunes: death and rescue

def soft_note(freq, seconds, bend=1.0):
    n = n_of(seconds)
    f = glide(n, freq, freq * bend, 2.0) * (1 + 0.004 * np.sin(2 * np.pi * 5 * times(n)))
    tone = harmonics(f, n, (1.0, 0.0, 0.11, 0.0, 0.04))  # hollow, flute-like
    return tone * env(n, [(0, 0), (0.06, 1), (seconds * 0.7, 0.7), (seconds, 0)])


@sound("death")
def death(r):
    n = n_of(2.8)
    x = np.zeros(n)
    notes = ((0.0, 329.63, 0.55, 1.0), (0.45, 311.13, 0.55, 1.0), (0.9, 293.66, 0.55, 1.0),
             (1.35, 261.63, 1.2, 0.94))
    for at, f, d, bend in notes:
        place(x, soft_note(f, d, bend), n_of(at))
    x = reverb(x, r, 1.8, wet=0.35, bright=3000)[:n]
    return level(fade(x, out=0.3), peak=-4.0)


def brass(freq, seconds, r):
    """A bright brass-like note: harmonics that open up with the breath."""
    n = n_of(seconds)
    f = freq * (1 + 0.005 * np.sin(2 * np.pi * 5.5 * times(n)))
    e = env(n, [(0, 0), (0.04, 1), (seconds * 0.6, 0.8), (seconds, 0)])
    out = np.zeros(n)
    for k in range(1, 12):
        out += np.sin(k * 2 * np.pi * np.cumsum(f) / RATE) / k * e ** (1 + 0.25 * k)
    return out


@sound("rescue")
def rescue(r):
    n = n_of(4.6)
    x = np.zeros(n)
    hn = n_of(1.7)  # the ship's horn: a low, slightly beating major third
    horn = sum(harmonics(f * (1 + 0.002 * np.sin(2 * np.pi * 0.7 * times(hn))), hn,
                         [1.0 / k for k in range(1, 16)]) for f in (98.0, 123.47, 98.4))
    horn = lowpass(horn, 900) * env(hn, [(0, 0), (0.15, 1), (1.4, 1), (1.7, 0)])
    place(x, norm(horn) * 0.5, 0)
    c5 = 523.25
    fanfare = ((1.8, 1.0, 0.18), (2.0, 1.0, 0.18), (2.2, 1.0, 0.18), (2.4, 1.26, 0.4),
               (2.85, 1.0, 0.18), (3.05, 1.26, 0.18), (3.25, 1.5, 1.3))
    for at, ratio, d in fanfare:
        place(x, brass(c5 * ratio, d, r) * 0.35, n_of(at))
    for ratio in (0.5, 0.63, 0.75):  # the final chord under the last note
        place(x, brass(c5 * ratio, 1.3, r) * 0.15, n_of(3.25))
    x = reverb(x, r, 1.6, wet=0.25, bright=4000)[:n]
    return level(fade(x, out=0.3), peak=-2.0)
