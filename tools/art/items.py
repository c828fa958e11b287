#!/usr/bin/env python3
"""Draws the items, their close-ups, the lock wheels, the music box dial and the room's
buttons as SVG, in the style of docs/art.md.

Each thing is drawn once, in close-up coordinates (a 1000 x 1000 view), and the same
drawing is cropped into its inventory icon, so an item looks the same in the bar and up
close. Run from the repository root: tools/art/items.py (writes content/pictures/room/).
"""
import math
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ROOM = os.path.join(ROOT, "content", "pictures", "room")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg import BLUE, BRASS, GLOW, GREEN, IRON, MOON, PAPER, RED, RIM, STONE, WALL, WATER, WOOD  # noqa: E402,F401
from svg import OUT as INK  # noqa: E402
import parts  # noqa: E402
import svg  # noqa: E402

# The palette of docs/art.md, and what only the items use.
SILVER = ("#7b838e", "#b9c1ca", "#eef2f6")
GOLD = ("#a57a1c", "#e0b443", "#f8e6a2")
PENCIL = "#5b4d42"


class Pic:
    """One SVG being drawn: shapes appended in order, gradients collected in defs."""

    def __init__(self, line=1.0):
        self.body = []
        self.defs = []
        self.line = line  # scales every line weight (icons are drawn small, so thicker)
        self.n = 0

    def w(self, width):
        return f"{width * self.line:.1f}"

    def add(self, s):
        self.body.append(s)

    def lin(self, stops, x1=0, y1=0, x2=1, y2=1):
        """A linear gradient over the shape's box, light at (x1, y1) by default upper left."""
        self.n += 1
        gid = f"g{self.n}"
        st = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1 * 100:g}%" y1="{y1 * 100:g}%" x2="{x2 * 100:g}%" y2="{y2 * 100:g}%">{st}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5):
        self.n += 1
        gid = f"g{self.n}"
        st = "".join(
            f'<stop offset="{s[0]}" stop-color="{s[1]}"' + (f' stop-opacity="{s[2]}"' if len(s) > 2 else "") + "/>"
            for s in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx * 100:g}%" cy="{cy * 100:g}%" r="{r * 100:g}%">{st}</radialGradient>')
        return f"url(#{gid})"

    def metal(self, m):
        return self.lin([(0, m[2]), (0.45, m[1]), (1, m[0])])

    def path(self, d, fill="none", stroke=INK, width=4, extra=""):
        s = f' stroke="{stroke}" stroke-width="{self.w(width)}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
        self.add(f'<path d="{d}" fill="{fill}"{s}{extra}/>')

    def circle(self, cx, cy, r, fill="none", stroke=INK, width=4, extra=""):
        s = f' stroke="{stroke}" stroke-width="{self.w(width)}"' if stroke else ""
        self.add(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}"{s}{extra}/>')

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=INK, width=4, extra=""):
        s = f' stroke="{stroke}" stroke-width="{self.w(width)}"' if stroke else ""
        self.add(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{fill}"{s}{extra}/>')

    def rect(self, x, y, w, h, fill="none", stroke=INK, width=4, rx=0, extra=""):
        s = f' stroke="{stroke}" stroke-width="{self.w(width)}" stroke-linejoin="round"' if stroke else ""
        self.add(f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" fill="{fill}"{s}{extra}/>')

    def shadow(self, cx, cy, rx, ry):
        self.ellipse(cx, cy, rx, ry, fill=INK, stroke=None, extra=' opacity="0.25"')

    def group(self, transform, fn, *args):
        self.add(f'<g transform="{transform}">')
        fn(self, *args)
        self.add("</g>")

    def svg(self, w, h, viewbox=None):
        vb = viewbox or f"0 0 {w} {h}"
        defs = f"<defs>{''.join(self.defs)}</defs>\n" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">\n'
                + defs + "\n".join(self.body) + "\n</svg>\n")


def shared(p, draw, *args, sw=4, **kw):
    """Draws a thing with its drawing in parts.py, the one the room's views use, so it looks
    the same in its views, its close-ups and its icon. sw is the outline weight at close-up
    size; an icon scales it like its own lines."""
    q = svg.Pic()
    q.tiled = False   # an icon is a part of its close-up
    draw(q, *args, sw=sw * p.line, **kw)
    p.n += 1
    ids = re.compile(r'(id="|url\(#)(g\d+)')
    p.defs += [ids.sub(rf"\g<1>s{p.n}\2", d) for d in q.defs]
    p.body += [ids.sub(rf"\g<1>s{p.n}\2", e) for e in q.els]


def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def poly_d(points, close=True):
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in points)
    return d + (" Z" if close else "")


def gear_d(cx, cy, r_out, r_in, teeth):
    """A gear's outline, its teeth shaped as every gear's in the house (parts.tooth_ring)."""
    return poly_d(parts.tooth_ring(cx, cy, r_out, r_in, teeth))


def star_d(cx, cy, r1, r2, n=5, phase=-math.pi / 2):
    p = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = phase + i * math.pi / n
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly_d(p)


# Dots arranged as on a die, so a group of up to seven is counted at a glance: the same
# layout on the glass slide, in the lantern's picture and on the music box's dial.
DICE = {
    0: [],
    1: [(0, 0)],
    2: [(-1, -1), (1, 1)],
    3: [(-1, -1), (0, 0), (1, 1)],
    4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
    5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
    6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)],
    7: [(-1, -1), (1, -1), (-1, 0), (0, 0), (1, 0), (-1, 1), (1, 1)],
}


def dots(p, cx, cy, n, gap, r, fill=INK):
    for dx, dy in DICE[n]:
        p.circle(cx + dx * gap, cy + dy * gap, r, fill=fill, stroke=None)


# ---------------------------------------------------------------- the close-up backdrop

def backdrop(p):
    """The close-up's cloth: warm paper lit from the upper left, a light band for the title."""
    p.rect(0, 0, 1000, 1000, fill=p.lin([(0, PAPER[1]), (1, "#cdb88e")], 0, 0, 0.4, 1), stroke=None)
    p.rect(0, 0, 1000, 1000, fill=p.rad([(0, MOON, 0.55), (1, MOON, 0)], 0.2, 0.15, 0.7), stroke=None)
    p.rect(22, 22, 956, 956, rx=34, stroke="#b39a6c", width=4)
    p.path("M60 150 H940", stroke="#c4ab7c", width=3)


def loupe(p, cx=500, cy=570, r=380):
    """A thing seen closer than the cloth allows: the cloth drawn again around a round window
    (its hole wound the other way), the rim of the clockmaker's loupe around it."""
    hole = f"M{cx - r} {cy} A{r} {r} 0 1 0 {cx + r} {cy} A{r} {r} 0 1 0 {cx - r} {cy} Z"
    cloth = "M0 0 H1000 V1000 H0 Z " + hole
    p.path(cloth, fill=p.lin([(0, PAPER[1]), (1, "#cdb88e")], 0, 0, 0.4, 1), stroke=None)
    p.path(cloth, fill=p.rad([(0, MOON, 0.55), (1, MOON, 0)], 0.2, 0.15, 0.7), stroke=None)
    p.rect(22, 22, 956, 956, rx=34, stroke="#b39a6c", width=4)
    p.path("M60 150 H940", stroke="#c4ab7c", width=3)
    p.circle(cx + 12, cy + 16, r + 14, stroke=INK, width=34, extra=' opacity="0.25"')
    p.circle(cx, cy, r + 14, stroke=INK, width=34)
    p.circle(cx, cy, r + 14, stroke=BRASS[1], width=26)
    p.path(f"M{cx - (r + 14) * 0.94:.1f} {cy - (r + 14) * 0.34:.1f} A{r + 14} {r + 14} 0 0 1 {cx - (r + 14) * 0.34:.1f} {cy - (r + 14) * 0.94:.1f}",
           stroke=BRASS[2], width=6)


# ---------------------------------------------------------------- keys

def key_shape(p, metal, bow, x0=0, length=520, thick=34):
    """A key lying along +x from its bow at the origin; the bit hangs below the shank's end."""
    grad = p.metal(metal)
    end = x0 + length
    # shank and bit as one outline
    d = (f"M{60} {-thick / 2} H{end} V{thick / 2 + 70} H{end - 36} V{thick / 2 + 40} H{end - 62} "
         f"V{thick / 2 + 78} H{end - 100} V{thick / 2 + 40} H{end - 130} V{thick / 2} H60 Z")
    p.path(d, fill=grad, width=4)
    p.path(f"M70 {-thick / 2 + 6} H{end - 8}", stroke=metal[2], width=3)
    # collar where the bow meets the shank
    p.rect(70, -thick / 2 - 10, 30, thick + 20, fill=grad, rx=6)
    if bow == "ring":
        p.circle(0, 0, 92, fill=grad, width=4)
        p.circle(0, 0, 44, fill=PAPER[1], width=4)
        p.path("M-70 -45 A85 85 0 0 1 -20 -85", stroke=metal[2], width=5)
    elif bow == "trefoil":
        for cx, cy in ((-40, -52), (-40, 52), (-96, 0)):
            p.circle(cx, cy, 52, fill=grad, width=4)
        p.circle(-40, 0, 50, fill=grad, stroke=None)
        for cx, cy in ((-40, -52), (-40, 52), (-96, 0)):
            p.circle(cx, cy, 20, fill=PAPER[1], width=3)
        p.path("M-120 -30 A50 50 0 0 1 -70 -90", stroke=metal[2], width=5)
    elif bow == "ornate":
        p.path(star_d(-30, 0, 120, 84, 12), fill=grad, width=4)
        p.circle(-30, 0, 70, fill=grad, width=4)
        p.path(star_d(-30, 0, 48, 20, 8), fill=metal[0], width=3)
        p.circle(-30, 0, 12, fill=metal[2], width=3)
        p.path("M-120 -50 A100 100 0 0 1 -60 -105", stroke=metal[2], width=5)
    elif bow == "flat":
        p.ellipse(-40, 0, 110, 92, fill=grad, width=4)
        p.ellipse(-40, 0, 84, 66, fill="none", stroke=metal[0], width=3)
        p.circle(-122, 0, 14, fill=PAPER[1], width=3)


def draw_key(p, metal, bow, cx=500, cy=540, angle=-28, scale=1.25, shadow=True):
    if shadow:
        p.group(f"translate({cx + 30} {cy + 40}) rotate({angle})",
                lambda q: q.ellipse(0, 0, 330 * scale, 60 * scale, fill=INK, stroke=None, extra=' opacity="0.22"'))
    p.group(f"translate({cx - 230 * scale * math.cos(math.radians(angle))} "
            f"{cy - 230 * scale * math.sin(math.radians(angle))}) rotate({angle}) scale({scale})",
            key_shape, metal, bow)


def closeup_keys(metal, bow):
    def draw(p):
        draw_key(p, metal, bow)
    return draw


# ---------------------------------------------------------------- the parcel

def parcel_box(p, x=270, y=430, w=460, h=390, depth=80):
    top = [(x, y), (x + depth, y - depth), (x + w + depth, y - depth), (x + w, y)]
    side = [(x + w, y), (x + w + depth, y - depth), (x + w + depth, y + h - depth), (x + w, y + h)]
    p.path(poly_d([(x + 30, y + h + 20), (x + w + depth + 40, y + h + 20), (x + w + depth + 30, y + h - depth + 30)]),
           fill=INK, stroke=None, extra=' opacity="0.25"')
    p.rect(x, y, w, h, fill=p.lin([(0, "#dccaa2"), (1, "#c2ad82")]), width=4)
    p.path(poly_d(top), fill=PAPER[1], width=4)
    p.path(poly_d(side), fill="#a8926a", width=4)
    # folds of the wrapping cloth
    p.path(f"M{x + 40} {y + 40} L{x + 120} {y + 110} M{x + w - 40} {y + 50} L{x + w - 110} {y + 120}", stroke="#b09a70", width=3)


def string(p, d, width=14):
    p.path(d, stroke=INK, width=width + 7)
    p.path(d, stroke="#c9a86a", width=width)
    p.path(d, stroke="#e6cf98", width=width * 0.3)


def parcel_tied(p):
    parcel_box(p)
    string(p, "M500 430 V760")
    string(p, "M270 760 H730 L810 680")
    string(p, "M540 430 L620 350 V350")
    string(p, "M310 430 L390 350 H850")
    # the knot and its bow, warm-rimmed: the string is what the shears cut
    string(p, "M500 768 C440 730 400 780 440 800 C460 810 490 790 500 772")
    string(p, "M500 768 C560 730 600 780 560 800 C540 810 510 790 500 772")
    string(p, "M494 776 C480 810 462 840 446 866")
    string(p, "M506 776 C522 812 540 838 560 864")
    p.circle(500, 770, 16, fill="#c9a86a", width=4)
    p.path("M432 742 C452 728 480 742 494 760", stroke=RIM, width=3)


def seam(p, y=790, x1=300, x2=700):
    p.path(f"M{x1} {y} H{x2}", stroke="#8a7350", width=5)
    for x in range(x1 + 10, x2, 28):
        p.path(f"M{x} {y - 12} L{x + 12} {y + 12}", stroke="#6e5a3c", width=4)
    p.path(f"M{x1} {y - 3} H{x2}", stroke=RIM, width=2)


def parcel_cut(p):
    parcel_box(p)
    # the cut string lies slack beside the parcel
    string(p, "M180 880 C230 850 260 900 320 880 C360 866 380 900 420 890")
    string(p, "M600 900 C650 880 700 910 760 884 C800 868 830 890 860 872")
    p.path("M418 884 L428 896 M412 892 L426 902", stroke="#e6cf98", width=3)
    # the cloth's sewn seam, where it must be cut next
    seam(p)
    p.path("M490 430 V470 M520 430 L560 390", stroke="#b7a17a", width=6)


def parcel_open(p):
    x, y, w, h, depth = 270, 430, 460, 390, 80
    p.shadow(560, 850, 330, 40)
    # the box behind, the cloth cut and folded back
    p.rect(x, y, w, h, fill="#c2ad82", width=4)
    p.path(poly_d([(x + w, y), (x + w + depth, y - depth), (x + w + depth, y + h - depth), (x + w, y + h)]), fill="#a8926a")
    p.rect(x + 30, y + 20, w - 60, h - 170, fill="#5a4630", width=4)
    p.path(poly_d([(x, y + h - 140), (x + w, y + h - 140), (x + w - 40, y + h + 40), (x + 40, y + h + 40)]),
           fill=p.lin([(0, PAPER[1]), (1, PAPER[0])]))
    p.path(poly_d([(x, y), (x - 90, y - 120), (x + 120, y - 160), (x + 200, y)]), fill="#dccaa2")
    p.path(poly_d([(x + w, y), (x + w + 40, y - 170), (x + w - 190, y - 140), (x + w - 210, y)]), fill="#d2bf96")
    for xx in range(x + 60, x + w - 40, 30):
        p.path(f"M{xx} {y + h - 136} L{xx + 10} {y + h - 124}", stroke="#8a7350", width=3)
    # the brass cabinet key lies on the cloth
    draw_key(p, BRASS, "flat", cx=500, cy=520, angle=-12, scale=0.78)


# ---------------------------------------------------------------- the small brass key and its tag

def clock_face(p, cx, cy, r, hour, rim=BRASS[1]):
    """A clock face whose hour hand points at HOUR; the long hand stands at twelve."""
    p.circle(cx + r * 0.06, cy + r * 0.08, r, fill=INK, stroke=None, extra=' opacity="0.25"')
    p.circle(cx, cy, r, fill=rim, width=4)
    p.circle(cx, cy, r * 0.84, fill=PAPER[1], width=3)
    for i in range(12):
        a = math.radians(i * 30 - 90)
        r1 = r * (0.62 if i % 3 == 0 else 0.70)
        p.path(f"M{cx + r1 * math.cos(a):.1f} {cy + r1 * math.sin(a):.1f} "
               f"L{cx + r * 0.78 * math.cos(a):.1f} {cy + r * 0.78 * math.sin(a):.1f}",
               stroke=INK, width=(7 if i % 3 == 0 else 4) * r / 100)
    p.path(f"M{cx} {cy} L{cx} {cy - r * 0.66:.1f}", stroke=INK, width=7 * r / 100)
    a = math.radians(hour * 30 - 90)
    p.path(f"M{cx} {cy} L{cx + r * 0.46 * math.cos(a):.1f} {cy + r * 0.46 * math.sin(a):.1f}",
           stroke=INK, width=16 * r / 100)
    p.circle(cx, cy, r * 0.09, fill=INK, stroke=None)


def tag(p, cx, cy, scale):
    """The paper tag with three clock faces (8, 2, 3), in tag coordinates 0..600 x 0..260."""
    def draw(q):
        q.path("M60 0 H600 V260 H60 L0 130 Z", fill=q.lin([(0, PAPER[1]), (1, PAPER[0])]), width=4)
        q.circle(52, 130, 18, fill="#b39a6c", width=3)
        for i, hour in enumerate((8, 2, 3)):
            clock_face(q, 180 + i * 150, 130, 66, hour)
    p.group(f"translate({cx} {cy}) scale({scale})", draw)


def brass_key_with_tag(p):
    string(p, "M300 450 C330 560 420 640 470 660", width=8)
    tag(p, 430, 560, 0.75)
    draw_key(p, BRASS, "ring", cx=360, cy=380, angle=-20, scale=0.75)


def the_tag(p):
    string(p, "M70 510 C110 470 150 470 180 500", width=10)
    p.shadow(540, 720, 380, 30)
    tag(p, 130, 375, 1.3)


def key_bow_engraved(p):
    grad = p.metal(BRASS)
    p.shadow(540, 860, 330, 40)
    p.rect(640, 440, 260, 130, fill=grad, width=4)
    p.path("M900 440 L940 470 V540 L900 570 Z", fill=BRASS[0], width=4)
    p.ellipse(470, 500, 330, 290, fill=grad, width=5)
    p.ellipse(470, 500, 280, 240, stroke=BRASS[0], width=4)
    p.circle(230, 500, 34, fill=PAPER[1], width=4)
    p.path("M200 330 A330 290 0 0 1 420 215", stroke=BRASS[2], width=8)
    # the engraving: the iron box this key opens, its lock and its three wheels
    e = BRASS[0]
    p.path("M360 420 L420 370 H650 L590 420 Z", fill="none", stroke=e, width=7)
    p.path("M360 420 H590 V640 H360 Z M590 420 L650 370 V590 L590 640", stroke=e, width=7)
    for i in range(3):
        p.rect(392 + i * 64, 500, 44, 56, rx=6, stroke=e, width=6)
    p.path("M380 460 H570", stroke=e, width=5)
    p.path("M364 424 H592", stroke=BRASS[2], width=2)


# ---------------------------------------------------------------- the lens

def lens_half(p):
    # lying on its flat side, as it was found
    p.shadow(520, 668, 290, 30)
    shared(p, parts.lens_half, 500, 640, 260, flat_down=True)


def lens_whole(p):
    p.shadow(530, 840, 270, 34)
    shared(p, parts.lens_whole, 500, 540, 260)


def through_lens(p):
    cx, cy, r = 500, 540, 340
    p.circle(cx, cy, r, fill=p.lin([(0, "#24324a"), (1, "#141c2c")], 0, 0, 0, 1), stroke=None)
    # seen through it, enlarged: the round hole in the bedroom wall and the moon beyond
    p.circle(cx + 40, cy - 40, 150, fill=WALL[0], stroke=None)
    p.circle(cx + 40, cy - 40, 110, fill="#0e1522", width=6)
    p.circle(cx + 70, cy - 70, 60, fill=MOON, width=4)
    p.circle(cx + 52, cy - 80, 12, fill="#c4d0e2", stroke=None)
    p.circle(cx + 88, cy - 52, 8, fill="#c4d0e2", stroke=None)
    p.path(f"M{cx + 40} {cy + 70} L{cx - 160} {cy + 300} L{cx - 20} {cy + 300} Z", fill=MOON, stroke=None,
           extra=' opacity="0.35"')
    for sx, sy in ((330, 330), (390, 620), (640, 760), (720, 400)):
        p.path(star_d(sx, sy, 10, 4, 4), fill=MOON, stroke=None)
    p.circle(cx, cy, r, fill=p.rad([(0, "#ffffff", 0), (0.8, "#ffffff", 0), (1, "#a9d0e6", 0.6)]), stroke=None)
    p.circle(cx, cy, r + 20, stroke=BRASS[1], width=42)
    p.circle(cx, cy, r + 42, stroke=INK, width=4)
    p.circle(cx, cy, r, stroke=INK, width=4)
    p.path(f"M{cx - r + 40} {cy - 150} A{r} {r} 0 0 1 {cx - 150} {cy - r + 40}", stroke="#ffffff", width=10,
           extra=' opacity="0.6"')


# ---------------------------------------------------------------- the shears

def blade(p, sharp):
    """One blade and its handle ring in blade coordinates (pivot at the origin, tip up)."""
    p.path("M0 0 C-14 -120 -22 -250 8 -380 C40 -250 38 -120 26 0 Z", fill=p.metal(IRON), width=4)
    p.path("M8 -372 C30 -250 32 -120 24 -10", stroke=("#ffffff" if sharp else IRON[2]), width=(6 if sharp else 3))
    p.path("M0 0 C-10 60 -40 120 -60 150", stroke=BRASS[0], width=30)
    p.path("M0 0 C-10 60 -40 120 -60 150", stroke=BRASS[1], width=20)
    p.ellipse(-90, 210, 70, 80, stroke=INK, width=34)
    p.ellipse(-90, 210, 70, 80, stroke=BRASS[1], width=26)
    p.path("M-150 180 A70 80 0 0 1 -100 132", stroke=BRASS[2], width=6)


def shears(p, sharp=False):
    p.shadow(520, 860, 260, 34)
    # The pivot low enough that the tips stay below the title's rule.
    p.group("translate(470 548) rotate(-14)", blade, sharp)
    p.group("translate(530 548) scale(-1 1) rotate(-14)", blade, sharp)
    p.circle(500, 548, 26, fill=BRASS[1], width=4)
    p.circle(500, 548, 8, fill=BRASS[0], width=2)
    if sharp:
        for sx, sy, s in ((430, 278, 34), (585, 218, 24), (545, 408, 18)):
            p.path(star_d(sx, sy, s, s * 0.25, 4), fill="#ffffff", width=2, stroke="#ffffff")


def shears_mark(p):
    p.path("M120 980 C180 640 260 400 430 170 L860 170 C740 400 650 660 620 980 Z", fill=p.metal(IRON), width=5)
    p.path("M430 170 C260 400 180 640 120 980", stroke=IRON[2], width=6)
    # the stamp, pressed into the steel: a dark cut and a lit lower edge
    shared(p, lambda q, sw: parts.pressed_mark(q, 474, 532, 150, "#1d2127", "#9aa2ac", "#23272e"))


# ---------------------------------------------------------------- the glass slide and the lantern

def glass_slide(p):
    """A slide of smoked glass: its picture is painted too dark to make out by eye, and
    shows only when the lit lantern throws it on the wall."""
    p.shadow(520, 720, 390, 36)
    p.rect(120, 360, 760, 330, rx=18, fill=p.metal(WOOD), width=5)
    p.rect(170, 400, 660, 250, rx=8, fill=p.lin([(0, "#4a5566"), (1, "#1f2630")]), width=4)
    for i in range(4):
        cx = 250 + i * 167
        p.circle(cx, 525, 62, fill="#2a323d", stroke="#3c4654", width=3, extra=' opacity="0.8"')
    p.path("M190 420 L300 420 L200 520 Z", fill="#ffffff", stroke=None, extra=' opacity="0.25"')
    p.path("M130 372 H860", stroke=WOOD[2], width=4)


def lantern_front(p):
    """The magic lantern's front, its brass lens tube coming toward us."""
    p.rect(80, 180, 840, 720, rx=40, fill=p.lin([(0, "#3a3f46"), (1, "#1f2329")]), width=6)
    p.path("M110 200 H890", stroke=IRON[2], width=4)
    for x in (150, 850):
        for y in (230, 850):
            p.circle(x, y, 12, fill=BRASS[1], width=3)
    p.rect(700, 230, 160, 60, rx=10, fill="#15181c", width=3)
    p.circle(500, 560, 230, fill=p.metal(BRASS), width=5)
    p.circle(500, 560, 200, fill=BRASS[0], width=3)
    p.circle(500, 540, 180, fill=p.metal(BRASS), width=4)
    p.path("M345 450 A180 180 0 0 1 440 370", stroke=RIM, width=6)


def holder_empty(p):
    lantern_front(p)
    shared(p, parts.lens_holder, 500, 540, 150, cap_open=True)


def holder_with_lens(p):
    lantern_front(p)
    shared(p, parts.lens_holder, 500, 540, 150, lens=True, cap_open=True)


# ---------------------------------------------------------------- handles

def square_end(p, x, y, s, grad):
    p.rect(x - s / 2, y - s / 2, s, s, fill=grad, rx=4, width=4)
    p.rect(x - s / 2 + 8, y - s / 2 + 8, s - 16, s - 16, fill="#2a2e34", width=3)


def crank(p):
    p.shadow(540, 840, 320, 34)
    g = p.metal(IRON)
    p.path("M230 300 L300 300 L300 620 L700 620 L700 680 L240 680 L240 300 Z", fill=g, width=5)
    p.rect(215, 210, 100, 110, fill=g, rx=8, width=5)
    square_end(p, 265, 265, 64, g)
    p.rect(690, 560, 90, 180, rx=12, fill=g, width=4)
    p.rect(760, 520, 120, 260, rx=52, fill=p.metal(WOOD), width=5)
    p.path("M776 560 V740", stroke=WOOD[2], width=8)
    p.path("M250 316 V670 M310 630 H690", stroke=IRON[2], width=3)


def gate_handle(p):
    p.shadow(540, 840, 320, 34)
    g = p.metal(IRON)
    p.path("M250 560 C330 560 360 420 500 400 C640 380 700 420 820 380", stroke=INK, width=78)
    p.path("M250 560 C330 560 360 420 500 400 C640 380 700 420 820 380", stroke=IRON[1], width=70)
    p.path("M262 540 C330 535 360 400 500 380 C640 360 700 400 812 360", stroke=IRON[2], width=10)
    p.circle(840, 372, 60, fill=g, width=5)
    p.path("M808 346 A40 40 0 0 1 846 322", stroke=IRON[2], width=6)
    p.rect(160, 490, 150, 150, rx=10, fill=g, width=5)
    square_end(p, 235, 565, 76, g)
    p.path("M180 505 H295", stroke=IRON[2], width=4)


def handle_square_end(p):
    g = p.metal(IRON)
    p.shadow(560, 860, 300, 40)
    # the shaft running away from us, and its end face square on
    p.path("M330 300 L700 190 L860 300 L860 580 L670 780 L330 720 Z", fill=IRON[0], width=5)
    p.path("M330 300 L700 190 L860 300 L540 420 Z", fill=IRON[2], width=5)
    p.path("M540 420 L860 300 L860 580 L670 780 Z", fill=IRON[1], width=5)
    p.rect(200, 380, 340, 340, rx=12, fill=g, width=6)
    p.rect(270, 450, 200, 200, rx=8, fill="#22262c", width=5)
    p.path("M270 450 L230 410 M470 450 L510 410 M270 650 L230 690 M470 650 L510 690", stroke=IRON[2], width=4)
    p.path("M214 392 H526", stroke=IRON[2], width=5)


# ---------------------------------------------------------------- the brass cog

def cog_front(p):
    p.shadow(530, 850, 285, 34)
    shared(p, parts.cog, 500, 540, 300, sw=5, shadow_=False)


def cog_teeth(p):
    # the top of the same cog, very close: its teeth, their tips worn bright
    cx, cy, r = 500, 1160, 760
    shared(p, parts.cog, cx, cy, r, sw=6, shadow_=False)
    step = 360 / parts.COG_TEETH
    for i in range(-2, 3):
        x0, y0 = parts.arc_pt(cx, cy, r - 12, (i - 0.12) * step)
        x1, y1 = parts.arc_pt(cx, cy, r - 12, (i + 0.12) * step)
        p.path(f"M{x0:.1f} {y0:.1f} L{x1:.1f} {y1:.1f}", stroke="#f6e4a8", width=10)


def cog_axle_hole(p):
    # the cog's hub seen close: its hexagonal hole (the gate's axle is hexagonal), lit on its far edge
    cx, cy, r = 500, 570, 900
    shared(p, parts.cog, cx, cy, r, sw=6, shadow_=False)
    hole = [parts.arc_pt(cx + 10, cy + 12, r * 0.13 - 6, 30 + k * 60) for k in range(1, 4)]
    p.path(poly_d(hole, close=False), stroke=BRASS[2], width=5)
    loupe(p)


def cog_stamp(p):
    # the stamp on the cog's hub, beside the axle hole, as close as the eye can get
    r = 3200
    mx, my = parts.cog_stamp_at(0, 0, r)
    shared(p, parts.cog, 500 - mx, 570 - my, r, sw=6, shadow_=False)
    loupe(p)


# ---------------------------------------------------------------- water

def jug(p, cx=500, cy=560, s=1.0):
    def draw(q):
        q.shadow(30, 330, 230, 34)
        q.path("M150 -120 C270 -120 300 40 230 120", stroke=INK, width=52)
        q.path("M150 -120 C270 -120 300 40 230 120", stroke="#d7c7a6", width=42)
        q.path("M-120 -250 C-140 -160 -210 -40 -210 120 C-210 250 -130 320 0 320 C130 320 210 250 210 120 "
               "C210 -40 140 -160 120 -250 L160 -300 L-150 -300 Z", fill=q.lin([(0, PAPER[1]), (1, "#b8a686")]), width=5)
        q.path("M-196 40 C-120 70 120 70 196 40 L204 110 C120 140 -120 140 -204 110 Z", fill=BLUE, width=3)
        q.ellipse(0, -290, 150, 26, fill=q.lin([(0, WATER[1]), (1, WATER[0])]), width=4)
        q.path("M-150 -300 L-200 -330 L-160 -286", fill=PAPER[1], width=4)
        q.path("M-160 -120 C-180 -40 -186 20 -180 60", stroke="#ffffff", width=12, extra=' opacity="0.6"')
    p.group(f"translate({cx} {cy}) scale({s})", draw)


def watering_can(p, cx=520, cy=600, s=1.0):
    def draw(q):
        g = q.metal(BRASS)
        q.shadow(0, 250, 320, 34)
        q.path("M120 120 L420 -180", stroke=INK, width=44)
        q.path("M120 120 L420 -180", stroke=BRASS[1], width=36)
        q.path("M130 100 L410 -190", stroke=BRASS[2], width=6)
        q.group("translate(440 -200) rotate(-45)", lambda r: (
            r.path("M-20 -50 L60 -80 L60 80 L-20 50 Z", fill=g, width=4),
            r.ellipse(60, 0, 22, 80, fill=BRASS[0], width=4)))
        q.path("M-240 -170 C-330 -170 -330 40 -230 60", stroke=INK, width=44)
        q.path("M-240 -170 C-330 -170 -330 40 -230 60", stroke=BRASS[1], width=36)
        q.path("M-230 -150 L-220 220 C-220 240 220 240 220 220 L230 -150 Z", fill=g, width=5)
        q.ellipse(0, -150, 230, 46, fill=BRASS[0], width=4)
        q.ellipse(0, -150, 196, 34, fill=q.lin([(0, WATER[0]), (1, "#3e6f94")]), width=3)
        q.path("M-180 -60 V160", stroke=BRASS[2], width=10)
        q.path("M-226 40 H226 M-226 60 H226", stroke=BRASS[0], width=4)
    p.group(f"translate({cx} {cy}) scale({s})", draw)


def jug_spout(p):
    p.path("M120 1000 C160 700 200 520 240 420 L140 300 C300 300 700 300 880 320 C840 420 860 700 900 1000 Z",
           fill=p.lin([(0, PAPER[1]), (1, "#b8a686")]), width=6)
    p.path("M140 300 L60 230 C120 240 180 262 240 290", fill=PAPER[1], width=5)
    p.ellipse(520, 318, 360, 60, fill=p.lin([(0, WATER[1]), (1, WATER[0])]), width=5)
    p.path("M300 318 C380 300 460 300 520 314", stroke="#ffffff", width=8, extra=' opacity="0.7"')
    # a drop gathers on the lip, about to pour
    p.path("M96 250 C80 290 70 320 90 340 C110 354 130 330 118 296 Z", fill=WATER[0], width=3)
    p.path("M200 640 C190 760 190 860 200 960", stroke="#ffffff", width=18, extra=' opacity="0.5"')
    p.path("M150 700 C400 760 640 760 880 700 L884 800 C640 860 400 860 148 800 Z", fill=BLUE, width=4)


def can_rose(p):
    g = p.metal(BRASS)
    p.path("M0 1000 L330 720 L450 830 L120 1000 Z", fill=g, width=5)
    p.circle(560, 540, 340, fill=BRASS[0], width=6)
    p.circle(560, 540, 300, fill=g, width=5)
    # the rose's holes in rings: water runs out of it in a fine spray
    p.circle(560, 540, 22, fill="#1a120c", stroke=None)
    for ring, count in ((75, 8), (140, 14), (205, 20), (262, 26)):
        for i in range(count):
            a = 2 * math.pi * i / count + ring
            x, y = 560 + ring * math.cos(a), 540 + ring * math.sin(a)
            p.circle(x, y, 16, fill="#1a120c", stroke=None)
            p.circle(x + 3, y + 4, 16, stroke=BRASS[2], width=2, extra=' opacity="0.6"')
    p.path("M300 380 A310 310 0 0 1 430 270", stroke=BRASS[2], width=10)


# ---------------------------------------------------------------- clock parts

def gear_with_spring(p):
    p.shadow(530, 850, 280, 34)
    shared(p, parts.spring_gear, 500, 540, 280, sw=5, shadow_=False)


def pendulum(p, cx=500):
    p.shadow(cx + 40, 900, 220, 30)
    p.rect(cx - 50, 170, 100, 60, rx=10, fill=p.metal(IRON), width=4)
    p.path(f"M{cx - 20} 230 V260 M{cx + 20} 230 V260", stroke=IRON[2], width=8)
    p.rect(cx - 14, 250, 28, 420, fill=p.metal(BRASS), width=4)
    p.circle(cx, 720, 170, fill=p.metal(BRASS), width=5)
    p.circle(cx, 720, 130, stroke=BRASS[0], width=4)
    p.path(f"M{cx - 130} 660 A150 150 0 0 1 {cx - 50} 575", stroke="#fff4d0", width=14, extra=' opacity="0.8"')


# ---------------------------------------------------------------- the sketchbook

def page(p):
    """An open page of the sketchbook, pencil on cream paper, its spiral at the top."""
    p.rect(70, 190, 880, 740, rx=10, fill="#cdb88e", stroke=None)
    p.rect(60, 178, 880, 740, rx=10, fill="#f5ecd6", width=4)
    for x in range(110, 920, 60):   # the spiral's rings, below the title's rule
        p.ellipse(x, 184, 12, 20, stroke=IRON[1], width=6)


def pen(p, d, w=6):
    p.path(d, stroke=PENCIL, width=w)


def arrow(p, x1, y1, x2, y2, w=6):
    a = math.atan2(y2 - y1, x2 - x1)
    hx1, hy1 = x2 - 34 * math.cos(a - 0.45), y2 - 34 * math.sin(a - 0.45)
    hx2, hy2 = x2 - 34 * math.cos(a + 0.45), y2 - 34 * math.sin(a + 0.45)
    pen(p, f"M{x1} {y1} L{x2} {y2} M{hx1:.1f} {hy1:.1f} L{x2} {y2} L{hx2:.1f} {hy2:.1f}", w)


def hatch(p, x1, y1, x2, y2, n, dx=30):
    for i in range(n):
        t = i / max(n - 1, 1)
        x = x1 + (x2 - x1) * t
        pen(p, f"M{x:.0f} {y1} L{x + dx:.0f} {y2}", 3)


def sketch_parcel_shears(p):
    pen(p, "M200 560 H480 V800 H200 Z M200 560 L260 500 H540 L480 560 M540 500 V740 L480 800")
    pen(p, "M340 560 V800 M200 690 H480", 9)
    pen(p, "M320 690 C290 660 280 720 330 700 C380 660 390 720 350 700")
    # the shears closing on the string
    pen(p, "M610 380 L420 660 M680 420 L420 660")
    pen(p, "M660 330 m-50 0 a50 50 0 1 0 100 0 a50 50 0 1 0 -100 0")
    pen(p, "M760 390 m-50 0 a50 50 0 1 0 100 0 a50 50 0 1 0 -100 0")
    pen(p, "M400 640 l20 20 M440 650 l-10 25", 4)
    arrow(p, 740, 560, 600, 660)


def sketch_lens_halves(p):
    pen(p, "M220 560 A150 150 0 0 1 520 560 Z")
    pen(p, "M480 600 A150 150 0 0 0 780 600 Z")
    arrow(p, 370, 470, 520, 440)
    arrow(p, 630, 700, 480, 730)
    pen(p, "M610 340 m-120 0 a120 120 0 1 0 240 0 a120 120 0 1 0 -240 0", 7)
    pen(p, "M490 340 H730", 3)
    pen(p, "M560 280 l30 -20", 4)


def sketch_lantern(p):
    # the round hole in the wall, the moon behind it, its light to the lantern
    pen(p, "M150 300 V880 M150 300 H330 V880")
    pen(p, "M240 420 m-60 0 a60 60 0 1 0 120 0 a60 60 0 1 0 -120 0")
    pen(p, "M230 400 m-24 0 a24 24 0 1 0 48 0 a24 24 0 1 0 -48 0", 4)
    hatch(p, 300, 440, 460, 560, 6, 20)
    arrow(p, 300, 440, 470, 560)
    pen(p, "M480 520 H680 V700 H480 Z M560 470 H620 V520")
    pen(p, "M680 570 H720 M680 650 H720 M720 560 V660")
    pen(p, "M700 610 m-10 0 a10 40 0 1 0 20 0", 4)
    pen(p, "M560 700 V760 H600 V700")
    pen(p, "M520 730 H640 V780 H520 Z", 4)
    arrow(p, 580, 820, 580, 760, 4)
    # its picture on the wall: four groups of dots, not counted here
    pen(p, "M730 600 L880 420 M730 620 L880 800 M880 420 V800", 4)
    for y in (480, 560, 640, 720):
        p.circle(858, y, 8, fill=PENCIL, stroke=None)


def sketch_winch(p):
    pen(p, "M160 300 H460 V860 H160 Z")
    pen(p, "M310 520 m-70 0 a70 70 0 1 0 140 0 a70 70 0 1 0 -140 0")
    pen(p, "M310 520 L400 600 L440 600")
    pen(p, "M250 430 A100 100 0 0 1 390 440", 4)
    arrow(p, 380, 440, 400, 470, 4)
    pen(p, "M310 450 V300 M310 300 C400 260 520 260 560 300")
    pen(p, "M560 300 H860 V860 H560 Z")
    pen(p, "M560 300 L480 360 V800 L560 860", 7)
    hatch(p, 600, 360, 820, 820, 8, 0)
    arrow(p, 600, 580, 500, 580)


def sketch_gate(p):
    for x in range(200, 620, 70):
        pen(p, f"M{x} 320 V860")
    pen(p, "M180 320 H640 M180 860 H640 M180 590 H640", 8)
    for x in range(200, 620, 70):
        pen(p, f"M{x - 14} 330 L{x} 300 L{x + 14} 330", 4)
    pen(p, "M520 560 m-30 0 a30 30 0 1 0 60 0 a30 30 0 1 0 -60 0")
    pen(p, "M700 560 H860 M860 560 m-22 0 a22 22 0 1 0 44 0 a22 22 0 1 0 -44 0")
    arrow(p, 700, 560, 560, 560)
    # the cog as it is: its twelve teeth and its hexagonal hole
    pen(p, gear_d(760, 760, 70, 57, parts.COG_TEETH))
    pen(p, poly_d([parts.arc_pt(760, 760, 17, 30 + k * 60) for k in range(6)]), 4)
    arrow(p, 690, 740, 570, 640)


def sketch_water_clock(p):
    pen(p, "M300 280 H560 V520 H300 Z")
    hatch(p, 304, 380, 556, 520, 9, 0)
    pen(p, "M300 380 H560", 4)
    pen(p, "M360 520 V600 M500 520 V600 M260 600 H600 V860 H260 Z")
    pen(p, "M430 520 V560", 4)
    # a jug pours into it; its side panel swings open
    pen(p, "M720 300 C700 330 660 330 640 300 L650 260 H720 Z M640 300 L600 290", 5)
    pen(p, "M600 290 C590 320 585 340 580 360", 4)
    pen(p, "M600 600 L700 640 V900 L600 860", 7)
    arrow(p, 620, 730, 720, 760)
    pen(p, "M420 700 H500 V800 H420 Z", 4)


def sketch_water_wheel(p):
    pen(p, "M220 260 H780 V880 H220 Z M220 560 H780")
    pen(p, "M500 420 m-100 0 a100 100 0 1 0 200 0 a100 100 0 1 0 -200 0")
    for a in range(0, 360, 45):
        x, y = 500 + 100 * math.cos(math.radians(a)), 420 + 100 * math.sin(math.radians(a))
        x2, y2 = 500 + 130 * math.cos(math.radians(a)), 420 + 130 * math.sin(math.radians(a))
        pen(p, f"M{x:.0f} {y:.0f} L{x2:.0f} {y2:.0f}", 5)
    pen(p, "M380 300 C400 320 410 330 420 350", 4)
    pen(p, "M340 290 L380 300 L370 270", 4)
    arrow(p, 560, 480, 600, 640)
    pen(p, "M300 620 H700 V840 H300 Z M660 730 H690", 5)
    pen(p, "M300 620 L240 650 V870 L300 840", 7)


def sketch_pendulum(p):
    pen(p, "M380 240 H620 V880 H380 Z")
    pen(p, "M500 360 m-90 0 a90 90 0 1 0 180 0 a90 90 0 1 0 -180 0")
    pen(p, "M500 360 L500 300 M500 360 L506 318", 5)  # midnight: no clue
    pen(p, "M420 480 H580 V820 H420 Z", 4)
    pen(p, "M500 480 L540 720")
    pen(p, "M540 760 m-40 0 a40 40 0 1 0 80 0 a40 40 0 1 0 -80 0")
    pen(p, "M480 740 A60 60 0 0 0 600 740", 3)
    pen(p, "M760 380 V560 M760 640 m-40 0 a40 40 0 1 0 80 0 a40 40 0 1 0 -80 0")
    arrow(p, 700, 600, 580, 700)


def sketch_boxes(p):
    pen(p, "M180 280 H820 V860 H180 Z")
    for i, x in enumerate((240, 420, 600)):
        pen(p, f"M{x} {420 + i * 60} H{x + 150} V{560 + i * 60} H{x} Z")
        arrow(p, x + 75, 600 + i * 60, x + 75, 680 + i * 60, 4)
    pen(p, "M560 700 H760 V800 H560 Z M640 750 H680", 5)
    pen(p, "M720 330 m-40 0 a40 40 0 1 0 80 0 a40 40 0 1 0 -80 0 M720 330 V300 M720 330 L723 312", 4)
    pen(p, "M690 300 C700 280 740 280 750 300", 3)


def sketch_front_door(p):
    pen(p, "M260 220 H740 V900 H260 Z")
    pen(p, "M300 260 H700 V540 H300 Z M300 580 H700 V860 H300 Z", 4)
    pen(p, "M640 560 m-22 0 a22 22 0 1 0 44 0 a22 22 0 1 0 -44 0 M640 582 V620", 6)
    pen(p, "M800 430 m-34 0 a34 34 0 1 0 68 0 a34 34 0 1 0 -68 0 M766 430 L700 520 M716 500 L734 514 M728 484 L746 498", 5)
    arrow(p, 760, 470, 670, 560, 4)
    for x, y in ((150, 300), (180, 460), (130, 620), (860, 700), (880, 830)):
        pen(p, f"M{x - 12} {y} H{x + 12} M{x} {y - 12} V{y + 12} M{x - 8} {y - 8} L{x + 8} {y + 8} M{x - 8} {y + 8} L{x + 8} {y - 8}", 3)


SKETCHES = [sketch_parcel_shears, sketch_lens_halves, sketch_lantern, sketch_winch, sketch_gate,
            sketch_water_clock, sketch_water_wheel, sketch_pendulum, sketch_boxes, sketch_front_door]


def sketch_page(n):
    def draw(p):
        page(p)
        SKETCHES[n](p)
        # the page's number as pencil tally marks in its corner
        for i in range(n + 1):
            x = 110 + i * 18 + (i // 5) * 14
            pen(p, f"M{x} 860 L{x + 4} 900", 4)
    return draw


# ---------------------------------------------------------------- the table of things

CLOSEUPS = {
    (1, 1): closeup_keys(IRON, "ring"),
    (1, 2): closeup_keys(SILVER, "trefoil"),
    (1, 3): closeup_keys(GOLD, "ornate"),
    (2, 1): parcel_tied,
    (2, 2): parcel_cut,
    (2, 3): parcel_open,
    (3, 1): brass_key_with_tag,
    (3, 2): the_tag,
    (3, 3): key_bow_engraved,
    (4, 1): lens_half,
    (4, 2): lens_whole,
    (4, 3): through_lens,
    (5, 1): lambda p: shears(p, False),
    (5, 2): lambda p: shears(p, True),
    (5, 3): shears_mark,
    (6, 1): glass_slide,
    (6, 2): holder_empty,
    (6, 3): holder_with_lens,
    (7, 1): crank,
    (7, 2): gate_handle,
    (7, 3): handle_square_end,
    (8, 1): cog_front,
    (8, 2): cog_teeth,
    (8, 3): cog_axle_hole,
    (8, 4): cog_stamp,
    (9, 1): lambda p: jug(p),
    (9, 2): lambda p: watering_can(p, 440, 600, 0.85),
    (9, 3): jug_spout,
    (9, 4): can_rose,
    (10, 1): gear_with_spring,
    (10, 2): lambda p: pendulum(p),
}
for _n in range(10):
    CLOSEUPS[(10, 3 + _n)] = sketch_page(_n)

# Icons: (file, drawing, the square of close-up coordinates it shows).
ICONS = [
    ("item1", closeup_keys(IRON, "ring"), (50, 120, 830)),
    ("item1_1", closeup_keys(SILVER, "trefoil"), (50, 120, 830)),
    ("item1_2", closeup_keys(GOLD, "ornate"), (30, 110, 850)),
    ("item2", parcel_tied, (190, 220, 720)),
    ("item2_1", parcel_cut, (160, 250, 740)),
    ("item2_2", lambda p: draw_key(p, BRASS, "flat", shadow=False), (30, 110, 850)),
    ("item3", brass_key_with_tag, (90, 110, 820)),
    ("item4", lens_half, (190, 220, 620)),
    ("item4_1", lens_whole, (200, 240, 600)),
    ("item5", lambda p: shears(p, True), (150, 138, 740)),
    ("item6", glass_slide, (100, 200, 800)),
    ("item7", crank, (170, 140, 760)),
    ("item7_1", gate_handle, (110, 90, 820)),
    ("item8", cog_front, (170, 210, 680)),
    ("item9", lambda p: jug(p), (140, 180, 740)),
    ("item9_1", lambda p: watering_can(p, 470, 600, 0.85), (150, 200, 760)),
    ("item10", gear_with_spring, (190, 230, 640)),
    ("item10_1", lambda p: pendulum(p), (170, 140, 780)),
]


# ---------------------------------------------------------------- lock wheels and the dial

DIGITS = {
    0: "M50 12 C82 12 90 48 90 80 C90 112 82 148 50 148 C18 148 10 112 10 80 C10 48 18 12 50 12 Z",
    1: "M26 38 L56 12 V148 M26 148 H84",
    2: "M14 44 C14 22 32 12 52 12 C74 12 88 28 88 48 C88 76 58 98 14 148 H90",
    3: "M14 26 C28 14 42 12 54 12 C74 12 86 26 86 44 C86 62 70 76 46 76 C72 76 90 92 90 112 C90 134 72 148 50 148 C34 148 20 142 12 130",
    4: "M66 148 V12 L10 108 H92",
    5: "M84 12 H26 L18 72 C30 64 42 62 52 62 C76 62 90 80 90 104 C90 132 72 148 48 148 C32 148 20 142 12 132",
    6: "M80 22 C70 14 60 12 52 12 C26 12 12 46 12 90 C12 128 28 148 52 148 C76 148 90 130 90 106 C90 82 74 68 52 68 C32 68 16 80 12 98",
    7: "M10 12 H90 L38 148",
    8: "M50 76 C28 76 18 62 18 44 C18 24 32 12 50 12 C68 12 82 24 82 44 C82 62 72 76 50 76 C26 76 12 92 12 112 "
       "C12 134 30 148 50 148 C70 148 88 134 88 112 C88 92 74 76 50 76 Z",
}
DIGITS[9] = None  # a 6 turned half round


def wheel_face(p):
    """A number wheel's drum in its brass frame, curving away at the top and bottom."""
    p.rect(14, 14, 172, 172, rx=22, fill=p.metal(BRASS), width=4)
    p.rect(30, 24, 140, 152, rx=10, fill=p.lin([(0, "#b9a67e"), (0.22, PAPER[1]), (0.6, "#f6eedb"), (1, "#a8946c")],
                                                 0, 0, 0, 1), width=3)
    p.path("M34 40 H166 M34 160 H166", stroke="#9a8660", width=2)
    p.path("M22 22 H178", stroke=RIM, width=3)


def digit(p, n, x=50, y=38, s=0.78):
    d = DIGITS[6] if n == 9 else DIGITS[n]
    rot = " rotate(180 50 80)" if n == 9 else ""
    p.add(f'<g transform="translate({x} {y}) scale({s}){rot}">')
    p.path(d, stroke=INK, width=22 / 1)
    p.add("</g>")


def sym_sun(p):
    for i in range(8):
        a = math.radians(i * 45)
        p.path(f"M{100 + 38 * math.cos(a):.1f} {100 + 38 * math.sin(a):.1f} L{100 + 62 * math.cos(a):.1f} {100 + 62 * math.sin(a):.1f}",
               stroke=INK, width=18)
        p.path(f"M{100 + 38 * math.cos(a):.1f} {100 + 38 * math.sin(a):.1f} L{100 + 62 * math.cos(a):.1f} {100 + 62 * math.sin(a):.1f}",
               stroke="#e08a2a", width=10)
    p.circle(100, 100, 30, fill="#e08a2a", width=4)


def sym_moon(p):
    p.path("M120 40 A62 62 0 1 0 150 140 A50 50 0 1 1 120 40 Z", fill=BLUE, width=4)


def sym_star(p):
    p.path(star_d(100, 104, 64, 27), fill="#e6c02e", width=4)


def sym_key(p):
    p.circle(72, 100, 28, fill=IRON[1], width=4)
    p.circle(72, 100, 11, fill=PAPER[1], width=3)
    p.path("M98 92 H160 V124 H146 V108 H130 V120 H116 V108 H98 Z", fill=IRON[1], width=4)


def sym_bell(p):
    p.path("M100 40 C70 40 60 70 60 100 C60 120 52 132 40 142 H160 C148 132 140 120 140 100 C140 70 130 40 100 40 Z",
           fill=RED, width=4)
    p.circle(100, 154, 14, fill=RED, width=4)
    p.circle(100, 36, 8, fill=RED, width=3)


def sym_leaf(p):
    p.path("M44 158 C40 90 90 40 160 40 C162 110 120 158 44 158 Z", fill=GREEN, width=4)
    p.path("M50 152 C80 120 110 90 140 62", stroke=INK, width=4)


def sym_eye(p):
    p.path("M30 100 C60 56 140 56 170 100 C140 144 60 144 30 100 Z", fill="#f6eedb", width=5)
    p.circle(100, 100, 28, fill="#7a4f8a", width=4)
    p.circle(100, 100, 11, fill=INK, stroke=None)


def sym_wave(p):
    for y in (76, 116):
        d = f"M34 {y} C52 {y - 26} 70 {y - 26} 84 {y} C98 {y + 26} 116 {y + 26} 132 {y} C146 {y - 26} 160 {y - 26} 170 {y - 8}"
        p.path(d, stroke=INK, width=20)
        p.path(d, stroke="#2f8f8f", width=12)


SYMBOLS = [sym_sun, sym_moon, sym_star, sym_key, sym_bell, sym_leaf, sym_eye, sym_wave]


def dial(p, k):
    """The music box's dial at symbol K: the symbol above, its K dots below."""
    p.circle(100, 100, 94, fill=p.metal(BRASS), width=4)
    p.circle(100, 100, 84, fill=BRASS[0], width=2)
    for i in range(8):
        a = math.radians(i * 45 - 90)
        p.circle(100 + 89 * math.cos(a), 100 + 89 * math.sin(a), 3.5, fill=BRASS[2] if i == 0 else INK, stroke=None)
    p.circle(100, 100, 78, fill=p.lin([(0, "#f8f0dc"), (1, PAPER[0])]), width=3)
    p.group("translate(62 18) scale(0.38)", SYMBOLS[k])
    p.path("M44 100 H156", stroke="#b39a6c", width=2)
    dots(p, 100, 136, k, 17, 7)
    p.path("M26 60 A80 80 0 0 1 60 24", stroke=RIM, width=3)
    p.path("M94 2 L100 12 L106 2 Z", fill=RED, width=2)


# ---------------------------------------------------------------- buttons

def brass_round(p, w, h):
    r = h / 2 - 6
    p.rect(6, 10, w - 8, h - 12, rx=r, fill=INK, stroke=None, extra=' opacity="0.25"')
    p.rect(4, 4, w - 12, h - 14, rx=r, fill=p.metal(BRASS), width=4)
    p.rect(14, 14, w - 32, h - 34, rx=r - 10, fill=p.lin([(0, "#a47e32"), (1, "#7a5a1a")], 0, 0, 0, 1), width=2)
    p.path(f"M{r + 4} 8 H{w - r - 12}", stroke=RIM, width=3)


def arrow_side(p, left):
    # a brass arrow on a dark wooden tab, 220 x 340 for the 110 x 170 control
    p.rect(14, 24, 200, 310, rx=40, fill=INK, stroke=None, extra=' opacity="0.25"')
    p.rect(8, 14, 196, 308, rx=40, fill=p.metal(WOOD), width=5)
    p.rect(8, 14, 196, 308, rx=40, fill="#000000", stroke=None, extra=' opacity="0.2"')
    d = "M150 70 L60 170 L150 270 L150 216 L110 170 L150 124 Z" if left else "M62 70 L152 170 L62 270 L62 216 L102 170 L62 124 Z"
    p.path(d, fill=p.metal(BRASS), width=5)
    p.path("M36 24 H176", stroke=RIM, width=3)


def button_back(p):
    p.rect(14, 20, 344, 220, rx=40, fill=INK, stroke=None, extra=' opacity="0.25"')
    p.rect(8, 10, 340, 216, rx=40, fill=p.metal(WOOD), width=5)
    p.rect(8, 10, 340, 216, rx=40, fill="#000000", stroke=None, extra=' opacity="0.2"')
    p.path("M100 60 L180 150 L260 60 L260 104 L180 190 L100 104 Z", fill=p.metal(BRASS), width=5)
    p.path("M44 18 H312", stroke=RIM, width=3)


def button_close(p):
    p.circle(104, 108, 88, fill=INK, stroke=None, extra=' opacity="0.25"')
    p.circle(100, 100, 88, fill=p.metal(WOOD), width=5)
    p.circle(100, 100, 72, fill="#4a301c", width=2)
    p.path("M66 66 L134 134 M134 66 L66 134", stroke=INK, width=30)
    p.path("M66 66 L134 134 M134 66 L66 134", stroke=BRASS[1], width=20)
    p.path("M36 66 A72 72 0 0 1 70 30", stroke=RIM, width=3)


def button_turn(p):
    p.circle(104, 108, 88, fill=INK, stroke=None, extra=' opacity="0.25"')
    p.circle(100, 100, 88, fill=p.metal(WOOD), width=5)
    p.circle(100, 100, 72, fill="#4a301c", width=2)
    d = "M60 122 A46 46 0 1 1 140 104"
    p.path(d, stroke=INK, width=26)
    p.path(d, stroke=BRASS[1], width=16)
    p.path("M120 96 L160 96 L146 134 Z", fill=BRASS[1], width=4)
    p.path("M36 66 A72 72 0 0 1 70 30", stroke=RIM, width=3)


def slot(p):
    p.rect(8, 10, 188, 188, rx=22, fill=INK, stroke=None, extra=' opacity="0.25"')
    p.rect(4, 4, 188, 188, rx=22, fill=p.metal(WOOD), width=4)
    p.rect(20, 20, 156, 156, rx=14, fill=p.lin([(0, "#2f2118"), (1, "#4a3526")]), width=3)
    p.path("M24 24 H172", stroke="#1c130c", width=4)


def frame(p):
    p.rect(18, 18, 164, 164, rx=20, stroke=INK, width=18)
    p.rect(18, 18, 164, 164, rx=20, stroke=BRASS[1], width=12)
    p.rect(18, 18, 164, 164, rx=20, stroke=GLOW, width=4)
    for x, y in ((18, 18), (182, 18), (18, 182), (182, 182)):
        p.circle(x, y, 14, fill=BRASS[2], width=4)


BUTTONS = [
    ("arrow_left", lambda p: arrow_side(p, True), 220, 340),
    ("arrow_right", lambda p: arrow_side(p, False), 220, 340),
    ("arrow_back", button_back, 360, 240),
    ("close", button_close, 200, 200),
    ("turn", button_turn, 200, 200),
    ("answer", lambda p: brass_round(p, 760, 300), 760, 300),
    ("look", lambda p: brass_round(p, 720, 180), 720, 180),
    ("slot", slot, 200, 200),
    ("frame", frame, 200, 200),
]


def write(rel, text):
    path = os.path.join(ROOM, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def main():
    for (i, j), draw in CLOSEUPS.items():
        p = Pic()
        backdrop(p)
        draw(p)
        write(f"closeups/item{i}_{j}.svg", p.svg(1000, 1000))
    for name, draw, (x, y, s) in ICONS:
        p = Pic(line=s / 260)
        # An icon is opaque: the bar stacks an item's forms and hiding the top one shows the next.
        p.rect(x, y, s, s, rx=s * 0.1, fill=p.lin([(0, "#3a2a1e"), (1, "#4f3a2a")]), stroke="#1c130c", width=6)
        draw(p)
        write(f"icons/{name}.svg", p.svg(200, 200, f"{x} {y} {s} {s}"))
    for n in range(10):
        p = Pic()
        wheel_face(p)
        digit(p, n, 61, 37, 0.78)
        write(f"wheels/digit_{n}.svg", p.svg(200, 200))
    for k, sym in enumerate(SYMBOLS):
        p = Pic()
        wheel_face(p)
        p.group("translate(15 15) scale(0.85)", sym)
        write(f"wheels/symbol_{k}.svg", p.svg(200, 200))
        p = Pic()
        dial(p, k)
        write(f"wheels/dial_{k}.svg", p.svg(200, 200))
    for name, draw, w, h in BUTTONS:
        p = Pic()
        draw(p)
        write(f"{name}.svg", p.svg(w, h))
    return 0


if __name__ == "__main__":
    sys.exit(main())
