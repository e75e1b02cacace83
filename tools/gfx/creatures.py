"""Creatures seen from above: the castaway (facing up) and the animals (facing down)."""
import math

import numpy as np

from gfxlib import Canvas, col, mix, rng_for, strip
from registry import Pic, pictures
from shapes import blob, cylinder

SKIN = col("#d9a06c")
HAIR = col("#5a3a1e")
SHIRT = col("#e8e0cc")
TROUSERS = col("#4a6a8a")


# ---------------------------------------------------------------------------------------
# The castaway. Picture y grows downwards; the castaway looks up the picture.

def _castaway(c, cx, cy, rng, leg=0.0, arm=0.0, pale=False, arms_out=False, legs=True):
    skin = mix(SKIN, col("#c8c8c0"), 0.6) if pale else SKIN
    if legs:
        for side, swing in ((-1, leg), (1, -leg)):
            x = cx + side * 4.2
            blob(c, x, cy + 1 - swing * 8, 3.2, 5.6, TROUSERS, rng, tex=0.08)
            blob(c, x, cy - 4 - swing * 11, 2.5, 3.0, col("#6a4a2a"), None)
    for side, swing in ((-1, -arm), (1, arm)):
        if arms_out:
            ax, ay = cx + side * 14, cy - 1
            cylinder(c, cx + side * 8, cy, ax, ay, 2.3, skin, None)
            blob(c, ax + side, ay, 2.4, 2.4, skin, None)
        else:
            ax, ay = cx + side * 10.5, cy - swing * 7
            cylinder(c, cx + side * 9, cy + 0.5, ax, ay, 2.3, skin, None)
            blob(c, ax, ay - 1, 2.5, 2.5, skin, None)
    blob(c, cx, cy + 0.5, 10, 6.2, SHIRT, rng, tex=0.1)
    c.paint(c.line([(cx - 6, cy - 2), (cx - 2, cy + 4)], 0.8), col("#b8ac90"), 0.6)
    blob(c, cx, cy - 1.5, 5.2, 5.6, HAIR, rng, tex=0.15)
    c.paint(c.ellipse(cx, cy - 5.6, 3.4, 1.6), skin * 0.95)


def player_walk(name, w=48, h=48, frames=8):
    cells = []
    for f in range(frames):
        p = math.sin(f / frames * 2 * math.pi) if f else 0.0
        c = Canvas(w, h)
        _castaway(c, w / 2, h / 2, rng_for(name), leg=p * 0.8, arm=p)
        cells.append(c.image())
    return Pic(strip(cells), frames, (0.5, 0.5), None)


def player_sit(name, w=48, h=48):
    rng = rng_for(name)
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2 + 2
    blob(c, cx, cy - 7, 11, 5, TROUSERS, rng, tex=0.08)
    for side in (-1, 1):
        blob(c, cx + side * 9, cy - 10, 2.6, 2.2, SKIN * 0.9, None)
        cylinder(c, cx + side * 9, cy, cx + side * 4, cy - 8, 2.3, SKIN, None)
    blob(c, cx, cy + 1, 10, 6.2, SHIRT, rng, tex=0.1)
    blob(c, cx, cy - 0.5, 5.2, 5.6, HAIR, rng, tex=0.15)
    c.paint(c.ellipse(cx, cy - 4.6, 3.4, 1.6), SKIN * 0.95)
    return Pic(c.image())


def player_swim(name, w=48, h=48, frames=6):
    cells = []
    for f in range(frames):
        rng = rng_for(name)
        c = Canvas(w, h)
        cx, cy = w / 2, h / 2
        ring = c.ellipse(cx, cy + 1, 17, 15) - c.ellipse(cx, cy + 1, 13, 11)
        c.paint(np.clip(ring, 0, 1), col("#e8f6fb"), 0.45)
        c.paint(c.ellipse(cx, cy + 1, 13, 11), col("#2a7aa8"), 0.35)
        if f == 0:
            for side in (-1, 1):
                cylinder(c, cx + side * 7, cy + 1, cx + side * 15, cy + 2, 2.2, SKIN, None)
        else:
            p = (f - 1) / (frames - 1) * 2 * math.pi
            for side, ph in ((-1, 0), (1, math.pi)):
                reach = math.sin(p + ph)
                ax, ay = cx + side * (9 + 3 * (1 - abs(reach))), cy - 10 * reach
                cylinder(c, cx + side * 7, cy + 1, ax, ay, 2.2, SKIN, None)
                if reach > 0.3:
                    c.paint(c.ellipse(ax, ay - 2, 3.5, 2), col("#ffffff"), 0.6)
        blob(c, cx, cy + 2, 8.5, 4.5, SHIRT * 0.85, rng, tex=0.05, alpha=0.8)
        blob(c, cx, cy - 1, 5.2, 5.6, HAIR, rng, tex=0.15)
        c.paint(c.ellipse(cx, cy - 5, 3.4, 1.6), SKIN * 0.95)
        cells.append(c.image())
    return Pic(strip(cells), frames, (0.5, 0.5), None)


def _lying(c, cx, cy, rng, pale=False):
    skin = mix(SKIN, col("#c8c8c0"), 0.6) if pale else SKIN
    shirt = SHIRT * (0.85 if pale else 1.0)
    for side in (-1, 1):
        blob(c, cx + side * 3.4, cy + 9, 3, 8, TROUSERS * (0.85 if pale else 1), rng, tex=0.08)
        blob(c, cx + side * 3.4, cy + 17.5, 2.2, 2.2, skin, None)
    if pale:
        for side in (-1, 1):
            cylinder(c, cx + side * 7, cy - 5, cx + side * 17, cy - 10, 2.2, skin, None)
    else:
        for side in (-1, 1):
            cylinder(c, cx + side * 7, cy - 5, cx + side * 8, cy + 4, 2.2, skin, None)
    blob(c, cx, cy - 3, 8.5, 8, shirt, rng, tex=0.1)
    blob(c, cx, cy - 14, 5, 5, skin, None)
    c.paint(c.ellipse(cx, cy - 16.5, 5.2, 3.2), HAIR)
    for side in (-1, 1):
        c.paint(c.line([(cx + side * 1.2, cy - 13), (cx + side * 3.2, cy - 13)], 0.7), col("#3a2414"), 0.8)


def player_sleep(name, w=48, h=48):
    rng = rng_for(name)
    c = Canvas(w, h)
    c.paint(c.rect(w / 2 - 12, 4, w / 2 + 12, h - 3, 5), col("#6a8a3a"), 0.8)
    _lying(c, w / 2, h / 2 + 1, rng)
    c.paint(c.rect(w / 2 - 11, h / 2, w / 2 + 11, h - 5, 4), col("#b07a4a"), 0.95)
    return Pic(c.image())


def player_dead(name, w=48, h=48):
    rng = rng_for(name)
    c = Canvas(w, h)
    _lying(c, w / 2, h / 2 + 1, rng, pale=True)
    return Pic(c.image())


def strike(name, w=64, h=64, frames=6):
    """A white arc sweeping across the front (up the picture) from left to right."""
    cells = []
    cx, cy = w / 2, h / 2
    for f in range(frames):
        c = Canvas(w, h)
        a = np.degrees(np.arctan2(c.Y - cy, c.X - cx))  # -90 is straight up
        r = np.sqrt((c.X - cx) ** 2 + (c.Y - cy) ** 2)
        t = f / max(1, frames - 1)
        head = -150 + 120 * t
        trail = head - 70
        inside = (a <= head) & (a >= trail) & (r > 18) & (r < 30)
        fade = np.clip((a - trail) / 70, 0, 1) * (1 - 0.6 * t)
        c.paint(inside * fade, col("#ffffff"), 0.9)
        edge = (a <= head) & (a >= head - 8) & (r > 17) & (r < 31)
        c.paint(edge.astype(float), col("#fff8d0"), 1 - 0.5 * t)
        cells.append(c.image(outline=False))
    return Pic(strip(cells), frames, (0.5, 0.5), None)


# ---------------------------------------------------------------------------------------
# Animals: heads towards the bottom of the picture.

def bird(name, w=48, h=48, frames=4, body="#f2f2ee", wing="#b8bcc2", tip="#3a3a3e",
         beak="#f0b030", tail=None):
    cells = []
    for f in range(frames):
        rng = rng_for(name)
        c = Canvas(w, h)
        cx, cy = w / 2, h / 2
        span = 0.55 + 0.45 * math.cos(f / frames * 2 * math.pi)
        if tail is not None:
            c.paint(c.polygon([(cx - 3, cy - 4), (cx + 3, cy - 4), (cx + 1.5, cy - h * 0.45),
                               (cx - 1.5, cy - h * 0.45)]), col(tail))
        else:
            c.paint(c.polygon([(cx - 4, cy - 4), (cx + 4, cy - 4), (cx + 5, cy - 12), (cx - 5, cy - 12)]),
                    col(body) * 0.9)
        for side in (-1, 1):
            # Swept wing: broad at the shoulder, pointed at the tip, the trailing edge curved.
            reach = w * 0.46 * span
            pts = [(cx + side * 2, cy - 5)]
            for k in range(1, 9):
                t = k / 8
                pts.append((cx + side * (2 + reach * t), cy - 5 + 4 * t * t - 3 * span * t))
            for k in range(8, -1, -1):
                t = k / 8
                pts.append((cx + side * (2 + reach * t), cy - 5 + 4 * t * t - 3 * span * t
                            + 9 * (1 - t) ** 0.7 + 1.5 * math.sin(math.pi * t)))
            wing_m = c.polygon(pts)
            c.paint(wing_m, col(wing))
            tipzone = np.clip((np.abs(c.X - cx) - (2 + reach * 0.62)) / max(1.0, reach * 0.2), 0, 1)
            c.paint(wing_m * tipzone, col(tip))
        blob(c, cx, cy, 4.5, 9, col(body), rng, tex=0.05)
        blob(c, cx, cy + 8, 3.6, 3.6, col(body), None)
        c.paint(c.polygon([(cx - 1.5, cy + 10.5), (cx + 1.5, cy + 10.5), (cx, cy + 15)]), col(beak))
        cells.append(c.image())
    return Pic(strip(cells), frames, (0.5, 0.5), None)


def _legs(c, cx, cy, dx, dy, phase, colour, size=2.4):
    """Four legs reaching out from under the body, stepping in diagonal pairs."""
    for sx, sy, ph in ((-1, 1, 0), (1, -1, 0), (1, 1, math.pi), (-1, -1, math.pi)):
        step = math.sin(phase + ph) * dy * 0.35
        hip = (cx + sx * dx * 0.6, cy + sy * dy * 0.8)
        foot = (cx + sx * (dx + size * 0.5), cy + sy * (dy + size * 0.9) + step)
        cylinder(c, hip[0], hip[1], foot[0], foot[1], size * 0.6, colour, None)
        blob(c, foot[0], foot[1], size * 0.65, size * 0.65, colour * 0.6, None)


def quadruped(name, w, h, frames, body, patch=None, head=None, dark=None, horns=False,
              tusks=False, tail_long=False, ears=False, bristle=False):
    cells = []
    for f in range(frames):
        rng = rng_for(name)
        c = Canvas(w, h)
        cx, cy = w / 2, h / 2
        phase = f / frames * 2 * math.pi
        bl = h * (0.27 if bristle else 0.3)
        bw = w * (0.23 if bristle else 0.2)
        _legs(c, cx, cy, bw * 0.85, bl * 0.55, phase, col(dark or body), size=w * 0.05)
        if tail_long:
            sw = math.sin(phase) * 5
            c.paint(c.line([(cx, cy - bl * 0.8), (cx + sw, cy - bl * 1.25), (cx + sw * 1.6 + 3, cy - bl * 1.5)],
                           w * 0.05), col(body) * 0.85)
        else:
            c.paint(c.line([(cx, cy - bl * 0.9), (cx + math.sin(phase) * 2, cy - bl * 1.05)], w * 0.04),
                    col(body) * 0.8)
        blob(c, cx, cy, bw, bl, col(body), rng, tex=0.18 if bristle else 0.1, cells=7)
        if patch:
            for _ in range(3):
                px, py = cx + (rng.rand() - 0.5) * bw, cy + (rng.rand() - 0.5) * bl
                m = c.ellipse(px, py, bw * 0.45, bl * 0.3) * c.ellipse(cx, cy, bw, bl)
                c.paint(m, col(patch), 0.9)
        if bristle:
            c.paint(c.line([(cx, cy - bl * 0.8), (cx, cy + bl * 0.6)], w * 0.05), col(dark or body) * 0.6, 0.8)
        hx, hy = cx + math.sin(phase) * 0.8, cy + bl * 0.95
        hc = col(head or body)
        if ears:
            for side in (-1, 1):
                ex, ey = hx + side * w * 0.11, hy - h * 0.02
                c.paint(c.polygon([(hx + side * w * 0.04, hy - h * 0.06), (ex + side * w * 0.05, ey - h * 0.05),
                                   (ex, ey + h * 0.04)]), hc * 0.75)
        blob(c, hx, hy, w * 0.12, h * 0.12, hc, rng, tex=0.08)
        blob(c, hx, hy + h * 0.09, w * 0.07, h * 0.06, hc * 0.85, None)
        if bristle:
            c.paint(c.ellipse(hx, hy + h * 0.13, w * 0.05, h * 0.03), col("#c89a8a"))
            for side in (-1, 1):
                c.paint(c.ellipse(hx + side * w * 0.018, hy + h * 0.13, 0.8, 0.8), col("#2a1a14"))
        if horns:
            for side in (-1, 1):
                c.paint(c.line([(hx + side * 2.5, hy - 2), (hx + side * 6, hy - 7), (hx + side * 5, hy - 10)], 1.6),
                        col("#8a7a60"))
        if tusks:
            for side in (-1, 1):
                c.paint(c.line([(hx + side * 3, hy + h * 0.1), (hx + side * 5, hy + h * 0.14)], 1.4),
                        col("#f4ecd8"))
        for side in (-1, 1):
            c.paint(c.ellipse(hx + side * w * 0.05, hy + 1, 1.1, 1.1), col("#111111"))
        cells.append(c.image())
    return Pic(strip(cells), frames, (0.5, 0.5), None)


def crab(name, w=32, h=32, frames=4):
    cells = []
    s = w / 32.0  # drawn for 32 px, scaled for bigger pictures (the item icon)
    for f in range(frames):
        rng = rng_for(name)
        c = Canvas(w, h)
        cx, cy = w / 2, h / 2
        phase = f / frames * 2 * math.pi
        for side in (-1, 1):
            for k in range(3):
                step = math.sin(phase + k * 2 + (side > 0) * math.pi) * 1.8 * s
                y = cy + (-4 + k * 3.5) * s + step
                c.paint(c.line([(cx + side * 5 * s, cy + (-2 + k * 2) * s), (cx + side * 12 * s, y),
                                (cx + side * 14 * s, y + 3 * s)], 1.2 * s), col("#b8321e"))
            claw = (cx + side * 7 * s, cy + (9 + math.sin(phase) * 0.8) * s)
            c.paint(c.line([(cx + side * 4 * s, cy + 3 * s), claw], 1.6 * s), col("#c83a22"))
            blob(c, claw[0], claw[1] + 2 * s, 3.2 * s, 2.6 * s, col("#d8442a"), None)
        blob(c, cx, cy, 7.5 * s, 6 * s, col("#d8442a"), rng, tex=0.1)
        for side in (-1, 1):
            c.paint(c.ellipse(cx + side * 2.4 * s, cy + 5.5 * s, 1.2 * s, 1.2 * s), col("#111111"))
        cells.append(c.image())
    return Pic(strip(cells), frames, (0.5, 0.5), None)


# ---------------------------------------------------------------------------------------
# The creatures of the content list and what draws each (numbers stand in for a size or a
# frame count the list leaves out).

pictures("gfx/creatures", {
    "player_walk": lambda r: player_walk(r.name, r.w or 48, r.h or 48, r.frames),
    "player_sit": lambda r: player_sit(r.name, r.w or 48, r.h or 48),
    "player_swim": lambda r: player_swim(r.name, r.w or 48, r.h or 48, r.frames),
    "player_sleep": lambda r: player_sleep(r.name, r.w or 48, r.h or 48),
    "player_dead": lambda r: player_dead(r.name, r.w or 48, r.h or 48),
    "strike": lambda r: strike(r.name, r.w or 64, r.h or 64, r.frames),
    "gull": lambda r: bird(r.name, r.w or 48, r.h or 48, r.frames),
    "parrot": lambda r: bird(r.name, r.w or 40, r.h or 40, r.frames, body="#d8302a", wing="#2a5ad0",
                             tip="#f0d040", beak="#e8e0c0", tail="#2a6ad0"),
    "crab": lambda r: crab(r.name, r.w or 32, r.h or 32, r.frames),
    "goat": lambda r: quadruped(r.name, r.w or 48, r.h or 48, r.frames, "#ece6dc", patch="#8a6a4a",
                                head="#e4dccc", dark="#6a5a4a", horns=True, ears=True),
    "monkey": lambda r: quadruped(r.name, r.w or 40, r.h or 40, r.frames, "#7a5030", head="#c89a6a",
                                  dark="#5a3a20", tail_long=True, ears=True),
    "boar": lambda r: quadruped(r.name, r.w or 56, r.h or 56, r.frames, "#4a3a2e", head="#5a463a",
                                dark="#2a2018", tusks=True, ears=True, bristle=True),
})
