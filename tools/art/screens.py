#!/usr/bin/env python3
"""Draws the screens outside the room (splash, title, consent, both endings) in the style
of docs/art.md: a warm paper ground where the words sit, and the clockmaker's house drawn
in the space the words leave free. Run from the repository root: tools/art/screens.py.
"""
import math
import os
import random
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from items import (BRASS, GLOW, INK, IRON, MOON, PAPER, RIM, STONE, WALL, WOOD, Pic,  # noqa: E402
                   gear_d, poly_d)

PICTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "pictures")
W, H = 1080, 1920


# Soft light and texture: filters only the build's rasteriser draws, so a picture that
# uses them is always drawn from its rasters (docs/art.md).

def blur(p, sd):
    """A Gaussian blur of sd units, as an attribute to put on a shape."""
    p.n += 1
    fid = f"f{p.n}"
    p.defs.append(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                  f'<feGaussianBlur stdDeviation="{sd}"/></filter>')
    return f' filter="url(#{fid})"'


def grain(p, x, y, w, h, op, freq=0.9, seed=3):
    """Fine grain over (x, y, w, h): paper, plaster or brushed brass under the light."""
    p.n += 1
    fid = f"f{p.n}"
    p.defs.append(f'<filter id="{fid}" x="0" y="0" width="100%" height="100%">'
                  f'<feTurbulence type="fractalNoise" baseFrequency="{freq}" numOctaves="2" seed="{seed}"/>'
                  f'<feColorMatrix type="matrix" values="0 0 0 0 0.16  0 0 0 0 0.11  0 0 0 0 0.07  0 0 0 1.6 -0.55"/>'
                  f'</filter>')
    p.rect(x, y, w, h, fill="#000000", stroke=None, extra=f' opacity="{op}" filter="url(#{fid})"')


def soft_shadow(p, d, dx, dy, sd, op=0.35):
    """A blurred shadow of the path d, cast to the lower right."""
    p.path(d, fill=INK, stroke=None, extra=f' transform="translate({dx} {dy})" opacity="{op}"' + blur(p, sd))


# A full-screen picture costs about 60 ms to rasterise even when it is one flat rectangle,
# so the splash and the title lay a one-colour PNG ground and rasterise only their picture.


def moon(p, cx, cy, r):
    p.circle(cx, cy, r * 1.8, fill=p.rad([(0, MOON, 0.45), (1, MOON, 0)]), stroke=None)
    p.circle(cx, cy, r, fill=MOON, stroke=INK, width=4)
    p.circle(cx - r * 0.3, cy - r * 0.2, r * 0.18, fill="#c4d0e2", stroke=None)
    p.circle(cx + r * 0.25, cy + r * 0.3, r * 0.12, fill="#c4d0e2", stroke=None)


def clock_tower(p, x, base, w, h):
    p.path(poly_d([(x, base), (x, base - h), (x + w / 2, base - h - w * 0.7), (x + w, base - h), (x + w, base)]),
           fill=p.lin([(0, STONE[1]), (1, STONE[0])]), width=5)
    cx, cy, r = x + w / 2, base - h + w * 0.55, w * 0.34
    p.circle(cx, cy, r, fill=PAPER[1], stroke=INK, width=4)
    p.circle(cx, cy, r, fill=GLOW, stroke=None, extra=' opacity="0.35"')
    # just past midnight, as every clock in the house that is not a clue
    p.path(f"M{cx} {cy} L{cx} {cy - r * 0.75} M{cx} {cy} L{cx + r * 0.06} {cy - r * 0.48}", stroke=INK, width=6)
    p.rect(x + w * 0.35, base - h * 0.45, w * 0.3, h * 0.2, rx=w * 0.15, fill="#1b2230", width=3)


def house(p, x, base, w, h, lit=True):
    """The clockmaker's house front: gable, round window, front door, one warm window."""
    roof = [(x - 30, base - h), (x + w / 2, base - h - w * 0.5), (x + w + 30, base - h)]
    p.rect(x, base - h, w, h, fill=p.lin([(0, WOOD[2]), (1, WOOD[0])]), width=5)
    p.path(poly_d(roof), fill=p.lin([(0, "#4a3a46"), (1, "#2b2230")]), width=5)
    p.path(poly_d([(x - 36, base - h + 4), (x + w / 2, base - h - w * 0.5 - 8), (x + w + 36, base - h + 4),
                   (x + w + 20, base - h + 14), (x + w / 2, base - h - w * 0.5 + 12), (x - 20, base - h + 14)]),
           fill="#f4f7fb", width=3)
    p.circle(x + w / 2, base - h - w * 0.18, w * 0.1, fill=GLOW if lit else "#1b2230", width=4)
    for i, wx in enumerate((x + w * 0.12, x + w * 0.66)):
        glow = lit and i == 0
        p.rect(wx, base - h * 0.75, w * 0.22, h * 0.28, fill=GLOW if glow else "#1b2230", width=4)
        p.path(f"M{wx + w * 0.11} {base - h * 0.75} V{base - h * 0.47} M{wx} {base - h * 0.61} H{wx + w * 0.22}",
               stroke=INK, width=4)
        if glow:
            p.circle(wx + w * 0.11, base - h * 0.61, w * 0.35, fill=p.rad([(0, GLOW, 0.6), (1, GLOW, 0)]), stroke=None)
    dx = x + w * 0.38
    p.path(f"M{dx} {base} V{base - h * 0.38} A{w * 0.12} {w * 0.12} 0 0 1 {dx + w * 0.24} {base - h * 0.38} V{base} Z",
           fill=p.lin([(0, WOOD[1]), (1, WOOD[0])]), width=4)
    p.circle(dx + w * 0.19, base - h * 0.2, 7, fill=BRASS[2], width=3)


def snowflakes(p, x, y, w, h, n, seed):
    rnd = random.Random(seed)
    for _ in range(n):
        sx, sy = x + rnd.random() * w, y + rnd.random() * h
        p.circle(sx, sy, 2 + rnd.random() * 4, fill="#ffffff", stroke=None, extra=' opacity="0.85"')


def arch_frame(p, x, y, w, h):
    """A brass-rimmed arched window onto a scene drawn in (x, y, w, h)."""
    d = f"M{x} {y + h} V{y + w / 2} A{w / 2} {w / 2} 0 0 1 {x + w} {y + w / 2} V{y + h} Z"
    return d


# ---------------------------------------------------------------- the title

ARCH_BOX = (130, 530, 820, 520)  # x, y, w, h on the screen


def title_arch(p):
    """The house and the town clock on a snowy night, framed in a brass arch; it stands on
    the same flat paper ground as the splash, so the title rasterises only the arch."""
    x, y, w, h = 150, 545, 780, 480
    d = arch_frame(p, x, y, w, h)
    soft_shadow(p, d, 8, 12, 8, 0.3)
    p.path(d, fill=p.lin([(0, "#1f2a3d"), (0.7, WALL[0]), (1, WALL[1])], 0, 0, 0, 1), stroke=None)
    cx, cy, r = x + w / 2, y + w / 2, w / 2 - 24

    def inside(px, py):  # well inside the arch
        return py > cy or (px - cx) ** 2 + (py - cy) ** 2 < r * r
    rnd = random.Random(7)
    stars = [(x + rnd.random() * w, y + rnd.random() * 260) for _ in range(60)]
    for sx, sy in [s for s in stars if inside(*s)][:30]:
        p.circle(sx, sy, 1.5 + rnd.random() * 2.5, fill=MOON, stroke=None, extra=f' opacity="{0.4 + rnd.random() * 0.5:.2f}"')
    moon(p, x + 340, y + 70, 40)
    clock_tower(p, x + 120, y + h - 70, 130, 200)
    house(p, x + 290, y + h - 60, 380, 220)
    p.path(f"M{x} {y + h - 50} C{x + 200} {y + h - 90} {x + 500} {y + h - 60} {x + w} {y + h - 80} V{y + h} H{x} Z",
           fill=p.lin([(0, "#f4f7fb"), (1, "#c9d4e2")], 0, 0, 0, 1), width=5)
    # the lit window throws a soft warm light on the snow
    p.ellipse(x + 390, y + h - 44, 150, 22, fill=GLOW, stroke=None, extra=' opacity="0.45"' + blur(p, 18))
    flakes = [(x + rnd.random() * w, y + 80 + rnd.random() * (h - 140)) for _ in range(80)]
    for sx, sy in [f for f in flakes if inside(*f)][:30]:
        p.circle(sx, sy, 2 + rnd.random() * 4, fill="#ffffff", stroke=None, extra=' opacity="0.85"')
    p.path(d, stroke=BRASS[1], width=22)
    p.path(d, stroke=INK, width=4)
    p.path(f"M{x - 12} {y + h + 12} H{x + w + 12}", stroke=INK, width=6)


# The wordmark's plate: the game's name (a label, translated) is engraved on a brass
# nameplate screwed to the wall above the arch, lit from the upper left.
PLATE_BOX = (0, 0, 940, 270)


def title_plate(p):
    x, y, w, h = 40, 30, 860, 200
    d = (f"M{x + 40} {y} H{x + w - 40} Q{x + w} {y} {x + w} {y + 40} V{y + h - 40} Q{x + w} {y + h} {x + w - 40} {y + h} "
         f"H{x + 40} Q{x} {y + h} {x} {y + h - 40} V{y + 40} Q{x} {y} {x + 40} {y} Z")
    soft_shadow(p, d, 10, 16, 9)
    p.path(d, fill=p.lin([(0, BRASS[2]), (0.35, BRASS[1]), (1, BRASS[0])], 0, 0, 0.3, 1), width=5)
    grain(p, x, y, w, h, 0.5, freq=0.6, seed=9)
    inner = (f"M{x + 54} {y + 18} H{x + w - 54} Q{x + w - 18} {y + 18} {x + w - 18} {y + 54} V{y + h - 54} "
             f"Q{x + w - 18} {y + h - 18} {x + w - 54} {y + h - 18} H{x + 54} Q{x + 18} {y + h - 18} {x + 18} {y + h - 54} "
             f"V{y + 54} Q{x + 18} {y + 18} {x + 54} {y + 18} Z")
    p.path(inner, stroke=BRASS[0], width=4)
    p.path(f"M{x + 56} {y + 21} H{x + w - 56}", stroke=RIM, width=3, extra=' opacity="0.9"')
    # the light catching the plate's upper left, soft
    p.ellipse(x + w * 0.28, y + h * 0.3, w * 0.3, h * 0.28, fill="#fff6d8", stroke=None,
              extra=' opacity="0.35"' + blur(p, 22))
    for sx, sy in ((x + 34, y + 34), (x + w - 34, y + 34), (x + 34, y + h - 34), (x + w - 34, y + h - 34)):
        p.circle(sx, sy, 11, fill=p.metal(BRASS), width=3)
        p.path(f"M{sx - 6} {sy - 6} L{sx + 6} {sy + 6}", stroke=BRASS[0], width=3)
    # a little cog at each end of the name, the clockmaker's mark
    for cx in (x + 92, x + w - 92):
        p.path(gear_d(cx, y + h / 2, 34, 27, 10), fill=p.metal(BRASS), width=3)
        p.circle(cx, y + h / 2, 10, fill=BRASS[0], width=3)


# The story is set as a page: a rule under its title and, below the text, a small picture
# of the house's front door at night, so the page is full and closes on its subject.
RULE_BOX = (0, 0, 640, 48)
VIGNETTE_BOX = (0, 0, 460, 300)


def story_rule(p):
    p.path("M40 24 H270 M370 24 H600", stroke=BRASS[0], width=3)
    p.path("M120 31 H270 M370 31 H520", stroke=BRASS[1], width=2, extra=' opacity="0.6"')
    p.path(poly_d([(320, 6), (338, 24), (320, 42), (302, 24)]), fill=p.metal(BRASS), width=3)


def story_vignette(p):
    cx, cy, rx, ry = 230, 150, 210, 134
    oval = f"M{cx - rx} {cy} A{rx} {ry} 0 1 1 {cx + rx} {cy} A{rx} {ry} 0 1 1 {cx - rx} {cy} Z"
    p.n += 1
    cid = f"c{p.n}"
    p.defs.append(f'<clipPath id="{cid}"><path d="{oval}"/></clipPath>')
    soft_shadow(p, oval, 6, 10, 7, 0.3)
    p.add(f'<g clip-path="url(#{cid})">')
    p.rect(0, 0, 460, 300, fill=p.lin([(0, "#1f2a3d"), (1, WALL[0])], 0, 0, 0, 1), stroke=None)
    rnd = random.Random(4)
    for _ in range(16):
        p.circle(rnd.random() * 460, rnd.random() * 120, 1.5 + rnd.random() * 2, fill=MOON, stroke=None,
                 extra=f' opacity="{0.4 + rnd.random() * 0.5:.2f}"')
    p.circle(96, 70, 26, fill=MOON, stroke=INK, width=3)
    p.circle(96, 70, 60, fill=MOON, stroke=None, extra=' opacity="0.35"' + blur(p, 16))
    house(p, 150, 262, 180, 120)
    p.circle(200, 200, 80, fill=GLOW, stroke=None, extra=' opacity="0.35"' + blur(p, 20))
    p.path("M0 250 C120 236 300 246 460 238 V300 H0 Z", fill=p.lin([(0, "#f4f7fb"), (1, "#c9d4e2")], 0, 0, 0, 1), width=3)
    snowflakes(p, 0, 20, 460, 230, 26, 8)
    p.add("</g>")
    p.path(oval, stroke=BRASS[1], width=10)
    p.path(oval, stroke=INK, width=3)


# ---------------------------------------------------------------- the splash

# The splash is the first frame the app draws: on the paper ground, the door, a picture only
# as large as the door and its glow.
PAPER_GROUND = (0xEF, 0xE3, 0xC8)
DOOR_BOX = (110, 250, 860, 970)  # x, y, w, h on the screen


def splash_door(p):
    # the front door under its lamp, its keyhole lit: the game's name is a door
    x, y, w, h = 290, 300, 500, 860
    p.circle(540, 700, 420, fill=p.rad([(0, GLOW, 0.35), (1, GLOW, 0)]), stroke=None)
    p.rect(x - 60, y - 40, w + 120, h + 40, rx=10, fill=p.lin([(0, STONE[2]), (1, STONE[1])]), width=6)
    p.path(f"M{x} {y + h} V{y + w / 2} A{w / 2} {w / 2} 0 0 1 {x + w} {y + w / 2} V{y + h} Z",
           fill=p.lin([(0, WOOD[2]), (0.5, WOOD[1]), (1, WOOD[0])]), width=6)
    for i in range(1, 4):
        xx = x + i * w / 4
        p.path(f"M{xx} {y + 40 if i == 2 else y + 80} V{y + h - 20}", stroke=WOOD[0], width=5)
    p.circle(540, y + 170, 70, fill="#1b2230", width=5)
    p.path("M540 420 V540 M470 470 H610", stroke=INK, width=5)
    p.circle(540, 470, 66, fill=p.rad([(0, MOON, 0.5), (1, MOON, 0.1)]), stroke=None)
    for yy in (y + 330, y + 660):
        p.rect(x - 10, yy, 120, 34, rx=8, fill=p.metal(IRON), width=4)
    p.rect(630, 760, 90, 150, rx=20, fill=p.metal(BRASS), width=5)
    p.path("M675 805 m-16 0 a16 16 0 1 0 32 0 a16 16 0 1 0 -32 0 M668 820 L662 870 H688 L682 820", fill=INK, stroke=None)
    p.circle(675, 830, 70, fill=p.rad([(0, GLOW, 0.7), (1, GLOW, 0)]), stroke=None)
    p.path("M642 770 H708", stroke=RIM, width=3)
    p.rect(x - 90, y + h, w + 180, 50, rx=8, fill=p.lin([(0, STONE[1]), (1, STONE[0])]), width=5)


def flat_png(path, rgb, size=8):
    """A small PNG of one colour, for a ground the window stretches without blurring."""
    raw = b"".join(b"\x00" + bytes(rgb) * size for _ in range(size))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------- consent

def consent(p):
    # the clockmaker's desk, and a sheet of his paper on it for the question
    p.rect(0, 0, W, H, fill=p.lin([(0, WOOD[1]), (1, WOOD[0])], 0, 0, 0.2, 1), stroke=None)
    for yy in range(0, H, 240):
        p.path(f"M0 {yy + 120} C300 {yy + 90} 700 {yy + 150} {W} {yy + 110}", stroke=WOOD[0], width=4, extra=' opacity="0.6"')
    p.rect(64, 150, 968, 1660, rx=20, fill=INK, stroke=None, extra=' opacity="0.25"')
    p.rect(50, 130, 980, 1660, rx=20, fill=p.lin([(0, "#fbf6ec"), (1, PAPER[1])], 0, 0, 0, 1), width=5)
    p.rect(80, 160, 920, 1600, rx=12, stroke="#c4ab7c", width=3)
    # a brass paperweight (a cog) holds the sheet at its top
    p.path(gear_d(540, 150, 70, 58, 12), fill=p.metal(BRASS), width=4)
    p.circle(540, 150, 26, fill=BRASS[0], width=3)
    p.path("M484 110 A70 70 0 0 1 520 84", stroke=RIM, width=3)
    # a pen laid beside it
    p.path("M820 1840 L1040 1560", stroke=INK, width=26)
    p.path("M820 1840 L1040 1560", stroke="#3b4a5e", width=18)
    p.path("M820 1840 L800 1880 L836 1852 Z", fill=BRASS[1], width=3)


# ---------------------------------------------------------------- the endings

def ending1(p):
    # through the open front door: the snowy street at dawn
    p.rect(0, 0, W, H, fill=p.lin([(0, "#fbe9d0"), (0.35, "#f8d9b4"), (0.62, "#e9b98f"), (1, "#b9c6da")], 0, 0, 0, 1),
           stroke=None)
    p.circle(540, 1060, 420, fill=p.rad([(0, "#fff3d6", 0.9), (1, "#fff3d6", 0)]), stroke=None)
    p.circle(540, 1060, 90, fill="#fff0c8", stroke=None)
    # the houses across the street, roofs under snow, one chimney smoking
    rnd = random.Random(11)
    x = -40
    while x < W:
        w = 160 + rnd.random() * 120
        h = 160 + rnd.random() * 140
        base = 1150
        p.rect(x, base - h, w, h + 40, fill=p.lin([("0", "#8a6f78"), ("1", "#5c4a5a")]), width=5)
        p.path(poly_d([(x - 16, base - h), (x + w / 2, base - h - w * 0.42), (x + w + 16, base - h)]), fill="#f4f7fb", width=5)
        for wx in (x + w * 0.2, x + w * 0.6):
            p.rect(wx, base - h * 0.65, w * 0.2, h * 0.25, fill=GLOW if rnd.random() < 0.4 else "#6b5868", width=3)
        x += w + 24
    p.path("M0 1150 H1080 V1920 H0 Z", fill=p.lin([(0, "#f4f7fb"), (1, "#c9d4e2")], 0, 0, 0, 1), width=5)
    p.path("M540 1150 L140 1920 H940 Z", fill="#e3e9f2", stroke=None)
    for i in range(9):
        yy = 1200 + i * 80
        p.ellipse(500 + (i % 2) * 60 - i * 8, yy, 18 + i * 2, 8 + i, fill="#b9c6da", stroke=None)
    snowflakes(p, 0, 700, W, 1200, 70, 5)
    # the door frame and the door swung inward on the left
    p.rect(0, 0, 56, H, fill=p.lin([(0, WOOD[1]), (1, WOOD[0])]), width=6)
    p.rect(1024, 0, 56, H, fill=p.lin([(0, WOOD[1]), (1, WOOD[0])]), width=6)
    p.rect(0, 0, W, 150, fill=p.lin([(0, WOOD[1]), (1, WOOD[0])], 0, 0, 0, 1), width=6)
    p.path("M56 150 L120 220 V1840 L56 1920 Z", fill=p.lin([(0, WOOD[2]), (1, WOOD[1])]), width=6)
    p.circle(100, 1040, 12, fill=BRASS[2], width=4)
    p.rect(0, 1860, W, 60, fill=STONE[1], width=5)


def ending2(p):
    # down the stone steps into the hidden workshop under the town clock
    p.rect(0, 0, W, H, fill=p.lin([(0, "#141a26"), (0.5, "#221c20"), (1, "#2a1c12")], 0, 0, 0, 1), stroke=None)
    # the great clockwork behind, lit warm from below
    p.circle(540, 1100, 560, fill=p.rad([(0, GLOW, 0.45), (1, GLOW, 0)]), stroke=None)
    for cx, cy, r, n, col in ((250, 1010, 250, 24, BRASS[0]), (640, 960, 200, 18, BRASS[1]), (470, 1240, 130, 14, BRASS[0]),
                             (90, 1300, 110, 12, BRASS[1]), (800, 1180, 100, 10, BRASS[2])):
        p.path(gear_d(cx, cy, r, r * 0.86, n), fill=col, width=5, extra=' opacity="0.9"')
        p.circle(cx, cy, r * 0.7, fill="#3a2a18", width=4, extra=' opacity="0.6"')
        for i in range(4):
            a = math.radians(i * 45 + 20)
            p.path(f"M{cx - r * 0.7 * math.cos(a):.0f} {cy - r * 0.7 * math.sin(a):.0f} L{cx + r * 0.7 * math.cos(a):.0f} "
                   f"{cy + r * 0.7 * math.sin(a):.0f}", stroke=col, width=r * 0.12)
        p.circle(cx, cy, r * 0.16, fill=col, width=4)
    # the beams of the vault overhead
    for x in (160, 540, 920):
        p.path(f"M{x - 40} 0 L{x + 40} 0 L{x + 20} 240 L{x - 20} 240 Z", fill="#2a2226", width=4)
    p.path("M0 240 H1080", stroke="#2a2226", width=30)
    # the old master by the clockwork, his lamp raised
    mx, my = 930, 1060
    p.circle(mx - 110, my - 260, 120, fill=p.rad([(0, GLOW, 0.9), (1, GLOW, 0)]), stroke=None)
    p.path(f"M{mx - 70} {my + 200} C{mx - 80} {my + 40} {mx - 60} {my - 100} {mx} {my - 130} "
           f"C{mx + 60} {my - 100} {mx + 80} {my + 40} {mx + 70} {my + 200} Z", fill="#3b2f3a", width=5)
    p.circle(mx, my - 170, 46, fill="#d9b48f", width=4)
    p.path(f"M{mx - 30} {my - 150} C{mx - 20} {my - 90} {mx + 20} {my - 90} {mx + 30} {my - 150} Z", fill="#efe3c8", width=3)
    p.path(f"M{mx - 50} {my - 190} C{mx - 40} {my - 240} {mx + 40} {my - 240} {mx + 50} {my - 190}", fill="#efe3c8", width=3)
    p.path(f"M{mx - 50} {my - 80} L{mx - 110} {my - 220}", stroke="#3b2f3a", width=28)
    p.rect(mx - 140, my - 300, 60, 80, rx=10, fill=GLOW, width=4)
    # the stone steps down toward us
    for i in range(7):
        t = i / 6
        y = 1320 + i * 90
        wl, wr = 420 - i * 60, 660 + i * 60
        p.path(poly_d([(wl, y), (wr, y), (wr + 30, y + 90), (wl - 30, y + 90)]), fill=p.lin([(0, STONE[2]), (1, STONE[0])], 0, 0, 0, 1),
               width=5)
        p.path(f"M{wl} {y} H{wr}", stroke=MOON, width=3, extra=f' opacity="{0.3 + 0.4 * t:.2f}"')
    p.path("M0 1320 H390 L0 1920 Z", fill="#2f2a28", width=5)
    p.path("M1080 1320 H690 L1080 1920 Z", fill="#2f2a28", width=5)


SCREENS = [
    ("consent/background.svg", consent),
    ("flow/ending1_bg.svg", ending1),
    ("flow/ending2_bg.svg", ending2),
]


def main():
    for rel, draw in SCREENS:
        p = Pic()
        draw(p)
        with open(os.path.join(PICTURES, rel), "w") as f:
            f.write(p.svg(W, H))
    for rel, draw, (x, y, w, h) in (("flow/splash_door.svg", splash_door, DOOR_BOX),
                                     ("flow/title_arch.svg", title_arch, ARCH_BOX),
                                     ("flow/title_plate.svg", title_plate, PLATE_BOX),
                                     ("flow/story_rule.svg", story_rule, RULE_BOX),
                                     ("flow/story_vignette.svg", story_vignette, VIGNETTE_BOX)):
        p = Pic()
        draw(p)
        with open(os.path.join(PICTURES, rel), "w") as f:
            f.write(p.svg(w, h, f"{x} {y} {w} {h}"))
    flat_png(os.path.join(PICTURES, "flow/paper_ground.png"), PAPER_GROUND)
    return 0


if __name__ == "__main__":
    sys.exit(main())
