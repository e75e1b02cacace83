"""Sounds of the castaway's work: chopping, hammering, searching, eating, drinking, crafting."""
import numpy as np

from dsp import (bandpass, drift, env, fade, glide, highpass, level, lowpass, mix, modes,
                 n_of, norm, place, punch, reverb, times, voice, white)
from registry import sound
from world_sfx import bubble, bubbles, clicks, creak, crackling, knock, whoosh


def burst(r, seconds, lo=None, hi=None):
    """A short noise grain, optionally band-limited."""
    n = n_of(seconds)
    x = white(r, n)
    if hi:
        x = lowpass(x, hi)
    if lo:
        x = highpass(x, lo)
    return x * np.sin(np.pi * np.linspace(0, 1, n)) ** 2


def wood_hit(r, pitch=1.0, ring=0.12, edge=0.6):
    """An axe or hammer biting into wood: a sharp edge and the log's hollow ring."""
    n = n_of(0.004)
    edge_ = highpass(white(r, n), 2000) * np.linspace(1, 0, n)
    hit = np.concatenate([edge_, np.zeros(n_of(ring * 2))])
    freqs = [f * pitch * r.uniform(0.97, 1.03) for f in (310, 590, 1020, 1870, 2900)]
    body = modes(hit, freqs, [ring, ring * 0.8, ring * 0.55, ring * 0.35, ring * 0.2],
                 (1.0, 0.8, 0.5, 0.3, 0.2))
    return norm(body) + norm(np.concatenate([edge_, np.zeros(len(body) - n)])) * edge


# ---------------------------------------------------------------------------------------
# Trees and timber

@sound("chop")
def chop(r):
    n = n_of(2.0)
    x = np.zeros(n)
    for i, at in enumerate((0.05, 0.7, 1.35)):
        place(x, wood_hit(r, 1.0 - 0.04 * i, 0.14) * (1.0 - 0.1 * i), n_of(at))
        place(x, burst(r, 0.09, 1500, 6000) * 0.15, n_of(at + 0.01))  # chips flying
    x = reverb(x, r, 0.8, wet=0.15, bright=3000)[:n]
    return level(punch(fade(x, out=0.1)), peak=-1.5)


@sound("timber")
def timber(r):
    n = n_of(2.0)
    x = np.zeros(n)
    place(x, creak(r, 0.95, 70, 150, body=(210, 470, 930)) * 0.6, 0)
    crash_n = n_of(1.0)
    leaves = norm(bandpass(white(r, crash_n), 2800, 0.8)) * (0.5 + 0.5 * drift(
        r, crash_n, 14.0, circular=False))
    leaves *= env(crash_n, [(0, 0), (0.03, 1), (0.25, 0.7), (1.0, 0)], curve=1.5)
    snap = clicks(r, crash_n, 50, False, freqs=(900, 1800, 3200), sharp=0.006, power=1.5)
    snap *= env(crash_n, [(0, 1), (0.5, 0.3), (1.0, 0)])
    thud = knock(r, (55, 95, 160, 300), 0.35, 600)
    place(x, leaves * 0.7 + norm(snap) * 0.25, n_of(0.92))
    place(x, thud * 1.0, n_of(0.95))
    x = reverb(x, r, 1.2, wet=0.2, bright=2500)[:n]
    return level(fade(x, out=0.2), peak=-1.5)


# ---------------------------------------------------------------------------------------
# Building

@sound("hammer")
def hammer(r):
    n = n_of(1.5)
    x = np.zeros(n)
    for i, at in enumerate((0.02, 0.36, 0.7, 1.04)):
        hit = wood_hit(r, 1.6, 0.07, edge=0.3)
        stone = knock(r, (900, 1700, 2600), 0.04, 5000)
        place(x, mix(hit, stone * 0.5) * (1.0 if i < 3 else 1.15), n_of(at))
    x = reverb(x, r, 0.6, wet=0.12, bright=3500)[:n]
    return level(punch(fade(x, out=0.1)), peak=-2.0)


@sound("demolish")
def demolish(r):
    n = n_of(1.6)
    x = np.zeros(n)
    place(x, creak(r, 0.35, 110, 190) * 0.4, 0)
    for at in (0.25, 0.33, 0.45):  # boards cracking
        place(x, norm(modes(burst(r, 0.02, 800), [r.uniform(700, 2500) for _ in range(3)],
                            (0.05, 0.04, 0.03))) * 0.8, n_of(at))
    for at in np.sort(r.uniform(0.5, 1.4, 9)):  # pieces falling and clattering
        f = r.uniform(0.7, 1.6)
        loud = 0.9 * (1.5 - at)
        place(x, knock(r, (180 * f, 400 * f, 760 * f), 0.09, 2500) * loud, n_of(at))
    x = reverb(x, r, 0.9, wet=0.18, bright=2500)[:n]
    return level(fade(x, out=0.1), peak=-2.0)


@sound("craft")
def craft(r):
    n = n_of(1.5)
    x = np.zeros(n)
    for at, f in ((0.05, 1.0), (0.32, 1.25), (0.62, 0.9)):
        place(x, wood_hit(r, 2.0 * f, 0.05, edge=0.4) * 0.8, n_of(at))
    rub_n = n_of(0.6)
    rub = norm(bandpass(white(r, rub_n), 1800, 1.2)) * (0.4 + 0.6 * drift(
        r, rub_n, 12.0, circular=False)) * env(rub_n, [(0, 0), (0.1, 1), (0.5, 0.8), (0.6, 0)])
    place(x, rub * 0.3, n_of(0.85))
    place(x, wood_hit(r, 2.2, 0.05, edge=0.4) * 0.6, n_of(1.38))
    return level(punch(fade(x, out=0.05)), peak=-2.5)


@sound("tie")
def tie(r):
    n = n_of(1.0)
    x = np.zeros(n)
    twist_n = n_of(0.6)
    fibres = clicks(r, twist_n, 350, False, freqs=(1500, 2600, 4100), sharp=0.002, power=2.0)
    fibres *= (0.5 + 0.5 * np.sin(2 * np.pi * 5 * times(twist_n)) ** 2)
    fibres *= env(twist_n, [(0, 0), (0.05, 1), (0.55, 1), (0.6, 0)])
    place(x, norm(fibres) * 0.5, 0)
    place(x, creak(r, 0.22, 320, 620, body=(900, 1700, 2600)) * 0.6, n_of(0.62))
    place(x, wood_hit(r, 2.5, 0.03, edge=0.8) * 0.35, n_of(0.84))
    return level(punch(fade(x, out=0.05)), peak=-3.0)


@sound("plant")
def plant(r):
    n = n_of(1.0)
    x = np.zeros(n)
    for at in (0.02, 0.45):
        scrape_n = n_of(0.3)
        soil = norm(bandpass(white(r, scrape_n), 900, 0.9)) * env(
            scrape_n, [(0, 0), (0.02, 1), (0.3, 0)], curve=1.5)
        grit = clicks(r, scrape_n, 300, False, freqs=(2000, 3500), sharp=0.0015)
        grit *= env(scrape_n, [(0, 1), (0.3, 0)])
        place(x, soil * 0.7 + norm(grit) * 0.2, n_of(at))
        place(x, knock(r, (90, 170, 330), 0.05, 800) * 0.4, n_of(at + 0.01))
    return level(fade(x, out=0.05), peak=-3.0)


# ---------------------------------------------------------------------------------------
# Searching, cloth, torch, fire for cooking

@sound("search")
def search(r):
    n = n_of(1.5)
    x = np.zeros(n)
    for at in np.arange(0.0, 1.3, 0.2) + r.uniform(0, 0.05, 7):
        d = r.uniform(0.08, 0.16)
        sand = burst(r, d, 2500, 9000) * r.uniform(0.3, 0.6)
        leaf = clicks(r, n_of(d), 250, False, freqs=(1800, 3000, 4600), sharp=0.002,
                      power=1.5) * np.sin(np.pi * np.linspace(0, 1, n_of(d)))
        place(x, norm(sand) * 0.5 + norm(leaf) * 0.4 * r.uniform(0.5, 1.0), n_of(at))
    return level(punch(fade(x, out=0.05)), peak=-4.0)


@sound("cloth")
def cloth(r):
    n = n_of(0.6)
    x = norm(bandpass(white(r, n), 2600, 0.7)) * (0.5 + 0.5 * drift(r, n, 18.0, circular=False))
    x *= env(n, [(0, 0), (0.06, 1), (0.22, 0.4), (0.3, 0.9), (0.6, 0)], curve=1.5)
    return level(fade(x), peak=-6.0)


@sound("torch_on")
def torch_on(r):
    n = n_of(0.8)
    x = norm(whoosh(r, 0.8, 250, 1800, 0.3))
    flame = crackling(r, n, False, pops=18) * env(n, [(0, 0), (0.25, 0), (0.4, 1), (0.8, 0)])
    return level(fade(x + flame * 0.5, out=0.1), peak=-3.0)


@sound("torch_out")
def torch_out(r):
    n = n_of(0.6)
    puff = norm(lowpass(white(r, n), 700)) * env(n, [(0, 0), (0.01, 1), (0.12, 0)])
    hiss = norm(highpass(white(r, n), 3000)) * env(n, [(0, 0), (0.03, 0.5), (0.6, 0)], curve=2)
    return level(fade(puff * 0.8 + hiss * 0.4), peak=-4.0)


@sound("cook")
def cook(r):
    n = n_of(2.0)
    sizzle = norm(highpass(white(r, n), 3500)) * (0.6 + 0.4 * drift(r, n, 6.0, circular=False))
    spits = clicks(r, n, 500, False, freqs=(3000, 5200, 7400), sharp=0.0012, power=2.5)
    pops = clicks(r, n, 6, False, freqs=(800, 1600, 2600), sharp=0.006, power=1.0)
    x = sizzle * 0.35 + norm(spits) * 0.4 + norm(pops) * 0.2
    x *= env(n, [(0, 0), (0.08, 1), (1.7, 1), (2.0, 0)])
    return level(punch(fade(x)), peak=-4.0, rms=-20.0)


# ---------------------------------------------------------------------------------------
# Water

def splash_body(r, seconds, size=1.0):
    n = n_of(seconds)
    body = norm(lowpass(white(r, n), 1500 * size)) * env(n, [(0, 0), (0.005, 1), (0.15, 0.4),
                                                             (seconds, 0)], curve=1.5)
    spray = norm(highpass(white(r, n), 2500)) * env(n, [(0, 0), (0.02, 0.6), (seconds * 0.8, 0)],
                                                     curve=2.0)
    drops = bubbles(r, n, 40, 500, 2000, 1.0, loop=False)
    drops *= env(n, [(0, 0), (0.08, 1), (seconds, 0)])
    return body * 0.6 + spray * 0.35 + norm(drops) * 0.3


@sound("splash")
def splash(r):
    x = splash_body(r, 0.8)
    return level(fade(reverb(x, r, 0.5, wet=0.15)[:len(x)], out=0.1), peak=-2.0)


@sound("fishing")
def fishing(r):
    n = n_of(1.7)
    x = np.zeros(n)
    place(x, norm(whoosh(r, 0.35, 600, 3500, 0.5, q=2.0)) * 0.6, 0)
    reel_n = n_of(0.55)  # the line running out: a ratchet slowing down
    ticks = np.zeros(reel_n)
    at = 0.0
    gap = 0.018
    while at < 0.5:
        ticks[n_of(at)] = 1.0 - at
        at += gap
        gap *= 1.08
    reel = modes(ticks, (3200, 5100), (0.01, 0.008))
    place(x, norm(reel) * 0.3, n_of(0.25))
    plop = bubble(380.0, 0.18, rise=2.0, tau=0.03) + 0.5 * splash_body(r, 0.18, 0.6)[:n_of(0.18)]
    place(x, plop, n_of(1.05))
    place(x, bubbles(r, n_of(0.4), 20, 600, 1500, 0.3, loop=False), n_of(1.15))
    return level(punch(fade(x, out=0.05)), peak=-3.0)


def gulp_sound(r, pitch=1.0):
    """One swallow: a short hollow 'glk' with a wet click."""
    n = n_of(0.16)
    f = glide(n, 210 * pitch, 120 * pitch)
    throat = voice(f, "o", n, scale=0.7) * env(n, [(0, 0), (0.015, 1), (0.16, 0)], curve=2.0)
    click = bubble(900 * pitch, 0.03, rise=1.0, tau=0.006)
    out = throat * 0.8
    place(out, click * 0.5, 0)
    return out


@sound("gulp")
def gulp(r):
    n = n_of(1.0)
    x = np.zeros(n)
    for i, at in enumerate((0.05, 0.4, 0.72)):
        place(x, gulp_sound(r, 1.0 - 0.05 * i), n_of(at))
    place(x, norm(lowpass(white(r, n_of(0.25)), 900)) * 0.05 * np.hanning(n_of(0.25)),
          n_of(0.18))
    return level(fade(x, out=0.05), peak=-3.0)


@sound("drink")
def drink(r):
    n = n_of(1.6)
    x = np.zeros(n)
    place(x, splash_body(r, 0.4, 0.7) * 0.5, 0)  # hands scooping water
    for i, at in enumerate((0.6, 0.93, 1.25)):
        place(x, gulp_sound(r, 1.05 - 0.05 * i), n_of(at))
    return level(fade(x, out=0.05), peak=-3.0)


# ---------------------------------------------------------------------------------------
# Eating

@sound("eat")
def eat(r):
    n = n_of(1.5)
    x = np.zeros(n)
    for i, at in enumerate(np.arange(0.03, 1.3, 0.27)):
        chew_n = n_of(0.12)
        crunch = clicks(r, chew_n, 400, False, freqs=(1400, 2600, 3900), sharp=0.002, power=1.5)
        crunch = lowpass(crunch, 7000) * env(chew_n, [(0, 0), (0.01, 1), (0.12, 0)])
        mouth = norm(lowpass(white(r, chew_n), 500)) * env(chew_n, [(0, 0), (0.02, 1), (0.1, 0)])
        place(x, norm(crunch) * (0.7 - 0.08 * i) + mouth * 0.3, n_of(at + r.uniform(0, 0.03)))
    return level(punch(fade(x, out=0.05)), peak=-4.0)


@sound("burp")
def burp(r):
    n = n_of(0.55)
    t = times(n)
    f0 = 95 * (1 + 0.12 * (drift(r, n, 40.0, circular=False) - 0.5)) * (1 - 0.15 * t)
    k = np.linspace(0, 1, n)
    forms = [400 + 250 * k, 800 + 300 * k, np.full(n, 2400.0)]
    x = voice(f0, forms, n, bandwidth=(120, 150, 200), tilt_pow=1.0, breath=0.15, r=r)
    x *= env(n, [(0, 0), (0.03, 1), (0.35, 0.8), (0.55, 0)])
    return level(fade(x), peak=-4.0)


@sound("swing")
def swing(r):
    x = norm(whoosh(r, 0.35, 300, 2400, 0.45, q=2.0))
    return level(fade(x, out=0.03), peak=-4.0)
