#!/usr/bin/env python3
"""Writes the roster characters' pictures (assets/characters_art.json) and voices
(assets/voices.json) from the short descriptions in CHARACTERS below.

    python3 scripts/gen_characters_art.py          # rewrite both files
    python3 scripts/gen_characters_art.py --check  # exit 1 when the files are out of date

Every character gets nine pictures, "<name>/1" ... "<name>/9", facing right (+x), about one
unit long at level 1 and a third longer at level 9. Levels 1-3, 4-6 and 7-9 are the three
evolution steps: each step grows the fish and switches on more of its features, and each
level inside a step adds a little (a larger fin, one more spot, a brighter trim).

How a designer changes a character: edit its entry in CHARACTERS and run the script; then
look at it on the character select screen.
  body      "fish" (an ellipse), "serpent" (a wavy chain of discs, for eels and eastern
            dragons; "bands": True alternates "body" and "accent"), "capsule" (a rounded box:
            machines), "none" (the features draw the whole body: clam, ice cream, spider,
            jelly, frog, sheep ...)
  aspect    body height / length (default 0.62); length: 1.0 is the usual fish
  colors    "body" (top), "belly" (bottom), "fin", "accent", "outline" (a darker body when
            left out), "eye" (pupil colour); "#RRGGBB" or "#RRGGBBAA" (see-through)
  eye       "round", "angry", "sleepy", "big", "cross", "glow", "jack", "lashes",
            "shades", "patch", "none"; "eyeAt" places it ([x, y] as fractions of the half
            length and half height), "eyeSize" scales it
  tail      "fork" (default), "fan", "round", "fluke", "wrapper", "none"
  fins      False leaves out the default back and side fins
  features  a list of F(<feature>, <first level>, setting=value, ...); the feature names
            are the keys of FEATURES (bill, tusk, rotor, periscope, horns, crown, spots,
            stripes, wings, tentacles, aura ...), each a small function below that draws in
            body units and reads its settings with p.get(...). The first level defaults to
            1; 4 or 7 makes the feature arrive with the second or third evolution step.
            layer="back"|"mid"|"front" overrides where it is drawn (behind the body, on
            it under the eye, over everything).
  voice     [base pitch in Hz, wave, kind]: the spawn call rises, the death call falls (see
            voice_items); wave is "sine", "triangle", "square", "saw" or "noise"; kind is
            one of "chirp", "growl", "bubble", "quack", "spooky", "machine", "roar",
            "sparkle", "croak", "squeak". No two characters may share a voice.
New feature: write a function decorated with @feature("name", layer) that returns shapes
(ell, rect, ring, poly, tri, star, arc_band) placed from c.a / c.b (half length / height of
the body), c.s (the level's growth), c.step (0, 1, 2) and c.sub (0, 1, 2).
The script refuses two characters whose level-1 pictures are identical.

Rarity, unlock route and order live in assets/roster.json, which this script also writes
from ROSTER (name, rarity, purchase types, ad cost), in ROSTER's order. Purchase types:
[] is free (the first free one is the first selection), ["ADS"] unlocks after AdCost
rewarded videos, ["IAP"] is sold in the shop ("Dragon": the starter package grants it).
Every other character carries ["CHALLENGE"], a bit with no behaviour of its own that makes it
non-free, so it comes out of eggs of its rarity.

Only the Python 3 standard library is used; the output is deterministic.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ---------------------------------------------------------------- shape helpers


def hexc(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in range(0, len(c), 2)]


def tohex(rgb, a=None):
    s = "#" + "".join("%02X" % max(0, min(255, int(round(v)))) for v in rgb[:3])
    if a is not None:
        s += "%02X" % max(0, min(255, int(round(a))))
    elif len(rgb) > 3:
        s += "%02X" % rgb[3]
    return s


def shade(c, f):
    """f < 0 darkens toward black, f > 0 lightens toward white; keeps alpha."""
    v = hexc(c)
    rgb = [x + (255 - x) * f if f > 0 else x * (1 + f) for x in v[:3]]
    return tohex(rgb, v[3] if len(v) > 3 else None)


def alpha(c, a):
    return tohex(hexc(c)[:3], a * 255)


def R(v):
    return round(v, 4)


def pt(x, y):
    return [R(x), R(y)]


def ell(w, h, color, x=0, y=0, rot=0, color2=None, angle=90, seg=0):
    d = {"kind": "ellipse", "size": [R(max(w, 0.005)), R(max(h, 0.005))], "color": color}
    if color2:
        d["color2"], d["gradientAngle"] = color2, angle
    if x or y:
        d["offset"] = pt(x, y)
    if rot:
        d["rotation"] = R(rot)
    if seg:
        d["segments"] = seg
    return d


def ring(w, h, t, color, x=0, y=0, rot=0):
    d = {"kind": "ring", "size": [R(w), R(h)], "thickness": R(t), "color": color}
    if x or y:
        d["offset"] = pt(x, y)
    if rot:
        d["rotation"] = R(rot)
    return d


def rect(w, h, color, x=0, y=0, rot=0, corner=None, color2=None, angle=90):
    d = {"kind": "roundedRectangle" if corner else "rectangle", "size": [R(w), R(h)], "color": color}
    if corner:
        d["corner"] = R(corner)
    if color2:
        d["color2"], d["gradientAngle"] = color2, angle
    if x or y:
        d["offset"] = pt(x, y)
    if rot:
        d["rotation"] = R(rot)
    return d


def poly(points, color, color2=None, angle=90):
    d = {"kind": "polygon", "points": [pt(x, y) for x, y in points], "color": color}
    if color2:
        d["color2"], d["gradientAngle"] = color2, angle
    return d


def use(name, x, y, s, rot=0):
    d = {"use": name, "offset": pt(x, y), "scale": [R(s), R(s)]}
    if rot:
        d["rotation"] = R(rot)
    return d


def tri(ax, ay, bx, by, cx, cy, color, color2=None, angle=90):
    return poly([(ax, ay), (bx, by), (cx, cy)], color, color2, angle)


def star(cx, cy, r1, r2, n, color, rot=0):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        t = math.radians(rot + 90 + i * 180.0 / n)
        pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return poly(pts, color)


def arc_band(cx, cy, r, t, a0, a1, color, n=10):
    """A thick arc as one polygon (smiles, crescents, rainbow bands)."""
    outer, inner = [], []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        outer.append((cx + (r + t / 2) * math.cos(a), cy + (r + t / 2) * math.sin(a)))
        inner.append((cx + (r - t / 2) * math.cos(a), cy + (r - t / 2) * math.sin(a)))
    return poly(outer + inner[::-1], color)


# ---------------------------------------------------------------- context


class Ctx:
    """One picture being drawn: the character, its level and its body's size."""

    def __init__(self, ch, level):
        self.ch = ch
        self.L = level
        self.step = (level - 1) // 3  # evolution step 0, 1, 2
        self.sub = (level - 1) % 3  # level inside the step
        self.s = 0.8 + 0.065 * (level - 1)  # overall growth
        self.grow = 1 + 0.22 * self.step + 0.05 * self.sub  # fins and features
        col = dict(ch.get("colors", {}))
        col.setdefault("body", "#FF9A3C")
        col.setdefault("belly", shade(col["body"], 0.45))
        col.setdefault("fin", shade(col["body"], -0.2))
        col.setdefault("accent", "#FFFFFF")
        col.setdefault("outline", shade(col["body"], -0.6))
        col.setdefault("eye", "#10202E")
        self.c = col
        self.a = 0.45 * self.s * ch.get("length", 1.0)  # half length
        self.b = self.a * ch.get("aspect", 0.62)  # half height

    def inside(self, x, y, margin=0.85):
        return (x / (self.a * margin)) ** 2 + (y / (self.b * margin)) ** 2 <= 1


# ---------------------------------------------------------------- parts: eyes


def eye(c, kind, x, y, size):
    s = size
    pupil = c.c["eye"]
    if kind == "none":
        return []
    if kind == "sleepy":
        return [arc_band(x, y + 0.01 * s, 0.06 * s, 0.025 * s, 200, 340, pupil),
                ell(0.05 * s, 0.02 * s, "#FF9FB0AA", x + 0.02 * s, y - 0.07 * s)]
    if kind == "cross":
        return [ell(0.2 * s, 0.2 * s, "#E9F2D0", x, y),
                rect(0.16 * s, 0.035 * s, pupil, x, y, 45), rect(0.16 * s, 0.035 * s, pupil, x, y, -45)]
    if kind == "jack":  # carved triangle
        return [tri(x - 0.08 * s, y - 0.05 * s, x + 0.08 * s, y - 0.05 * s, x, y + 0.08 * s, "#FFE066"),
                tri(x - 0.045 * s, y - 0.03 * s, x + 0.045 * s, y - 0.03 * s, x, y + 0.04 * s, "#FFF6B0")]
    if kind == "glow":
        return [ell(0.26 * s, 0.26 * s, alpha(pupil, 0.35), x, y), ell(0.17 * s, 0.17 * s, pupil, x, y),
                ell(0.06 * s, 0.06 * s, "#FFFFFF", x + 0.02 * s, y + 0.02 * s)]
    if kind == "shades":
        return [rect(0.3 * s, 0.04 * s, "#111111", x - 0.04 * s, y + 0.05 * s),
                rect(0.2 * s, 0.11 * s, "#15151F", x, y, corner=0.04 * s),
                rect(0.08 * s, 0.025 * s, "#FFFFFF88", x - 0.03 * s, y + 0.025 * s, 20)]
    if kind == "patch":
        return [rect(0.5 * s, 0.03 * s, "#111111", x - 0.05 * s, y + 0.03 * s, 25),
                ell(0.17 * s, 0.15 * s, "#111111", x, y)]
    parts = []
    if kind == "big":
        parts += [ell(0.3 * s, 0.32 * s, "#FFFFFF", x, y), ell(0.18 * s, 0.2 * s, pupil, x + 0.04 * s, y),
                  ell(0.07 * s, 0.07 * s, "#FFFFFF", x + 0.07 * s, y + 0.05 * s)]
        return parts
    parts += [ell(0.22 * s, 0.22 * s, "#FFFFFF", x, y), ell(0.13 * s, 0.14 * s, pupil, x + 0.025 * s, y),
              ell(0.05 * s, 0.05 * s, "#FFFFFF", x + 0.05 * s, y + 0.035 * s)]
    if kind == "angry":
        parts.append(poly([(x - 0.13 * s, y + 0.11 * s), (x + 0.13 * s, y + 0.03 * s),
                           (x + 0.13 * s, y + 0.09 * s), (x - 0.11 * s, y + 0.16 * s)], "#1A1A24"))
    if kind == "lashes":
        for i in range(3):
            ang = 60 + i * 30
            t = math.radians(ang)
            parts.append(rect(0.02 * s, 0.07 * s, "#1A1A24", x + 0.12 * s * math.cos(t),
                              y + 0.12 * s * math.sin(t), ang - 90))
    return parts


# ---------------------------------------------------------------- parts: tails and fins


def tail(c, kind):
    a, b, g, col = c.a, c.b, c.grow, c.c["fin"]
    hi = shade(col, 0.25)
    x = -a * 0.9
    if kind == "none":
        return []
    if kind == "fork":
        h = b * 1.0 * g
        return [poly([(x + 0.08, 0), (x - 0.38 * a * g, h), (x - 0.22 * a * g, 0), (x - 0.38 * a * g, -h)], col, hi, 0)]
    if kind == "fan":
        h = b * 1.3 * g
        pts = [(x + 0.06, 0)]
        for i in range(9):
            t = math.radians(-60 + i * 15)
            r = a * 0.55 * g * (1.0 if i % 2 == 0 else 0.85)
            pts.append((x - r * math.cos(t), h * math.sin(t) * 0.9))
        return [poly(pts, col, hi, 0)]
    if kind == "round":
        return [ell(a * 0.55 * g, b * 1.2 * g, col, x - a * 0.18 * g, 0, color2=hi, angle=0)]
    if kind == "fluke":
        w = a * 0.45 * g
        return [poly([(x + 0.05, 0), (x - w, b * 0.75 * g), (x - w * 0.6, 0.02), (x - w, -b * 0.75 * g)], col),
                ell(w * 0.7, b * 0.35, col, x - w * 0.55, b * 0.55 * g, 30),
                ell(w * 0.7, b * 0.35, col, x - w * 0.55, -b * 0.55 * g, -30)]
    if kind == "wrapper":  # candy wrapper twist
        w = a * 0.45 * g
        return [poly([(x + 0.05, 0), (x - w, b * 0.7 * g), (x - w * 0.8, 0), (x - w, -b * 0.7 * g)], c.c["accent"]),
                rect(0.05 * c.s, b * 0.4, c.c["fin"], x + 0.02, 0, corner=0.02)]
    raise ValueError("tail " + kind)


def default_fins(c):
    a, b, g, col = c.a, c.b, c.grow, c.c["fin"]
    back = [tri(-a * 0.35, b * 0.8, a * 0.2, b * 0.85, -a * (0.25 + 0.25 * g), b * (1.0 + 0.45 * g), col)]
    front = [tri(a * 0.05, -b * 0.15, -a * (0.2 + 0.15 * g), -b * (0.45 + 0.15 * g), -a * 0.2, -b * 0.05, shade(col, -0.1))]
    if c.step >= 1:
        back.append(tri(-a * 0.1, -b * 0.8, a * 0.25, -b * 0.85, -a * 0.05, -b * (1.0 + 0.3 * g), col))
    return back, front


# ---------------------------------------------------------------- features
# Each feature: (layer, function(c, p) -> shapes). Layers: "back" (behind the body), "mid"
# (on the body, under the eye), "front" (over everything).

FEATURES = {}


def feature(name, layer):
    def wrap(fn):
        FEATURES[name] = (layer, fn)
        return fn
    return wrap


def grown_count(c, p, base=3):
    return p.get("count", base) + c.sub + c.step


@feature("spots", "mid")
def f_spots(c, p):
    n = grown_count(c, p, 3)
    col = p.get("color", c.c["accent"])
    out, k = [], 0
    for i in range(40):
        if len(out) >= n:
            break
        # a fixed, even scatter (golden angle) so every level keeps its earlier spots
        k += 1
        r = math.sqrt(k / 14.0)
        t = k * 2.39996 + p.get("turn", 0)
        x, y = c.a * 0.75 * r * math.cos(t), c.b * 0.75 * r * math.sin(t) + p.get("lift", 0) * c.b
        if c.inside(x, y, 0.8) and x < c.a * 0.35:
            sz = p.get("size", 0.09) * c.s * (0.8 + 0.4 * ((k * 7) % 5) / 4)
            out.append(ell(sz, sz * 0.9, col, x, y))
    return out


@feature("stripes", "mid")
def f_stripes(c, p):
    n = p.get("count", 2) + (1 if c.step >= 1 else 0) + (1 if c.step >= 2 else 0)
    col = p.get("color", c.c["accent"])
    w = p.get("width", 0.07) * c.s
    out = []
    for i in range(n):
        x = c.a * (0.35 - 1.1 * (i + 0.5) / n)
        h = 2 * c.b * math.sqrt(max(0.02, 1 - (x / c.a) ** 2)) * 0.96
        out.append(rect(w, h, col, x, 0, p.get("tilt", 0), corner=w / 2.01))
        if p.get("edge"):
            out.append(rect(w * 0.35, h * 0.9, p["edge"], x + w * 0.55, 0, p.get("tilt", 0), corner=w * 0.17))
    return out


@feature("hstripes", "mid")
def f_hstripes(c, p):
    n = p.get("count", 2) + c.step
    cols = p.get("colors", [c.c["accent"]])
    out = []
    for i in range(n):
        y = c.b * (0.55 - 1.1 * (i + 0.5) / n)
        w = 2 * c.a * math.sqrt(max(0.02, 1 - (y / c.b) ** 2)) * 0.85
        out.append(rect(w, c.b * 1.6 / (n * 2.2), cols[i % len(cols)], -c.a * 0.05, y, corner=c.b * 0.05))
    return out


@feature("scales", "mid")
def f_scales(c, p):
    col = p.get("color", alpha(c.c["belly"], 0.5))
    out = []
    rows = 2 + c.sub
    for r in range(rows):
        for i in range(4):
            x = -c.a * 0.45 + i * c.a * 0.22 + (r % 2) * c.a * 0.11
            y = c.b * (0.35 - r * 0.3)
            if c.inside(x, y, 0.75):
                out.append(arc_band(x, y, c.a * 0.08, 0.02 * c.s, 200, 340, col, 6))
    return out


@feature("belly", "mid")
def f_belly(c, p):
    return [ell(c.a * 1.3, c.b * 0.8, p.get("color", c.c["belly"]), c.a * 0.05, -c.b * 0.45)]


@feature("shine", "mid")
def f_shine(c, p):
    return [ell(c.a * 0.5, c.b * 0.22, "#FFFFFF55", -c.a * 0.05, c.b * 0.55, 8)]


@feature("mouth", "front")
def f_mouth(c, p):
    kind = p.get("kind", "smile")
    x, y = c.a * 0.82, -c.b * 0.25
    s = c.s
    if kind == "smile":
        return [arc_band(x - 0.06 * s, y + 0.04 * s, 0.06 * s, 0.018 * s, 230, 320, c.c["outline"], 6)]
    if kind == "teeth":
        out = [poly([(c.a * 1.0, -c.b * 0.05), (c.a * 0.55, -c.b * 0.25), (c.a * 0.95, -c.b * 0.45)], "#2A0E12")]
        for i in range(2 + c.step):
            tx = c.a * (0.62 + 0.1 * i)
            out.append(tri(tx, -c.b * 0.22, tx + 0.03 * s, -c.b * 0.22, tx + 0.015 * s, -c.b * 0.34, "#FFFFFF"))
        return out
    if kind == "fangs":
        return [arc_band(x - 0.06 * s, y + 0.05 * s, 0.06 * s, 0.018 * s, 220, 320, "#2A0E12", 6),
                tri(x - 0.08 * s, y, x - 0.05 * s, y, x - 0.065 * s, y - (0.07 + 0.01 * c.step) * s, "#FFFFFF"),
                tri(x - 0.02 * s, y - 0.01 * s, x + 0.01 * s, y - 0.01 * s, x - 0.005 * s, y - (0.07 + 0.01 * c.step) * s, "#FFFFFF")]
    if kind == "underbite":
        out = [poly([(c.a * 1.05, -c.b * 0.05), (c.a * 0.5, -c.b * 0.3), (c.a * 0.55, -c.b * 0.55),
                     (c.a * 1.1, -c.b * 0.35)], shade(c.c["body"], -0.3))]
        for i in range(3 + c.step):
            tx = c.a * (0.6 + 0.12 * i)
            out.append(tri(tx, -c.b * 0.2 - 0.01 * i, tx + 0.035 * s, -c.b * 0.22 - 0.01 * i,
                           tx + 0.02 * s, -c.b * 0.06, "#FFFFF0"))
        return out
    if kind == "o":
        return [ell(0.07 * s, 0.08 * s, "#5A1020", x, y)]
    if kind == "jack":
        pts = [(c.a * 0.25, -c.b * 0.2), (c.a * 0.4, -c.b * 0.3), (c.a * 0.5, -c.b * 0.2), (c.a * 0.62, -c.b * 0.32),
               (c.a * 0.75, -c.b * 0.15), (c.a * 0.7, -c.b * 0.45), (c.a * 0.3, -c.b * 0.5)]
        return [poly(pts, "#FFE066")]
    if kind == "stitch":
        out = [rect(c.a * 0.35, 0.015 * s, "#2A2A2A", x - c.a * 0.12, y)]
        for i in range(4):
            out.append(rect(0.012 * s, 0.05 * s, "#2A2A2A", x - c.a * 0.26 + i * c.a * 0.09, y))
        return out
    raise ValueError(kind)


@feature("bill", "front")  # a duck's bill
def f_bill(c, p):
    a, b, s = c.a, c.b, c.s
    col = p.get("color", "#FF9A1F")
    L = 0.32 * s * (1 + 0.1 * c.step)
    return [ell(L, 0.13 * s, col, a * 0.95 + L * 0.3, -b * 0.05, -5),
            ell(L * 0.9, 0.09 * s, shade(col, -0.2), a * 0.95 + L * 0.28, -b * 0.2, -8),
            ell(0.03 * s, 0.02 * s, shade(col, -0.5), a * 0.95 + L * 0.45, b * 0.03)]


@feature("tusk", "back")  # the narwhal's spiral tusk
def f_tusk(c, p):
    a, s = c.a, c.s
    L = (0.5 + 0.12 * c.step + 0.04 * c.sub) * s
    x0, y0 = a * 0.85, c.b * 0.2
    out = [poly([(x0, y0 + 0.035 * s), (x0 + L, y0 + 0.12 * L), (x0, y0 - 0.035 * s)], "#F5ECD0")]
    for i in range(3 + c.step * 2):
        t = (i + 0.5) / (3 + c.step * 2)
        out.append(rect(0.012 * s, 0.07 * s * (1 - t), "#C8B98F", x0 + L * t * 0.95, y0 + 0.12 * L * t, -30))
    return out


@feature("rotor", "front")  # helicopter rotor on a mast
def f_rotor(c, p):
    a, b, s, g = c.a, c.b, c.s, c.grow
    top = b * 1.0 + 0.09 * s
    span = a * (1.6 + 0.2 * c.step)
    out = [rect(0.05 * s, 0.14 * s, "#3A3F4A", 0, b * 0.95 + 0.03 * s),
           rect(span, 0.04 * s, "#2A2F3A", 0, top, corner=0.02 * s),
           ell(0.09 * s, 0.06 * s, "#5A6070", 0, top)]
    if c.step >= 1:
        out.append(rect(span * 0.9, 0.025 * s, "#8A90A066", 0, top + 0.035 * s, corner=0.012 * s))
    # tail boom and tail rotor
    out.append(rect(a * 0.8, 0.07 * s, c.c["body"], -a * 1.25, b * 0.1, corner=0.03 * s))
    out.append(ell(0.22 * s * g, 0.05 * s, "#2A2F3A", -a * 1.65, b * 0.15, 70))
    if c.step >= 2:  # landing skids
        out += [rect(a * 1.4, 0.03 * s, "#3A3F4A", 0, -b - 0.08 * s, corner=0.015 * s),
                rect(0.025 * s, 0.1 * s, "#3A3F4A", -a * 0.4, -b - 0.03 * s),
                rect(0.025 * s, 0.1 * s, "#3A3F4A", a * 0.4, -b - 0.03 * s)]
    return out


@feature("periscope", "back")
def f_periscope(c, p):
    a, b, s = c.a, c.b, c.s
    h = (0.22 + 0.05 * c.step) * s
    x = a * 0.2
    return [rect(0.06 * s, h, "#7A7F88", x, b + h / 2 - 0.02),
            rect(0.16 * s, 0.07 * s, "#7A7F88", x + 0.05 * s, b + h, corner=0.02 * s),
            ell(0.04 * s, 0.05 * s, "#9FE3FF", x + 0.12 * s, b + h)]


@feature("portholes", "mid")
def f_portholes(c, p):
    n = 2 + c.step
    out = []
    for i in range(n):
        x = c.a * (0.45 - i * 1.0 / max(1, n - 1) * 0.9) if n > 1 else 0
        out += [ell(0.15 * c.s, 0.15 * c.s, "#5A6070", x, 0.02), ell(0.11 * c.s, 0.11 * c.s, "#9FE3FF", x, 0.02,
                                                                        color2="#E8FBFF")]
    return out


@feature("propeller", "back")
def f_propeller(c, p):
    a, s = c.a, c.s
    x = -a * 1.02
    bl = (0.16 + 0.03 * c.step) * s
    return [rect(0.1 * s, 0.05 * s, "#5A6070", x + 0.03 * s, 0),
            ell(0.06 * s, bl * 2, "#C89B2A", x - 0.03 * s, bl * 0.5, 15),
            ell(0.06 * s, bl * 2, "#C89B2A", x - 0.03 * s, -bl * 0.5, -15)]


@feature("horns", "back")
def f_horns(c, p):
    a, b, s = c.a, c.b, c.s
    col = p.get("color", "#F0E2B6")
    h = (0.14 + 0.05 * c.step + 0.015 * c.sub) * s * p.get("size", 1)
    out = []
    for dx in p.get("at", [0.25, 0.5]):
        x = a * dx
        y = b * math.sqrt(max(0, 1 - dx * dx)) * 0.9
        out.append(poly([(x - 0.04 * s, y - 0.02), (x + 0.04 * s, y - 0.02), (x - h * 0.5, y + h)], col))
    return out


@feature("curlhorns", "front")  # a ram's curled horns
def f_curlhorns(c, p):
    s = c.s
    x, y = c.a * 0.45, c.b * 0.55
    r = (0.08 + 0.015 * c.step) * s
    col = p.get("color", "#C9A878")
    return [ring(2 * r, 2 * r, 0.045 * s, col, x, y), ring(r, r, 0.035 * s, shade(col, -0.2), x, y)]


@feature("crown", "front")
def f_crown(c, p):
    s = c.s * p.get("size", 1)
    x, y = c.a * p.get("x", 0.25), c.b * p.get("y", 0.85)
    w, h = 0.3 * s, 0.16 * s
    col = p.get("color", "#FFCC2A")
    pts = [(x - w / 2, y), (x - w / 2, y + h), (x - w / 4, y + h * 0.6), (x, y + h * 1.1), (x + w / 4, y + h * 0.6),
           (x + w / 2, y + h), (x + w / 2, y)]
    out = [poly(pts, col, shade(col, 0.4))]
    out += [ell(0.045 * s, 0.045 * s, "#E0245E", x, y + h * 0.3)]
    if c.sub >= 1 or c.step >= 2:
        out += [ell(0.035 * s, 0.035 * s, "#2A9DF4", x - w / 3, y + h * 0.25),
                ell(0.035 * s, 0.035 * s, "#2AD47A", x + w / 3, y + h * 0.25)]
    return out


@feature("halo", "back")
def f_halo(c, p):
    s = c.s
    return [ring(0.4 * s, 0.12 * s, 0.035 * s, "#FFE680", c.a * 0.1, c.b + 0.12 * s),
            ring(0.44 * s, 0.15 * s, 0.015 * s, "#FFF6C066", c.a * 0.1, c.b + 0.12 * s)]


@feature("spikes", "back")  # a row of spikes along the back
def f_spikes(c, p):
    n = p.get("count", 4) + c.step + c.sub
    col = p.get("color", c.c["fin"])
    h = p.get("size", 0.1) * c.s * (1 + 0.25 * c.step)
    out = []
    for i in range(n):
        t = -0.7 + 1.3 * (i + 0.5) / n
        x = c.a * t
        y = c.b * math.sqrt(max(0, 1 - t * t)) * 0.92
        out.append(tri(x - h * 0.45, y - 0.02, x + h * 0.45, y - 0.02, x - h * 0.15, y + h, col))
    return out


@feature("belly_spikes", "back")
def f_belly_spikes(c, p):
    n = 3 + c.step
    h = 0.08 * c.s * (1 + 0.2 * c.step)
    out = []
    for i in range(n):
        t = -0.5 + 1.0 * (i + 0.5) / n
        x = c.a * t
        y = -c.b * math.sqrt(max(0, 1 - t * t)) * 0.92
        out.append(tri(x - h * 0.4, y + 0.02, x + h * 0.4, y + 0.02, x - h * 0.2, y - h, p.get("color", c.c["fin"])))
    return out


@feature("wings", "back")  # bat or dragon wings: finger bones with a scalloped membrane
def f_wings(c, p):
    b, s = c.b, c.s
    col = p.get("color", c.c["fin"])
    span = (0.34 + 0.1 * c.step + 0.03 * c.sub) * s
    x0, y0 = -c.a * 0.05, b * 0.55
    wrist = (x0 + 0.12 * s, y0 + span)
    tips = [(x0 - 0.12 * s, y0 + span * 1.2), (x0 - 0.45 * s, y0 + span * 1.0), (x0 - 0.62 * s, y0 + span * 0.45)]
    valleys = [(x0 - 0.1 * s, y0 + span * 0.75), (x0 - 0.34 * s, y0 + span * 0.58), (x0 - 0.34 * s, y0 + span * 0.08)]
    pts = [(x0 + 0.14 * s, y0), wrist]
    for tip, valley in zip(tips, valleys):
        pts += [tip, valley]
    out = [poly(pts, col, shade(col, 0.3))]
    ribs = shade(col, -0.45)
    out.append(poly([(x0 + 0.1 * s, y0), (x0 + 0.14 * s, y0), (wrist[0] + 0.015 * s, wrist[1]), (wrist[0] - 0.015 * s, wrist[1])], ribs))
    for tip in tips:
        out.append(poly([(wrist[0] - 0.012 * s, wrist[1]), (wrist[0] + 0.012 * s, wrist[1] - 0.01 * s), tip], ribs))
    return out


@feature("featherwing", "front")  # a bird's folded wing
def f_featherwing(c, p):
    s, g = c.s, c.grow
    col = p.get("color", c.c["fin"])
    out = [ell(c.a * 0.7 * g, c.b * 0.55, col, -c.a * 0.15, -c.b * 0.05, 12)]
    for i in range(c.step + 1):
        out.append(ell(c.a * 0.3, c.b * 0.12, shade(col, -0.15), -c.a * (0.4 + 0.12 * i), -c.b * (0.1 + 0.1 * i), 20))
    return out


@feature("tuft", "back")
def f_tuft(c, p):
    s = c.s
    col = p.get("color", c.c["body"])
    x, y = c.a * 0.35, c.b * 0.9
    out = []
    for i in range(2 + c.step):
        ang = 70 + i * 25
        out.append(ell(0.05 * s, 0.2 * s, col, x - i * 0.04 * s, y + 0.08 * s, ang - 90))
    return out


@feature("ears", "back")
def f_ears(c, p):
    s = c.s * p.get("size", 1)
    kind = p.get("kind", "round")
    col = p.get("color", c.c["body"])
    inner = p.get("inner", "#FFB3C7")
    out = []
    for dx in p.get("at", [0.2, 0.55]):
        x = c.a * dx
        y = c.b * math.sqrt(max(0, 1 - dx * dx)) * (0.85 if kind != "pointy" else 0.97)
        if kind == "round":
            out += [ell(0.17 * s, 0.17 * s, col, x, y + 0.03 * s), ell(0.09 * s, 0.09 * s, inner, x, y + 0.04 * s)]
        elif kind == "pointy":
            out += [tri(x - 0.09 * s, y - 0.02, x + 0.09 * s, y - 0.02, x - 0.02 * s, y + 0.2 * s, col),
                    tri(x - 0.045 * s, y, x + 0.045 * s, y, x - 0.015 * s, y + 0.12 * s, inner)]
        elif kind == "floppy":
            out += [ell(0.1 * s, 0.2 * s, col, x - 0.04 * s, y - 0.02 * s, 30)]
    return out


@feature("snout", "front")  # a pig's snout
def f_snout(c, p):
    s = c.s
    col = p.get("color", "#FF8FB0")
    x = c.a * 0.98
    return [ell(0.13 * s, 0.16 * s, col, x, -c.b * 0.05), ell(0.03 * s, 0.05 * s, shade(col, -0.45), x + 0.01, -c.b * 0.0),
            ell(0.03 * s, 0.05 * s, shade(col, -0.45), x + 0.01, -c.b * 0.15)]


@feature("curltail", "back")
def f_curltail(c, p):
    s = c.s
    x = -c.a * 0.98
    return [ring(0.16 * s, 0.16 * s, 0.035 * s, p.get("color", c.c["fin"]), x - 0.06 * s, 0.03),
            ring(0.09 * s, 0.09 * s, 0.03 * s, p.get("color", c.c["fin"]), x - 0.12 * s, 0.09 * s)]


@feature("bow", "front")
def f_bow(c, p):
    s = c.s * (1 + 0.1 * c.step)
    x, y = c.a * p.get("x", 0.15), c.b * 0.88
    col = p.get("color", "#FF4F9A")
    return [tri(x, y, x - 0.14 * s, y + 0.08 * s, x - 0.14 * s, y - 0.08 * s, col),
            tri(x, y, x + 0.14 * s, y + 0.08 * s, x + 0.14 * s, y - 0.08 * s, col),
            ell(0.06 * s, 0.06 * s, shade(col, -0.25), x, y)]


@feature("braids", "back")  # Heidi's pigtails, hanging below the head
def f_braids(c, p):
    s = c.s
    col = p.get("color", "#F2C84B")
    out = []
    n = 3 + c.step
    for x0 in (c.a * 0.05, c.a * 0.45):
        for i in range(n):
            out.append(ell(0.09 * s, 0.08 * s, col if i % 2 == 0 else shade(col, -0.15), x0 - i * 0.02 * s,
                           -c.b * 0.5 - i * 0.07 * s))
        out.append(ell(0.08 * s, 0.04 * s, "#E0245E", x0 - n * 0.02 * s, -c.b * 0.5 - n * 0.07 * s + 0.02 * s))
    return out


@feature("haircap", "mid")
def f_haircap(c, p):
    col = p.get("color", "#F2C84B")
    return [ell(c.a * 1.0, c.b * 0.75, shade(col, -0.1), c.a * 0.3, c.b * 0.62, -8),
            ell(c.a * 0.9, c.b * 0.6, col, c.a * 0.3, c.b * 0.66, -8)]


@feature("flower", "front")
def f_flower(c, p):
    s = c.s
    x, y = c.a * p.get("x", 0.0), c.b * p.get("y", 0.85)
    col = p.get("color", "#FFFFFF")
    out = []
    for i in range(5):
        t = math.radians(i * 72 + 90)
        out.append(ell(0.06 * s, 0.06 * s, col, x + 0.045 * s * math.cos(t), y + 0.045 * s * math.sin(t)))
    out.append(ell(0.045 * s, 0.045 * s, "#FFD23F", x, y))
    return out


@feature("wave_body", "back")  # Wiggle: a wavy, banded body trailing behind the head
def f_wave_body(c, p):
    s = c.s
    out = []
    for i in range(5 + 2 * c.step):
        x = -c.a * 0.7 - i * 0.08 * s
        y = math.sin(i * 1.1) * 0.08 * s
        r = (0.2 - 0.012 * i) * s
        out.append(ell(r + 0.02 * s, r + 0.02 * s, c.c["outline"], x, y))
        out.append(ell(r, r, c.c["body"] if i % 2 == 0 else c.c["accent"], x, y))
    return out


@feature("shellback", "mid")  # a turtle's domed shell
def f_shellback(c, p):
    s = c.s
    col = p.get("color", "#6B8E3A")
    w, h = c.a * 1.45, c.b * 1.35
    out = [ell(w + 0.04 * s, h + 0.04 * s, shade(col, -0.5), -c.a * 0.2, c.b * 0.3),
           ell(w, h, col, -c.a * 0.2, c.b * 0.3, color2=shade(col, 0.2))]
    for i in range(3 + c.step):
        t = (i + 0.5) / (3 + c.step)
        x = -c.a * 0.2 - w * 0.35 + w * 0.7 * t
        out.append(ell(0.12 * s, 0.1 * s, shade(col, -0.25), x, c.b * 0.45 + 0.03 * math.sin(i * 2)))
    out.append(rect(w * 0.95, 0.03 * s, shade(col, 0.35), -c.a * 0.2, c.b * 0.3 - h * 0.38, corner=0.014 * s))
    return out


@feature("flippers", "front")
def f_flippers(c, p):
    s = c.s * c.grow
    col = p.get("color", c.c["body"])
    return [ell(0.26 * s, 0.1 * s, col, c.a * 0.15, -c.b * 0.75, -35), ell(0.2 * s, 0.08 * s, col, -c.a * 0.6, -c.b * 0.7, 30)]


@feature("claws", "front")
def f_claws(c, p):
    s = c.s * (1 + 0.15 * c.step)
    col = p.get("color", c.c["body"])
    out = []
    for y, rot in ((c.b * 0.55, 25), (-c.b * 0.45, -20)):
        x = c.a * 1.05
        out += [rect(0.22 * s, 0.05 * s, shade(col, -0.15), x - 0.05 * s, y, rot, corner=0.02 * s),
                ell(0.2 * s, 0.15 * s, col, x + 0.08 * s, y + 0.03 * (1 if rot > 0 else -1)),
                tri(x + 0.05 * s, y, x + 0.25 * s, y + 0.04 * s, x + 0.2 * s, y - 0.02 * s, "#00000055")]
    return out


@feature("legs", "back")
def f_legs(c, p):
    n = p.get("count", 3)
    s = c.s
    col = p.get("color", c.c["fin"])
    L = p.get("length", 0.22) * s * (1 + 0.1 * c.step)
    out = []
    for i in range(n):
        x = c.a * (0.5 - 1.0 * (i + 0.5) / n)
        rot = p.get("splay", 20) * (i - (n - 1) / 2)
        out.append(rect(0.035 * s, L, col, x, -c.b * 0.8 - L * 0.4, rot, corner=0.017 * s))
        if p.get("top"):
            out.append(rect(0.035 * s, L, col, x, c.b * 0.8 + L * 0.4, -rot, corner=0.017 * s))
    return out


@feature("feet", "back")  # Toes: two feet with toes
def f_feet(c, p):
    s = c.s * (1 + 0.08 * c.step)
    col = p.get("color", "#F7C59F")
    out = []
    for x in (c.a * 0.25, -c.a * 0.35):
        y = -c.b * 0.85
        out.append(rect(0.06 * s, 0.16 * s, col, x, y - 0.05 * s, corner=0.03 * s))
        out.append(ell(0.2 * s, 0.09 * s, col, x + 0.05 * s, y - 0.14 * s))
        for t in range(3 + (1 if c.step >= 1 else 0) + (1 if c.step >= 2 else 0)):
            out.append(ell(0.045 * s, 0.045 * s, shade(col, -0.08), x + 0.1 * s + 0.035 * s * t - 0.03 * s,
                           y - 0.11 * s - 0.004 * t * s))
    return out


@feature("antennae", "back")
def f_antennae(c, p):
    s = c.s
    L = p.get("length", 0.45) * s * (1 + 0.12 * c.step)
    col = p.get("color", c.c["fin"])
    x, y = c.a * 0.85, c.b * 0.3
    return [poly([(x, y), (x + 0.02 * s, y), (x + L, y + L * 0.7), (x + L - 0.01 * s, y + L * 0.72)], col),
            poly([(x, y - 0.02), (x + 0.02 * s, y - 0.02), (x + L * 1.1, y + L * 0.35), (x + L * 1.1, y + L * 0.38)], col)]


@feature("segments", "mid")
def f_segments(c, p):
    n = 4 + c.step
    out = []
    for i in range(n):
        x = c.a * (0.6 - 1.3 * (i + 1) / (n + 1))
        h = 2 * c.b * math.sqrt(max(0.02, 1 - (x / c.a) ** 2)) * 0.9
        out.append(arc_band(x + h * 0.6, 0, h * 0.62, 0.018 * c.s, 145, 215, p.get("color", alpha(c.c["outline"], 0.5)), 6))
    return out


@feature("barbels", "front")  # whiskers
def f_barbels(c, p):
    s = c.s
    L = p.get("length", 0.2) * s * (1 + 0.25 * c.step)
    col = p.get("color", c.c["outline"])
    x, y = c.a * 0.92, -c.b * 0.2
    out = []
    for k, dy in enumerate(p.get("angles", [-30, -55])):
        t = math.radians(dy)
        out.append(poly([(x, y), (x, y - 0.015 * s), (x + L * math.cos(t), y + L * math.sin(t))], col))
    if p.get("up"):
        for dy in (15, 35):
            t = math.radians(dy)
            out.append(poly([(x, y + 0.06 * s), (x, y + 0.045 * s), (x + L * math.cos(t), y + 0.05 * s + L * math.sin(t))], col))
    return out


@feature("lure", "front")  # anglerfish lamp
def f_lure(c, p):
    s = c.s
    L = (0.3 + 0.06 * c.step) * s
    x0, y0 = c.a * 0.45, c.b * 0.9
    tip = (x0 + L * 0.8, y0 + L * 0.6)
    col = p.get("color", "#B8FF6A")
    return [poly([(x0, y0), (x0 + 0.02 * s, y0), (tip[0] + 0.01, tip[1]), (tip[0], tip[1] + 0.01)], c.c["fin"]),
            ell((0.16 + 0.04 * c.step) * s, (0.16 + 0.04 * c.step) * s, alpha(col, 0.35), tip[0], tip[1] - 0.03 * s),
            ell(0.08 * s, 0.08 * s, col, tip[0], tip[1] - 0.03 * s)]


@feature("hair", "back")  # a quiff
def f_hair(c, p):
    s = c.s * (1 + 0.1 * c.step)
    col = p.get("color", "#3A2A1A")
    x, y = c.a * 0.3, c.b * 0.8
    return [ell(0.34 * s, 0.16 * s, col, x, y + 0.04 * s, 15), ell(0.2 * s, 0.14 * s, col, x + 0.1 * s, y + 0.1 * s, 35)]


@feature("flattop", "front")  # Frankenstein's flat head and fringe
def f_flattop(c, p):
    s = c.s
    col = p.get("color", "#1A1A1A")
    w = c.a * 1.3
    y = c.b * 0.78
    out = [rect(w, 0.12 * s, col, c.a * 0.15, y + 0.04 * s)]
    for i in range(5 + c.step):
        x = c.a * 0.15 - w / 2 + w * (i + 0.5) / (5 + c.step)
        out.append(tri(x - 0.04 * s, y, x + 0.04 * s, y, x, y - 0.07 * s, col))
    return out


@feature("bolts", "back")  # the neck bolt through the body
def f_bolts(c, p):
    s = c.s * (1 + 0.1 * c.step)
    return [rect(0.06 * s, c.b * 2.5, "#9AA0A8", -c.a * 0.1, 0, corner=0.02 * s),
            rect(0.13 * s, 0.1 * s, "#B8BEC8", -c.a * 0.1, c.b * 1.25, corner=0.02 * s),
            rect(0.13 * s, 0.1 * s, "#B8BEC8", -c.a * 0.1, -c.b * 1.25, corner=0.02 * s)]


@feature("stitches", "mid")
def f_stitches(c, p):
    s = c.s
    out = []
    lines = [(-c.a * 0.2, c.b * 0.3, 25)] + ([(c.a * 0.1, -c.b * 0.35, -15)] if c.step >= 1 else []) + \
            ([(-c.a * 0.55, -c.b * 0.05, 70)] if c.step >= 2 else [])
    for x, y, rot in lines:
        out.append(rect(c.a * 0.45, 0.018 * s, "#2A2A2A", x, y, rot))
        r = math.radians(rot)
        for k in range(-2, 3):
            out.append(rect(0.014 * s, 0.07 * s, "#2A2A2A", x + k * c.a * 0.09 * math.cos(r), y + k * c.a * 0.09 * math.sin(r), rot))
    return out


@feature("bones", "back")  # a fishbone tail
def f_bones(c, p):
    s = c.s
    x0 = -c.a * 0.7
    L = c.a * (0.55 + 0.1 * c.step)
    out = [rect(L, 0.035 * s, "#EDEBD8", x0 - L / 2, 0)]
    for i in range(3 + c.step):
        x = x0 - L * (i + 0.5) / (3 + c.step)
        h = (0.16 - 0.015 * i) * s
        out.append(rect(0.025 * s, h * 2, "#EDEBD8", x, 0, 15, corner=0.012 * s))
    out.append(tri(x0 - L, 0, x0 - L - 0.14 * s, 0.14 * s, x0 - L - 0.14 * s, -0.14 * s, "#EDEBD8"))
    return out


@feature("bandages", "mid")
def f_bandages(c, p):
    n = 4 + c.step + c.sub
    out = []
    for i in range(n):
        x = c.a * (0.75 - 1.6 * (i + 0.5) / n)
        h = 2 * c.b * math.sqrt(max(0.05, 1 - (x / c.a) ** 2)) * 0.98
        out.append(rect(0.075 * c.s, h, "#D9CFB0" if i % 2 else "#E8E0C4", x, 0, 20 if i % 2 else -15, corner=0.01))
    out.append(poly([(-c.a * 0.9, -c.b * 0.1), (-c.a * 1.35, -c.b * 0.7), (-c.a * 1.25, -c.b * 0.75), (-c.a * 0.85, -c.b * 0.3)], "#E8E0C4"))
    return out


@feature("ridges", "mid")  # pumpkin ribs
def f_ridges(c, p):
    n = 3 + c.step
    out = []
    for i in range(n):
        x = c.a * (0.8 - 1.6 * (i + 0.5) / n)
        out.append(ell(c.a * 0.08, c.b * 1.7 * math.sqrt(max(0.1, 1 - (x / c.a) ** 2)), shade(c.c["body"], -0.18), x, 0))
    return out


@feature("stem", "back")
def f_stem(c, p):
    s = c.s
    out = [rect(0.07 * s, 0.16 * s, "#5A7A2A", 0, c.b + 0.05 * s, -10, corner=0.02 * s)]
    if c.step >= 1:
        out.append(ell(0.22 * s, 0.1 * s, "#4CA83A", 0.1 * s, c.b + 0.06 * s, 25))
    if c.step >= 2:
        out.append(ring(0.15 * s, 0.15 * s, 0.02 * s, "#4CA83A", -0.1 * s, c.b + 0.1 * s))
    return out


@feature("witchhat", "front")
def f_witchhat(c, p):
    s = c.s * (1 + 0.1 * c.step)
    x, y = c.a * 0.25, c.b * 0.8
    col = p.get("color", "#3A1F5C")
    return [ell(0.5 * s, 0.09 * s, col, x, y), tri(x - 0.15 * s, y, x + 0.15 * s, y, x - 0.12 * s, y + 0.4 * s, col),
            rect(0.3 * s, 0.05 * s, "#FF9A1F", x, y + 0.04 * s, -3), rect(0.06 * s, 0.06 * s, "#FFE066", x, y + 0.04 * s, -3)]


@feature("tophat", "front")
def f_tophat(c, p):
    s = c.s
    x, y = c.a * 0.2, c.b * 0.85
    col = p.get("color", "#1A1A24")
    return [rect(0.36 * s, 0.05 * s, col, x, y, -8, corner=0.02 * s), rect(0.22 * s, 0.24 * s, col, x + 0.01 * s, y + 0.13 * s, -8),
            rect(0.22 * s, 0.04 * s, "#B0243A", x + 0.005 * s, y + 0.05 * s, -8)]


@feature("monocle", "front")
def f_monocle(c, p):
    s = c.s
    x, y = c.a * c.ch.get("eyeAt", [0.55, 0.25])[0], c.b * c.ch.get("eyeAt", [0.55, 0.25])[1]
    return [ring(0.26 * s, 0.26 * s, 0.025 * s, "#E6C04A", x, y), rect(0.012 * s, 0.3 * s, "#E6C04A", x - 0.11 * s, y - 0.16 * s, 15)]


@feature("sailorhat", "front")
def f_sailorhat(c, p):
    s = c.s
    x, y = c.a * 0.3, c.b * 0.85
    return [ell(0.34 * s, 0.14 * s, "#FFFFFF", x, y + 0.05 * s, -8), rect(0.3 * s, 0.05 * s, "#2A4AA8", x, y + 0.02 * s, -8),
            ell(0.05 * s, 0.05 * s, "#E0245E", x - 0.02 * s, y + 0.12 * s)]


@feature("tricorn", "front")  # a pirate hat
def f_tricorn(c, p):
    s = c.s * (1 + 0.08 * c.step)
    x, y = c.a * 0.2, c.b * 0.8
    out = [poly([(x - 0.3 * s, y), (x + 0.3 * s, y), (x + 0.22 * s, y + 0.2 * s), (x, y + 0.13 * s), (x - 0.22 * s, y + 0.2 * s)], "#1E1A20"),
           rect(0.5 * s, 0.03 * s, "#E6C04A", x, y + 0.02 * s)]
    if c.step >= 1:  # skull badge
        out += [ell(0.07 * s, 0.07 * s, "#FFFFFF", x, y + 0.1 * s), rect(0.1 * s, 0.02 * s, "#FFFFFF", x, y + 0.05 * s, 30),
                rect(0.1 * s, 0.02 * s, "#FFFFFF", x, y + 0.05 * s, -30)]
    return out


@feature("nightcap", "front")
def f_nightcap(c, p):
    s = c.s * (1 + 0.1 * c.step)
    x, y = c.a * 0.3, c.b * 0.75
    col = p.get("color", "#5A6FD8")
    return [poly([(x - 0.2 * s, y), (x + 0.2 * s, y), (x - 0.35 * s, y + 0.12 * s), (x - 0.45 * s, y - 0.05 * s)], col),
            poly([(x - 0.2 * s, y), (x + 0.2 * s, y), (x - 0.05 * s, y + 0.25 * s), (x - 0.42 * s, y + 0.02 * s)], col),
            ell(0.42 * s, 0.08 * s, "#FFFFFF", x, y), ell(0.1 * s, 0.1 * s, "#FFFFFF", x - 0.45 * s, y - 0.04 * s)]


@feature("zzz", "front")
def f_zzz(c, p):
    s = c.s
    out = []
    for i in range(1 + c.step):
        z = (0.08 + 0.03 * i) * s
        x, y = c.a * 0.9 + i * 0.1 * s, c.b + 0.1 * s + i * 0.12 * s
        out += [rect(z, 0.02 * s, "#FFFFFF", x, y + z / 2), rect(z, 0.02 * s, "#FFFFFF", x, y - z / 2),
                rect(z * 1.3, 0.02 * s, "#FFFFFF", x, y, 45)]
    return out


@feature("rays", "back")  # sun rays around the body
def f_rays(c, p):
    n = 10 + 2 * c.step + c.sub
    out = []
    for i in range(n):
        t = math.radians(i * 360.0 / n)
        r0, r1 = c.a * 0.9, c.a * (1.25 + 0.1 * c.step)
        ca, sa = math.cos(t), math.sin(t)
        w = 0.06 * c.s
        out.append(poly([(r0 * ca - w * sa, c.b / c.a * r0 * sa + w * ca), (r0 * ca + w * sa, c.b / c.a * r0 * sa - w * ca),
                         (r1 * ca, c.b / c.a * r1 * sa)], p.get("color", "#FFB020")))
    return out


@feature("crescent", "mid")  # the moon's shadow side
def f_crescent(c, p):
    return [ell(c.a * 1.5, c.b * 1.7, p.get("color", "#2A3A6A"), -c.a * 0.72, c.b * 0.0)]


@feature("craters", "mid")
def f_craters(c, p):
    out = []
    spots = [(0.35, 0.3, 0.16), (0.5, -0.35, 0.12), (0.1, -0.05, 0.1), (0.2, 0.55, 0.08), (0.6, 0.05, 0.09)]
    for x, y, r in spots[:2 + c.step + c.sub]:
        out.append(ell(r * c.s, r * c.s * 0.9, shade(c.c["body"], -0.15), c.a * x, c.b * y))
    return out


@feature("stars", "front")
def f_stars(c, p):
    out = []
    pos = [(-0.9, 1.1), (1.1, 1.0), (-1.2, -0.6), (0.9, -1.1), (-0.3, 1.35), (1.3, 0.2), (-1.4, 0.5)]
    for i, (x, y) in enumerate(pos[:p.get("count", 1) + c.step + c.sub]):
        out.append(star(c.a * x, c.b * y, 0.06 * c.s, 0.025 * c.s, 4 if i % 2 else 5, p.get("color", "#FFF3A0")))
    return out


@feature("speckles", "mid")  # Void's starfield
def f_speckles(c, p):
    out = []
    n = 8 + 3 * c.step + c.sub
    for k in range(1, n + 1):
        r = math.sqrt(k / (n + 1.0))
        t = k * 2.39996
        x, y = c.a * 0.85 * r * math.cos(t), c.b * 0.85 * r * math.sin(t)
        sz = (0.02 + 0.015 * ((k * 3) % 3)) * c.s
        out.append(ell(sz, sz, "#E6D9FF" if k % 3 else "#9F7BFF", x, y))
    return out


@feature("swirl", "mid")
def f_swirl(c, p):
    out = []
    for i in range(2 + c.step):
        r = c.b * (0.35 + 0.22 * i)
        out.append(arc_band(-c.a * 0.1, 0, r, 0.02 * c.s, 30 + i * 60, 250 + i * 60, alpha("#B47BFF", 0.7 - 0.15 * i), 12))
    return out


@feature("aura", "back")  # a glow around the body, strongest at the last step
def f_aura(c, p):
    col = p.get("color", "#FFFFFF")
    k = 1.08 + 0.04 * c.sub
    return [ell(c.a * 2 * k + 0.06 * c.s, c.b * 2 * k + 0.06 * c.s, alpha(col, 0.2 + 0.04 * c.sub)),
            ell(c.a * 2 * (k + 0.1) + 0.06 * c.s, c.b * 2 * (k + 0.1) + 0.06 * c.s, alpha(col, 0.08))]


@feature("tentacles", "back")
def f_tentacles(c, p):
    n = p.get("count", 5) + c.step
    col = p.get("color", c.c["body"])
    L = p.get("length", 0.45) * c.s * (1 + 0.15 * c.step)
    out = []
    for i in range(n):
        x = -c.a * 0.7 + 1.4 * c.a * (i + 0.5) / n
        pts_l, pts_r = [], []
        w = 0.05 * c.s * p.get("width", 1)
        for k in range(7):
            t = k / 6.0
            y = -c.b * 0.4 - L * t
            xx = x + math.sin(t * 4 + i) * 0.05 * c.s - t * 0.12 * c.s
            ww = w * (1 - 0.8 * t)
            pts_l.append((xx - ww, y))
            pts_r.append((xx + ww, y))
        out.append(poly(pts_l + pts_r[::-1], col))
        if p.get("suckers"):
            out.append(ell(0.025 * c.s, 0.025 * c.s, p["suckers"], pts_r[2][0] - w * 0.6, pts_r[2][1]))
    return out


@feature("bell", "mid")  # a jelly's bell (body "none")
def f_bell(c, p):
    col = c.c["body"]
    return [ell(c.a * 1.8, c.b * 2.0, col, 0, c.b * 0.2, color2=c.c["belly"], angle=270),
            ell(c.a * 0.9, c.b * 0.5, alpha("#FFFFFF", 0.35), -c.a * 0.1, c.b * 0.65)]


@feature("ghostface", "front")
def f_ghostface(c, p):
    s = c.s
    return [ell(0.13 * s, 0.17 * s, "#1A2A4A", c.a * 0.35, c.b * 0.35), ell(0.13 * s, 0.17 * s, "#1A2A4A", c.a * -0.2, c.b * 0.35),
            ell(0.13 * s, 0.16 * s, "#1A2A4A", c.a * 0.1, -c.b * 0.2)]


@feature("scallop", "mid")  # the clam's two shells, hinged at the back (body "none")
def f_scallop(c, p):
    s = c.s
    col = c.c["body"]
    w, h = c.a * 2.0, c.b * 1.0
    hinge = (-w / 2, 0)
    gape = 14 + 4 * c.step  # the shell opens wider as it grows

    def shell(top):
        pts = [hinge]
        for i in range(15):
            t = math.radians(180 - i * 180 / 14.0)
            bump = 1 + 0.05 * (i % 2)
            pts.append((w / 2 * math.cos(t) * bump, top * h * math.sin(t) * bump * 0.95))
        turn = math.radians(gape if top > 0 else -3)
        out = []
        for x, y in pts:
            dx, dy = x - hinge[0], y - hinge[1]
            out.append((hinge[0] + dx * math.cos(turn) - dy * math.sin(turn), hinge[1] + dx * math.sin(turn) + dy * math.cos(turn)))
        return out, turn

    bottom, _ = shell(-1)
    top, turn = shell(1)
    out = [ell(w * 0.9, h * 0.9, "#5A2030", 0, h * 0.15),  # the dark inside
           poly(bottom, shade(col, -0.15), shade(col, 0.15)), poly(top, col, shade(col, 0.3))]
    for i in range(4 + c.step):  # ridges fanning from the hinge
        a = math.radians(15 + 150 * (i + 0.5) / (4 + c.step))
        for sign, rot in ((1, turn), (-1, math.radians(-3))):
            ex, ey = w * 0.45 * (1 - math.cos(a)) * 1.0, sign * h * 0.85 * math.sin(a)
            ex, ey = ex * math.cos(rot) - ey * math.sin(rot), ex * math.sin(rot) + ey * math.cos(rot)
            out.append(poly([(hinge[0] + 0.03 * s, 0), (hinge[0] + 0.05 * s, 0.01 * sign), (hinge[0] + ex, ey)],
                            shade(col, -0.3)))
    return out


@feature("pearl", "front")
def f_pearl(c, p):
    s = c.s * (1 + 0.12 * c.step)
    return [ell(0.14 * s, 0.14 * s, "#F4F0FF", c.a * 0.1, -c.b * 0.1, color2="#C8B8F0", angle=270),
            ell(0.04 * s, 0.04 * s, "#FFFFFF", c.a * 0.1 + 0.025 * s, -c.b * 0.1 + 0.03 * s)]


@feature("cone", "mid")  # the ice cream cone (body "none")
def f_cone(c, p):
    s = c.s
    top, tipx = c.a * 0.15, -c.a * 1.1
    h = c.b * 0.95
    out = [poly([(top, h), (top, -h), (tipx, 0)], "#D9A35A", "#F0C47A", 0)]
    for i in range(3 + c.step):
        x = top - (i + 1) * (top - tipx) / (4 + c.step)
        hh = h * (x - tipx) / (top - tipx)
        out.append(rect(0.015 * s, hh * 2, "#A8743A", x, 0))
    out.append(rect(0.015 * s, h * 1.6, "#A8743A", (top + tipx) / 2, 0, 60))
    out.append(rect(0.015 * s, h * 1.6, "#A8743A", (top + tipx) / 2, 0, -60))
    return out


@feature("scoops", "mid")
def f_scoops(c, p):
    s = c.s
    cols = ["#FFC0D8", "#FFF3D6", "#8A5A3A", "#B8F0C8"]
    out = []
    n = 1 + c.step
    for i in range(n):
        x = c.a * (0.45 + 0.3 * i)
        r = c.b * (1.3 - 0.15 * i)
        out += [ell(r + 0.03 * s, r + 0.03 * s, shade(cols[i], -0.4), x, 0.02 * i), ell(r, r, cols[i], x, 0.02 * i)]
        for k in range(4):
            t = math.radians(-90 + k * 40 - 60)
            out.append(ell(r * 0.35, r * 0.35, cols[i], x + r * 0.45 * math.cos(t), r * 0.45 * math.sin(t)))
    return out


@feature("cherry", "front")
def f_cherry(c, p):
    s = c.s
    n = 1 + c.step
    x = c.a * (0.45 + 0.3 * (n - 1))
    y = c.b * (1.3 - 0.15 * (n - 1)) * 0.5 + 0.05 * s
    out = [ell(0.12 * s, 0.12 * s, "#D8203A", x, y), rect(0.012 * s, 0.14 * s, "#4A7A2A", x + 0.03 * s, y + 0.1 * s, -25)]
    if c.sub >= 1:
        for i in range(3 + c.sub):  # sprinkles
            out.append(rect(0.05 * s, 0.015 * s, ["#FF4F9A", "#2A9DF4", "#FFE066", "#2AD47A"][i % 4], x - 0.12 * s + i * 0.05 * s,
                            y - 0.12 * s - (i % 2) * 0.04 * s, 30 * i))
    return out


@feature("spiderbody", "mid")  # body "none": round abdomen + head
def f_spiderbody(c, p):
    s = c.s
    out = [ell(c.a * 1.3 + 0.03, c.b * 1.6 + 0.03, "#05050A", -c.a * 0.3, 0), ell(c.a * 1.3, c.b * 1.6, "#1C1C26", -c.a * 0.3, 0, color2="#3A3A4A"),
           ell(c.a * 0.75, c.b * 1.0, "#2A2A36", c.a * 0.5, -c.b * 0.05)]
    out += [tri(-c.a * 0.3, 0, -c.a * 0.42, 0.1 * s, -c.a * 0.18, 0.1 * s, "#D8203A"),
            tri(-c.a * 0.3, 0, -c.a * 0.42, -0.1 * s, -c.a * 0.18, -0.1 * s, "#D8203A")]
    return out


@feature("spiderlegs", "back")  # four arched legs each side, seen from the side
def f_spiderlegs(c, p):
    s = c.s * (1 + 0.1 * c.step)
    col, w = "#1C1C26", 0.03 * s
    out = []
    for i in range(4):
        x = c.a * (0.35 - 0.3 * i)
        reach = (0.3 - 0.2 * i) * s  # front legs reach forward, back legs backward
        knee = (x + reach * 0.6, c.b * 1.2 + 0.1 * s)
        foot = (x + reach * 1.4, -c.b * 1.3 - 0.05 * s)
        out.append(poly([(x - w, 0), (x + w, 0), (knee[0] + w, knee[1]), (knee[0] - w, knee[1])], col))
        out.append(poly([(knee[0] - w, knee[1]), (knee[0] + w, knee[1]), (foot[0] + w * 0.5, foot[1]), (foot[0] - w * 0.5, foot[1])], col))
    return out


@feature("multieyes", "front")
def f_multieyes(c, p):
    s = c.s
    out = []
    spots = [(0.7, 0.15, 0.08), (0.82, 0.0, 0.08), (0.6, -0.05, 0.06), (0.72, -0.22, 0.05), (0.55, 0.3, 0.05), (0.88, 0.2, 0.04)]
    for x, y, r in spots[:2 + 2 * c.step]:
        out += [ell(r * s, r * s, "#FF3A3A", c.a * x, c.b * y), ell(r * 0.35 * s, r * 0.35 * s, "#FFE0E0", c.a * x + 0.01, c.b * y + 0.01)]
    return out


@feature("frogbody", "mid")  # body "none": a squat frog
def f_frogbody(c, p):
    s = c.s
    col, belly = c.c["body"], c.c["belly"]
    out = [ell(c.a * 2 + 0.04, c.b * 1.7 + 0.04, c.c["outline"], 0, -c.b * 0.1), ell(c.a * 2, c.b * 1.7, belly, 0, -c.b * 0.1, color2=col),
           # back legs
           ell(c.a * 0.9, c.b * 0.7, col, -c.a * 0.55, -c.b * 0.55, 20), ell(c.a * 0.6, c.b * 0.22, shade(col, -0.15), -c.a * 0.2, -c.b * 0.95),
           ell(c.a * 0.5, c.b * 0.22, shade(col, -0.15), c.a * 0.6, -c.b * 0.95)]
    # eyes on top
    for x in (c.a * 0.15, c.a * 0.6):
        out += [ell(0.26 * s, 0.26 * s, col, x, c.b * 0.7), ell(0.18 * s, 0.18 * s, "#FFFFFF", x, c.b * 0.75),
                ell(0.09 * s, 0.11 * s, c.c["eye"], x + 0.03 * s, c.b * 0.75)]
    out.append(arc_band(c.a * 0.55, -c.b * 0.0, c.a * 0.35, 0.025 * s, 200, 330, c.c["outline"], 8))
    return out


@feature("warts", "mid")
def f_warts(c, p):
    out = []
    pos = [(-0.4, 0.2), (-0.1, 0.35), (-0.6, -0.1), (0.05, 0.05), (-0.3, -0.2), (-0.75, 0.25)]
    for x, y in pos[:2 + c.step + c.sub]:
        out.append(ell(0.06 * c.s, 0.05 * c.s, p.get("color", "#8A3AB8"), c.a * x, c.b * y))
    return out


@feature("cape", "back")
def f_cape(c, p):
    s = c.s * (1 + 0.1 * c.step)
    out = [poly([(c.a * 0.2, c.b * 0.9), (-c.a * 1.3, c.b * 1.2 + 0.1 * s * c.step), (-c.a * 1.5, -c.b * 0.2), (-c.a * 1.1, -c.b * 1.0),
                 (-c.a * 0.3, -c.b * 0.6)], "#1A0A14")]
    out.append(poly([(c.a * 0.1, c.b * 0.8), (-c.a * 1.1, c.b * 1.05), (-c.a * 1.3, -c.b * 0.1), (-c.a * 0.9, -c.b * 0.8),
                     (-c.a * 0.3, -c.b * 0.5)], "#B0102A"))
    return out


@feature("collar", "front")  # a vampire's high collar
def f_collar(c, p):
    s = c.s
    x = c.a * 0.05
    return [poly([(x, c.b * 0.9), (x - 0.18 * s, c.b * 1.3 + 0.05 * s * c.step), (x - 0.08 * s, c.b * 0.3)], "#1A0A14"),
            poly([(x, -c.b * 0.9), (x - 0.18 * s, -c.b * 1.2), (x - 0.08 * s, -c.b * 0.3)], "#1A0A14")]


@feature("widowpeak", "front")
def f_widowpeak(c, p):
    s = c.s
    return [poly([(c.a * 0.1, c.b * 0.95), (c.a * 0.75, c.b * 0.75), (c.a * 0.55, c.b * 0.5), (c.a * 0.45, c.b * 0.7), (c.a * 0.2, c.b * 0.55)], "#15151F")]


@feature("catears", "back")
def f_catears(c, p):
    return f_ears(c, {"kind": "pointy", "color": c.c["body"], "inner": "#7A3A5A", "at": [0.25, 0.6]})


@feature("cattail", "back")
def f_cattail(c, p):
    s = c.s * (1 + 0.1 * c.step)
    x = -c.a * 0.95
    pts = []
    for k in range(8):
        t = k / 7.0
        pts.append((x - 0.35 * s * t, 0.05 + math.sin(t * 3) * 0.18 * s))
    left = [(px, py + 0.035 * s) for px, py in pts]
    right = [(px, py - 0.035 * s) for px, py in pts]
    return [poly(left + right[::-1], c.c["body"])]


@feature("collarbell", "front")
def f_collarbell(c, p):
    s = c.s
    return [rect(0.05 * s, c.b * 1.4, "#D8203A", c.a * 0.25, -c.b * 0.1, corner=0.02 * s),
            ell(0.08 * s, 0.08 * s, "#FFCC2A", c.a * 0.28, -c.b * 0.75)]


@feature("helmet", "mid")  # a gladiator's helmet with a crest
def f_helmet(c, p):
    s = c.s
    x, y = c.a * 0.35, c.b * 0.45
    metal = "#B8BEC8"
    out = [ell(c.a * 1.15 + 0.03 * s, c.b * 1.0 + 0.03 * s, "#5A606A", x, y), ell(c.a * 1.15, c.b * 1.0, metal, x, y, color2="#E8ECF0"),
           rect(0.05 * s, c.b * 0.7, "#8A909A", x + c.a * 0.2, y - c.b * 0.2, corner=0.02 * s)]
    plume = p.get("color", "#C8283A")
    n = 5 + c.step * 2
    for i in range(n):
        t = math.radians(150 - 120 * i / (n - 1))
        px, py = x + c.a * 0.55 * math.cos(t), y + c.b * 0.5 * math.sin(t)
        out.append(ell(0.09 * s, (0.16 + 0.03 * c.step) * s, plume if i % 2 else shade(plume, -0.2), px, py + 0.06 * s,
                       math.degrees(t) - 90))
    return out


@feature("brow", "front")
def f_brow(c, p):
    s = c.s
    x, y = c.a * 0.55, c.b * 0.45
    return [rect(0.2 * s, 0.05 * s, p.get("color", "#1A1A24"), x, y, -15, corner=0.02 * s)]


@feature("scar", "mid")
def f_scar(c, p):
    s = c.s
    return [rect(0.03 * s, c.b * 0.7, "#F0C0B0", -c.a * 0.1, c.b * 0.2, 30), rect(0.12 * s, 0.02 * s, "#F0C0B0", -c.a * 0.1, c.b * 0.25, 30)]


@feature("spikecollar", "front")
def f_spikecollar(c, p):
    s = c.s
    x = c.a * 0.15
    out = [rect(0.07 * s, c.b * 1.7, "#2A2A2A", x, 0, corner=0.02 * s)]
    for i in range(3 + c.step):
        y = c.b * (0.6 - 1.2 * i / (2 + c.step))
        out.append(tri(x - 0.02 * s, y - 0.03 * s, x - 0.02 * s, y + 0.03 * s, x + 0.1 * s, y, "#C8CED8"))
    return out


@feature("armour", "mid")  # corydoras plates
def f_armour(c, p):
    out = []
    for i in range(3 + c.step):
        x = c.a * (0.3 - 0.25 * i)
        out.append(arc_band(x + c.b * 0.9, 0, c.b * 1.0, 0.02 * c.s, 160, 200, alpha(c.c["outline"], 0.45), 6))
    out.append(rect(c.a * 1.3, 0.02 * c.s, alpha(c.c["outline"], 0.35), -c.a * 0.15, 0))
    return out


@feature("coin", "mid")
def f_coin(c, p):
    s = c.s
    x, y = -c.a * 0.2, 0
    return [ell(0.26 * s, 0.26 * s, "#E09A4A", x, y), ring(0.26 * s, 0.26 * s, 0.025 * s, "#9A5A20", x, y),
            rect(0.03 * s, 0.14 * s, "#9A5A20", x, y), ring(0.11 * s, 0.11 * s, 0.025 * s, "#9A5A20", x, y)]


@feature("sparkles", "front")
def f_sparkles(c, p):
    out = []
    pos = [(-0.5, 0.9), (0.7, -0.9), (-1.1, -0.4), (0.2, 1.2), (1.2, 0.5)]
    for x, y in pos[:1 + c.sub + c.step]:
        out.append(star(c.a * x, c.b * y, 0.07 * c.s, 0.018 * c.s, 4, p.get("color", "#FFFFFF")))
    return out


@feature("leaf", "back")
def f_leaf(c, p):
    s = c.s * c.grow
    col = p.get("color", "#3AA84C")
    return [ell(0.35 * s, 0.14 * s, col, -c.a * 0.2, c.b * 0.95, 25, color2=shade(col, 0.3)),
            rect(0.25 * s, 0.012 * s, shade(col, -0.3), -c.a * 0.2, c.b * 0.95, 25)]


@feature("coralbranch", "back")
def f_coralbranch(c, p):
    s = c.s
    col = p.get("color", "#FF6F61")
    out = []
    for k, bx in enumerate([0.3, -0.15, -0.5][:1 + c.step + (1 if c.sub == 2 else 0) if c.step < 2 else 3]):
        x = c.a * bx
        y = c.b * math.sqrt(max(0, 1 - bx * bx)) * 0.85
        h = (0.2 + 0.04 * c.sub) * s
        out += [rect(0.05 * s, h, col, x, y + h / 2, -10, corner=0.025 * s),
                rect(0.04 * s, h * 0.6, col, x + 0.05 * s, y + h * 0.6, 35, corner=0.02 * s),
                rect(0.04 * s, h * 0.5, col, x - 0.05 * s, y + h * 0.55, -40, corner=0.02 * s),
                ell(0.06 * s, 0.06 * s, shade(col, 0.3), x - 0.02 * s, y + h)]
    return out


@feature("needle", "front")  # ToothPick's long snout
def f_needle(c, p):
    s = c.s
    L = (0.35 + 0.08 * c.step) * s
    return [poly([(c.a * 0.85, 0.03 * s), (c.a * 0.85 + L, 0), (c.a * 0.85, -0.03 * s)], c.c["fin"])]


@feature("lionspines", "back")
def f_lionspines(c, p):
    out = []
    n = 6 + 2 * c.step + c.sub
    for i in range(n):
        ang = 40 + 100 * i / (n - 1)
        t = math.radians(ang)
        L = (0.35 + 0.1 * c.step) * c.s * (0.8 + 0.2 * (i % 2))
        x0, y0 = c.a * 0.2 * math.cos(t), c.b * 0.7 * math.sin(t)
        out.append(poly([(x0 - 0.02 * c.s, y0), (x0 + 0.02 * c.s, y0), (x0 + L * math.cos(t) * 0.6, y0 + L * math.sin(t))],
                        "#FFFFFF" if i % 2 else "#C8283A"))
    for i in range(3 + c.step):  # side fan spines
        t = math.radians(-140 - 20 * i)
        L = (0.35 + 0.08 * c.step) * c.s
        bx, by = c.a * 0.2, -c.b * 0.3
        out.append(poly([(bx - 0.015 * c.s * math.sin(t), by + 0.015 * c.s * math.cos(t)),
                         (bx + 0.015 * c.s * math.sin(t), by - 0.015 * c.s * math.cos(t)),
                         (bx + L * math.cos(t), by + L * math.sin(t))], "#F0B8A0"))
    return out


@feature("mane", "back")
def f_mane(c, p):
    s = c.s
    col = p.get("color", "#FFB020")
    out = []
    n = 5 + c.step * 2
    for i in range(n):
        t = -0.5 + 1.2 * i / (n - 1)
        x = c.a * t
        y = c.b * math.sqrt(max(0, 1 - t * t)) * 0.95
        out.append(ell(0.12 * s, 0.2 * s, col if i % 2 else shade(col, -0.15), x, y + 0.04 * s, -20))
    return out


@feature("fluff", "mid")  # Pride Sheep's wool (body "none")
def f_fluff(c, p):
    cols = ["#FF4A4A", "#FF9A2A", "#FFE04A", "#4AD46A", "#4A8AFF", "#A45AFF"]
    out = []
    n = 7 + 2 * c.step
    out.append(ell(c.a * 1.9 + 0.04, c.b * 1.9 + 0.04, "#C8C0D0", -c.a * 0.1, 0))
    out.append(ell(c.a * 1.9, c.b * 1.9, "#FFFFFF", -c.a * 0.1, 0))
    for i in range(n):
        t = math.radians(i * 360.0 / n)
        out.append(ell(c.a * 0.55, c.a * 0.55, "#F4F2F8", -c.a * 0.1 + c.a * 0.85 * math.cos(t), c.b * 0.85 * math.sin(t)))
    # rainbow bands across the wool, one more per step
    for i in range(2 + 2 * c.step):
        y = c.b * (0.6 - 1.2 * i / max(1, 1 + 2 * c.step))
        out.append(rect(c.a * 1.4 * math.sqrt(max(0.2, 1 - (y / c.b) ** 2)), c.b * 0.2, cols[i % 6], -c.a * 0.15, y, corner=c.b * 0.1))
    # the face
    out.append(ell(c.a * 0.7, c.b * 0.9, "#3A3040", c.a * 0.75, 0.0))
    return out


@feature("pugface", "front")
def f_pugface(c, p):
    s = c.s
    x = c.a * 0.78
    out = [ell(0.32 * s, 0.26 * s, "#2A2220", x, -c.b * 0.15), ell(0.08 * s, 0.05 * s, "#050505", x + 0.08 * s, -c.b * 0.02)]
    for i in range(1 + c.step):
        out.append(arc_band(x - 0.02 * s, c.b * 0.4 + i * 0.04 * s, 0.12 * s, 0.015 * s, 30, 150, "#A87A4A", 6))
    return out


@feature("monkeyface", "front")
def f_monkeyface(c, p):
    s = c.s
    x = c.a * 0.6
    return [ell(0.4 * s, 0.34 * s, "#F2D2A8", x, -c.b * 0.05), ell(0.05 * s, 0.04 * s, "#3A2010", x + 0.08 * s, -c.b * 0.15),
            arc_band(x + 0.05 * s, -c.b * 0.2, 0.06 * s, 0.015 * s, 220, 320, "#3A2010", 6),
            use("parts/eye", x - 0.02 * s, c.b * 0.2, s * 0.8), use("parts/eye", x + 0.12 * s, c.b * 0.2, s * 0.8)]


@feature("polarface", "front")
def f_polarface(c, p):
    s = c.s
    return [ell(0.2 * s, 0.15 * s, "#F4F6FA", c.a * 0.9, -c.b * 0.15), ell(0.08 * s, 0.06 * s, "#1A1A24", c.a * 0.98, -c.b * 0.05)]


@feature("scarf", "front")  # a striped scarf round the neck, its ends trailing
def f_scarf(c, p):
    s = c.s
    col = p.get("color", "#D8283A")
    x = c.a * 0.2
    h = 2 * c.b * math.sqrt(max(0.05, 1 - 0.04)) * 0.95
    out = [rect(0.1 * s, 0.28 * s, col, x - 0.06 * s, -c.b * 0.95, 35, corner=0.03 * s),
           rect(0.09 * s, 0.22 * s, shade(col, -0.15), x - 0.12 * s, -c.b * 0.8, 60, corner=0.03 * s),
           rect(0.11 * s, h, col, x, 0, corner=0.04 * s)]
    for k in range(3 + c.sub):
        out.append(rect(0.11 * s, 0.03 * s, "#FFFFFF", x, h * (0.35 - 0.7 * k / (2 + c.sub))))
    return out


@feature("icicles", "back")
def f_icicles(c, p):
    n = 3 + c.step + c.sub
    out = []
    for i in range(n):
        t = -0.6 + 1.1 * (i + 0.5) / n
        x = c.a * t
        y = -c.b * math.sqrt(max(0, 1 - t * t)) * 0.92
        h = (0.1 + 0.04 * (i % 2) + 0.03 * c.step) * c.s
        out.append(tri(x - 0.03 * c.s, y + 0.02, x + 0.03 * c.s, y + 0.02, x, y - h, "#D8F4FF"))
    return out


@feature("flame", "front")
def f_flame(c, p):
    s = c.s * (1 + 0.2 * c.step)
    x, y = c.a * 1.05, -c.b * 0.1
    col = p.get("color", "#FF8A1F")
    return [poly([(x, y + 0.03 * s), (x + 0.35 * s, y + 0.1 * s), (x + 0.25 * s, y), (x + 0.38 * s, y - 0.08 * s), (x, y - 0.04 * s)], col),
            poly([(x, y + 0.015 * s), (x + 0.2 * s, y + 0.04 * s), (x + 0.15 * s, y), (x + 0.22 * s, y - 0.04 * s), (x, y - 0.02 * s)],
                 p.get("core", "#FFE066"))]


@feature("whiskerlong", "front")  # the Chinese dragon's long whiskers
def f_whiskerlong(c, p):
    s = c.s
    out = []
    L = (0.35 + 0.1 * c.step) * s
    for side in (1, -1):
        pts = []
        for k in range(8):
            t = k / 7.0
            pts.append((c.a * 1.05 - L * 0.3 * t, side * 0.05 * s + side * L * t * 0.8 + math.sin(t * 5) * 0.04 * s))
        left = [(x, y + 0.012 * s) for x, y in pts]
        right = [(x, y - 0.012 * s) for x, y in pts]
        out.append(poly(left + right[::-1], "#FFCC2A"))
    return out


@feature("mask", "front")  # the orca's white eye patch
def f_mask(c, p):
    return [ell(c.a * 0.38, c.b * 0.3, "#FFFFFF", c.a * 0.45, c.b * 0.25, -10)]


@feature("tallfin", "back")
def f_tallfin(c, p):
    h = c.b * (1.0 + 0.25 * c.step + 0.08 * c.sub)
    return [poly([(-c.a * 0.3, c.b * 0.8), (c.a * 0.15, c.b * 0.8), (-c.a * 0.2, c.b * 0.8 + h)], p.get("color", c.c["fin"]))]


@feature("fronds", "back")  # Flying Fish / Angel Fish long fins
def f_fronds(c, p):
    g = c.grow
    col = p.get("color", alpha(c.c["fin"], 0.85))
    return [poly([(c.a * 0.3, c.b * 0.1), (-c.a * 0.9 * g, c.b * (1.2 + 0.4 * c.step)), (-c.a * 0.5, c.b * 0.3)], col, shade(col, 0.4), 0),
            poly([(c.a * 0.3, -c.b * 0.1), (-c.a * 0.8 * g, -c.b * (0.9 + 0.3 * c.step)), (-c.a * 0.5, -c.b * 0.3)], col, shade(col, 0.4), 0)]


@feature("angelfins", "back")
def f_angelfins(c, p):
    g = c.grow
    col = p.get("color", c.c["fin"])
    return [poly([(c.a * 0.3, c.b * 0.7), (-c.a * 0.6, c.b * (1.5 + 0.35 * c.step)), (-c.a * 0.5, c.b * 0.3)], col),
            poly([(c.a * 0.3, -c.b * 0.7), (-c.a * 0.6, -c.b * (1.5 + 0.35 * c.step)), (-c.a * 0.5, -c.b * 0.3)], col)]


@feature("mantawings", "back")  # Flaps: broad wing fins
def f_mantawings(c, p):
    g = c.grow
    col = c.c["fin"]
    return [poly([(c.a * 0.5, c.b * 0.3), (-c.a * 0.2, c.b * (1.6 + 0.3 * c.step)), (-c.a * 0.8, c.b * 0.2)], col, shade(col, 0.3), 90),
            poly([(c.a * 0.5, -c.b * 0.3), (-c.a * 0.2, -c.b * (1.6 + 0.3 * c.step)), (-c.a * 0.8, -c.b * 0.2)], col, shade(col, 0.3), 270)]


@feature("longtail", "back")  # Flaps' whip tail
def f_longtail(c, p):
    L = c.a * (0.8 + 0.2 * c.step)
    return [poly([(-c.a * 0.8, 0.02), (-c.a * 0.8 - L, -0.01), (-c.a * 0.8, -0.02)], c.c["fin"])]


@feature("goldtrim", "mid")  # a bright outline that arrives with the last step
def f_goldtrim(c, p):
    return [ring(c.a * 2, c.b * 2, 0.025 * c.s * (1 + c.sub * 0.3), p.get("color", "#FFD85A"))]


@feature("arms", "front")  # Rex's tiny arms
def f_arms(c, p):
    s = c.s
    col = shade(c.c["body"], -0.1)
    return [rect(0.14 * s, 0.045 * s, col, c.a * 0.5, -c.b * 0.6, -30, corner=0.02 * s),
            rect(0.05 * s, 0.045 * s, col, c.a * 0.58, -c.b * 0.72, 40, corner=0.02 * s)]


# ---------------------------------------------------------------- serpent bodies


def serpent(c):
    """Eels and eastern dragons: a chain of discs along a wave, head first."""
    n = 9 + c.step * 3
    r0 = c.b  # the head's radius; the chain thins toward the tail
    col, belly = c.c["body"], c.c["belly"]
    pts = []
    for i in range(n):
        t = i / (n - 1)
        x = c.a * 0.7 - t * c.a * 1.9
        y = math.sin(t * 5.5) * c.b * 0.9 * t
        pts.append((x, y, r0 * 2 * (1 - 0.6 * t)))
    out = []
    for x, y, r in reversed(pts):
        out.append(ell(r + 0.035 * c.s, r + 0.035 * c.s, c.c["outline"], x, y))
    for i, (x, y, r) in enumerate(reversed(pts)):
        band = c.ch.get("bands") and i % 2
        out.append(ell(r, r, c.c["accent"] if band else col, x, y, color2=belly if not band else None, angle=270))
    return out, pts


# ---------------------------------------------------------------- one picture


def picture(ch, level):
    c = Ctx(ch, level)
    back, mid, front = [], [], []
    for f in ch.get("features", []):
        if f.get("from", 1) > level or f.get("until", 99) < level:
            continue
        layer, fn = FEATURES[f["f"]]
        shapes = fn(c, f)
        {"back": back, "mid": mid, "front": front}[f.get("layer", layer)].extend(shapes)

    body = ch.get("body", "fish")
    shapes = list(back)
    if ch.get("fins", True) and body in ("fish", "capsule"):
        fb, ff = default_fins(c)
        shapes = fb + shapes
        front = ff + front
    shapes = tail(c, ch.get("tail", "fork")) + shapes
    out_col = c.c["outline"]
    if body == "fish":
        shapes.append(ell(2 * c.a + 0.05 * c.s, 2 * c.b + 0.05 * c.s, out_col))
        shapes.append(ell(2 * c.a, 2 * c.b, c.c["belly"], color2=c.c["body"], angle=90))
    elif body == "capsule":
        shapes.append(rect(2 * c.a + 0.05 * c.s, 2 * c.b + 0.05 * c.s, out_col, corner=c.b * 0.95))
        shapes.append(rect(2 * c.a, 2 * c.b, c.c["belly"], corner=c.b * 0.9, color2=c.c["body"]))
    elif body == "serpent":
        s, _ = serpent(c)
        shapes += s
    elif body != "none":
        raise ValueError(body)
    shapes += mid
    ex, ey = ch.get("eyeAt", [0.55, 0.25])
    eyes = ch.get("eye", "round")
    shapes += eye(c, eyes, c.a * ex, c.b * ey, c.s * ch.get("eyeSize", 1.0))
    shapes += front
    return shapes


# ---------------------------------------------------------------- the characters

P = lambda **kw: kw  # noqa: E731  (reads better in the table below)


def F(name, start=1, **kw):
    d = {"f": name}
    if start != 1:
        d["from"] = start
    d.update(kw)
    return d


CHARACTERS = {
    "GoldFish": P(colors={"body": "#FF8A1F", "belly": "#FFD08A", "fin": "#FF6A00"}, tail="fan",
                  features=[F("mouth"), F("scales", 4), F("shine"), F("sparkles", 7, color="#FFE680"), F("crown", 7, size=0.8)],
                  voice=[620, "sine", "chirp"]),
    "Red": P(colors={"body": "#E8363A", "belly": "#FF9A8A", "fin": "#B81E2A"}, aspect=0.7, tail="round",
             features=[F("mouth"), F("stripes", 4, color="#FFFFFF55", width=0.05), F("spikes", 7, color="#B81E2A")],
             voice=[520, "triangle", "chirp"]),
    "Blue": P(colors={"body": "#2E7FE8", "belly": "#A8D8FF", "fin": "#1A5AB8"}, aspect=0.5, length=1.1,
              features=[F("mouth"), F("hstripes", 4, colors=["#FFFFFF66"]), F("fronds", 7, color="#6AB8FFCC")],
              voice=[700, "sine", "chirp"]),
    "Orange": P(colors={"body": "#FF7A1A", "belly": "#FFB070", "fin": "#E8600A", "accent": "#FFFFFF"}, aspect=0.62, tail="round",
                features=[F("stripes", edge="#1A1A1A", width=0.09), F("mouth"), F("goldtrim", 7, color="#1A1A1A")],
                voice=[560, "square", "chirp"]),
    "Purple": P(colors={"body": "#8A3AD8", "belly": "#FFD23F", "fin": "#FFD23F"}, aspect=0.55,
                features=[F("belly", color="#FFD23F"), F("mouth"), F("spots", 4, color="#C89BFF", size=0.07),
                          F("tallfin", 7, color="#A45AF0")],
                voice=[480, "triangle", "bubble"]),
    "Green": P(colors={"body": "#3AB85A", "belly": "#B8F0A8", "fin": "#2A8A3A", "accent": "#FFE066"},
               features=[F("mouth"), F("spots", 1, color="#FFE06699", size=0.08), F("leaf", 4), F("flower", 7, x=-0.3, y=1.0)],
               voice=[440, "sine", "bubble"]),
    "Bully": P(colors={"body": "#8A7A6A", "belly": "#C8B8A0", "fin": "#5A4A3A"}, aspect=0.72, eye="angry", tail="round",
               features=[F("mouth", kind="underbite"), F("brow"), F("spikecollar", 4), F("spikes", 7, color="#5A4A3A")],
               voice=[150, "saw", "growl"]),
    "Flaps": P(colors={"body": "#3AA8B8", "belly": "#C8F4F8", "fin": "#2A7A8A"}, aspect=0.45, tail="none", fins=False,
               features=[F("mantawings"), F("longtail"), F("mouth"), F("spots", 4, color="#FFFFFF88", size=0.05),
                         F("stripes", 7, color="#2A7A8A", width=0.04)],
               voice=[380, "sine", "bubble"]),
    "Patty": P(colors={"body": "#FF8FC8", "belly": "#FFD8EC", "fin": "#E85AA8"}, eye="lashes", tail="fan",
               features=[F("bow"), F("mouth"), F("spots", 4, color="#FFFFFF88", size=0.06), F("sparkles", 7, color="#FFD8EC")],
               voice=[880, "sine", "squeak"]),
    "Heidi": P(colors={"body": "#FFE8C8", "belly": "#FFFFFF", "fin": "#3A8A4A", "accent": "#E0245E"}, eye="lashes",
               features=[F("braids"), F("haircap"), F("mouth"), F("hstripes", 4, colors=["#3A8A4A", "#FFFFFF00"]), F("flower", 7, x=0.45, y=0.95)],
               voice=[760, "triangle", "squeak"]),
    "Wiggle": P(colors={"body": "#FF6FA8", "belly": "#FFC0D8", "fin": "#E84A88", "accent": "#FFE066"}, aspect=0.8, length=0.75,
                tail="none", fins=False,
                features=[F("wave_body"), F("mouth"), F("antennae", 4, length=0.25, color="#E84A88"), F("sparkles", 7)],
                voice=[600, "sine", "bubble"]),
    "Piggy": P(colors={"body": "#FFA8C0", "belly": "#FFD8E4", "fin": "#F088A8"}, aspect=0.8, tail="none",
               features=[F("curltail"), F("ears", kind="floppy", at=[0.25]), F("snout"), F("spots", 4, color="#F088A8", size=0.1),
                         F("crown", 7, size=0.8, x=0.1)],
               voice=[330, "square", "squeak"]),
    "Duck": P(colors={"body": "#FFD93B", "belly": "#FFF3A0", "fin": "#F5B800"}, aspect=0.78, tail="round", fins=False,
              features=[F("bill"), F("featherwing"), F("tuft", 4, color="#FFD93B"), F("sailorhat", 7)],
              voice=[420, "saw", "quack"]),
    "Shelldon": P(colors={"body": "#8AC85A", "belly": "#C8E8A0", "fin": "#6AA83A", "accent": "#6B8E3A"}, aspect=0.55, tail="none",
                  fins=False, eyeAt=[0.75, 0.2],
                  features=[F("flippers", layer="back"), F("shellback"), F("mouth"), F("spikes", 7, color="#4A6A2A", count=3)],
                  voice=[260, "triangle", "croak"]),
    "Clam": P(body="none", colors={"body": "#F4A8B8", "fin": "#C87888"}, tail="none", eyeAt=[0.1, 0.45], eye="big",
              features=[F("scallop"), F("pearl", 4), F("sparkles", 7, color="#FFFFFF")],
              voice=[340, "triangle", "bubble"]),
    "Prawn": P(colors={"body": "#FF8A6A", "belly": "#FFC8B0", "fin": "#E8603A"}, aspect=0.45, tail="fan", fins=False,
               eyeAt=[0.7, 0.45], eyeSize=0.8,
               features=[F("segments"), F("antennae", length=0.55), F("legs", count=4, length=0.16, splay=8),
                         F("spikes", 4, count=3, size=0.07), F("shine", 7)],
               voice=[900, "square", "squeak"]),
    "Snipz": P(colors={"body": "#E8403A", "belly": "#FF9A7A", "fin": "#B82A2A"}, aspect=0.6, tail="none", fins=False, eye="angry",
               eyeAt=[0.5, 0.7],
               features=[F("legs", count=3, length=0.25, splay=25), F("claws"), F("mouth", kind="o"), F("spots", 4, color="#B82A2A", size=0.07),
                         F("spikes", 7, count=4, size=0.07, color="#B82A2A")],
               voice=[700, "square", "growl"]),
    "Coral": P(colors={"body": "#FF7F6A", "belly": "#FFD0C0", "fin": "#E85A6A"}, tail="fork",
               features=[F("coralbranch"), F("mouth"), F("spots", 4, color="#FFE0A0", size=0.06), F("flower", 7, x=0.0, y=-0.3, color="#FFE0E8")],
               voice=[500, "sine", "bubble"]),
    "Eel": P(body="serpent", colors={"body": "#6A8A3A", "belly": "#C8D88A", "fin": "#4A6A2A", "accent": "#5A7A2A"}, aspect=0.26,
             length=1.2, tail="none", eyeAt=[0.8, 0.4], eyeSize=0.7,
             features=[F("mouth", kind="teeth", layer="front"), F("spots", 4, color="#3A5A1A")],
             voice=[200, "triangle", "bubble"]),
    "ToothPick": P(colors={"body": "#B8C8D8", "belly": "#F0F4F8", "fin": "#7A8A9A"}, aspect=0.22, length=1.2, tail="fork",
                   eyeAt=[0.7, 0.2], eyeSize=0.7,
                   features=[F("needle"), F("hstripes", 4, colors=["#7A8A9A88"], count=1), F("spikes", 7, count=5, size=0.06)],
                   voice=[1100, "sine", "squeak"]),
    "Dee": P(colors={"body": "#3A3050", "belly": "#6A5A80", "fin": "#2A2040", "eye": "#B8FF6A"}, aspect=0.8, eye="glow",
             tail="round",
             features=[F("lure"), F("mouth", kind="teeth"), F("spots", 4, color="#B8FF6A55", size=0.05), F("aura", 7, color="#B8FF6A")],
             voice=[180, "sine", "bubble"]),
    "Toes": P(colors={"body": "#6AC8E8", "belly": "#C8F0FF", "fin": "#3A98C8"}, aspect=0.75,
              features=[F("feet"), F("mouth"), F("stripes", 4, color="#3A98C888", width=0.05), F("sparkles", 7)],
              voice=[350, "triangle", "chirp"]),
    "Wayno": P(colors={"body": "#2AC8A8", "belly": "#A8F0E0", "fin": "#1A8A78"}, eye="shades",
               features=[F("hair"), F("mouth"), F("hstripes", 4, colors=["#FFFFFF55"], count=1), F("goldtrim", 7)],
               voice=[300, "saw", "chirp"]),
    "Purple Fish": P(colors={"body": "#6A2AA8", "belly": "#B87AF0", "fin": "#4A1A88", "accent": "#E0C8FF"}, aspect=1.0,
                     tail="round",
                     features=[F("stripes", color="#E0C8FF88", width=0.04, tilt=15), F("mouth"), F("angelfins", 4, color="#8A4AC8"),
                               F("spots", 7, color="#FFD23F", size=0.05)],
                     voice=[400, "sine", "sparkle"]),
    "Penny": P(colors={"body": "#C87A3A", "belly": "#F0B878", "fin": "#9A5A20"}, aspect=0.8, tail="round",
               features=[F("coin"), F("mouth"), F("shine", 4), F("sparkles", 7, color="#FFE0A0")],
               voice=[1200, "triangle", "sparkle"]),
    "Cory": P(colors={"body": "#D8C8A8", "belly": "#F4ECD8", "fin": "#A8987A", "outline": "#4A3A2A"}, aspect=0.55,
              features=[F("barbels", length=0.16), F("armour"), F("spots", color="#3A2A1A", size=0.05, count=5),
                        F("spikes", 7, count=2, size=0.12, color="#A8987A")],
              voice=[260, "sine", "bubble"]),
    "Rex": P(colors={"body": "#5AA83A", "belly": "#C8E0A0", "fin": "#3A7A2A"}, aspect=0.6, eye="angry",
             features=[F("spikes", color="#E8A83A", count=4), F("mouth", kind="teeth"), F("arms"), F("spots", 4, color="#3A7A2A"),
                       F("belly_spikes", 7, color="#E8A83A")],
             voice=[120, "saw", "roar"]),
    "Polar": P(colors={"body": "#F4F6FA", "belly": "#FFFFFF", "fin": "#A8D8F0", "outline": "#5A7A9A"}, aspect=0.75, tail="round",
               features=[F("ears", kind="round", color="#F4F6FA", inner="#D8E0EA", at=[0.3, 0.6]), F("polarface"), F("scarf", 4),
                         F("icicles", 7)],
               voice=[240, "triangle", "growl"]),
    "Sea Monkey": P(colors={"body": "#9A6A3A", "belly": "#C89A6A", "fin": "#7A4A2A"}, aspect=0.75, eye="none", tail="none",
                    fins=False,
                    features=[F("curltail", color="#7A4A2A"), F("ears", kind="round", inner="#F2D2A8", at=[0.15, 0.85], size=0.9),
                              F("monkeyface"), F("spots", 4, color="#7A4A2A", size=0.06), F("crown", 7, size=0.7, x=0.35, y=0.95)],
                    voice=[650, "square", "squeak"]),
    "Prince Frog": P(body="none", colors={"body": "#4AC85A", "belly": "#D8F4A8", "eye": "#1A2A1A"}, tail="none", eye="none",
                     features=[F("frogbody"), F("crown", x=0.38, y=1.35), F("spots", 4, color="#2A8A3A", size=0.06, lift=0.1),
                               F("sparkles", 7, color="#FFE680")],
                     voice=[220, "square", "croak"]),
    "Puggington": P(colors={"body": "#E8C898", "belly": "#F8E8C8", "fin": "#C8A070"}, aspect=0.8, tail="none", fins=False,
                    features=[F("curltail", color="#C8A070"), F("ears", kind="floppy", color="#2A2220", at=[0.35]), F("pugface"),
                              F("monocle", 4), F("tophat", 7)],
                    voice=[280, "square", "growl"]),
    "Pride Sheep": P(body="none", colors={"body": "#FFFFFF", "eye": "#1A1A24"}, tail="none", aspect=0.8, eyeAt=[0.85, 0.2],
                     eyeSize=0.8,
                     features=[F("legs", count=2, length=0.14, color="#3A3040", splay=0, layer="back"), F("fluff"), F("curlhorns"),
                               F("sparkles", 7, color="#FFE04A")],
                     voice=[500, "saw", "quack"]),
    "Snoozie": P(colors={"body": "#A898E8", "belly": "#E0D8FF", "fin": "#7A6AC8"}, aspect=0.7, eye="sleepy", tail="round",
                 features=[F("nightcap"), F("zzz"), F("stars", 4, count=1), F("spots", 7, color="#FFFFFF55", size=0.05)],
                 voice=[200, "sine", "bubble"]),
    "Angel Fish": P(colors={"body": "#FFE066", "belly": "#FFF6C8", "fin": "#3A6AD8", "accent": "#3A6AD8"}, aspect=0.95, tail="round",
                    fins=False,
                    features=[F("angelfins"), F("stripes", color="#3A6AD8", width=0.05), F("mouth"), F("halo", 7), F("sparkles", 4)],
                    voice=[1000, "sine", "sparkle"]),
    "Flying Fish": P(colors={"body": "#4A7AD8", "belly": "#E0ECFF", "fin": "#8AC8FF"}, aspect=0.42, length=1.1,
                     features=[F("fronds"), F("mouth"), F("hstripes", 4, colors=["#FFFFFF55"], count=1), F("sparkles", 7)],
                     voice=[800, "triangle", "chirp"]),
    "Lion Fish": P(colors={"body": "#E8603A", "belly": "#FFE0D0", "fin": "#C8283A"}, aspect=0.6,
                   features=[F("lionspines"), F("stripes", color="#FFFFFF", width=0.05), F("mouth"), F("mane", 7, color="#FFB020")],
                   voice=[180, "saw", "roar"]),
    "Brutus": P(colors={"body": "#A8643A", "belly": "#E0B088", "fin": "#6A3A1A"}, aspect=0.75, eye="angry",
                features=[F("helmet"), F("scar"), F("mouth", kind="teeth"), F("spikecollar", 4), F("goldtrim", 7)],
                voice=[110, "saw", "roar"]),
    "Pirate": P(colors={"body": "#3A98A8", "belly": "#A8E0E8", "fin": "#2A6A78"}, eye="patch",
                features=[F("tricorn"), F("mouth", kind="teeth"), F("hstripes", 4, colors=["#C8283A", "#FFFFFF00"], count=2), F("coin", 7)],
                voice=[250, "saw", "growl"]),
    "Icecream": P(body="none", colors={"body": "#FFC0D8"}, tail="none", eyeAt=[0.5, 0.15], eyeSize=0.9,
                  features=[F("cone"), F("scoops"), F("mouth"), F("cherry", 4)],
                  voice=[950, "sine", "sparkle"]),
    "Dragon": P(colors={"body": "#D8283A", "belly": "#FFC86A", "fin": "#8A1020"}, aspect=0.6, eye="angry",
                features=[F("wings"), F("horns", color="#FFE0A0"), F("spikes", color="#FFC86A", count=4), F("mouth", kind="teeth"),
                          F("flame", 4), F("belly_spikes", 7, color="#FFC86A")],
                voice=[140, "saw", "roar"]),
    "Ice Dragon": P(colors={"body": "#8AD8F4", "belly": "#E8FAFF", "fin": "#4AA8D8", "eye": "#1A3A8A"}, aspect=0.55, eye="angry",
                    features=[F("wings", color="#C8F0FF"), F("horns", color="#E8FAFF", size=1.3), F("icicles"),
                              F("flame", 4, color="#C8F0FF", core="#FFFFFF"), F("aura", 7, color="#C8F0FF")],
                    voice=[180, "triangle", "roar"]),
    "ChineseDragon": P(body="serpent", colors={"body": "#D8202A", "belly": "#FFB030", "fin": "#FFCC2A", "accent": "#FFCC2A"},
                       aspect=0.3, length=1.2, bands=True, tail="none", eyeAt=[0.78, 0.4], eye="angry", eyeSize=0.8,
                       features=[F("whiskerlong"), F("horns", at=[0.35], color="#FFCC2A"), F("mane", 4, color="#FFCC2A"),
                                 F("sparkles", 7, color="#FFE680")],
                       voice=[330, "square", "roar"]),
    "Narwhal": P(colors={"body": "#7A9AB8", "belly": "#E0ECF4", "fin": "#5A7A98"}, aspect=0.5, length=1.1, tail="fluke", fins=False,
                 features=[F("tusk"), F("spots", color="#4A6A88", size=0.05, count=4), F("mouth"), F("sparkles", 7, color="#E0ECF4")],
                 voice=[300, "sine", "bubble"]),
    "Orca": P(colors={"body": "#151A24", "belly": "#151A24", "fin": "#151A24", "outline": "#000000"}, aspect=0.5, length=1.15,
              tail="fluke", fins=False,
              features=[F("tallfin", color="#151A24"), F("belly", color="#F5F7FA"), F("mask"), F("mouth"),
                        F("spots", 7, color="#C8D0D8", size=0.06, count=1)],
              voice=[250, "sine", "growl"]),
    "Kraken": P(body="none", colors={"body": "#8A3AA8", "belly": "#C88AE0", "eye": "#FFE066"}, aspect=0.7, tail="none", eye="big",
                eyeAt=[0.3, 0.35],
                features=[F("tentacles", count=6, length=0.55, suckers="#E0B8F0", width=1.3), F("bell"), F("spots", 4, color="#6A2088", size=0.07),
                          F("crown", 7, y=1.2, x=0.0, size=1.1)],
                voice=[100, "saw", "roar"]),
    "Submarine": P(body="capsule", colors={"body": "#FFCC2A", "belly": "#FFE680", "fin": "#E8A800", "outline": "#5A4A10"}, aspect=0.45,
                   tail="none", fins=False, eye="none",
                   features=[F("periscope"), F("propeller"), F("portholes"), F("hstripes", 4, colors=["#E8A80088"], count=1),
                             F("stars", 7, color="#FFFFFF")],
                   voice=[160, "square", "machine"]),
    "Helicopter": P(body="capsule", colors={"body": "#3AA85A", "belly": "#8AE0A0", "fin": "#2A7A3A", "outline": "#1A3A1A"},
                    aspect=0.55, length=0.85, tail="none", fins=False, eye="big", eyeAt=[0.55, 0.2],
                    features=[F("rotor"), F("mouth"), F("stripes", 4, color="#FFFFFF88", width=0.04)],
                    voice=[90, "noise", "machine"]),
    "Sun Fish": P(colors={"body": "#FFC82A", "belly": "#FFF0A0", "fin": "#FF9A1A"}, aspect=0.92, tail="round", fins=False,
                  features=[F("rays"), F("mouth"), F("spots", 4, color="#FFE680", size=0.08), F("aura", 7, color="#FFE680")],
                  voice=[660, "triangle", "sparkle"]),
    "Moon Fish": P(colors={"body": "#D8E0F0", "belly": "#F8FAFF", "fin": "#9AA8C8"}, aspect=0.95, tail="none", fins=False,
                   eye="sleepy", eyeAt=[0.45, 0.25],
                   features=[F("crescent", color="#2A3A6A88"), F("craters"), F("mouth"), F("stars", 4, count=1)],
                   voice=[360, "triangle", "sparkle"]),
    "Void": P(colors={"body": "#120A24", "belly": "#2A1A4A", "fin": "#3A1A6A", "outline": "#9F7BFF", "eye": "#B47BFF"}, aspect=0.7,
              eye="glow", tail="fan",
              features=[F("speckles"), F("swirl", 4), F("aura", 7, color="#7A4AFF")],
              voice=[70, "saw", "spooky"]),
    "Pumpkin Fish": P(colors={"body": "#FF8A1A", "belly": "#FFB04A", "fin": "#D86A0A", "outline": "#6A3A0A"}, aspect=0.85,
                      tail="none", fins=False, eye="jack",
                      features=[F("ridges"), F("stem"), F("mouth", kind="jack"), F("aura", 7, color="#FFB020")],
                      voice=[200, "square", "spooky"]),
    "CandyCod": P(colors={"body": "#FFFFFF", "belly": "#FFFFFF", "fin": "#FF3A6A", "accent": "#FF7AA8", "outline": "#C8204A"},
                  aspect=0.55, tail="wrapper", fins=False,
                  features=[F("stripes", color="#FF3A6A", tilt=25, width=0.08), F("mouth"), F("sparkles", 4, color="#FFD8E4"),
                            F("goldtrim", 7, color="#FF3A6A")],
                  voice=[1300, "sine", "sparkle"]),
    "BatFish": P(colors={"body": "#4A2A6A", "belly": "#7A5A9A", "fin": "#2A1040", "eye": "#FF3A3A"}, aspect=0.65, tail="fork",
                 fins=False,
                 features=[F("wings", color="#7A4A9A", layer="front"), F("ears", kind="pointy", color="#4A2A6A", inner="#8A4AA8", at=[0.5, 0.72]),
                           F("mouth", kind="fangs"), F("stars", 7, color="#FFE066")],
                 voice=[1500, "square", "spooky"]),
    "Spider": P(body="none", colors={"body": "#1C1C26"}, tail="none", eye="none",
                features=[F("spiderlegs"), F("spiderbody"), F("multieyes"), F("mouth", kind="fangs")],
                voice=[800, "noise", "spooky"]),
    "Black Catfish": P(colors={"body": "#22202A", "belly": "#3A3842", "fin": "#15131A", "eye": "#FFD23F", "outline": "#000000"},
                       aspect=0.6, eye="big", tail="none",
                       features=[F("cattail"), F("catears"), F("barbels", length=0.22, color="#E8E8F0", up=True),
                                 F("collarbell", 4), F("stars", 7, color="#FFD23F")],
                       voice=[560, "saw", "spooky"]),
    "Witch Frog": P(body="none", colors={"body": "#7AA83A", "belly": "#C8D88A", "eye": "#8A1AB8", "outline": "#2A3A1A"}, tail="none",
                    eye="none",
                    features=[F("frogbody"), F("warts"), F("witchhat", x=0.3), F("stars", 7, color="#C88AFF")],
                    voice=[160, "square", "croak"]),
    "Ghost Jelly": P(body="none", colors={"body": "#E8F4FF99", "belly": "#B8D8FF66"}, tail="none", eye="none", aspect=0.8,
                     features=[F("tentacles", count=5, color="#DDEEFF77", length=0.5), F("bell"), F("ghostface"),
                               F("aura", 4, color="#B8E0FF"), F("sparkles", 7, color="#E8F4FF")],
                     voice=[500, "sine", "spooky"]),
    "Mummifished": P(colors={"body": "#C8BC98", "belly": "#E0D8B8", "fin": "#A89C78", "eye": "#D8C040", "outline": "#5A5040"},
                     aspect=0.62, eye="glow", tail="fork",
                     features=[F("bandages"), F("aura", 7, color="#D8C040")],
                     voice=[140, "triangle", "spooky"]),
    "Zombie": P(colors={"body": "#8AA87A", "belly": "#B8C8A0", "fin": "#5A7A4A", "outline": "#2A3A2A"}, aspect=0.6, eye="cross",
                tail="none",
                features=[F("bones"), F("stitches"), F("mouth", kind="teeth"), F("spots", 4, color="#6A5A4A", size=0.07)],
                voice=[130, "saw", "spooky"]),
    "Frankenstein": P(colors={"body": "#6AB85A", "belly": "#A8D88A", "fin": "#3A7A3A", "outline": "#1A3A1A"}, aspect=0.65,
                      eye="angry", tail="round",
                      features=[F("bolts", layer="back"), F("flattop"), F("mouth", kind="stitch"), F("stitches", 4),
                                F("aura", 7, color="#C8FF6A")],
                      voice=[100, "square", "spooky"]),
    "Vampire Fish": P(colors={"body": "#C8C8D8", "belly": "#E8E8F0", "fin": "#8A1020", "outline": "#3A2A3A", "eye": "#C8101A"},
                      aspect=0.6, eye="angry", tail="fork",
                      features=[F("cape"), F("collar"), F("widowpeak"), F("mouth", kind="fangs"), F("aura", 7, color="#C8101A")],
                      voice=[350, "saw", "spooky"]),
}

# ---------------------------------------------------------------- the roster
# name, rarity, purchase types ([] = free), ad cost. Order = the select screen's order.
ROSTER = [
    ("GoldFish", "Common", [], 0), ("Red", "Common", [], 0), ("Blue", "Common", [], 0),
    ("Orange", "Common", ["ADS"], 2), ("Purple", "Common", ["ADS"], 2), ("Green", "Common", ["ADS"], 3),
    ("Bully", "Common", ["CHALLENGE"], 0), ("Flaps", "Common", ["CHALLENGE"], 0), ("Patty", "Common", ["CHALLENGE"], 0),
    ("Heidi", "Common", ["CHALLENGE"], 0), ("Wiggle", "Common", ["CHALLENGE"], 0), ("Piggy", "Common", ["CHALLENGE"], 0),
    ("Duck", "Common", ["CHALLENGE"], 0), ("Shelldon", "Common", ["CHALLENGE"], 0), ("Clam", "Common", ["CHALLENGE"], 0),
    ("Prawn", "Common", ["CHALLENGE"], 0), ("Snipz", "Common", ["CHALLENGE"], 0), ("Coral", "Common", ["CHALLENGE"], 0),
    ("Eel", "Common", ["CHALLENGE"], 0), ("ToothPick", "Common", ["CHALLENGE"], 0), ("Dee", "Common", ["CHALLENGE"], 0),
    ("Toes", "Common", ["CHALLENGE"], 0), ("Wayno", "Common", ["CHALLENGE"], 0),
    ("Purple Fish", "Rare", ["ADS"], 3), ("Penny", "Rare", ["ADS"], 4), ("Cory", "Rare", ["ADS"], 5),
    ("Rex", "Rare", ["CHALLENGE"], 0), ("Polar", "Rare", ["CHALLENGE"], 0), ("Sea Monkey", "Rare", ["CHALLENGE"], 0),
    ("Prince Frog", "Rare", ["CHALLENGE"], 0), ("Puggington", "Rare", ["CHALLENGE"], 0), ("Pride Sheep", "Rare", ["CHALLENGE"], 0),
    ("Snoozie", "Rare", ["CHALLENGE"], 0), ("Angel Fish", "Rare", ["CHALLENGE"], 0), ("Flying Fish", "Rare", ["CHALLENGE"], 0),
    ("Lion Fish", "Rare", ["CHALLENGE"], 0), ("Brutus", "Rare", ["CHALLENGE"], 0), ("Pirate", "Rare", ["CHALLENGE"], 0),
    ("Icecream", "Rare", ["CHALLENGE"], 0),
    ("Dragon", "Rare", ["IAP"], 0),
    ("Ice Dragon", "Epic", ["CHALLENGE"], 0), ("ChineseDragon", "Epic", ["CHALLENGE"], 0), ("Narwhal", "Epic", ["CHALLENGE"], 0),
    ("Orca", "Epic", ["CHALLENGE"], 0), ("Kraken", "Epic", ["CHALLENGE"], 0), ("Submarine", "Epic", ["CHALLENGE"], 0),
    ("Helicopter", "Epic", ["CHALLENGE"], 0), ("Sun Fish", "Epic", ["CHALLENGE"], 0), ("Moon Fish", "Epic", ["CHALLENGE"], 0),
    ("Void", "Epic", ["CHALLENGE"], 0),
    ("Pumpkin Fish", "Spooky", ["CHALLENGE"], 0), ("CandyCod", "Spooky", ["CHALLENGE"], 0), ("BatFish", "Spooky", ["CHALLENGE"], 0),
    ("Spider", "Spooky", ["CHALLENGE"], 0), ("Black Catfish", "Spooky", ["CHALLENGE"], 0), ("Witch Frog", "Spooky", ["CHALLENGE"], 0),
    ("Ghost Jelly", "Spooky", ["CHALLENGE"], 0), ("Mummifished", "Spooky", ["CHALLENGE"], 0), ("Zombie", "Spooky", ["CHALLENGE"], 0),
    ("Frankenstein", "Spooky", ["CHALLENGE"], 0), ("Vampire Fish", "Spooky", ["CHALLENGE"], 0),
]


# ---------------------------------------------------------------- voices


def semis(base, n):
    return base * 2 ** (n / 12.0)


def voice_items(name, base, wave, kind):
    """A spawn call (rising, bright) and a death call (falling, dull) from one voice."""
    key = name.replace(" ", "_")
    shapes = {
        # kind: (spawn notes, death notes, vibrato rate, vibrato depth, noise, echo)
        "chirp": ([0, 7, 12], [12, 5, 0], 0, 0, 0, 0),
        "bubble": ([0, 4, 9], [9, 4, -3], 9, 0.4, 0, 0.12),
        "squeak": ([0, 12, 7, 14], [14, 7, 0], 14, 0.3, 0, 0),
        "quack": ([0, 0, 3], [3, -2], 20, 0.8, 0.1, 0),
        "growl": ([0, 3], [3, -5], 28, 1.2, 0.2, 0),
        "roar": ([0, 5, 3], [5, -2, -9], 24, 1.5, 0.35, 0.15),
        "croak": ([0, -2, 0], [0, -5], 30, 1.0, 0.1, 0),
        "sparkle": ([0, 4, 7, 12], [12, 7, 4, 0], 6, 0.2, 0, 0.2),
        "spooky": ([0, 1, 6], [6, 1, -6], 5, 1.2, 0.05, 0.3),
        "machine": ([0, 0, 7], [7, 0, -12], 40, 0.6, 0.3, 0),
    }
    sp, de, vr, vd, nz, echo = shapes[kind]

    def layer(notes, pitch_dir, step, vol):
        d = {"wave": wave, "pitch": round(base, 2), "notes": notes, "step": step, "duration": step,
             "attack": 0.004, "decay": step * 0.6, "sustain": 0.5, "release": 0.06, "volume": vol,
             "pitchEnd": round(base * pitch_dir, 2)}
        if wave == "noise":
            d.pop("notes")
            d.pop("step")
            d["duration"] = step * 3
            d["lowpass"] = round(base * 20, 1)
        if vr:
            d["vibratoRate"], d["vibratoDepth"] = vr, vd
        if wave in ("saw", "square"):
            d["lowpass"] = round(min(6000, base * 8), 1)
            d["volume"] = round(vol * 0.7, 3)
        return d

    def item(suffix, notes, pitch_dir, step):
        layers = [layer(notes, pitch_dir, step, 0.3)]
        if nz:
            layers.append({"wave": "noise", "duration": step * len(notes), "attack": 0.01, "decay": 0.1, "sustain": 0.4,
                           "release": 0.08, "volume": round(nz * 0.5, 3), "lowpass": 1800})
        if kind == "sparkle":
            layers.append({"wave": "sine", "pitch": round(base * 2, 2), "pitchEnd": round(base * 3, 2), "scatter": 5, "pitchSpread": 5,
                           "duration": 0.03, "attack": 0.002, "decay": 0.02, "sustain": 0.3, "release": 0.03, "volume": 0.08})
        if wave == "noise" and kind == "machine":  # the helicopter's rotor chop
            layers.append({"wave": "square", "pitch": 18, "duration": step * 4, "attack": 0.01, "decay": 0.1, "sustain": 0.6,
                           "release": 0.1, "volume": 0.15, "lowpass": 400})
        synth = {"layers": layers}
        if echo:
            synth["echo"] = {"delay": echo, "feedback": 0.25}
        length = round(step * len(notes) + 0.2 + (echo * 3 if echo else 0), 3)
        return {"name": "Voice_%s_%s" % (key, suffix), "category": "VO", "length": length, "volume": 1.0, "synth": synth}

    step = 0.07 if base > 600 else 0.09 if base > 250 else 0.12
    return [item("Spawn", sp, 1.15, step), item("Death", de, 0.6, step * 1.4)]


# ---------------------------------------------------------------- roster records


def death_colours(ch):
    col = dict(ch.get("colors", {}))
    body = col.get("body", "#FF9A3C")[:7]
    return [[body, shade(body, 0.5)], [col.get("fin", shade(body, -0.2))[:7], "#FFFFFF"]]


def roster_record(name, rarity, purchase, ad_cost, ch):
    key = name.replace(" ", "_")
    levels = []
    body = ch.get("body", "fish")
    for lv in range(1, 10):
        c = Ctx(ch, lv)
        w = 2 * c.a * (1.0 if body != "serpent" else 1.6)
        h = 2 * c.b * (1.0 if body != "serpent" else 3.5)
        if body == "none":
            w, h = 2 * c.a, 2 * c.b * 1.6
        trail = shade(ch.get("colors", {}).get("belly", ch.get("colors", {}).get("body", "#FFD08A"))[:7], 0.3)
        levels.append({"picture": "%s/%d" % (name, lv), "size": 1.0,
                       "collider": [0, 0, round(w * 0.9, 3), round(min(h, w) * 0.85, 3)],
                       "trailWidth": round(0.22 + 0.015 * lv, 3), "trailColour": trail + "55"})
    return {"name": name, "rarity": rarity, "purchaseCurrencies": purchase, "AdCost": ad_cost,
            "VOSpawn": "Voice_%s_Spawn" % key, "VODeath": "Voice_%s_Death" % key,
            "deathColours": death_colours(ch), "levels": levels}


# ---------------------------------------------------------------- output


def shared_parts():
    c = type("E", (), {})()
    c.c = {"eye": "#10202E"}
    return {"parts/eye": eye(c, "round", 0, 0, 1.0)}


def build():
    names = [r[0] for r in ROSTER]
    assert len(names) == len(set(names)) == 61, len(names)
    missing = set(names) ^ set(CHARACTERS)
    assert not missing, missing
    pictures = shared_parts()
    looks = {}
    for name in names:
        for lv in range(1, 10):
            pic = picture(CHARACTERS[name], lv)
            pictures["%s/%d" % (name, lv)] = pic
        key = json.dumps(pictures["%s/1" % name], sort_keys=True)
        assert key not in looks, "%s looks like %s" % (name, looks.get(key))
        looks[key] = name
    art = {"pictures": pictures}
    voices_used = {}
    for name in names:
        v = tuple(CHARACTERS[name]["voice"])
        assert v not in voices_used, "%s sounds like %s" % (name, voices_used[v])
        voices_used[v] = name
    items = []
    for name in names:
        items += voice_items(name, *CHARACTERS[name]["voice"])
    voices = {"items": items}
    roster = {"characters": [roster_record(n, r, p, a, CHARACTERS[n]) for n, r, p, a in ROSTER]}
    return art, voices, roster


def dump_pictures(art):
    # One picture per line keeps diffs readable.
    lines = ["{", ' "pictures": {']
    keys = list(art["pictures"])
    for i, k in enumerate(keys):
        lines.append("  %s: %s%s" % (json.dumps(k), json.dumps(art["pictures"][k], separators=(",", ":")),
                                     "," if i + 1 < len(keys) else ""))
    lines += [" }", "}", ""]
    return "\n".join(lines)


def dump_items(voices):
    lines = ["{", ' "items": [']
    for i, it in enumerate(voices["items"]):
        lines.append("  %s%s" % (json.dumps(it), "," if i + 1 < len(voices["items"]) else ""))
    lines += [" ]", "}", ""]
    return "\n".join(lines)


def dump_roster(roster):
    lines = ["{", ' "characters": [']
    chars = roster["characters"]
    for i, ch in enumerate(chars):
        head = {k: v for k, v in ch.items() if k != "levels"}
        text = json.dumps(head)[:-1] + ', "levels": [\n'
        text += ",\n".join("    " + json.dumps(lv) for lv in ch["levels"])
        text += "]}"
        lines.append("  " + text + ("," if i + 1 < len(chars) else ""))
    lines += [" ]", "}", ""]
    return "\n".join(lines)


def main():
    art, voices, roster = build()
    outputs = {
        os.path.join(ROOT, "assets", "characters_art.json"): dump_pictures(art),
        os.path.join(ROOT, "assets", "voices.json"): dump_items(voices),
        os.path.join(ROOT, "assets", "roster.json"): dump_roster(roster),
    }
    if "--check" in sys.argv:
        stale = [p for p, text in outputs.items() if not os.path.exists(p) or open(p, encoding="utf-8").read() != text]
        for p in stale:
            print("out of date: " + os.path.relpath(p, ROOT))
        return 1 if stale else 0
    for path, text in outputs.items():
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    print("wrote %d pictures, %d voice items, %d characters" % (len(art["pictures"]), len(voices["items"]),
                                                               len(roster["characters"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
